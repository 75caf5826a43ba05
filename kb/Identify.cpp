#include "kb/Identify.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVariant>
#include <cmath>
#include <optional>

#include "kb/ConnectionString.h"
#include "kb/KnowledgeBase.h"
#include "kb/SqlText.h"

namespace tq::kb {
namespace {

// Tables that other programs keep in database files for themselves.
bool isForeignTable(const QString& name) {
  return name.startsWith("MSys") || name.startsWith("sqlite_") || name.startsWith("~");
}

QString canonical(const QString& path) {
  const QFileInfo fi(path);
  const QString c = fi.canonicalFilePath();
  if (!c.isEmpty()) return c;
  // A file that does not exist yet: resolve its folder.
  const QString dir = QFileInfo(fi.absolutePath()).canonicalFilePath();
  return QDir::cleanPath((dir.isEmpty() ? fi.absolutePath() : dir) + "/" + fi.fileName());
}

// A number row's value as the 32-bit whole number it must be; a fraction, a value out of range or
// text that is not plainly a number is refused, never rounded or cut into a valid one.
std::optional<qint64> wholeNumber(const QVariant& v) {
  qint64 n = 0;
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
      n = v.toLongLong();
      break;
    case QMetaType::ULongLong:
      if (v.toULongLong() > static_cast<qulonglong>(INT32_MAX)) return std::nullopt;
      n = v.toLongLong();
      break;
    case QMetaType::Double: {
      const double d = v.toDouble();
      if (!std::isfinite(d) || std::floor(d) != d || d < INT32_MIN || d > INT32_MAX) return std::nullopt;
      n = static_cast<qint64>(d);
      break;
    }
    case QMetaType::QString: {
      static const QRegularExpression digits(QStringLiteral("\\A-?[0-9]{1,11}\\z"));
      const QString text = v.toString();
      if (!digits.match(text).hasMatch()) return std::nullopt;
      n = text.toLongLong();
      break;
    }
    default:
      return std::nullopt;
  }
  if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
  return n;
}

// SQLite gives a file in WAL mode -wal and -shm files beside it even when it opens it read-only;
// the system's files keep the rollback journal, so such a file is none of ours and is left
// untouched.
bool usesRollbackJournal(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = f.read(20);
  return head.size() == 20 && head[18] == 1 && head[19] == 1;
}

// The pages the header counts, when the header's count is valid (the change counter matches the
// version-valid-for number); 0 when it is not, as in files of very old writers.
qint64 pagesCountedBytes(const QByteArray& head) {
  if (head.size() < 100) return 0;
  auto u32 = [&](int at) {
    return (quint32(quint8(head[at])) << 24) | (quint32(quint8(head[at + 1])) << 16) |
           (quint32(quint8(head[at + 2])) << 8) | quint32(quint8(head[at + 3]));
  };
  const quint32 pageSizeField = (quint32(quint8(head[16])) << 8) | quint32(quint8(head[17]));
  const qint64 pageSize = pageSizeField == 1 ? 65536 : pageSizeField;
  if (u32(24) != u32(92) || u32(28) == 0 || pageSize < 512) return 0;
  return pageSize * u32(28);
}

bool isPlainName(const QString& name) {
  static const QRegularExpression plain(QStringLiteral("\\A[A-Za-z_][A-Za-z0-9_]*\\z"));
  return plain.match(name).hasMatch();
}

}  // namespace

bool SameFile(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  return canonical(a) == canonical(b);
}

bool ReadVersionDetailText(db::Connection& c, const QString& key, QString& text) {
  try {
    const auto rs = c.query("SELECT DetailValueString " "  FROM tbl_VersionDetails " " WHERE DetailKey = ?" "   AND DetailValueType = 0",
                            {key});
    if (rs.isEmpty()) return false;
    text = rs.value(0, 0).toString();
    return true;
  } catch (...) {
    return false;
  }
}

bool ReadVersionDetailNumber(db::Connection& c, const QString& key, qint64& number) {
  try {
    const auto rs = c.query("SELECT DetailValueLong " "  FROM tbl_VersionDetails " " WHERE DetailKey = ?" "   AND DetailValueType = 1",
                            {key});
    if (rs.isEmpty()) return false;
    const auto n = wholeNumber(rs.value(0, 0));
    if (!n) return false;
    number = *n;
    return true;
  } catch (...) {
    return false;
  }
}

namespace {

// IdentifyDatabase on a connection open on the file.
bool identifyOn(db::Connection& c, DatabaseIdentity& id) {
  try {
    id.VersionID = 1;
    id.DataDomain = "TQ";
    QStringList counted;
    bool hasDetails = false;
    for (const QString& t : c.tables()) {
      if (isForeignTable(t)) continue;
      if (t == "tbl_VersionDetails") {
        hasDetails = true;
        break;
      }
      if (counted.isEmpty()) id.IndexTableName = t;
      counted << t;
    }
    if (hasDetails) {
      QString domain;
      if (ReadVersionDetailText(c, "DataDomain", domain)) id.DataDomain = domain;
      qint64 n = 0;
      if (!ReadVersionDetailNumber(c, "DBType", n)) return false;
      if (n < 0 || n > 6) return false;
      id.DBType = static_cast<int>(n);
      // The Notes column of a user knowledge base needs no change here: any column holds long text.
      if (!ReadVersionDetailNumber(c, "VersionID", n)) return false;
      id.VersionID = static_cast<int>(n);
      QString index;
      // Files without an index table say "tbl_none"; an empty name is a damaged row.
      if (!ReadVersionDetailText(c, "IndexTableName", index) || index.isEmpty()) return false;
      id.IndexTableName = index;
    }
    if (id.VersionID >= 2) return true;
    if (id.VersionID < 1) return false;

    // The oldest layout, known by its tables alone.
    if (counted.size() == 1) {
      if (counted[0] == "tbl_Export_Models") {
        id.DBType = kUserModels;
        id.IndexTableName = counted[0];
        return true;
      }
      if (counted[0] == "tbl_Export_Instances") {
        id.DBType = kUserInstances;
        id.IndexTableName = counted[0];
        return true;
      }
      return false;
    }
    if (counted.size() != 3) return false;
    int instanceRoles = 0, modelRoles = 0;
    bool types = false, index = false, backup = false;
    QString indexName;
    for (const QString& t : counted) {
      if (t == "tbl_UserInstanceTypes" || t == "tbl_UserDepositTypes") {
        types = true;
        (t == "tbl_UserInstanceTypes" ? instanceRoles : modelRoles)++;
      } else if (t == "tbl_UserInstances" || t == "tbl_UserModels") {
        index = true;
        indexName = t;
        (t == "tbl_UserInstances" ? instanceRoles : modelRoles)++;
      } else if (t == "tbl_UserInstances_BU" || t == "tbl_UserModels_BU") {
        backup = true;
        (t == "tbl_UserInstances_BU" ? instanceRoles : modelRoles)++;
      }
    }
    if (!(types && index && backup)) return false;
    if (instanceRoles == 3) id.DBType = kUserInstances;
    else if (modelRoles == 3) id.DBType = kUserModels;
    else return false;
    id.IndexTableName = indexName;
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

bool IdentifyDatabase(const QString& path, DatabaseIdentity& id) {
  try {
    if (!db::isDatabaseFile(path) || !usesRollbackJournal(path)) return false;
    db::Connection c(GetConnectionString(path), db::Connection::Mode::ReadOnly);
    return identifyOn(c, id);
  } catch (...) {
    return false;
  }
}

namespace {

// A read the file refused: another program's lock, or a file that cannot be read.
KnowledgeBaseFault readFault(const db::DbError& e) {
  return e.cause() == db::FailureCause::InUse ? KnowledgeBaseFault::InUse : KnowledgeBaseFault::Unreadable;
}

// CheckDatabaseFile, leaving c open on the file for reading inside a transaction that has read
// the catalog: until c closes, no other program can lock the file against its reads.
KnowledgeBaseFault openForChecks(const QString& path, db::Connection& c) {
  const QFileInfo info(path);
  if (!info.exists()) return KnowledgeBaseFault::Missing;
  if (!info.isFile()) return KnowledgeBaseFault::NotAFile;
  if (info.size() == 0) return KnowledgeBaseFault::Empty;
  if (!db::isDatabaseFile(path)) return KnowledgeBaseFault::NotADatabase;
  if (!usesRollbackJournal(path)) return KnowledgeBaseFault::WriteAheadLog;
  // A read-only connection refuses a file whose last write was cut short; the journal is rolled
  // back as the next writer would, so the file is judged as its last commit left it.
  if (QFileInfo(path + "-journal").size() > 0) {
    try {
      db::Connection recover(GetConnectionString(path), db::Connection::Mode::ReadWrite, db::kBriefLockWaitMs);
      recover.scalar("SELECT COUNT(*) FROM sqlite_master");
    } catch (const db::DbError& e) {
      return readFault(e);
    }
  }
  {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return KnowledgeBaseFault::Unreadable;
    const qint64 counted = pagesCountedBytes(f.read(100));
    if (counted > f.size()) return KnowledgeBaseFault::Truncated;
  }
  try {
    c.open(GetConnectionString(path), db::Connection::Mode::ReadOnly, db::kBriefLockWaitMs);
    c.beginTransaction();
    c.tables();
  } catch (const db::DbError& e) {
    return readFault(e);
  }
  return KnowledgeBaseFault::None;
}

// What a check asks of a file beyond its state: one of dbTypes; the current layout and the index
// table given, or, for a source of objects brought in (anyLayout), any layout this program reads
// and the index table the file names; with forEditing every page whole.
struct Wanted {
  QList<int> dbTypes;
  QString indexTable;
  bool anyLayout = false;
  bool forEditing = false;
};

KnowledgeBaseCheck checkKnowledgeBase(const QString& path, const Wanted& want) {
  KnowledgeBaseCheck check;
  auto fault = [&](KnowledgeBaseFault f, const QString& missingTable = {}) {
    check.fault = f;
    check.missingTable = missingTable;
    return check;
  };
  db::Connection c;
  if (const KnowledgeBaseFault f = openForChecks(path, c); f != KnowledgeBaseFault::None) return fault(f);
  DatabaseIdentity& id = check.identity;
  if (!identifyOn(c, id) || id.DataDomain != QLatin1String("TQ")) return fault(KnowledgeBaseFault::Unidentified);
  if (id.VersionID > kCurrentVersionID) return fault(KnowledgeBaseFault::NewerVersion);
  if (!want.anyLayout && id.VersionID == 1) return fault(KnowledgeBaseFault::BetaVersion);
  if (!want.anyLayout && id.VersionID < kCurrentVersionID) return fault(KnowledgeBaseFault::PreviousVersion);
  if (!want.dbTypes.contains(id.DBType)) return fault(KnowledgeBaseFault::OtherKind);
  if (!want.anyLayout) {
    if (want.indexTable.isEmpty()) return check;
    if (id.IndexTableName.compare(want.indexTable, Qt::CaseInsensitive) != 0)
      return fault(KnowledgeBaseFault::OtherIndexTable);
  }
  if (!isPlainName(id.IndexTableName)) return fault(KnowledgeBaseFault::UnreadableIndex);
  try {
    if (!c.tableExists(id.IndexTableName)) return fault(KnowledgeBaseFault::MissingTable, id.IndexTableName);
    // Every row, so that every page of the list is read once.
    if (!c.readRows("SELECT * FROM [" + id.IndexTableName + "]", [](const db::Connection::RowView&) {}))
      return fault(KnowledgeBaseFault::UnreadableIndex);
  } catch (const db::DbError&) {
    return fault(KnowledgeBaseFault::UnreadableIndex);
  }
  try {
    // The first two layouts name a reference by its text and keep no table of references to read.
    if (id.VersionID >= 3 && !c.tableExists(QStringLiteral("tbl_References")))
      return fault(KnowledgeBaseFault::MissingTable, QStringLiteral("tbl_References"));
    if (!want.forEditing) return check;
    // Every page of every table and index is read once; the first fault found is enough.
    if (c.scalar(QStringLiteral("PRAGMA quick_check(1)")).toString() != QLatin1String("ok"))
      return fault(KnowledgeBaseFault::Unreadable);
  } catch (const db::DbError& e) {
    return fault(readFault(e));
  }
  return check;
}

}  // namespace

KnowledgeBaseCheck CheckDatabaseFile(const QString& path) {
  KnowledgeBaseCheck check;
  db::Connection c;
  check.fault = openForChecks(path, c);
  return check;
}

KnowledgeBaseCheck CheckKnowledgeBase(const QString& path, const QList<int>& dbTypes, const QString& indexTable) {
  return checkKnowledgeBase(path, {dbTypes, indexTable});
}

KnowledgeBaseCheck CheckImportSource(const QString& path, const QList<int>& dbTypes) {
  return checkKnowledgeBase(path, {dbTypes, {}, true});
}

KnowledgeBaseCheck CheckKnowledgeBaseForEditing(const QString& path, const QList<int>& dbTypes, const QString& indexTable) {
  return checkKnowledgeBase(path, {dbTypes, indexTable, false, true});
}

KnowledgeBaseCheck ClaimKnowledgeBase(db::FileClaim& claim) {
  KnowledgeBaseCheck check;
  if (claim.tryClaim() == db::FileClaim::Result::HeldElsewhere) check.fault = KnowledgeBaseFault::InAnotherEditor;
  return check;
}

bool IsFileFault(KnowledgeBaseFault fault) {
  switch (fault) {
    case KnowledgeBaseFault::Missing:
    case KnowledgeBaseFault::NotAFile:
    case KnowledgeBaseFault::Empty:
    case KnowledgeBaseFault::WriteAheadLog:
    case KnowledgeBaseFault::Truncated:
    case KnowledgeBaseFault::Unreadable:
    case KnowledgeBaseFault::UnreadableIndex:
    case KnowledgeBaseFault::InUse:
    case KnowledgeBaseFault::InAnotherEditor:
    case KnowledgeBaseFault::MissingTable: return true;
    default: return false;
  }
}

bool IdentifyDatabase(const QString& path, QString& dataDomain, int& versionID, int& dbType, QString& indexTableName) {
  DatabaseIdentity id{dataDomain, versionID, dbType, indexTableName};
  const bool ok = IdentifyDatabase(path, id);
  dataDomain = id.DataDomain;
  versionID = id.VersionID;
  dbType = id.DBType;
  indexTableName = id.IndexTableName;
  return ok;
}

}  // namespace tq::kb
