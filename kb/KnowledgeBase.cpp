/*
 * Holds the SQL texts that define a knowledge base and runs them to create files and object
 * tables. The text builders touch no connection; CreateKnowledgeBase runs them in one transaction
 * on a scratch file, while the object table creators run them on a connection the caller has open.
 * An object is known by one number: it is padded into the names of its two tables and parsed back
 * from the node table's name. Readers check such a name with IsObjectTable or RequireObjectTable,
 * and writers fetch a new number right after their insert, before any other insert on that
 * connection.
 */
#include "kb/KnowledgeBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cstdio>

#include "kb/ConnectionString.h"
#include "kb/SqlText.h"

namespace tq::kb {

// The padding gives numbers of up to ten digits names of equal length, so their table names sort
// in number order.
QString PadNodeID(qint64 nodeId) {
  const QString s = QString::number(nodeId);
  return s.size() >= 10 ? s : s.rightJustified(10, '0');
}

QString NodeTableName(qint64 nodeId) { return "tbl_" + PadNodeID(nodeId); }

QString InheritedCountTableName(qint64 nodeId) { return NodeTableName(nodeId) + "_In"; }

int GetTableNodeID(const QString& table) {
  bool ok = false;
  // The first four characters are skipped without being compared. "tbl_0000000042" gives 42;
  // "tbl_0000000042_In" and "tbl_2147483648" give -1, the first for its letters, the second
  // because it does not fit an int.
  const int id = table.mid(4).toInt(&ok);
  return ok ? id : -1;
}

std::optional<ObjectKind> ObjectKindOfDBType(int dbType) {
  if (dbType == kSystemModels || dbType == kUserModels) return ObjectKind::Model;
  if (dbType == kSystemInstances || dbType == kUserInstances) return ObjectKind::Instance;
  return std::nullopt;
}

QString NewGUID() {
  const QUuid id = QUuid::createUuid();
  if (id.isNull()) return {};
  // QUuid writes lower case, so the text is raised to the same form as kVoidReferenceGUID.
  return id.toString(QUuid::WithBraces).toUpper();
}

bool TableExists(db::Connection& connection, const QString& table) {
  try {
    // The condition is false for every row, so the statement tests the name without fetching data.
    // Any exception counts as "no table", whatever its cause, and a view that can be queried
    // counts as a table; IsObjectTable is the stricter question.
    connection.query("SELECT * " "  FROM [" + table + "] " " WHERE 1 = 2 ");
    return true;
  } catch (...) {
    return false;
  }
}

namespace {

bool isObjectTableName(const QString& table) {
  // "tbl_0000000007_In" passes because dropping its last three characters leaves a valid node
  // table name. The suffix is matched with its case.
  return IsObjectNodeTableName(table) ||
         (table.endsWith(QLatin1String("_In")) && IsObjectNodeTableName(table.chopped(3)));
}

}  // namespace

bool IsObjectTable(db::Connection& connection, const QString& table, const QString& schema) {
  // The name checks stand first, so the connection is asked only about a well-formed table and
  // schema.
  return isObjectTableName(table) && IsPlainIdentifier(schema) && connection.tableExists(table, schema);
}

void RequireObjectTable(db::Connection& connection, const QString& table, const QString& schema) {
  if (!isObjectTableName(table)) throw db::DbError(QString("Invalid node table name '%1'.").arg(table));
  // The schema is spliced into the statement below and cannot be bound as a parameter, so it has
  // to be a plain identifier. The table name is bound.
  RequirePlainIdentifier(schema);
  if (connection.tableExists(table, schema)) return;
  // Reached only when the name is not a table. The type found here, such as "view", goes into the
  // message; NOCASE follows SQLite, which ignores ASCII case in table names.
  const QVariant type = connection.scalar("SELECT type FROM [" + schema + "].sqlite_master WHERE name = ? COLLATE NOCASE",
                                          {table});
  if (!type.isValid()) throw db::DbError(QString("The file has no table named %1, which should hold the object's rows.").arg(table));
  throw db::DbError(QString("The file holds a %1 named %2 where the object's table should be; an object's rows are "
                            "read from a table only.")
                        .arg(type.toString(), table));
}

namespace {

// The number a counter gave the row just written, refused past kHighestNodeID. Said of the
// counter, which is what is at its end: the rows or objects it numbered may stop far below
// (deleted, or the counter raised by hand).
template <typename Exhausted>
qint64 counted(db::Connection& connection, const QString& counter, const QString& one, const QString& noun) {
  // This is the connection's latest insert, so another insert in between would give the wrong
  // number.
  const qint64 id = connection.lastInsertId();
  // The row is already written when this is tested: 2147483647 is returned, 2147483648 throws, and
  // only the caller's rollback takes the row out again.
  if (id > kHighestNodeID)
    throw Exhausted(QString("The counter of %1 has reached %2, the highest number a knowledge base gives %3, so no %4 "
                            "can be added to it.")
                        .arg(counter)
                        .arg(kHighestNodeID)
                        .arg(one, noun));
  return id;
}

}  // namespace

qint64 NumberOfNewRow(db::Connection& connection) {
  return counted<RowNumbersExhausted>(connection, "the object's rows", "a row", "row");
}

qint64 NumberOfNewObject(db::Connection& connection) {
  return counted<ObjectNumbersExhausted>(connection, "the knowledge base's objects", "an object", "object");
}

QStringList IndexTableDescriptiveColumns(int dbType) {
  // Names and order match the columns that GetIndexTableDDL puts after Title, so a change to one
  // needs the other. System types are answered here too, although no DDL is given for them.
  if (dbType == kUserModels || dbType == kSystemModels) return {"SourceNum", "Commodities", "DiscussionBoard", "Comment"};
  if (dbType == kUserInstances || dbType == kSystemInstances)
    return {"Source", "Commodities", "Country_Region", "Comment", "ZIRI1", "ZIRI2", "ZIRI3"};
  return {};
}

QString GetIndexTableDDL(const QString& name, int dbType) {
  // The shared part ends after Title with an open list; each branch below adds its own columns and
  // the closing bracket. The name goes in unquoted, so it must already be fit for SQL.
  const QString common =
      "CREATE TABLE " + name +
      " (NodeID COUNTER, ParentNodeID INTEGER NOT NULL, NodeType VARCHAR(15) NOT NULL, "
      "Attribute VARCHAR(50) NOT NULL, Title VARCHAR(255) NOT NULL, ";
  if (dbType == kUserModels)
    return common + "SourceNum VARCHAR(20), Commodities VARCHAR(30), DiscussionBoard VARCHAR(30), Comment VARCHAR(255))";
  if (dbType == kUserInstances)
    return common +
           "Source VARCHAR(20), Commodities VARCHAR(30), Country_Region VARCHAR(50), Comment VARCHAR(255), "
           "ZIRI1 VARCHAR(20), ZIRI2 VARCHAR(20), ZIRI3 VARCHAR(20))";
  return {};
}

QString GetNodeTableDDL(const QString& name) {
  // Only the parent, type and attribute are marked NOT NULL; the columns after them may be left
  // out of an insert and then read as Null. Ref is 38 characters wide, the length of a GUID text
  // from NewGUID.
  return "CREATE TABLE " + name +
         " (NodeID COUNTER, ParentNodeID INTEGER NOT NULL, NodeType VARCHAR(15) NOT NULL, "
         "Attribute VARCHAR(50) NOT NULL, NodeValue VARCHAR(255), Frequency VARCHAR(15), KBElement VARCHAR(255), "
         "DateAdded DATE, DateModified DATE, EntBy VARCHAR(5), Ref VARCHAR(38), RefNum VARCHAR(10), "
         "Comment VARCHAR(255), ResponsibleAuthority VARCHAR(100), OntVerIn INTEGER, OntVerOut INTEGER)";
}

QString GetInheritedCountTableDDL(const QString& name, ObjectKind kind) {
  // A model counts each of four frequencies separately, an instance only presence. The counts
  // default to 0, so an insert that names just InheritedNodeID starts from zero.
  if (kind == ObjectKind::Model)
    return "CREATE TABLE " + name +
           " (InheritedNodeID INTEGER NOT NULL, AlwaysCount INTEGER DEFAULT 0, UsuallyCount INTEGER DEFAULT 0, "
           "SometimesCount INTEGER DEFAULT 0, RarelyCount INTEGER DEFAULT 0)";
  return "CREATE TABLE " + name + " (InheritedNodeID INTEGER NOT NULL, PresentCount INTEGER DEFAULT 0)";
}

QString GetInheritedCountTableDDLForType(const QString& name, int dbType) {
  const auto kind = ObjectKindOfDBType(dbType);
  return kind ? GetInheritedCountTableDDL(name, *kind) : QString();
}

QString GetVersionDetailsTableDDL() {
  // DetailValueType tells which value column a row fills: 0 for DetailValueString, 1 for
  // DetailValueLong. The two row builders below keep to this and leave the other column Null.
  return "CREATE TABLE tbl_VersionDetails (DetailKey VARCHAR(50) NOT NULL, DetailValueType SMALLINT NOT NULL, "
         "DetailValueString VARCHAR(50), DetailValueLong INTEGER, DetailComment VARCHAR(150))";
}

QString GetVersionTextRowSQL(const QString& key, const QString& value, const QString& comment) {
  return "INSERT INTO tbl_VersionDetails (DetailKey, DetailValueType, DetailValueString, DetailComment) VALUES ('" +
         SqlQuote(key) + "', 0, '" + SqlQuote(value) + "', '" + SqlQuote(comment) + "')";
}

QString GetVersionNumberRowSQL(const QString& key, qint64 number, const QString& comment) {
  return "INSERT INTO tbl_VersionDetails (DetailKey, DetailValueType, DetailValueLong, DetailComment) VALUES ('" +
         SqlQuote(key) + "', 1, " + QString::number(number) + ", '" + SqlQuote(comment) + "')";
}

QString GetRootRowSQL(const QString& table, const QString& title) {
  // NodeID is left out so that the counter assigns it, and parent 0 stands for "no parent". The
  // title is quoted, the table name is not.
  return "INSERT INTO " + table + " (ParentNodeID, NodeType, Attribute, Title) VALUES (0, 'root', 'root', '" +
         SqlQuote(title) + "')";
}

QString GetReferencesTableDDL() {
  // The brackets around ISBN/ISSN are needed because of the slash in the column name.
  return "CREATE TABLE tbl_References (RefGUID VARCHAR(38) WITH COMPRESSION NOT NULL PRIMARY KEY, "
         "Authors VARCHAR(255) WITH COMPRESSION, RefYear SMALLINT, Title VARCHAR(255) WITH COMPRESSION, "
         "Publication VARCHAR(255) WITH COMPRESSION, Notes MEMO WITH COMPRESSION, Volume SMALLINT, "
         "StartPage INTEGER, EndPage INTEGER, Editor VARCHAR(255) WITH COMPRESSION, URL VARCHAR(255) WITH COMPRESSION, "
         "Publisher VARCHAR(255) WITH COMPRESSION, RefType VARCHAR(22) WITH COMPRESSION, "
         "[ISBN/ISSN] VARCHAR(15) WITH COMPRESSION)";
}

QString GetVoidReferenceSQL() {
  return "INSERT INTO tbl_References (RefGUID, Authors, Title, Notes, RefType) VALUES ('" + kVoidReferenceGUID +
         "', 'System', 'Not Applicable', '" +
         SqlQuote(QStringLiteral(
             "This is a void reference used for inherited attributes or when a reference is not available.")) +
         "', 'System')";
}

QString GetCreateIndexSQL(const QString& indexName, const QString& table, const QString& column, bool unique) {
  return QString(unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + indexName + " ON " + table + " (" + column + ")";
}

void CreateKnowledgeBase(const QString& path, const QString& indexTableName, int dbType) {
  QString rootTitle;
  // The type is settled before the disk is touched, so an unsupported one returns without creating
  // or removing anything.
  if (dbType == kUserModels) rootTitle = "Models:";
  else if (dbType == kUserInstances) rootTitle = "Instances:";
  else return;

  const QFileInfo target(path);
  // A rename changes the folder's entries, so the folder's permission is what counts for replacing
  // a file. A target that exists but is no regular file, such as a folder, is refused as well.
  if (target.exists() && (!target.isFile() || !QFileInfo(target.absolutePath()).isWritable()))
    throw db::DbError("Permission denied");

  // Built aside in the same folder, then renamed over the target in one step.
  const QString scratch = target.absolutePath() + "/." + target.fileName() + ".partial";
  // Clears what an interrupted earlier attempt may have left under the same name.
  QFile::remove(scratch);
  db::createDatabaseFile(scratch);
  try {
    // Connection and transaction live inside the try block, so both are destroyed, the transaction
    // first, before the file is renamed or removed.
    db::Connection c(GetConnectionString(scratch));
    db::Transaction t(c);
    c.execute(GetIndexTableDDL(indexTableName, dbType));
    // The table text declares no key on NodeID, so this index states that it is unique. The parent
    // index is not unique, because siblings share a parent.
    c.execute(GetCreateIndexSQL("index_NodeID", indexTableName, "NodeID", true));
    c.execute(GetCreateIndexSQL("index_ParentNodeID", indexTableName, "ParentNodeID", false));
    c.execute(GetRootRowSQL(indexTableName, rootTitle));
    c.execute(GetVersionDetailsTableDDL());
    c.execute(GetVersionTextRowSQL("DataDomain", "TQ", ""));
    c.execute(GetVersionNumberRowSQL("VersionID", kCurrentVersionID,
                                     "DB Version ID - increments every time the format or layout of the DB changes"));
    // The index table's name is the caller's choice, so the file records it.
    c.execute(GetVersionTextRowSQL("IndexTableName", indexTableName, "Name of the Index Table in this DB (tbl_none = n/a)"));
    c.execute(GetVersionNumberRowSQL("DBType", dbType, ""));
    c.execute(GetReferencesTableDDL());
    c.execute(GetCreateIndexSQL("index_RefGUID", "tbl_References", "RefGUID", true));
    c.execute(GetVoidReferenceSQL());
    t.commit();
  } catch (...) {
    QFile::remove(scratch);
    throw;
  }
  // POSIX rename replaces an existing target in one step, so the old file stays in place until
  // this call succeeds. The encoded names are temporaries that live until the call returns.
  if (std::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(path).constData()) != 0) {
    QFile::remove(scratch);
    throw db::DbError(QString("Could not create database '%1'.").arg(path));
  }
}

namespace {
// Runs the statements in one transaction; a failing one is skipped.
void runIgnoringErrors(db::Connection& c, const QStringList& statements) {
  // Stays false when beginTransaction throws. The statements then still run, but neither commit
  // nor rollback is called, which leaves a transaction opened by the caller to the caller.
  bool began = false;
  try {
    c.beginTransaction();
    began = true;
  } catch (...) {
  }
  for (const QString& s : statements) {
    try {
      // Each statement has its own try, so a failed index does not keep the next one from being
      // made.
      if (!s.isEmpty()) c.execute(s);
    } catch (...) {
    }
  }
  if (began) {
    try {
      c.commit();
    } catch (...) {
      c.rollback();
    }
  }
}
}  // namespace

void CreateNodeTable(db::Connection& connection, const QString& table) {
  // TableExists also accepts a view that can be queried, so one of this name is left alone too.
  if (TableExists(connection, table)) return;
  // The table's statement must come first, since both indexes refer to it.
  runIgnoringErrors(connection, {GetNodeTableDDL(table), GetCreateIndexSQL("index_NodeID", table, "NodeID", true),
                                 GetCreateIndexSQL("index_ParentNodeID", table, "ParentNodeID", false)});
}

void CreateInheritedCountTable(db::Connection& connection, const QString& table, ObjectKind kind) {
  if (TableExists(connection, table)) return;
  runIgnoringErrors(connection, {GetInheritedCountTableDDL(table, kind),
                                 GetCreateIndexSQL("index_InheritedNodeID", table, "InheritedNodeID", true)});
}

void CreateInheritedCountTableForType(db::Connection& connection, const QString& table, int dbType) {
  // Types such as kWorkingDB have no object kind, so the call ends without a statement.
  if (const auto kind = ObjectKindOfDBType(dbType)) CreateInheritedCountTable(connection, table, *kind);
}

}  // namespace tq::kb
