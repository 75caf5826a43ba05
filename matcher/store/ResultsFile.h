#pragma once
// The results file (.tqr): the outcome of one match object with both objects' rows, the
// two-sided results, the already-matched items, the titles, scores and roles of the run and the
// references of both knowledge bases.
#include <QString>

#include "matcher/store/MatchItems.h"
#include "platform/db/Database.h"

namespace tq::store {

// The one row of tbl_Contents.
struct ResultsContents {
  QString MatchObj;
  QString QueryObj;
  bool MObjAsIns = false;  // written as MObjIsIns; readers take MObjIsIns
  bool QObjAsIns = false;
  bool MObjIsIns = false;
  bool QObjIsIns = false;
  double OverallScore = 0;
  double Penalties = 0;
  double Rewards = 0;
  RunRoles roles() const { return {QObjIsIns, MObjIsIns, QObjAsIns}; }
};

// What a save needs besides the working tables: titles and scores of the match object shown,
// the run's roles and the two knowledge-base files the objects' rows were read from (remembered
// when the run started; for a web object its downloaded file).
struct ResultsToSave {
  QString MatchTitle;
  QString QueryTitle;
  double OverallScore = 0;
  double Penalties = 0;
  double Rewards = 0;
  RunRoles Roles;
  QString MatchSourceDB;
  QString QuerySourceDB;
};

// "CREATE TABLE [name]   (MatchObj VARCHAR(255) NOT NULL , ...)".
QString GetContentsTableDDL(const QString& tableName);

// Writes a new results file at path from the working tables. A system database or a knowledge
// base open in a User pane is refused (the user is told why) and false returned. The file is
// written whole beside the target and then moved over it, so an existing file is replaced only
// by a complete one; on an error the old file stays and the error passes on. versionTable is not
// used: the version table is always tbl_VersionDetails.
bool SaveResultsDatabase(const QString& path, const QString& contentsTable, const QString& versionTable,
                         const ResultsToSave& results);

// Fills tbl_References of a new results file: every reference of the match object's knowledge
// base, then those of the query's knowledge base that the first did not have.
void CopyResultReferences(db::Connection& connection, const QString& matchSourceDB, const QString& querySourceDB);

// Rebuilds tbl_Results and tbl_AdditionalResults of a version-3 results file with the current
// structure (no user_ columns, no already-matched items), the results rebuilt from the file's own
// node tables. All or nothing: on an error the file is unchanged and the error passes on.
void UpgradeResultsDatabase(const QString& path);

// Reads tbl_Contents of a results file; false when it cannot be read.
bool ReadResultsContents(const QString& path, ResultsContents& contents);

}  // namespace tq::store
