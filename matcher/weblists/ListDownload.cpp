/*
 * Brings a description list from the web into the navigation database in two stages.
 * DownloadWebList fetches the packed list, unpacks it to an XML file, checks it, creates the
 * list's tables and stores its navigation rows. LoadWebListEntries later reads that XML file and
 * fills the tables with entries and filters. Fetching and processing run behind a progress window,
 * and their cancel and timeout flags stay in State() for the message boxes. Each stage writes to
 * the database in one transaction; the .xob files are temporary, while the XML file stays once its
 * path is committed.
 */
#include "matcher/weblists/ListDownload.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "common/FailureWords.h"
#include "common/ProductInfo.h"
#include "matcher/interchange/RowsetFile.h"
#include "matcher/store/InstallPaths.h"
#include "matcher/store/MatcherSettings.h"
#include "matcher/store/ScratchFiles.h"
#include "matcher/weblists/NavigationDB.h"
#include "matcher/weblists/WebListText.h"
#include "matcher/weblists/WebListsState.h"
#include "platform/db/Database.h"
#include "platform/net/Zlib.h"
#include "platform/ui/BackgroundTask.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Status.h"

namespace tq::weblists {

namespace {

const char* const kFailedTitle = "Failed To Download From Web";
const char* const kInvalidTitle = "Invalid Description List";
const char* const kCouldNotText = "The selected description list could not be downloaded.";
const char* const kInvalidText = "The selected description list is invalid.";
const char* const kCancelledTitle = "Download Cancelled";
const char* const kCancelledText = "The download was cancelled.";

void info(const QString& text, const QString& title) { ui::MsgBox(text, ui::Buttons::OK, ui::Icon::Information, title); }

// The invalid list's box, with the reason where it is known.
void showInvalid(const QString& reason) {
  info(reason.isEmpty() ? QString(kInvalidText) : QString(kInvalidText) + "\r\n\r\n" + reason, kInvalidTitle);
}

// A list that could not be taken for a reason it is not at fault for (a scratch file that cannot
// be written, memory running out, the navigation database refusing the change): the box of a
// download that could not be made, with the reason.
void showCouldNot(const QString& reason) { info(QString(kCouldNotText) + "\r\n\r\n" + reason, kFailedTitle); }

QString failureOf(const std::exception& e, const QString& path = {}) {
  return FailureWords(e, QStringLiteral("The reading of the list"), path);
}

// Why the navigation database refused to store the list: a row the list brings that its table
// refuses is the list's fault, anything else (its disk full, the file in use) is not.
void showStoreFailure(const std::exception& e, const QString& navigationPath) {
  // An exception that is no DbError gives a null pointer here and is reported as a list that could
  // not be taken, not as an invalid one.
  const auto* refused = dynamic_cast<const db::DbError*>(&e);
  if (refused && refused->cause() == db::FailureCause::Statement)
    showInvalid(QStringLiteral("A row of the list does not fit its table."));
  else
    showCouldNot(failureOf(e, navigationPath));
}

// The random part runs from 0 to 99999, as in "data N4711.xob". The letter keeps the files of one
// run apart even if two calls draw the same number.
QString rowsetPath(QChar letter) {
  const int random = qRound(QRandomGenerator::global()->generateDouble() * 99999.0);
  return store::paths().BackupFolder + QStringLiteral("data ") + letter + QString::number(random) + QStringLiteral(".xob");
}

// Works by pattern, so it needs no path and also clears .xob files left by an earlier run. For the
// same reason it must not be called while another rowset file is still needed.
void deleteRowsetFiles() { store::DeleteFilesMatching(store::paths().BackupFolder, QStringLiteral("*.xob")); }

// The unpacked list's text; nothing when the file cannot be read.
std::optional<QByteArray> readWhole(const QString& path) {
  QFile f(path);
  // No value means the file could not be opened. An empty file still gives a text, which the list
  // check then judges.
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return ListTextFromBytes(f.readAll());
}

// A span of time as the boxes say it: "five minutes", "30 seconds".
QString durationText(long seconds) {
  // Only whole minutes are given as minutes, and only numbers up to twelve as words: 300 gives
  // "five minutes", 60 "one minute", 90 "90 seconds" and 780 "13 minutes".
  static const char* const words[] = {"zero", "one", "two", "three", "four", "five", "six",
                                      "seven", "eight", "nine", "ten", "eleven", "twelve"};
  const bool minutes = seconds >= 60 && seconds % 60 == 0;
  const long n = minutes ? seconds / 60 : seconds;
  const QString number = n >= 0 && n <= 12 ? QString::fromLatin1(words[n]) : QString::number(n);
  return number + (minutes ? (n == 1 ? " minute" : " minutes") : (n == 1 ? " second" : " seconds"));
}

// The caption of a navigation node, for the boxes.
QString listName(bool isInstances, qint32 nodeID) {
  // The caption only serves the wording of messages, so a database error gives an empty name
  // instead of stopping the download. notUnpackedText then names the list by its address alone.
  try {
    return db::TextOf(NavConnection(isInstances).scalar("SELECT DisplayName FROM tbl_Navigation WHERE NodeID = ?", {nodeID}));
  } catch (const db::DbError&) {
    return {};
  }
}

// What came reads as a text of tags (after any byte-order mark and blanks): a list served as it
// is, not packed.
bool beginsAsText(const QByteArray& bytes) {
  QByteArrayView rest(bytes);
  // The UTF-8 byte-order mark is three bytes long and can only stand at the very start, so it is
  // taken off before the blanks.
  if (rest.startsWith("\xEF\xBB\xBF")) rest = rest.sliced(3);
  while (!rest.isEmpty() && (rest.front() == ' ' || rest.front() == '\t' || rest.front() == '\r' || rest.front() == '\n'))
    rest = rest.sliced(1);
  return rest.startsWith('<');
}

// The refusal of a list that came but did not unpack names it as the navigator shows it and by
// its address (without any account in it), and says why.
QString notUnpackedText(bool isInstances, qint32 nodeID, const QString& url, UnpackFault fault, const QByteArray& came) {
  const QString name = listName(isInstances, nodeID);
  const QUrl address(url);
  // An address that QUrl cannot parse is shown as it was given.
  const QString shown = address.isValid() ? address.toDisplayString(QUrl::RemoveUserInfo) : url;
  const QString list = name.isEmpty() ? QString("The list at %1").arg(shown) : QString("The list \"%1\" at %2").arg(name, shown);
  // An oversized list has a sentence of its own, since its data was not found to be faulty. The
  // shift by 20 turns the byte limit into megabytes.
  if (fault == UnpackFault::TooLarge)
    return QString(kCouldNotText) + "\r\n\r\n" + list +
           QString(" unpacks to more than %1 MB, far more than any description list holds.").arg(kMaxUnpackedDownloadBytes >> 20);
  QString why;
  switch (fault) {
    case UnpackFault::NotPacked:
      why = beginsAsText(came) ? QStringLiteral("it came as plain text, where a description list comes packed")
                               : QStringLiteral("what came is no packed file");
      break;
    case UnpackFault::CutShort:
      why = QStringLiteral("its packed data ends before it is whole: the file may have been cut short");
      break;
    case UnpackFault::Trailing:
      why = QStringLiteral("bytes that are no part of it follow the end of its packed data");
      break;
    default: why = QStringLiteral("its packed data is damaged"); break;
  }
  return QString(kCouldNotText) + "\r\n\r\n" + list + " came, but it could not be unpacked: " + why + ".";
}

// Pointer and status come back on every way out.
struct Quiet {
  // A member is destroyed after the destructor's body has run, so the status text is reset first
  // and the busy pointer ends after it.
  ui::BusyPointer busy;
  ~Quiet() { ui::ShowStatus(QStringLiteral("Ready.")); }
};

}  // namespace

// Lets the early returns and exceptions between unpacking and success drop the file without code
// of their own. With an empty path it does nothing, so the object can be declared before the path
// is known.
ScratchUnlessKept::~ScratchUnlessKept() {
  if (!keep && !path.isEmpty()) QFile::remove(path);
}

QString WebDownloadErrorText() {
  return QStringList{"An error has occurred while retrieving data from the Internet.  It may        ",
                     "have been caused by any of the following issues: ",
                     "",
                     "     1)  A lost Internet connection.  (Check your connection.) ",
                     "     2)  In the case of an User-Specified List (URL), there may be an ",
                     "             error in the URL.  (Check the URL.) ",
                     "     3)  In the case of either User-Specified or System Lists, the target ",
                     "             lists' host site may be down.  (Check with the appropriate ",
                     "             responsible party regarding User Lists.  Check with ",
                     "             " + kMakerName + " regarding System Lists.) "}
      .join("\r\n");
}

// Speaks about the latest download, whose outcome is read from State(). It therefore has to be
// called before another download resets the flags.
void ShowWebDownloadError() {
  if (State().downloadCancelled) ShowDownloadCancelled();
  else if (State().downloadTimedOut) info(DownloadTookTooLongText(State().downloadName), kFailedTitle);
  else info(WebDownloadErrorText(), kFailedTitle);
}

void ShowDownloadCancelled() { info(kCancelledText, kCancelledTitle); }

// The time named is the configured limit, not the time that actually passed.
QString DownloadTookTooLongText(const QString& what) {
  return QStringLiteral("The download of %1 took too long: it was stopped after %2.")
      .arg(what.isEmpty() ? QStringLiteral("the file") : what, durationText(State().limits.totalSeconds));
}

// Returns when the transfer has ended or was cancelled, and shows no failure box itself: callers
// read the result or the flags in State(). "what" is the wording of the progress window, while
// "name" is the fuller one kept for the timeout message.
net::HttpResult FetchUrl(const QString& url, const QString& what, const QString& name) {
  const settings::IniFile ini = store::MatcherSettingsFile();
  net::HttpRequest request;
  request.url = url;
  request.userName = store::kWebUserNameSetting.read(ini);
  request.password = store::kWebPasswordSetting.read(ini);
  request.credentialOrigin = store::DescriptionServer();
  State().downloadCancelled = false;
  State().downloadTimedOut = false;
  // Stored because ShowWebDownloadError may build its text after this function has returned.
  State().downloadName = name.isEmpty() ? what : name;
  // The transfer runs on a thread of its own; the window is repainted and offers a Cancel.
  net::HttpTransfer transfer(request, State().limits);
  ui::BackgroundWork work;
  work.title = QStringLiteral("Downloading From Web");
  const QString host = QUrl(net::NormalizeUrl(url)).host();
  work.text = QStringLiteral("Downloading %1%2...")
                  .arg(what.isEmpty() ? QStringLiteral("the file") : what,
                       host.isEmpty() ? QString() : QStringLiteral(" from ") + host);
  // The callbacks hold a reference to transfer, which is declared before work and so outlives it.
  work.finished = [&transfer] { return transfer.finished(); };
  work.done = [&transfer] { return transfer.progress().received.load(); };
  work.total = [&transfer] { return transfer.progress().expected.load(); };
  work.cancel = [&transfer] { transfer.cancel(); };
  const bool waited = ui::WaitForWork(work);
  net::HttpResult result = transfer.take();
  if (!waited || result.cancelled) {
    // A cancel that came as the last byte did still cancels.
    result.ok = false;
    // Both ways of learning of a cancel end in the same result, so callers need to test only this
    // field. The body is emptied so that no part of it can be processed.
    result.cancelled = true;
    result.body.clear();
    result.error = QStringLiteral("The download was cancelled.");
  }
  State().downloadCancelled = result.cancelled;
  // A cancel takes precedence: the two flags are not both set after a fetch.
  State().downloadTimedOut = !result.cancelled && result.timedOut;
  return result;
}

// The work receives the cancel flag and has to poll it between its steps. A false return means
// cancelled and sets the flag in State(), so ShowWebDownloadError words it like a cancelled
// transfer.
bool AfterDownload(const QString& text, const std::function<void(const std::atomic<bool>& cancelled)>& work) {
  const bool done = ui::RunBehindProgress(QStringLiteral("Downloading From Web"), text, work);
  if (!done) State().downloadCancelled = true;
  return done;
}

namespace {
// The bytes written whole: a write the buffer took may still fail when it reaches the disk.
bool writeWhole(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (path.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // The count is compared because write can take fewer bytes than it was given.
  return f.write(bytes) == bytes.size() && f.flush();
}
}  // namespace

// There is one raw file for all downloads, and each write replaces the one before. UnpackDownload
// must therefore follow before the next download is written.
bool WriteRawDownload(const QByteArray& bytes) { return writeWhole(State().RawDownloadPath, bytes); }

// Unpacks whatever WriteRawDownload stored last. A false return may leave a partly written output
// file, which the callers here remove through ScratchUnlessKept.
bool UnpackDownload(const QString& outputPath, UnpackFault* fault, const std::function<bool()>& cancelled) {
  UnpackFault ignored;
  // Binding to a local when the caller passes null lets the rest assign the fault without testing
  // the pointer.
  UnpackFault& why = fault ? *fault : ignored;
  why = UnpackFault::None;
  QFile in(State().RawDownloadPath);
  if (!in.open(QIODevice::ReadOnly)) {
    why = UnpackFault::NotRead;
    return false;
  }
  net::InflateFault inflated = net::InflateFault::None;
  // The limit bounds the unpacked size, which the size of the packed file does not tell. The
  // cancelled callback is handed on so that a long unpacking can be stopped.
  const std::optional<QByteArray> data = net::Inflate(in.readAll(), kMaxUnpackedDownloadBytes, &inflated, cancelled);
  switch (inflated) {
    case net::InflateFault::None: break;
    case net::InflateFault::NotPacked: why = UnpackFault::NotPacked; break;
    case net::InflateFault::CutShort: why = UnpackFault::CutShort; break;
    case net::InflateFault::Trailing: why = UnpackFault::Trailing; break;
    case net::InflateFault::Damaged: why = UnpackFault::Damaged; break;
    case net::InflateFault::TooLarge: why = UnpackFault::TooLarge; break;
    case net::InflateFault::Cancelled: why = UnpackFault::Cancelled; break;
  }
  // The missing data decides the failure; the fault set above only explains it.
  if (!data) return false;
  if (writeWhole(outputPath, *data)) return true;
  why = UnpackFault::NotWritten;
  return false;
}

// Returns true only after the commit. On a false return xmlPath may already hold a path, but its
// file has been removed, so callers must not use it.
bool DownloadWebList(bool isInstances, const QString& url, const QString& tableName, qint32 nodeID, QString& xmlPath) {
  Quiet quiet;
  State().downloadCancelled = false;
  State().downloadTimedOut = false;
  // The name goes into the DDL and queries below as text, so a name of another form ends the call
  // before anything is fetched.
  if (!IsWebListTableName(tableName)) return false;
  interchange::Rowset navRows;
  ScratchUnlessKept unpacked;
  try {
    // Asked for before the download, so that a navigation database that cannot be reached is
    // reported before time is spent on the transfer.
    db::Connection& connection = NavConnection(isInstances);
    (void)connection;
    ui::ShowStatus(QStringLiteral("Downloading..."));
    const QString name = QStringLiteral("the description list \"%1\"").arg(listName(isInstances, nodeID));
    const net::HttpResult got = FetchUrl(url, QStringLiteral("the description list"), name);
    // Cancel and timeout are tested before ok, because they have boxes of their own and a
    // cancelled result is never ok.
    if (got.cancelled) {
      ShowDownloadCancelled();
      return false;
    }
    if (got.timedOut) {
      info(DownloadTookTooLongText(name), kFailedTitle);
      return false;
    }
    if (!got.ok) return false;
    if (got.body.size() < 2) {
      ShowWebDownloadError();
      return false;
    }
    if (!WriteRawDownload(got.body)) {
      showCouldNot(ScratchFileNotWrittenText(State().RawDownloadPath));
      return false;
    }
    xmlPath = NewScratchPath(QLatin1Char('X'), QStringLiteral(".xml"));
    // Set before the file exists, so that a partly unpacked file is removed too.
    unpacked.path = xmlPath;
    ui::ShowStatus(QStringLiteral("Processing Downloaded Description List..."));
    // Unpacked, checked and read off the window's thread.
    enum class Step { Unpack, Read, Check, Section, Done } reached = Step::Unpack;
    ListTextFault fault = ListTextFault::None;
    UnpackFault unpackFault = UnpackFault::None;
    QString reason;    // why the list is invalid
    QString couldNot;  // why it could not be taken, the list not at fault
    QString kindReason;
    const QString navFile = rowsetPath(QLatin1Char('N'));
    const QString path = xmlPath;
    if (!AfterDownload(QStringLiteral("Unpacking the description list..."), [&](const std::atomic<bool>& cancelled) {
          const auto stop = [&cancelled] { return cancelled.load(); };
          // Exceptions are turned into text inside the work, and the box is shown after it has
          // ended, back on the window's thread.
          try {
            // An early return leaves "reached" at the step that did not finish: if unpacking fails
            // it still says Unpack, and the switch below picks the message from that.
            if (!UnpackDownload(path, &unpackFault, stop) || cancelled) return;
            reached = Step::Read;
            const std::optional<QByteArray> text = readWhole(path);
            if (!text || cancelled) return;
            reached = Step::Check;
            fault = CheckListText(*text, isInstances);
            // The longer reason is worked out here for the wrong kind alone; the other faults have
            // fixed messages.
            if (fault == ListTextFault::WrongKind) kindReason = ListTextFaultReason(*text, isInstances);
            if (fault != ListTextFault::None || cancelled) return;
            reached = Step::Section;
            navRows = ReadListSection(*text, ListSection::Navigation, isInstances, nodeID, tableName, navFile, stop);
            reached = Step::Done;
          } catch (const InvalidListError& e) {
            reason = e.message();
          } catch (const ListScratchError& e) {
            couldNot = e.message();
          } catch (const interchange::RowsetReadCancelled&) {
          } catch (const std::exception& e) {
            couldNot = failureOf(e);
          }
        })) {
      // Only the rowset files need deleting by hand; the unpacked XML file goes with "unpacked" on
      // return.
      deleteRowsetFiles();
      ShowDownloadCancelled();
      return false;
    }
    // Tested before the step reached: a scratch file that fails while the section is read leaves
    // the step at Section, which would otherwise be reported as an invalid list.
    if (!couldNot.isEmpty()) {
      deleteRowsetFiles();
      showCouldNot(couldNot);
      return false;
    }
    switch (reached) {
      case Step::Unpack:
        if (unpackFault == UnpackFault::NotWritten) showCouldNot(ScratchFileNotWrittenText(path));
        else if (unpackFault == UnpackFault::NotRead)
          showCouldNot(QString("The downloaded list %1 could not be read back.")
                           .arg(QDir::toNativeSeparators(State().RawDownloadPath)));
        else info(notUnpackedText(isInstances, nodeID, url, unpackFault, got.body), kFailedTitle);
        return false;
      case Step::Read:
        showCouldNot(QString("The unpacked list %1 could not be read back.").arg(QDir::toNativeSeparators(path)));
        return false;
      case Step::Section: deleteRowsetFiles(); showInvalid(reason); return false;
      // A failed check passes on to the next switch, since its message depends on the kind of
      // fault and not on the step.
      case Step::Check:
      case Step::Done: break;
    }
    switch (fault) {
      case ListTextFault::Empty: ShowWebDownloadError(); return false;
      case ListTextFault::NotXml: info(kCouldNotText, kFailedTitle); return false;
      case ListTextFault::WrongKind: showInvalid(kindReason); return false;
      case ListTextFault::None: break;
    }
  } catch (const std::exception& e) {
    showCouldNot(failureOf(e));
    return false;
  }
  QString navigationPath;
  try {
    db::Connection& c = NavConnection(isInstances);
    navigationPath = c.path();
    // The list takes two tables, its own and the filter table with an F appended, such as
    // tbl_0000000012 and tbl_0000000012F. Finding either one refuses the list before the
    // transaction begins, so existing rows are not touched.
    for (const QString& table : {tableName, tableName + QLatin1Char('F')})
      if (c.tableExists(table)) {
        deleteRowsetFiles();
        showCouldNot(QString("The navigation database already holds a table %1, which the list would take.").arg(table));
        return false;
      }
    // Tables, navigation rows and the Downloaded mark belong together. The commit comes after the
    // last statement, so a failure on the way does not leave a node marked without its tables.
    db::Transaction t(c);
    c.execute(GetWebListTableDDL(tableName, isInstances));
    c.execute(GetWebIndexDDL(QStringLiteral("index_NodeID"), tableName, QStringLiteral("NodeID"), true));
    c.execute(GetWebIndexDDL(QStringLiteral("index_ParentNodeID"), tableName, QStringLiteral("ParentNodeID"), false));
    c.execute(GetWebListRootInsert(tableName, isInstances ? QStringLiteral("Instances:") : QStringLiteral("Models:")));
    c.execute(GetFilterTableDDL(tableName + QLatin1Char('F')));
    interchange::LoadRowset(c, navRows);
    // Asked after the navigation rows are loaded, so that child nodes which the list itself has
    // just brought are counted.
    const bool hasChild = !c.query(
                               "SELECT NodeID "
                               "  FROM tbl_Navigation "
                               " WHERE ParentNodeID = ?",
                               {nodeID})
                               .isEmpty();
    // The stored path is what GetNavigationNodeState hands back and LoadWebListEntries later
    // reads.
    c.execute(QStringLiteral("UPDATE tbl_Navigation "
                             "   SET Downloaded = TRUE, ") +
                  (hasChild ? "       HasChild = TRUE, " : "       HasChild = FALSE, ") +
                  "       XMLFile = ? "
                  " WHERE NodeID = ?",
              {xmlPath, nodeID});
    t.commit();
  } catch (const std::exception& e) {
    deleteRowsetFiles();
    // navigationPath is still empty if the connection itself could not be had; otherwise it lets
    // the message name the database file.
    showStoreFailure(e, navigationPath);
    return false;
  }
  // From the commit on, a row refers to the XML file, so it must no longer be removed on return.
  unpacked.keep = true;
  deleteRowsetFiles();
  return true;
}

// The second stage: it needs the tables that DownloadWebList created and the XML file it kept, and
// fetches nothing itself. A table name of the wrong form or a missing file returns false without a
// box.
bool LoadWebListEntries(bool isInstances, const QString& tableName, const QString& xmlPath) {
  Quiet quiet;
  if (!IsWebListTableName(tableName) || !QFileInfo(xmlPath).isFile()) return false;
  ui::ShowStatus(QStringLiteral("Processing Downloaded Description List..."));
  // Read, checked and cut into rowsets off the window's thread.
  enum class Step { Read, Check, Sections, Done } reached = Step::Read;
  std::optional<interchange::Rowset> entries, filters;
  QString reason;    // why the list is invalid
  QString couldNot;  // why it could not be taken, the list not at fault
  // Both files exist during the same run, so their letters must differ.
  const QString entriesFile = rowsetPath(QLatin1Char('H')), filtersFile = rowsetPath(QLatin1Char('F'));
  const bool done = AfterDownload(QStringLiteral("Reading the description list..."), [&](const std::atomic<bool>& cancelled) {
    try {
      const std::optional<QByteArray> text = readWhole(xmlPath);
      if (!text || cancelled) return;
      reached = Step::Check;
      // The file may have changed since it was downloaded, so the text is checked again. An empty
      // reason means that it passed.
      reason = ListTextFaultReason(*text, isInstances);
      if (!reason.isEmpty() || cancelled) return;
      reached = Step::Sections;
      const auto stop = [&cancelled] { return cancelled.load(); };
      entries = ReadListSection(*text, ListSection::Entries, isInstances, 0, tableName, entriesFile, stop);
      // Both sections have to be read before Done is set. A fault in the filters therefore also
      // keeps the entries out of the database.
      filters = ReadListSection(*text, ListSection::Filters, isInstances, 0, tableName, filtersFile, stop);
      reached = Step::Done;
    } catch (const InvalidListError& e) {
      reason = e.message();
    } catch (const ListScratchError& e) {
      couldNot = e.message();
    } catch (const interchange::RowsetReadCancelled&) {
    } catch (const std::exception& e) {
      couldNot = failureOf(e);
    }
  });
  if (!done) {
    deleteRowsetFiles();
    ShowDownloadCancelled();
    return false;
  }
  // As in DownloadWebList, a failure that is not the list's fault is reported before the step
  // reached can call the list invalid.
  if (!couldNot.isEmpty()) {
    deleteRowsetFiles();
    showCouldNot(couldNot);
    return false;
  }
  switch (reached) {
    case Step::Read: return false;
    case Step::Check: showInvalid(reason); return false;
    case Step::Sections: deleteRowsetFiles(); showInvalid(reason); return false;
    case Step::Done: break;
  }
  QString navigationPath;
  try {
    db::Connection& c = NavConnection(isInstances);
    navigationPath = c.path();
    db::Transaction t(c);
    // Both optionals hold a value here, because every other step has returned above.
    interchange::LoadRowset(c, *entries);
    interchange::LoadRowset(c, *filters);
    // Marks the root row in the same transaction as the entries. IsWebListLoaded tests this mark,
    // so a list whose loading failed can be loaded again.
    c.execute("UPDATE " + tableName + "   SET Downloaded = TRUE " + " WHERE ParentNodeID = 0");
    t.commit();
  } catch (const std::exception& e) {
    deleteRowsetFiles();
    showStoreFailure(e, navigationPath);
    return false;
  }
  deleteRowsetFiles();
  return true;
}

// The result tells whether the node is marked as downloaded, with Null read as no. xmlPath is
// filled whenever the node has a row, even on a false return, and nothing here checks that the
// file still exists.
bool GetNavigationNodeState(bool isInstances, qint32 nodeID, QString& xmlPath) {
  const db::Recordset rs = NavConnection(isInstances).query(
      "SELECT Downloaded, XMLFile "
      "  FROM tbl_Navigation "
      " WHERE NodeID = ?",
      {nodeID});
  if (rs.isEmpty()) return false;
  xmlPath = db::TextOf(rs.value(0, "XMLFile"));
  const QVariant d = rs.value(0, "Downloaded");
  return !d.isNull() && d.toLongLong() != 0;
}

// Tells whether the second stage has been committed, not whether it brought any entries. A
// malformed name throws instead of returning false, so it cannot pass for a list not yet loaded.
bool IsWebListLoaded(bool isInstances, const QString& tableName) {
  if (!IsWebListTableName(tableName)) throw db::DbError("Not a web-list table.");
  return !NavConnection(isInstances)
              .query("SELECT Downloaded "
                     "  FROM [" + tableName + "] " + " WHERE ParentNodeID = 0 " + "   AND Downloaded = TRUE ")
              .isEmpty();
}

// Rows with parent 0 are left out, so a table holding just its root counts as empty. A loaded list
// without entries is thus true for IsWebListLoaded and false here.
bool HasWebListEntries(bool isInstances, const QString& tableName) {
  if (!IsWebListTableName(tableName)) throw db::DbError("Not a web-list table.");
  return !NavConnection(isInstances)
              .query("SELECT NodeID "
                     "  FROM [" + tableName + "] " + " WHERE ParentNodeID <> 0 ")
              .isEmpty();
}

}  // namespace tq::weblists
