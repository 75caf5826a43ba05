/*
 * Writes, upgrades and reads results files. A save builds a scratch file beside the target: first
 * the table structures, then the contents, version and node rows in one transaction, then the
 * references of both knowledge bases, and last a rename over the target. An upgrade works inside
 * the existing file under a single savepoint and rebuilds the results from the node tables stored
 * there. Reading opens the file read-only and turns any failure into false.
 */
#include "matcher/store/ResultsFile.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include "kb/ConnectionString.h"
#include "kb/KnowledgeBase.h"
#include "matcher/store/Connections.h"
#include "matcher/store/Identify.h"
#include "matcher/store/ResultsTable.h"
#include "matcher/store/TableCopies.h"
#include "kb/SqlText.h"
#include "kb/WorkingDatabase.h"

namespace tq::store {

namespace {

// The same list serves as INSERT and SELECT columns, so values pair by name even if the two tables
// order their columns differently. The last name needs its brackets because of the slash.
const QStringList kReferenceColumns = {"RefGUID", "Authors", "RefYear", "Title", "Publication", "Notes", "Volume",
                                       "StartPage", "EndPage", "Editor", "URL", "Publisher", "RefType", "[ISBN/ISSN]"};

// Bracketed column names of a table in its own order. The save takes them from the new file's
// table and uses them on both sides of the copy, so the working table must have every one of them.
QString columnList(db::Connection& c, const QString& table) {
  QStringList names;
  for (const db::ColumnInfo& col : c.columns(table)) names << '[' + col.name + ']';
  return names.join(", ");
}

void copyReferences(db::Connection& c, const QString& sourceDB, const QString& alias, bool onlyMissing) {
  if (sourceDB.isEmpty()) throw db::DbError("The knowledge base of the results is not known.");
  const QString cols = kReferenceColumns.join(", ");
  // The attachment is declared before the transaction, so on leaving, by return or by exception,
  // the transaction object is destroyed first, while the source is still attached.
  db::Attachment kb(c, sourceDB, alias);
  db::Transaction t(c);
  c.execute(" INSERT INTO tbl_References (" + cols + ") SELECT " + cols + "   FROM " + alias + ".tbl_References" +
            (onlyMissing ? " WHERE RefGUID NOT IN (SELECT RefGUID FROM main.tbl_References)" : ""));
  t.commit();
}

}  // namespace

QString GetContentsTableDDL(const QString& tableName) {
  return "CREATE TABLE [" + tableName + "]" +
         "   (MatchObj         VARCHAR(255)  NOT NULL , "
         "    QueryObj         VARCHAR(255)  NOT NULL , "
         "    MObjAsIns        BIT, "
         "    QObjAsIns        BIT, "
         "    MObjIsIns        BIT, "
         "    QObjIsIns        BIT, "
         "    OverallScore     DOUBLE              , "
         "    Penalties        DOUBLE              , "
         "    Rewards          DOUBLE              ) ";
}

bool SaveResultsDatabase(const QString& path, const QString& contentsTable, const QString& /*versionTable*/,
                         const ResultsToSave& r) {
  // The name is pasted into the CREATE and INSERT text, where it cannot be a bound parameter, so
  // it is checked before anything is created.
  kb::RequirePlainIdentifier(contentsTable);
  if (IsOverwriteForbidden(path)) return false;

  const QFileInfo target(path);
  if (target.exists() && !target.isFile()) throw db::DbError(QString("Could not save to '%1'.").arg(path));
  // The scratch file sits in the target's own folder, so the rename stays within one directory:
  // "run.tqr" is built as ".run.tqr.partial". One left by an interrupted save is removed first.
  const QString scratch = target.absolutePath() + "/." + target.fileName() + ".partial";
  QFile::remove(scratch);
  db::createDatabaseFile(scratch);
  try {
    db::Connection c(kb::GetConnectionString(scratch));
    CopyWorkingTableStructures(c, true, kb::kQueriedObjTable, kb::kMatchedObjTable, kb::kResultsTable, kb::kAdditionalResultsTable);
    {
      // The working database is attached only within this block; both it and the transaction are
      // gone before CopyResultReferences attaches the knowledge bases and starts transactions of
      // its own.
      db::Attachment working(c, SystemDBConnection().path(), "wk");
      db::Transaction t(c);
      c.execute(GetContentsTableDDL(contentsTable));
      c.execute(kb::GetReferencesTableDDL());
      c.execute(kb::GetVersionDetailsTableDDL());
      c.execute(kb::GetVersionTextRowSQL("DataDomain", "TQ", ""));
      c.execute(kb::GetVersionNumberRowSQL("VersionID", kb::kCurrentVersionID,
                                       "DB Version ID - increments every time the format or layout of the DB changes"));
      c.execute(kb::GetVersionTextRowSQL("IndexTableName", "tbl_none", "Name of the Index Table in this DB (tbl_none = n/a)"));
      c.execute(kb::GetVersionNumberRowSQL("DBType", kb::kResultsDB, ""));
      for (const QString& table : {kb::kQueriedObjTable, kb::kMatchedObjTable, kb::kResultsTable, kb::kAdditionalResultsTable}) {
        const QString cols = columnList(c, table);
        c.execute(" INSERT INTO [" + table + "] (" + cols + ") SELECT " + cols + "   FROM wk.[" + table + "]");
      }
      // True is stored as -1; ReadResultsContents accepts any non-zero value as true.
      const auto flag = [](bool b) { return b ? -1 : 0; };
      c.execute(" INSERT INTO [" + contentsTable +
                    "] (MatchObj, QueryObj, MObjAsIns, QObjAsIns, MObjIsIns, QObjIsIns, OverallScore, Penalties, "
                    "Rewards)  VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {db::TextValue(r.MatchTitle), db::TextValue(r.QueryTitle), flag(r.Roles.MObjIsIns), flag(r.Roles.QObjAsIns),
                 flag(r.Roles.MObjIsIns), flag(r.Roles.QObjIsIns), r.OverallScore, r.Penalties, r.Rewards});
      t.commit();
    }
    CopyResultReferences(c, r.MatchSourceDB, r.QuerySourceDB);
    // Closed before the rename, so the file is finished and no longer held open when it takes the
    // target's name.
    c.close();
  } catch (...) {
    QFile::remove(scratch);
    throw;
  }
  // The complete file replaces the old one in one step.
  if (std::rename(QFile::encodeName(scratch).constData(), QFile::encodeName(path).constData()) != 0) {
    QFile::remove(scratch);
    throw db::DbError(QString("Could not save to '%1'.").arg(path));
  }
  return true;
}

// The match side must go first, since the second pass skips each RefGUID already in the file. With
// G1 and G2 in the match base and G2 and G3 in the query base, the file gets G1, G2 and G3, with
// G2 as the match base has it.
void CopyResultReferences(db::Connection& connection, const QString& matchSourceDB, const QString& querySourceDB) {
  copyReferences(connection, matchSourceDB, "match_kb", false);
  copyReferences(connection, querySourceDB, "query_kb", true);
}

void UpgradeResultsDatabase(const QString& path) {
  if (!QFileInfo(path).isFile()) throw db::DbError(QString("Could not find file '%1'.").arg(path));
  db::Connection c(kb::GetConnectionString(path));
  db::Savepoint t(c);
  // The user's notes survive the rebuild: kept by NodeID, written back into the new rows.
  QStringList notes;
  // Declared outside the block because the notes must outlive the table they are read from, which
  // is dropped below.
  db::Recordset kept;
  if (c.tableExists(kb::kResultsTable)) {
    for (const db::ColumnInfo& col : c.columns(kb::kResultsTable))
      if (col.name.startsWith(QLatin1String("user_"), Qt::CaseInsensitive)) notes << col.name;
    if (!notes.isEmpty()) {
      QStringList cols;
      for (const QString& n : notes) cols << '[' + n + ']';
      kept = c.query("SELECT NodeID, " + cols.join(", ") + " FROM " + kb::kResultsTable);
    }
  }
  for (const QString& table : {kb::kResultsTable, kb::kAdditionalResultsTable})
    if (c.tableExists(table)) c.execute("DROP TABLE " + table);
  CopyTableStructure(c, false, kb::kResultsTable, kb::kResultsTable);
  CopyTableStructure(c, false, kb::kAdditionalResultsTable, kb::kAdditionalResultsTable);
  // Needs the two new tables in place and must run before the notes return. It derives each NodeID
  // from the node tables, positive for query rows and negated for match rows, which is how a note
  // finds its row again. A note whose NodeID is not rebuilt updates nothing.
  BuildResultsTable(kb::kResultsTable, kb::kMatchedObjTable, kb::kQueriedObjTable, c);
  for (const QString& n : notes) {
    // A name read from the file's own catalog, quoted as an identifier.
    const QString quotedName = '[' + QString(n).remove(']') + ']';
    c.execute("ALTER TABLE " + kb::kResultsTable + " ADD COLUMN " + quotedName + " VARCHAR (255) ");
    for (int r = 0; r < kept.rowCount(); ++r)
      if (!kept.isNull(r, n))
        c.execute("UPDATE " + kb::kResultsTable + " SET " + quotedName + " = ? WHERE NodeID = ?",
                  {kept.value(r, n), kept.value(r, "NodeID")});
  }
  t.commit();
}

// Only the first row is read. The caller should use out only after true, since a failure partway
// through may have filled some of its fields.
bool ReadResultsContents(const QString& path, ResultsContents& out) {
  try {
    db::Connection c(kb::GetConnectionString(path), db::Connection::Mode::ReadOnly);
    const db::Recordset rs = c.query("SELECT * FROM tbl_Contents");
    if (rs.isEmpty()) return false;
    // A Null flag counts as false.
    const auto flag = [&rs](const char* f) { return !rs.isNull(0, f) && rs.value(0, f).toLongLong() != 0; };
    out.MatchObj = rs.text(0, "MatchObj");
    out.QueryObj = rs.text(0, "QueryObj");
    out.MObjAsIns = flag("MObjAsIns");
    out.QObjAsIns = flag("QObjAsIns");
    out.MObjIsIns = flag("MObjIsIns");
    out.QObjIsIns = flag("QObjIsIns");
    out.OverallScore = rs.value(0, "OverallScore").toDouble();
    out.Penalties = rs.value(0, "Penalties").toDouble();
    out.Rewards = rs.value(0, "Rewards").toDouble();
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace tq::store
