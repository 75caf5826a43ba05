#include "matcher/weblists/ListDownload.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include "common/ProductInfo.h"
#include "common/reports/Windows1252.h"
#include "matcher/interchange/RowsetFile.h"
#include "matcher/interchange/RowsetSchema.h"
#include "matcher/store/InstallPaths.h"
#include "matcher/store/MatcherSettings.h"
#include "matcher/store/ScratchFiles.h"
#include "matcher/weblists/NavigationDB.h"
#include "matcher/weblists/WebListsState.h"
#include "platform/db/Database.h"
#include "platform/net/Zlib.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Status.h"

namespace tq::weblists {

namespace {

const char* const kFailedTitle = "Failed To Download From Web";
const char* const kInvalidTitle = "Invalid Description List";
const char* const kCouldNotText = "The selected description list could not be downloaded.";
const char* const kInvalidText = "The selected description list is invalid.";

void info(const QString& text, const QString& title) { ui::MsgBox(text, ui::Buttons::OK, ui::Icon::Information, title); }

QString rowsetPath(QChar letter) {
  const int random = qRound(QRandomGenerator::global()->generateDouble() * 99999.0);
  return store::paths().BackupFolder + QStringLiteral("data ") + letter + QString::number(random) + QStringLiteral(".xob");
}

void deleteRowsetFiles() { store::DeleteFilesMatching(store::paths().BackupFolder, QStringLiteral("*.xob")); }

// One section of the list as a rowset: written, read back, checked. The database numbers the
// rows, so a row that brings its own counter value is refused, as is a missing section.
interchange::Rowset sectionRowset(const QByteArray& text, QChar letter, int kind, const QString& section,
                                  const QString& row, const QString& extra, const QString& baseTable) {
  const QString path = rowsetPath(letter);
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw db::DbError("The rowset file could not be written.");
    interchange::ConvertSectionToRowset(f, text, kind, section, QString(), row, extra, true, baseTable);
  }
  interchange::Rowset rows = interchange::OpenRowsetFile(path);
  if (rows.fieldIndex(QStringLiteral("NodeID")) >= 0)
    for (int r = 0; r < rows.rowCount(); ++r)
      if (!rows.value(r, QStringLiteral("NodeID")).isNull()) throw db::DbError("A row carries its own number.");
  return rows;
}

QByteArray markerOf(bool isInstances) {
  return isInstances ? QByteArrayLiteral("<!-- Type='Ins' -->") : QByteArrayLiteral("<!-- Type='Mdl' -->");
}

// The list as its text is meant: windows-1252, handed on one character a byte, a character
// beyond ISO-8859-1 (the rowset files' code page) as a character reference.
QByteArray readWhole(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw db::DbError("The file could not be read.");
  const QString text = reports::fromWindows1252(f.readAll());
  QByteArray out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c.unicode() <= 0xFF) out.append(char(c.unicode()));
    else out.append("&#" + QByteArray::number(c.unicode()) + ';');
  }
  return out;
}

// Pointer and status come back on every way out.
struct Quiet {
  ui::BusyPointer busy;
  ~Quiet() { ui::ShowStatus(QStringLiteral("Ready.")); }
};

}  // namespace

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

void ShowWebDownloadError() { info(WebDownloadErrorText(), kFailedTitle); }

net::HttpResult FetchUrl(const QString& url) {
  const settings::IniFile ini = store::MatcherSettingsFile();
  net::HttpRequest request;
  request.url = url;
  request.userName = store::kWebUserNameSetting.read(ini);
  request.password = store::kWebPasswordSetting.read(ini);
  request.credentialOrigin = store::DescriptionServer();
  return net::HttpGet(request, State().limits);
}

bool WriteRawDownload(const QByteArray& bytes) {
  QFile f(State().RawDownloadPath);
  if (State().RawDownloadPath.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(bytes) == bytes.size();
}

bool UnpackDownload(const QString& outputPath) {
  QFile in(State().RawDownloadPath);
  if (!in.open(QIODevice::ReadOnly)) return false;
  const std::optional<QByteArray> data = net::Inflate(in.readAll());
  if (!data) return false;
  QFile out(outputPath);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return out.write(*data) == data->size();
}

bool DownloadWebList(bool isInstances, const QString& url, const QString& tableName, qint32 nodeID, QString& xmlPath) {
  Quiet quiet;
  if (!IsWebListTableName(tableName)) return false;
  QByteArray text;
  interchange::Rowset navRows;
  try {
    db::Connection& connection = NavConnection(isInstances);
    (void)connection;
    ui::ShowStatus(QStringLiteral("Downloading..."));
    const net::HttpResult got = FetchUrl(url);
    if (!got.ok) return false;
    if (got.body.size() < 2) {
      ShowWebDownloadError();
      return false;
    }
    if (!WriteRawDownload(got.body)) return false;
    xmlPath = NewScratchPath(QLatin1Char('X'), QStringLiteral(".xml"));
    if (!UnpackDownload(xmlPath)) {
      info(kCouldNotText, kFailedTitle);
      return false;
    }
    text = readWhole(xmlPath);
    ui::ShowStatus(QStringLiteral("Processing Downloaded Description List..."));
    if (text.isEmpty()) {
      ShowWebDownloadError();
      return false;
    }
    if (!text.startsWith("<?xml")) {
      info(kCouldNotText, kFailedTitle);
      return false;
    }
    if (!text.contains(markerOf(isInstances))) {
      info(kInvalidText, kInvalidTitle);
      return false;
    }
  } catch (...) {
    return false;
  }
  try {
    navRows = sectionRowset(text, QLatin1Char('N'), interchange::kRowsetNavigation, QStringLiteral("navTable"),
                            QStringLiteral("navRow"),
                            QStringLiteral("ParentNodeID='%1' Downloaded='False' HasChild='True'").arg(nodeID),
                            QStringLiteral("tbl_Navigation"));
  } catch (...) {
    deleteRowsetFiles();
    info(kInvalidText, kInvalidTitle);
    return false;
  }
  text.clear();
  try {
    db::Connection& c = NavConnection(isInstances);
    db::Transaction t(c);
    c.execute(GetWebListTableDDL(tableName, isInstances));
    c.execute(GetWebIndexDDL(QStringLiteral("index_NodeID"), tableName, QStringLiteral("NodeID"), true));
    c.execute(GetWebIndexDDL(QStringLiteral("index_ParentNodeID"), tableName, QStringLiteral("ParentNodeID"), false));
    c.execute(GetWebListRootInsert(tableName, isInstances ? QStringLiteral("Instances:") : QStringLiteral("Models:")));
    c.execute(GetFilterTableDDL(tableName + QLatin1Char('F')));
    interchange::LoadRowset(c, navRows);
    const bool hasChild = !c.query(
                               "SELECT NodeID "
                               "  FROM tbl_Navigation "
                               " WHERE ParentNodeID = ?",
                               {nodeID})
                               .isEmpty();
    c.execute(QStringLiteral("UPDATE tbl_Navigation "
                             "   SET Downloaded = TRUE, ") +
                  (hasChild ? "       HasChild = TRUE, " : "       HasChild = FALSE, ") +
                  "       XMLFile = ? "
                  " WHERE NodeID = ?",
              {xmlPath, nodeID});
    t.commit();
  } catch (...) {
    deleteRowsetFiles();
    info(kInvalidText, kInvalidTitle);
    return false;
  }
  deleteRowsetFiles();
  return true;
}

bool LoadWebListEntries(bool isInstances, const QString& tableName, const QString& xmlPath) {
  Quiet quiet;
  if (!IsWebListTableName(tableName) || !QFileInfo(xmlPath).isFile()) return false;
  QByteArray text;
  try {
    text = readWhole(xmlPath);
  } catch (...) {
    return false;
  }
  ui::ShowStatus(QStringLiteral("Processing Downloaded Description List..."));
  if (text.isEmpty() || !text.startsWith("<?xml") || !text.contains(markerOf(isInstances))) {
    info(kInvalidText, kInvalidTitle);
    return false;
  }
  try {
    const interchange::Rowset entries = sectionRowset(
        text, QLatin1Char('H'), isInstances ? interchange::kRowsetInstanceWebList : interchange::kRowsetModelWebList,
        QStringLiteral("indexTable"), QStringLiteral("indexRow"),
        isInstances ? QStringLiteral("ParentNodeID='1' Downloaded='False' NodeType='trunk' Attribute='Instance' LocalDBName=''")
                    : QStringLiteral("ParentNodeID='1' Downloaded='False' NodeType='trunk' Attribute='DepositClass' LocalDBName=''"),
        tableName);
    const interchange::Rowset filters = sectionRowset(text, QLatin1Char('F'), interchange::kRowsetWebListFilter,
                                                      QStringLiteral("filterTable"), QStringLiteral("filterRow"),
                                                      QString(), tableName + QLatin1Char('F'));
    text.clear();
    db::Connection& c = NavConnection(isInstances);
    db::Transaction t(c);
    interchange::LoadRowset(c, entries);
    interchange::LoadRowset(c, filters);
    c.execute("UPDATE " + tableName + "   SET Downloaded = TRUE " + " WHERE ParentNodeID = 0");
    t.commit();
  } catch (...) {
    deleteRowsetFiles();
    info(kInvalidText, kInvalidTitle);
    return false;
  }
  deleteRowsetFiles();
  return true;
}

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

bool IsWebListLoaded(bool isInstances, const QString& tableName) {
  if (!IsWebListTableName(tableName)) throw db::DbError("Not a web-list table.");
  return !NavConnection(isInstances)
              .query("SELECT Downloaded "
                     "  FROM [" + tableName + "] " + " WHERE ParentNodeID = 0 " + "   AND Downloaded = TRUE ")
              .isEmpty();
}

bool HasWebListEntries(bool isInstances, const QString& tableName) {
  if (!IsWebListTableName(tableName)) throw db::DbError("Not a web-list table.");
  return !NavConnection(isInstances)
              .query("SELECT NodeID "
                     "  FROM [" + tableName + "] " + " WHERE ParentNodeID <> 0 ")
              .isEmpty();
}

}  // namespace tq::weblists
