#pragma once
// Copying whole objects (instances or models) from one knowledge base into another of the same
// kind: a new trunk row under the target's root, the object's node table and count table named
// after the new NodeID, its node rows and count rows, and the references its nodes use that the
// target lacks. The source is only read (attached read-only); a source that is the target's own
// file (Duplicate) is copied inside that file.
//
// Every object is copied in one transaction of its own, so a failing object leaves nothing of
// itself, the objects before it stay whole, and the error (db::DbError) names its title.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <optional>

#include "common/TextHelpers.h"
#include "platform/db/Database.h"

namespace tq::interchange {

class ReferenceTextMap;

// A target index table without its root row: no object can be placed in it.
class MissingRootError : public db::DbError {
 public:
  using db::DbError::DbError;
};

// One object that could not be copied or imported: message() names it and says why, title()
// and reason() give the two apart. An importer that knows them gives the titles of the objects
// it imported before this one (kept) and of those chosen after it, which the failure left out
// (the import stops at the object it refuses); none when it does not tell.
class ObjectCopyError : public db::DbError {
 public:
  ObjectCopyError(const QString& title, const QString& reason, std::optional<QStringList> importedBefore = {},
                  std::optional<QStringList> notImported = {})
      : db::DbError(QString("The object \"%1\" could not be copied.\r\n%2").arg(ShortTitle(title), reason)),
        title_(title),
        reason_(reason),
        importedBefore_(std::move(importedBefore)),
        notImported_(std::move(notImported)) {}
  const QString& title() const { return title_; }
  const QString& reason() const { return reason_; }
  const std::optional<QStringList>& importedBefore() const { return importedBefore_; }
  const std::optional<QStringList>& notImported() const { return notImported_; }

 private:
  QString title_, reason_;
  std::optional<QStringList> importedBefore_, notImported_;
};

// Watches an import or copy from the thread it runs on.
class ImportWatcher {
 public:
  virtual ~ImportWatcher() = default;
  // Before the index-th (from 1) of the count objects to bring; false stops before that object,
  // leaving the ones before it whole.
  virtual bool next(int index, int count, const QString& title) = 0;
  // Rows of the object being brought name a reference that neither the target nor the source
  // holds: it is not created, and the rows keep it.
  virtual void missingReference(const QString& guid, const QString& title) = 0;
};

// A statement with its values bound to its '?' marks.
struct BoundStatement {
  QString sql;
  QVariantList values;
};

// The values of one tbl_References row. StartPage and EndPage hold 32-bit numbers.
struct ReferenceValues {
  QString RefGUID, Authors;
  qint32 RefYear = 0;
  QString Title, Publication, Notes;
  qint32 Volume = 0, StartPage = 0, EndPage = 0;
  QString Editor, URL, Publisher, RefType, IsbnIssn;
};

// The INSERT of one tbl_References row: an empty text and a zero number are bound as Null.
BoundStatement BuildReferenceInsert(const ReferenceValues& ref);

// Copies the objects with these NodeIDs (trunk rows of the source index table) from the source
// file into the target file. version 4 copies inherited rows and count rows; below 4 neither.
// kind: 0 or 2 models, 1 or 3 instances; any other kind copies nothing. An empty id list opens
// nothing; an id the source lacks is skipped; an id listed twice is copied once.
void CopySelectedObjects(int version, int kind, const QList<qint64>& nodeIds, const QString& sourceIndexTable,
                         const QString& sourcePath, const QString& targetIndexTable, const QString& targetPath);
// The same, writing through an open connection to the target (the import into a User pane).
void CopySelectedObjects(int version, int kind, const QList<qint64>& nodeIds, const QString& sourceIndexTable,
                         const QString& sourcePath, const QString& targetIndexTable, db::Connection& target,
                         ImportWatcher* watcher = nullptr);

// One object given by plain values: its trunk-row cells (NodeType, Attribute, Title and the
// kind's descriptive columns; a missing or Null cell becomes an empty text), the file and the
// node table its rows are read from. Returns the new NodeID. The target must not be inside a
// transaction.
qint64 CopyObject(db::Connection& target, const QString& targetIndexTable, int kind, const QVariantMap& trunkCells,
                  const QString& sourcePath, const QString& sourceNodeTable, int version = 4);

// The objects of a file of the second layout: copied as objects of a version-3 file (inherited
// rows and counts left out), each node row's reference text turned into a reference of the target
// by the map before the row is written.
void CopySelectedObjectsMappingTexts(int kind, const QList<qint64>& nodeIds, const QString& sourceIndexTable,
                                     const QString& sourcePath, const QString& targetIndexTable,
                                     db::Connection& target, ImportWatcher* watcher = nullptr);

// The NodeID of the target's root row (the first with ParentNodeID 0). Throws MissingRootError.
qint64 TargetRoot(db::Connection& target, const QString& indexTable);

// The frame every copy and import gives an object, inside the caller's unit of work: a trunk row
// under root holding the given columns (ParentNodeID is set here), and the empty node table and
// count table of the kind named after its new NodeID, which is returned. A NodeID past the
// highest a knowledge base gives an object throws kb::ObjectNumbersExhausted.
qint64 AddObjectFrame(db::Connection& target, const QString& indexTable, qint64 root, int kind,
                      const QStringList& columns, const QVariantList& values);

// The sixteen columns of a node table, in table order.
const QStringList& NodeTableColumns();

// A whole number as a row gives it: a number, or a text of digits; none for Null or anything else.
std::optional<qint64> RowNumber(const QVariant& value);

// A row as a refusal names it: its NodeID, then its KBElement or else its attribute and value.
QString NodeRowName(const QString& nodeId, const QString& kbElement, const QString& attribute, const QString& nodeValue);

// Why a row's NodeID breaks the rule every writer of an object's rows keeps (kb::CounterTakes),
// naming the row: it is no number, or one the counter could not have given.
QString NodeIdRefusal(const QVariant& nodeId, const QString& rowName);

// One row of an object as the file that brings it holds the cells the rule below reads.
struct ObjectRowCells {
  QVariant NodeID, ParentNodeID, NodeType, Attribute, NodeValue, KBElement;
};

// The rule the copy and the XML import keep for the rows of an object they bring, checked before
// anything of the object is written, so that an object a hand or a damaged file broke is refused
// whole (db::DbError, naming the row) instead of arriving with rows that point nowhere or being
// refused by the target in the names of its own new tables: every NodeID is one the counter takes
// (a Null one is left for the counter to give) and no two rows share one; every row has its
// NodeType and Attribute; every row's ParentNodeID is a number, 0 for a top row, which the object
// has, else a row of the object; no row is its own ancestor; every referring row names a row of
// the object; every count row's InheritedNodeID (countedNodeIds) is the NodeID of a row of the
// object, each once. Returns the row of the highest NodeID, -1 when no row carries one.
int RequireObjectRows(const QVector<ObjectRowCells>& rows, const QVariantList& countedNodeIds = {});

}  // namespace tq::interchange
