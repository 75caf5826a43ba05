// A description list of 10,000 entries from the loopback description server: its download and
// unpacking with the navigation rows, then the load of its entries and filter values, on a
// started matcher over a copy of the install folder. Prints the time of each step and in all.
// With --undeclared each entry also carries an attribute of its own name that the list's schema
// does not declare (X1='1', X2='1', ...), as a hostile list would.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

#include "InstallCopy.h"
#include "matcher/shell/MdiFrame.h"
#include "matcher/store/MatcherSettings.h"
#include "matcher/store/MatcherState.h"
#include "matcher/weblists/ListDownload.h"
#include "platform/net/Zlib.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments().mid(1);
  const bool undeclared = args.contains(QStringLiteral("--undeclared"));
  int entries = 10000;
  for (const QString& a : args)
    if (!a.startsWith(QLatin1String("--"))) entries = std::max(1, a.toInt());
  QTemporaryDir appDir, ipcDir, webDir, configDir;
  qputenv("TQ_IPC_DIR", QFile::encodeName(ipcDir.path()));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(configDir.path()));
  if (!tq::bench::CopyInstallFolder(QStringLiteral(TQ_APP_DIR), appDir.path())) return 1;

  QByteArray text = "<?xml version='1.0' encoding='iso-8859-1'?>\r\n<!-- Type='Ins' -->\r\n<list>\r\n"
                    "\t\t<navTable>\n\t\t\t<navRow DisplayName='Sub' URL='http://x/s.zmx' Comment='c'/>\n\t\t</navTable>\r\n"
                    "\t\t<indexTable>";
  for (int i = 0; i < entries; ++i)
    text += "\n\t\t\t<indexRow Title='Deposit " + QByteArray::number(i) + "' Source='Author " + QByteArray::number(i % 50) +
            "' Commodities='Cu, Au' Country_Region='Country " + QByteArray::number(i % 30) +
            "' Comment='A described deposit' URL='http://x/d" + QByteArray::number(i) +
            ".zkb' TableName='tbl_0000000002'" + (undeclared ? " X" + QByteArray::number(i) + "='1'" : QByteArray()) + "/>";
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

  tq::ui::ScriptedDialogs dialogs;
  if (!tq::bench::StartMatcherOn(appDir.path(), dialogs)) return 1;
  std::printf("list: %d entries, %lld bytes packed, %lld bytes unpacked\n", entries, qint64(packed.size()),
              qint64(text.size()));
  QElapsedTimer t;
  t.start();
  QString xml;
  const bool downloaded = tq::weblists::DownloadWebList(true, origin + "/big_Ins.zmx", "tbl_0000000001", 1, xml);
  const double download = t.nsecsElapsed() / 1e6;
  t.restart();
  const bool loaded = downloaded && tq::weblists::LoadWebListEntries(true, "tbl_0000000001", xml);
  const double load = t.nsecsElapsed() / 1e6;
  std::printf("download, unpack and navigation rows: %.1f ms\n", download);
  std::printf("load of the entries and filter values: %.1f ms\n", load);
  std::printf("in all: %.1f ms\n", download + load);
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory of the process: %.1f MB\n", usage.ru_maxrss / 1024.0);
  std::fflush(stdout);
  server.kill();
  server.waitForFinished();
  dialogs.queueAnswer(tq::ui::Answer::Yes);
  tq::bench::ExitMatcher();
  tq::matcher::Program().reset();
  if (!loaded) {
    std::fprintf(stderr, "failed: %s\n", qPrintable(dialogs.messageTexts().join(" | ")));
    return 1;
  }
  return 0;
}
