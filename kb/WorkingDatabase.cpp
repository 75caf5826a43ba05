/*
 * Builds the CREATE statements of the working tables and lists their columns. The focus, queried
 * and matched layouts share one node-column text that differs in the column after EntBy; the last
 * two then append partner columns. GetWorkingTablesDDL puts each table before its indexes, and
 * CreateWorkingTables runs that list in order. The column lists are written out apart from the
 * DDL, so a column changed in one must be changed in the other.
 */
#include "kb/WorkingDatabase.h"

#include "kb/KnowledgeBase.h"

namespace tq::kb {

QStringList FocusTableNames() {
  return {QStringLiteral("tbl_Left_SingleModel"), QStringLiteral("tbl_Left_SingleInstance"),
          QStringLiteral("tbl_Right_SingleModel"), QStringLiteral("tbl_Right_SingleInstance")};
}

namespace {

// The node-table columns of an object's rows, with one extra text column after EntBy.
QString nodeColumns(const QString& extraColumn, int extraSize) {
  // Ends without a comma or closing bracket: the caller either closes the table or appends
  // partnerColumns, which brings its own leading comma.
  return "NodeID INTEGER NOT NULL, ParentNodeID INTEGER NOT NULL, NodeType VARCHAR(15) NOT NULL, "
         "Attribute VARCHAR(50) NOT NULL, NodeValue VARCHAR(255), Frequency VARCHAR(15), KBElement VARCHAR(255), "
         "DateAdded DATE, DateModified DATE, EntBy VARCHAR(5), " +
         extraColumn + QString(" VARCHAR(%1), ").arg(extraSize) +
         "Ref VARCHAR(38), RefNum VARCHAR(10), Comment VARCHAR(255), "
         "ResponsibleAuthority VARCHAR(100), OntVerIn INTEGER, OntVerOut INTEGER";
}

// The six partner columns; a type holds "alreadyMatchedMdl_" or "partialMOA: " and more.
QString partnerColumns(const char* value, const char* freq, const char* url, const char* id, const char* comment) {
  return QString(", %1 VARCHAR(255), %2 VARCHAR(50), %3 VARCHAR(255), %4 INTEGER, %5 VARCHAR(255), Matchtype VARCHAR(100)")
      .arg(value, freq, url, id, comment);
}

}  // namespace

QString GetFocusTableDDL(const QString& name) { return "CREATE TABLE [" + name + "] (" + nodeColumns("RefSummary", 100) + ")"; }

// A queried row names its partner in the matched object, hence the Matched and MObj names; the
// matched table mirrors this.
QString GetQueriedObjTableDDL(const QString& name) {
  return "CREATE TABLE [" + name + "] (" + nodeColumns("RefURL", 255) +
         partnerColumns("MatchedObjValue", "MatchedObjFreq", "MatchedObjURL", "MObjNodeID", "MObjComment") + ")";
}

QString GetMatchedObjTableDDL(const QString& name) {
  return "CREATE TABLE [" + name + "] (" + nodeColumns("RefURL", 255) +
         partnerColumns("QueriedObjValue", "QueriedObjFreq", "QueriedObjURL", "QObjNodeID", "QObjComment") + ")";
}

// No column is NOT NULL, so a row may fill only its Q half or its M half. The halves are ordered
// differently: MKBElement and MComment come before MRef, and there is no M counterpart of QEntBy.
QString GetResultsTableDDL(const QString& name) {
  return "CREATE TABLE [" + name +
         "] (NodeID INTEGER, ParentNodeID INTEGER, Attribute VARCHAR(50), MatchType VARCHAR(100), "
         "NodeType VARCHAR(15), "
         "QNID INTEGER, QPNID INTEGER, QAtt VARCHAR(50), QValue VARCHAR(255), QFreq VARCHAR(50), "
         "QRef VARCHAR(38), QRefNum VARCHAR(10), QRefURL VARCHAR(255), QKBElement VARCHAR(255), QComment VARCHAR(255), "
         "QEntBy VARCHAR(5), "
         "MNID INTEGER, MPNID INTEGER, MAtt VARCHAR(50), MValue VARCHAR(255), MFreq VARCHAR(50), "
         "MKBElement VARCHAR(255), MComment VARCHAR(255), MRef VARCHAR(38), MRefNum VARCHAR(10), MRefURL VARCHAR(255))";
}

QString GetAdditionalResultsTableDDL(const QString& name) {
  return "CREATE TABLE [" + name + "] (MObjNodeID INTEGER, QObjNodeID INTEGER, MatchType VARCHAR(100))";
}

QString GetScoresTableDDL(const QString& name) {
  return "CREATE TABLE [" + name +
         "] (MatchObject VARCHAR(255), OverallScore DOUBLE, Rank INTEGER, Penalties DOUBLE, Rewards DOUBLE)";
}

// Gives 21 statements: three for each of the four focus tables, two each for the queried and
// matched tables, three for the results and one each for the last two.
QStringList GetWorkingTablesDDL() {
  QStringList s;
  const auto withIndexes = [&s](const QString& table, const QString& ddl, bool parents) {
    // The index names repeat from table to table; in Jet they need to be unique only within one
    // table.
    s << ddl << GetCreateIndexSQL("index_NodeID", table, "NodeID", false);
    if (parents) s << GetCreateIndexSQL("index_ParentNodeID", table, "ParentNodeID", false);
  };
  for (const QString& t : FocusTableNames()) withIndexes(t, GetFocusTableDDL(t), true);
  withIndexes(kQueriedObjTable, GetQueriedObjTableDDL(), false);
  withIndexes(kMatchedObjTable, GetMatchedObjTableDDL(), false);
  withIndexes(kResultsTable, GetResultsTableDDL(), true);
  // Neither table has a NodeID column, so withIndexes would not fit them.
  s << GetAdditionalResultsTableDDL() << GetScoresTableDDL();
  return s;
}

void CreateWorkingTables(db::Connection& connection) {
  db::Transaction t(connection);
  // No statement has IF NOT EXISTS, so a table already there makes its CREATE fail; an exception
  // leaves before the commit.
  for (const QString& s : GetWorkingTablesDDL()) connection.execute(s);
  t.commit();
}

// Fits the queried and matched tables, whose 23 columns are these 17 and the six partner columns.
// A focus table has RefSummary in place of RefURL.
QStringList NodeCopyColumns() {
  return {"NodeID", "ParentNodeID", "NodeType", "Attribute", "NodeValue", "Frequency",
          "KBElement", "DateAdded", "DateModified", "EntBy", "RefURL", "Ref",
          "RefNum", "Comment", "ResponsibleAuthority", "OntVerIn", "OntVerOut"};
}

QStringList QueriedObjPartnerColumns() {
  return {"MatchedObjValue", "MatchedObjFreq", "MatchedObjURL", "MObjNodeID", "MObjComment", "Matchtype"};
}

QStringList MatchedObjPartnerColumns() {
  return {"QueriedObjValue", "QueriedObjFreq", "QueriedObjURL", "QObjNodeID", "QObjComment", "Matchtype"};
}

QStringList ResultsColumns() {
  return {"NodeID", "ParentNodeID", "Attribute", "MatchType", "NodeType", "QNID", "QPNID",
          "QAtt", "QValue", "QFreq", "QRef", "QRefNum", "QRefURL", "QKBElement",
          "QComment", "QEntBy", "MNID", "MPNID", "MAtt", "MValue", "MFreq", "MKBElement",
          "MComment", "MRef", "MRefNum", "MRefURL"};
}

}  // namespace tq::kb
