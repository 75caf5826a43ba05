#include "matcher/store/Connections.h"

namespace tq::store {

db::Connection& SystemDBConnection() {
  static db::Connection c;
  return c;
}

db::Connection& OntologyDBConnection() {
  static db::Connection c;
  return c;
}

void ClearTable(const QString& table) {
  db::Connection& c = SystemDBConnection();
  db::Transaction t(c);
  c.execute("DELETE FROM [" + table + "]");
  t.commit();
}

void ClearWorkingTables() {
  for (const char* t : {"tbl_Right_SingleInstance", "tbl_Right_SingleModel", "tbl_Left_SingleInstance",
                        "tbl_Left_SingleModel", "tbl_MatchedObj", "tbl_Results", "tbl_AdditionalResults",
                        "tbl_QueriedObj", "tbl_Scores"})
    ClearTable(t);
}

}  // namespace tq::store
