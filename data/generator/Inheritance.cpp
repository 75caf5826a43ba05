/*
 * Derives the attributes that nodes inherit from one another. Load or the two setters fill the
 * rules; DeriveInheritedRows then lets a Deriver index the rows and walk down from the top node.
 * Each value found there is sent to the parent's parent and across the parent's referring links,
 * and travels on from node to node as long as a rule matches. Routes that bring the same value to
 * the same node are merged into one row with its strongest frequency and a count per frequency.
 */
#include "data/generator/Inheritance.h"

namespace tq::data {

namespace {

// The separator keeps the parts apart, so that "ab" + "c" and "a" + "bc" give different keys.
QString ruleKey(const QString& a, const QString& b, const QString& c, const QString& d) {
  return a + QChar(0x1f) + b + QChar(0x1f) + c + QChar(0x1f) + d;
}

bool notPassed(const QString& frequency) { return frequency == "never" || frequency == "absent"; }

// The weaker of two frequencies; on equal ranks the second.
QString weaker(const QString& a, const QString& b) { return FrequencyRank(a) < FrequencyRank(b) ? a : b; }

// A route longer than this has met a cycle of links whose rules keep matching.
constexpr int kMaxRouteLength = 64;

class Deriver {
 public:
  Deriver(const QVector<NodeRow>& rows, const InheritanceRules& rules) : rows_(rows), rules_(rules) {
    children_.resize(rows.size());
    // The index must be complete before parents are looked up, since a child may come before its
    // parent in the rows.
    for (int i = 0; i < rows.size(); ++i) index_.insert(rows[i].NodeID, i);
    for (int i = 0; i < rows.size(); ++i) {
      auto p = index_.find(rows[i].ParentNodeID);
      // A row whose parent id is unknown is attached nowhere, and the first row with parent 0
      // becomes the top.
      if (rows[i].ParentNodeID != 0 && p != index_.end()) children_[*p].append(i);
      else if (top_ < 0 && rows[i].ParentNodeID == 0) top_ = i;
    }
  }

  QVector<InheritedRow> run() {
    if (top_ >= 0) branch(top_);
    return out_;
  }

 private:
  int parentOf(int n) const {
    auto p = index_.find(rows_[n].ParentNodeID);
    return rows_[n].ParentNodeID != 0 && p != index_.end() ? *p : -1;
  }

  // A node of the top node's tree by NodeID; none for 0 or an unknown id.
  int find(const QString& id) const {
    bool ok = false;
    const qint64 v = id.toLongLong(&ok);
    if (!ok || v == 0) return -1;
    auto it = index_.find(v);
    return it == index_.end() ? -1 : *it;
  }

  void branch(int n) {
    const NodeRow& N = rows_[n];
    // Leaves out the whole subtree: inherited rows are results, not sources, and referring rows
    // serve as links.
    if (N.NodeType == "inherited" || N.NodeType == "referring") return;
    for (int c : children_[n]) branch(c);
    if (N.Attribute == "root" || N.NodeType == "trunk") return;
    const int p = parentOf(n);
    if (p < 0 || rows_[p].NodeType == "trunk") return;
    // The parent p is the source of the value. Each referring child of p names another node by its
    // id, and seen from that node the link has the inverse attribute.
    for (int r : children_[p]) {
      const NodeRow& R = rows_[r];
      if (R.NodeType != "referring" || notPassed(R.Frequency)) continue;
      propagate(find(R.NodeValue), rules_.InverseAttribute(R.Attribute), p, N.Attribute, N.NodeValue, N.Frequency, 1);
    }
    propagate(parentOf(p), rows_[p].Attribute, p, N.Attribute, N.NodeValue, N.Frequency, 1);
  }

  // Offers the value of source node s to target t, which s reaches through sourceType, and passes
  // it on from t under its inherited name. Stops at an unknown target, at a root, or where no rule
  // matches.
  void propagate(int t, const QString& sourceType, int s, const QString& attribute, const QString& value,
                 const QString& frequency, int depth) {
    // Callers leave this check of the value's own frequency to this line.
    if (t < 0 || notPassed(frequency)) return;
    const NodeRow& T = rows_[t];
    if (T.Attribute == "root") return;
    if (depth > kMaxRouteLength)
      throw db::DbError(QString("Inheritance of %1 '%2' does not end (cycle at node %3).")
                            .arg(attribute, value).arg(T.NodeID));
    const QString a2 = rules_.InheritedAttribute(T.Attribute, sourceType, rows_[s].Attribute, attribute);
    if (a2.isEmpty()) return;
    // A route is as strong as its weakest part: "usually" through a node that is "sometimes"
    // arrives as "sometimes". An "absent" source node gives an "absent" row, which goes no
    // further.
    const QString f2 = weaker(frequency, rows_[s].Frequency);
    // A trunk target keeps the value but does not pass it on.
    if (T.NodeType != "trunk") {
      const QString back = QString::number(rows_[s].NodeID);
      for (int c : children_[t]) {
        const NodeRow& C = rows_[c];
        // Skips the link that leads straight back to the source; longer cycles are ended by the
        // route limit.
        if (C.NodeType != "referring" || notPassed(C.Frequency) || C.NodeValue == back) continue;
        propagate(find(C.NodeValue), rules_.InverseAttribute(C.Attribute), t, a2, value, f2, depth + 1);
      }
      propagate(parentOf(t), T.Attribute, t, a2, value, f2, depth + 1);
    }
    // Comes after the recursion, so nodes farther along the route get their rows first.
    store(T.NodeID, a2, value, f2);
  }

  void store(qint64 parent, const QString& attribute, const QString& value, const QString& frequency) {
    const QString key = QString::number(parent) + QChar(0x1f) + attribute + QChar(0x1f) + value;
    auto it = found_.find(key);
    if (it == found_.end()) {
      InheritedRow row;
      row.ParentNodeID = parent;
      row.Attribute = attribute;
      row.NodeValue = value;
      row.Frequency = frequency;
      row.Counts[frequency] = 1;
      // The size before the append is the index of the new row.
      found_.insert(key, out_.size());
      out_.append(row);
      return;
    }
    InheritedRow& row = out_[*it];
    // After "rarely" and then "usually" the row says "usually", with one counted for each. On
    // equal ranks the first stays.
    if (FrequencyRank(row.Frequency) < FrequencyRank(frequency)) row.Frequency = frequency;
    row.Counts[frequency] += 1;
  }

  // Held by reference, so rows and rules must outlive the Deriver.
  const QVector<NodeRow>& rows_;
  const InheritanceRules& rules_;
  QHash<qint64, int> index_;
  QVector<QVector<int>> children_;
  int top_ = -1;
  QVector<InheritedRow> out_;
  QHash<QString, int> found_;
};

}  // namespace

InheritanceRules InheritanceRules::Load(db::Connection& ontology) {
  InheritanceRules r;
  const db::Recordset rules = ontology.query(
      "SELECT Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute FROM tbl_HeteroInheritance");
  for (const auto& row : rules.rows())
    r.AddRule(row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString(), row[4].toString());
  const db::Recordset atts = ontology.query("SELECT Attribute, InverseAttribute FROM tbl_AttList");
  for (const auto& row : atts.rows())
    if (!row[1].isNull()) r.SetInverse(row[0].toString(), row[1].toString());
  return r;
}

void InheritanceRules::AddRule(const QString& inheritor, const QString& sourceType, const QString& source,
                               const QString& inheritable, const QString& inherited) {
  const QString key = ruleKey(inheritor, sourceType, source, inheritable);
  if (!rules_.contains(key)) rules_.insert(key, inherited);  // the first row found decides
}

void InheritanceRules::SetInverse(const QString& attribute, const QString& inverse) {
  if (!inverse_.contains(attribute)) inverse_.insert(attribute, inverse);
}

QString InheritanceRules::InheritedAttribute(const QString& inheritor, const QString& sourceType,
                                             const QString& source, const QString& inheritable) const {
  // Gives an empty string when no rule fits, which ends the route in propagate.
  return rules_.value(ruleKey(inheritor, sourceType, source, inheritable));
}

QString InheritanceRules::InverseAttribute(const QString& attribute) const { return inverse_.value(attribute); }

// Higher is stronger. An unknown word ranks 0, below "never", yet notPassed does not stop it.
int FrequencyRank(const QString& f) {
  if (f == "always") return 5;
  if (f == "usually") return 4;
  if (f == "sometimes") return 3;
  if (f == "rarely" || f == "present") return 2;
  if (f == "absent" || f == "never") return 1;
  return 0;
}

QVector<InheritedRow> DeriveInheritedRows(const QVector<NodeRow>& rows, const InheritanceRules& rules) {
  return Deriver(rows, rules).run();
}

}  // namespace tq::data
