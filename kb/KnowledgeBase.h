#pragma once
// The knowledge-base file format: tables, columns, indexes and fixed rows, and the creation of
// new user knowledge bases and of the two tables of a new object. The matcher, the editors and
// the data generator all write files through these.
#include <QString>
#include <QStringList>
#include <optional>

#include "kb/Frequency.h"
#include "platform/db/Database.h"

namespace tq::kb {

// Database types as stored in tbl_VersionDetails.
enum DBType : int {
  kSystemModels = 0,
  kSystemInstances = 1,
  kUserModels = 2,
  kUserInstances = 3,
  kWorkingDB = 4,
  kOntologyDB = 5,
  kResultsDB = 6,
};

inline constexpr int kCurrentVersionID = 4;
inline const QString kVoidReferenceGUID = QStringLiteral("{415B1B6D-6D7E-4FDB-B0D2-10CC0F14F89B}");

// Models for DBType 0 and 2, instances for 1 and 3; none for the other files.
std::optional<ObjectKind> ObjectKindOfDBType(int dbType);

// "0000000007" for 7; ten digits or more come back unchanged.
QString PadNodeID(qint64 nodeId);
// "tbl_" + PadNodeID and its count table ("_In").
QString NodeTableName(qint64 nodeId);
QString InheritedCountTableName(qint64 nodeId);
// The object's NodeID read back from its node table's name (the text after "tbl_" as a 32-bit
// number); -1 when that text is no number, as for a count table or an index table.
int GetTableNodeID(const QString& table);

// A new GUID text of 38 characters (braces, upper case), or an empty text when none can be made.
QString NewGUID();

// True when "SELECT * FROM [table] WHERE 1 = 2" runs on the connection.
bool TableExists(db::Connection& connection, const QString& table);

// An object's rows are read from its node table only: a name "tbl_" + ten or more digits (with
// "_In" for its count table) that is a table of the file (schema: "main" or the alias of an
// attached file). A view or anything else carrying such a name is not the object's: its rows
// are made up and reading them may never end. Every reader of a file's objects asks this first:
// the web download, the panes, the run, the copies, the export and both editors.
bool IsObjectTable(db::Connection& connection, const QString& table, const QString& schema = QStringLiteral("main"));
// The same, throwing db::DbError with a sentence for the user: the table is missing, or what the
// file holds instead.
void RequireObjectTable(db::Connection& connection, const QString& table, const QString& schema = QStringLiteral("main"));

// A knowledge base numbers an object's rows from 1 up to a 32-bit counter's highest value, as Jet
// did: an object whose rows go past it cannot be exported and read back.
inline constexpr qint64 kLowestNodeID = 1;
inline constexpr qint64 kHighestNodeID = 2147483647;
// The rule every writer of an object's rows keeps: a NodeID the counter could have given.
inline constexpr bool CounterTakes(qint64 nodeId) { return nodeId >= kLowestNodeID && nodeId <= kHighestNodeID; }
// A row that would be numbered past kHighestNodeID.
class RowNumbersExhausted : public db::DbError {
 public:
  using db::DbError::DbError;
};
// The number the counter gave the row just written to an object's table. One past
// kHighestNodeID throws RowNumbersExhausted, so the caller's unit of work is rolled back.
qint64 NumberOfNewRow(db::Connection& connection);
// An object's own number is its index row's, from the index table's counter, and its tables are
// named after it: one past kHighestNodeID would name tables whose number no longer reads back.
class ObjectNumbersExhausted : public db::DbError {
 public:
  using db::DbError::DbError;
};
// The number the counter gave the index row just written. One past kHighestNodeID throws
// ObjectNumbersExhausted, so the caller's unit of work is rolled back.
qint64 NumberOfNewObject(db::Connection& connection);

// Statement texts (Jet dialect). Text values pass through SqlQuote.
QString GetIndexTableDDL(const QString& name, int dbType);  // empty for types other than 2 and 3
QString GetNodeTableDDL(const QString& name);
QString GetInheritedCountTableDDL(const QString& name, ObjectKind kind);
QString GetInheritedCountTableDDLForType(const QString& name, int dbType);  // empty outside 0..3
QString GetVersionDetailsTableDDL();
QString GetVersionTextRowSQL(const QString& key, const QString& value, const QString& comment);
QString GetVersionNumberRowSQL(const QString& key, qint64 number, const QString& comment);
QString GetRootRowSQL(const QString& table, const QString& title);
QString GetReferencesTableDDL();
QString GetVoidReferenceSQL();
QString GetCreateIndexSQL(const QString& indexName, const QString& table, const QString& column, bool unique);

// The descriptive columns of an index table of the kind, after NodeID..Title.
QStringList IndexTableDescriptiveColumns(int dbType);

// Creates a new, empty user knowledge base (DBType 2 or 3; any other type does nothing).
// The file is built aside and moved into place only when complete, so an existing file is
// replaced whole or not at all. Throws db::DbError when the file cannot be made.
void CreateKnowledgeBase(const QString& path, const QString& indexTableName, int dbType);

// The two tables of a new object, on an open connection; an existing table is left unchanged
// and nothing is reported.
void CreateNodeTable(db::Connection& connection, const QString& table);
void CreateInheritedCountTable(db::Connection& connection, const QString& table, ObjectKind kind);
// The count table of the kind of a DBType; nothing for a type outside 0..3.
void CreateInheritedCountTableForType(db::Connection& connection, const QString& table, int dbType);

}  // namespace tq::kb
