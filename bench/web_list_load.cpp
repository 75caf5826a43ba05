// A description list of 10,000 entries from the loopback description server: its download and
// unpacking with the navigation rows, then the load of its entries and filter values, on a
// started matcher over a copy of the install folder. Prints the time and the processor time of
// each step, the time in all, what the boxes said, and the process's peak memory.
//
//   bench_web_list_load [entries] [options]
//   --undeclared            each entry also carries an attribute of its own name that the list's
//                           schema does not declare (X1='1', X2='1', ...), as a hostile list would
//   --undeclared-width W    each entry carries W attributes the schema does not declare
//   --comment-row N         the navigation row carries N attributes after a comment that holds an
//                           apostrophe
//   --cancel-unpack MS      Cancel the box "Unpacking the description list..." MS ms after it shows
//   --cancel-read MS        Cancel the box "Reading the description list..." MS ms after it shows
// With a cancel the time from the Cancel to the end of the wait is printed.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

#include "InstallCopy.h"
#include "bench/Measures.h"
#include "matcher/shell/MdiFrame.h"
#include "matcher/store/MatcherSettings.h"
#include "matcher/store/MatcherState.h"
#include "matcher/weblists/ListDownload.h"
#include "platform/net/Zlib.h"
#include "platform/ui/BackgroundTask.h"

namespace {

// Answers as the scripted dialogs do, but cancels one progress box a while after it shows and
// times how long the work takes to end after the Cancel.
class CancellingDialogs final : public tq::ui::ScriptedDialogs {
 public:
  QString boxText;
  int afterMs = -1;
  double cancelTookMs = -1;  // -1: the work ended before the Cancel

  bool waitForWork(const tq::ui::BackgroundWork& work) override {
    if (afterMs < 0 || work.text != boxText) return ScriptedDialogs::waitForWork(work);
    QElapsedTimer since;
    since.start();
    qint64 cancelledAt = -1;
    tq::ui::TurnEventsUntil(work.finished, [&] {
      if (cancelledAt < 0 && since.elapsed() >= afterMs) {
        cancelledAt = since.nsecsElapsed();
        work.cancel();
      }
      return QEventLoop::ProcessEventsFlags(QEventLoop::AllEvents);
    });
    if (cancelledAt >= 0) cancelTookMs = (since.nsecsElapsed() - cancelledAt) / 1e6;
    return cancelledAt < 0;
  }
};

int optionValue(const QStringList& args, const QString& name, int fallback) {
  const qsizetype i = args.indexOf(name);
  return i >= 0 && i + 1 < args.size() ? args[i + 1].toInt() : fallback;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments().mid(1);
  const bool undeclared = args.contains(QStringLiteral("--undeclared"));
  const int undeclaredWidth = optionValue(args, "--undeclared-width", 0);
  const int commentRow = optionValue(args, "--comment-row", 0);
  const int cancelUnpack = optionValue(args, "--cancel-unpack", -1);
  const int cancelRead = optionValue(args, "--cancel-read", -1);
  int entries = 10000;
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (args[i].startsWith(QLatin1String("--"))) {
      if (args[i] != QLatin1String("--undeclared")) ++i;  // its value
      continue;
    }
    entries = std::max(1, args[i].toInt());
  }
  QTemporaryDir appDir, ipcDir, webDir, configDir;
  qputenv("TQ_IPC_DIR", QFile::encodeName(ipcDir.path()));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(configDir.path()));
  if (!tq::bench::CopyInstallFolder(QStringLiteral(TQ_APP_DIR), appDir.path())) return 1;

  QByteArray navRow = "\n\t\t\t<navRow DisplayName='Sub' URL='http://x/s.zmx' Comment='c'";
  if (commentRow > 0) {
    navRow = "\n\t\t\t<!-- the mine's lists -->" + navRow;
    for (int k = 4; k <= commentRow; ++k) navRow += " N" + QByteArray::number(k) + "='1'";
  }
  QByteArray wide;
  for (int k = 1; k <= undeclaredWidth; ++k) wide += " A" + QByteArray::number(k) + "='1'";
  QByteArray text = "<?xml version='1.0' encoding='iso-8859-1'?>\r\n<!-- Type='Ins' -->\r\n<list>\r\n"
                    "\t\t<navTable>" + navRow + "/>\n\t\t</navTable>\r\n"
                    "\t\t<indexTable>";
  for (int i = 0; i < entries; ++i)
    text += "\n\t\t\t<indexRow Title='Deposit " + QByteArray::number(i) + "' Source='Author " + QByteArray::number(i % 50) +
            "' Commodities='Cu, Au' Country_Region='Country " + QByteArray::number(i % 30) +
            "' Comment='A described deposit' URL='http://x/d" + QByteArray::number(i) +
            ".zkb' TableName='tbl_0000000002'" + (undeclared ? " X" + QByteArray::number(i) + "='1'" : QByteArray()) +
            wide + "/>";
  text += "\n\t\t</indexTable>\r\n\t\t<filterTable>";
  for (int i = 0; i < 50; ++i) text += "\n\t\t\t<filterRow FilterType='0' FilterValue='Author " + QByteArray::number(i) + "'/>";
  text += "\n\t\t</filterTable>\r\n</list>\r\n";
  const QByteArray packed = tq::net::Deflate(text);
  QFile list(webDir.filePath("big_Ins.zmx"));
  if (!list.open(QIODevice::WriteOnly) || list.write(packed) != packed.size()) return 1;
  list.close();

  QProcess server;
  server.start(QStringLiteral(TQ_DESCSERVER), {"--root", webDir.path(), "--port", "0"});
  if (!server.waitForStarted() || !server.waitForReadyRead()) return 1;
  const QString origin = "http://127.0.0.1:" + QString::fromLatin1(server.readLine().trimmed());
  tq::store::kDescriptionServerSetting.write(tq::store::MatcherSettingsFile(), origin);

  CancellingDialogs dialogs;
  if (!tq::bench::StartMatcherOn(appDir.path(), dialogs)) return 1;
  std::printf("list: %d entries, %lld bytes packed, %lld bytes unpacked\n", entries, qint64(packed.size()),
              qint64(text.size()));
  if (cancelUnpack >= 0) {
    dialogs.boxText = QStringLiteral("Unpacking the description list...");
    dialogs.afterMs = cancelUnpack;
  }
  QElapsedTimer t;
  double cpu = tq::bench::cpuMs();
  t.start();
  QString xml;
  const bool downloaded = tq::weblists::DownloadWebList(true, origin + "/big_Ins.zmx", "tbl_0000000001", 1, xml);
  const double download = t.nsecsElapsed() / 1e6, downloadCpu = tq::bench::cpuMs() - cpu;
  if (cancelRead >= 0) {
    dialogs.boxText = QStringLiteral("Reading the description list...");
    dialogs.afterMs = cancelRead;
    dialogs.cancelTookMs = -1;
  }
  const QString afterDownload = dialogs.messageTexts().join(" | ");
  const double cancelUnpackTook = cancelUnpack >= 0 ? dialogs.cancelTookMs : -1;
  cpu = tq::bench::cpuMs();
  t.restart();
  const bool loaded = downloaded && tq::weblists::LoadWebListEntries(true, "tbl_0000000001", xml);
  const double load = t.nsecsElapsed() / 1e6, loadCpu = tq::bench::cpuMs() - cpu;
  // Each step's processor time beside its time: a loaded machine changes it far less.
  std::printf("download, unpack and navigation rows: %.1f ms, processor %.1f ms (%s)\n", download, downloadCpu,
              downloaded ? "downloaded" : qPrintable("refused: " + afterDownload.left(300)));
  if (downloaded)
    std::printf("load of the entries and filter values: %.1f ms, processor %.1f ms (%s)\n", load, loadCpu,
                loaded ? "loaded" : qPrintable("refused: " + dialogs.messageTexts().join(" | ").left(300)));
  std::printf("in all: %.1f ms\n", download + load);
  if (cancelUnpack >= 0)
    std::printf("Cancel %d ms into unpacking: %s\n", cancelUnpack,
                cancelUnpackTook < 0 ? "the work ended first" : qPrintable(QString("the work ended %1 ms later").arg(cancelUnpackTook, 0, 'f', 1)));
  if (cancelRead >= 0)
    std::printf("Cancel %d ms into reading: %s\n", cancelRead,
                !downloaded ? "no reading" : dialogs.cancelTookMs < 0 ? "the work ended first"
                                           : qPrintable(QString("the work ended %1 ms later").arg(dialogs.cancelTookMs, 0, 'f', 1)));
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  std::printf("processor time: %.1f s\n", double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                                            double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6);
  std::printf("peak memory of the process: %.1f MB\n", usage.ru_maxrss / 1024.0);
  std::fflush(stdout);
  server.kill();
  server.waitForFinished();
  dialogs.queueAnswer(tq::ui::Answer::Yes);
  tq::bench::ExitMatcher();
  tq::matcher::Program().reset();
  return 0;
}
