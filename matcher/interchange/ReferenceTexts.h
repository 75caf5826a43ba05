#pragma once
// Reference texts of the older layouts, where a node names its reference by its authors, turned
// into references of the target's tbl_References.
#include <QString>
#include <QVector>

#include "kb/NodeTree.h"

namespace tq::db {
class Connection;
}

namespace tq::interchange {

class ReferenceTextMap {
 public:
  explicit ReferenceTextMap(db::Connection& target) : target_(target) {}

  // "System", "N/A" (in any case) and a blank or missing text give the void reference; a text equal,
  // without regard to case, to the Authors of a target reference takes that reference's
  // RefGUID; any other text a new reference holding only that text as Authors, inserted through
  // the target (inside the caller's unit of work), which later texts and imports then find.
  QString guidFor(const QString& text);

 private:
  db::Connection& target_;
};

// The Ref of every row mapped.
void MapReferenceTexts(QVector<kb::NodeRow>& rows, ReferenceTextMap& texts);

}  // namespace tq::interchange
