/*
 * Carries facts through an object's node tree and keeps the stored inherited rows and their counts
 * equal to what that walk yields. A recursive walk moves each fact across links and up to parents,
 * renames it by the matching rule, weakens its frequency and hands every arrival to a sink, which
 * merges arrivals by receiver, attribute and value. An object's tables are then brought up to date
 * either by deleting the inherited rows and writing them all anew, or by comparing derived with
 * stored rows and writing the difference. Both ways derive from the object's own rows alone. The
 * order in which the sink first meets its rows matters, because new rows are numbered in it.
 */
#include "kb/Inheritance.h"

#include <functional>


namespace tq::kb {

namespace {

// A control character between the parts of a joined key keeps different parts from running
// together: without it "ab" and "c" would give the same key as "a" and "bc".
const QChar kSeparator(0x1f);

// The order of the four parts is the contract between AddRule, which stores under this key, and
// GetInheritedAttribute, which looks it up. Each part is lowered here, so neither caller has to
// fold case itself.
QString ruleKey(const QString& inheritor, const QString& sourceType, const QString& source, const QString& inheritable) {
  return inheritor.toLower() + kSeparator + sourceType.toLower() + kSeparator + source.toLower() + kSeparator +
         inheritable.toLower();
}

// One fact's travel. The nodes of the route so far are kept so that a route that comes back to
// one of them ends there instead of running round a cycle of links.
class Walk {
 public:
  Walk(const NodeTree& tree, const InheritanceRules& rules, InheritedNodeSink& sink)
      : tree_(tree), rules_(rules), sink_(sink) {}

  // The source goes on the route before the first hop, so a fact cannot come back to the node it
  // set out from. A negative source is turned away because the walk reads the source's row to find
  // the rule and the frequency.
  void start(int receiver, const QString& sourceType, int source, const QString& attribute, const QString& value,
             const QString& frequency) {
    if (source < 0) return;
    route_.insert(source);
    propagate(receiver, sourceType, source, attribute, value, frequency);
    route_.remove(source);
  }

  // Handles the whole branch below a node before the node itself, which fixes the order of the
  // writes and with it the numbers new rows get. A fact stands under its parent, so the parent is
  // the source of each journey: the fact goes first across the parent's referring links, in child
  // order, and then up to the parent's own parent.
  void branch(int n) {
    const NodeRow& N = tree_[n];
    if (N.NodeType == QLatin1String("inherited") || N.NodeType == QLatin1String("referring")) return;
    for (int c : tree_.children(n)) branch(c);
    // The top row and the trunk are descended through but are not facts themselves, so this test
    // has to come after the recursion.
    if (N.Attribute == QLatin1String("root") || N.NodeType == QLatin1String("trunk")) return;
    const int p = tree_.parent(n);
    if (p < 0 || tree_[p].NodeType == QLatin1String("trunk")) return;
    for (int r : tree_.children(p)) {
      const NodeRow& R = tree_[r];
      // A negative link carries nothing. Otherwise the link's own frequency plays no part: it is
      // not handed on and does not weaken the fact.
      if (R.NodeType != QLatin1String("referring") || IsNegativeFrequency(R.Frequency)) continue;
      // With a fact and a referring row of value "9" both under node 5, the fact travels from node
      // 5 to node 9. The route type is the inverse of the link's attribute, that is, the link as
      // seen from node 9.
      start(tree_.findByValue(R.NodeValue), GetInverseAttribute(rules_, R.Attribute), p, N.Attribute, N.NodeValue,
            N.Frequency);
    }
    // When a fact rises, the source's attribute serves both as route type and as source in the
    // rule look-up.
    start(tree_.parent(p), tree_[p].Attribute, p, N.Attribute, N.NodeValue, N.Frequency);
  }

 private:
  // One hop from s to t, then every further hop from t, and only then the write at t. Suppose a
  // fact under node 7 rises to node 4 and on to the trunk, node 2, with rules for both hops: the
  // row under 2 is written first and the row under 4 second. The attribute handed on is the one
  // the rule gave, so the next hop is looked up by the new name, not by the name the fact began
  // with.
  void propagate(int t, const QString& sourceType, int s, const QString& attribute, const QString& value,
                 const QString& frequency) {
    // A negative position ends the hop quietly; it stands for a link value that names no node or
    // for the parent of the top node. The frequency tested is the one the fact arrives with,
    // before the source weakens it.
    if (t < 0 || IsNegativeFrequency(frequency) || route_.contains(t)) return;
    const NodeRow& T = tree_[t];
    const NodeRow& S = tree_[s];
    if (T.Attribute == QLatin1String("root")) return;
    const QString inherited = GetInheritedAttribute(rules_, T.Attribute, sourceType, S.Attribute, attribute);
    if (inherited.isEmpty()) return;
    // The fact becomes no stronger than the node it leaves. The receiver's own frequency counts
    // only if the fact travels on, when the receiver is the source of the next hop.
    const QString weakened = GetWeakerFrequency(frequency, S.Frequency);
    // Tested before the fact is passed on as well as before it is written, so a frequency the sink
    // does not carry ends the whole rest of the route, not just this one row.
    if (!sink_.CarriesFrequency(weakened)) return;
    if (T.NodeType != QLatin1String("trunk")) {
      route_.insert(t);
      // Link values hold a node's number as text, so the sender's number is turned into text to
      // recognise the link that leads straight back to it.
      const QString back = QString::number(S.NodeID);
      for (int c : tree_.children(t)) {
        const NodeRow& C = tree_[c];
        if (C.NodeType != QLatin1String("referring") || IsNegativeFrequency(C.Frequency) || C.NodeValue == back)
          continue;
        propagate(tree_.findByValue(C.NodeValue), GetInverseAttribute(rules_, C.Attribute), t, inherited, value,
                  weakened);
      }
      propagate(tree_.parent(t), T.Attribute, t, inherited, value, weakened);
      // Taking the node off again limits the cycle check to the current route. If A links to both
      // B and C, and each of them links to D, a fact that the rules let through reaches D twice
      // and is counted twice; with a lasting set of visited nodes the second arrival would be
      // lost.
      route_.remove(t);
    }
    sink_.WriteInheritedNode(T.NodeID, inherited, value, weakened);
  }

  // The walk borrows its tree, rules and sink, so they must outlive it; the callers below create
  // it for a single call.
  const NodeTree& tree_;
  const InheritanceRules& rules_;
  InheritedNodeSink& sink_;
  // Positions of the source and of the nodes now being passed through. Each insert is undone on
  // the way back, so the set is empty again between journeys. The trunk is not entered, since
  // nothing leaves it.
  QSet<int> route_;
};

// The table name is set into the SQL text as it is, so the caller must have checked it first.
QVector<NodeRow> ownRows(db::Connection& c, const QString& table) {
  const db::Recordset rs = c.query("SELECT NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency FROM [" +
                                   table + "] WHERE NodeType <> 'inherited' ORDER BY NodeID");
  return ReadNodeRows(rs);
}

}  // namespace

InheritanceRules InheritanceRules::Load(const Ontology& ontology) {
  InheritanceRules r;
  for (const InheritanceRule& rule : ontology.inheritanceRules())
    r.AddRule(rule.Inheritor, rule.SourceType, rule.Source, rule.InheritableAttribute, rule.InheritedAttribute);
  for (const OntologyAttribute& a : ontology.attributes()) r.SetInverse(a.Attribute, a.InverseAttribute);
  return r;
}

InheritanceRules InheritanceRules::Load(db::Connection& ontology) {
  InheritanceRules r;
  const db::Recordset rules = ontology.query(
      "SELECT Inheritor, SourceType, Source, InheritableAttribute, InheritedAttribute FROM tbl_HeteroInheritance");
  for (int i = 0; i < rules.rowCount(); ++i)
    r.AddRule(rules.value(i, 0).toString(), rules.value(i, 1).toString(), rules.value(i, 2).toString(),
              rules.value(i, 3).toString(), rules.value(i, 4).toString());
  const db::Recordset inverses = ontology.query("SELECT Attribute, InverseAttribute FROM tbl_AttList");
  for (int i = 0; i < inverses.rowCount(); ++i) r.SetInverse(inverses.value(i, 0).toString(), inverses.value(i, 1).toString());
  return r;
}

// The first row holds its key even when its inherited attribute is empty. Such a row closes the
// route, and a later row with the same key and a real attribute does not open it.
void InheritanceRules::AddRule(const QString& inheritor, const QString& sourceType, const QString& source,
                               const QString& inheritable, const QString& inherited) {
  const QString key = ruleKey(inheritor, sourceType, source, inheritable);
  if (!rules_.contains(key)) rules_.insert(key, inherited);
}

void InheritanceRules::SetInverse(const QString& attribute, const QString& inverse) {
  const QString key = attribute.toLower();
  if (!inverse_.contains(key)) inverse_.insert(key, inverse);
}

// A missing key and a stored empty attribute both come back as empty text, and the walk treats
// both as no passage.
QString GetInheritedAttribute(const InheritanceRules& rules, const QString& inheritor, const QString& sourceType,
                              const QString& source, const QString& inheritableAttribute) {
  return rules.rules_.value(ruleKey(inheritor, sourceType, source, inheritableAttribute));
}

// An attribute without an inverse gives an empty route type. The fact is still tried across the
// link, but passes only if a rule has an empty source type.
QString GetInverseAttribute(const InheritanceRules& rules, const QString& attribute) {
  return rules.inverse_.value(attribute.toLower());
}

void InheritedRowsInMemory::WriteInheritedNode(qint64 parentNodeId, const QString& attribute,
                                               const QString& nodeValue, const QString& frequency) {
  // The same row as the node table finds it: text compared without regard to case.
  const QString key = QString::number(parentNodeId) + kSeparator + attribute.toLower() + kSeparator + nodeValue.toLower();
  // The walk asks CarriesFrequency before it writes, so an empty column can come only from a
  // direct caller. Its row is then kept without a count.
  const QString column = InheritedCountColumn(kind_, frequency);
  const auto it = byKey_.constFind(key);
  if (it == byKey_.constEnd()) {
    InheritedRow row;
    row.ParentNodeID = parentNodeId;
    row.Attribute = attribute;
    row.NodeValue = nodeValue;
    row.Frequency = frequency;
    if (!column.isEmpty()) row.Counts[column] = 1;
    // The index is taken before the append, when the size is still the position the new row will
    // get. Indexes are stored rather than pointers because the vector may move its rows as it
    // grows.
    byKey_.insert(key, rows_.size());
    rows_.append(row);
    return;
  }
  InheritedRow& row = rows_[*it];
  // Only a strictly higher rank replaces the frequency, while the count goes up under the arriving
  // frequency in either case. A weaker arrival therefore leaves the row's frequency alone and
  // still shows in its own column.
  if (GetFrequencyRank(frequency) > GetFrequencyRank(row.Frequency)) row.Frequency = frequency;
  if (!column.isEmpty()) row.Counts[column] += 1;
}

bool InheritedRowsInMemory::CarriesFrequency(const QString& frequency) const {
  return !InheritedCountColumn(kind_, frequency).isEmpty();
}

// The same test as the in-memory sink, so a walk ends its routes at the same places whichever sink
// it writes to.
bool InheritedRowsInTable::CarriesFrequency(const QString& frequency) const {
  return !InheritedCountColumn(kind_, frequency).isEmpty();
}

InheritedRowsInTable::InheritedRowsInTable(db::Connection& connection, const QString& nodeTable, ObjectKind kind)
    : c_(connection), table_(nodeTable), kind_(kind) {
  // The name is joined into every statement of this class and cannot be bound as a parameter, so
  // it is checked once, before any statement is built.
  if (!IsObjectNodeTableName(nodeTable)) throw db::DbError(QString("'%1' is no object's node table.").arg(nodeTable));
}

std::optional<FoundInheritedNode> InheritedRowsInTable::FindInheritedNode(qint64 parentNodeId, const QString& attribute,
                                                                          const QString& nodeValue) const {
  const db::Recordset rs = c_.query("SELECT NodeID, Frequency FROM [" + table_ +
                                        "] WHERE ParentNodeID = ? AND NodeType = 'inherited' AND Attribute = ? "
                                        "AND NodeValue = ?",
                                    {parentNodeId, attribute, nodeValue});
  if (rs.isEmpty()) return std::nullopt;
  return FoundInheritedNode{rs.value(0, 0).toLongLong(), rs.value(0, 1).toString()};
}

// Looks the row up in the table on each arrival, so rows that were there before the walk began are
// strengthened and counted further, not replaced. Running the same walk twice over the same table
// therefore doubles its counts.
void InheritedRowsInTable::WriteInheritedNode(qint64 parentNodeId, const QString& attribute, const QString& nodeValue,
                                              const QString& frequency) {
  const QString column = InheritedCountColumn(kind_, frequency);
  const QString counts = "[" + table_ + "_In]";
  if (const auto found = FindInheritedNode(parentNodeId, attribute, nodeValue)) {
    if (GetFrequencyRank(frequency) > GetFrequencyRank(found->Frequency)) {
      db::Transaction t(c_);
      c_.execute("UPDATE [" + table_ + "] SET Frequency = ? WHERE NodeID = ?", {frequency, found->NodeID});
      t.commit();
    }
    if (!column.isEmpty()) {
      db::Transaction t(c_);
      // The column name comes from InheritedCountColumn and not from the row's text; only values
      // are bound.
      c_.execute("UPDATE " + counts + " SET " + column + " = " + column + " + 1 WHERE InheritedNodeID = ?",
                 {found->NodeID});
      t.commit();
    }
    return;
  }
  // The row and its count row go in together, so no inherited row is left without counts; an
  // uncounted frequency still gets its count row, so later arrivals have one to raise.
  db::Transaction t(c_);
  c_.execute("INSERT INTO [" + table_ +
                 "] (ParentNodeID, NodeType, Attribute, NodeValue, Frequency, KBElement, DateAdded, DateModified, "
                 "EntBy, Ref, RefNum, Comment, ResponsibleAuthority, OntVerIn, OntVerOut) "
                 "VALUES (?, 'inherited', ?, ?, ?, ?, Now(), Now(), 'Sys', ?, '0', 'Inherited', 'System', 2, -1)",
             {parentNodeId, attribute, nodeValue, frequency, attribute + " - " + nodeValue + " (I)", kVoidReferenceGUID});
  // The new number must be taken before the count row is inserted, since it is the key that ties
  // the two rows together.
  const qint64 id = NumberOfNewRow(c_);
  if (column.isEmpty())
    c_.execute("INSERT INTO " + counts + " (InheritedNodeID) VALUES (?)", {id});
  else
    c_.execute("INSERT INTO " + counts + " (InheritedNodeID, " + column + ") VALUES (?, 1)", {id});
  t.commit();
}

void PropagateInheritance(const NodeTree& tree, int receiver, const QString& sourceType, int source,
                          const QString& inheritableAttribute, const QString& nodeValue, const QString& frequency,
                          const InheritanceRules& rules, InheritedNodeSink& sink) {
  Walk(tree, rules, sink).start(receiver, sourceType, source, inheritableAttribute, nodeValue, frequency);
}

// A negative node, such as the top of a tree without rows, sends nothing on.
void PropagateBranchInheritance(const NodeTree& tree, int node, const InheritanceRules& rules,
                                InheritedNodeSink& sink) {
  if (node >= 0) Walk(tree, rules, sink).branch(node);
}

QVector<InheritedRow> DeriveInheritedRows(const NodeTree& tree, const InheritanceRules& rules, ObjectKind kind) {
  InheritedRowsInMemory sink(kind);
  PropagateBranchInheritance(tree, tree.top(), rules, sink);
  return sink.rows();
}

void BuildInheritance(db::Connection& connection, const QString& nodeTable, ObjectKind kind,
                      const InheritanceRules& rules) {
  // Has to come before the first read, because the name goes unbound into every statement below.
  RequireObjectNodeTableName(nodeTable);
  // Derived in memory from one read of the object's rows, then written in one unit of work:
  // the same rows, in the same order, as writing each arrival at once would leave.
  const NodeTree tree(ownRows(connection, nodeTable));
  const QVector<InheritedRow> rows = DeriveInheritedRows(tree, rules, kind);
  const QStringList countColumns = InheritedCountColumns(kind);
  // Reading and deriving are finished by now, so the unit of work covers only the deletes and
  // inserts.
  db::Savepoint work(connection);
  connection.execute("DELETE FROM [" + nodeTable + "] WHERE NodeType = 'inherited'");
  connection.execute("DELETE FROM [" + nodeTable + "_In]");
  if (rows.isEmpty()) {
    work.commit();
    return;
  }
  // The rows go in as few statements as the engine takes: a statement into a table with a
  // counter first looks the counter up among those of every table of the file, which a
  // statement for each row would pay for each row.
  const QVariant now = connection.scalar("SELECT Now()");
  // One clock value, read once, serves as both dates of every row, so all rows of a rebuild carry
  // the same moment.
  QVector<QVariantList> nodeRows;
  nodeRows.reserve(rows.size());
  for (const InheritedRow& row : rows)
    nodeRows.append({row.ParentNodeID, QStringLiteral("inherited"), row.Attribute, row.NodeValue, row.Frequency,
                     row.Attribute + " - " + row.NodeValue + " (I)", now, now, QStringLiteral("Sys"), kVoidReferenceGUID,
                     QStringLiteral("0"), QStringLiteral("Inherited"), QStringLiteral("System"), 2, -1});
  connection.insertRows(nodeTable,
                        {"ParentNodeID", "NodeType", "Attribute", "NodeValue", "Frequency", "KBElement", "DateAdded",
                         "DateModified", "EntBy", "Ref", "RefNum", "Comment", "ResponsibleAuthority", "OntVerIn",
                         "OntVerOut"},
                        nodeRows);
  // The last row written holds the highest number; the counter numbers rows in the order they are
  // written, each above every number the table gave before, so the inherited rows in the order of
  // their numbers are the rows in the order written.
  NumberOfNewRow(connection);
  const db::Recordset numbered = connection.query("SELECT NodeID FROM [" + nodeTable +
                                                  "] WHERE NodeType = 'inherited' ORDER BY NodeID");
  // Counts are matched to rows by position alone, so one row too many or too few would shift
  // counts onto the wrong rows. Throwing here leaves the unit of work uncommitted.
  if (numbered.rowCount() != rows.size())
    throw db::DbError(QString("The inherited rows of %1 could not be read back as they were written.").arg(nodeTable));
  QVector<QVariantList> countRows;
  countRows.reserve(rows.size());
  // If the new rows were numbered 41, 42 and 43, they take the counts of rows[0], rows[1] and
  // rows[2]. A column without arrivals is written as 0.
  for (int i = 0; i < rows.size(); ++i) {
    QVariantList values{numbered.value(i, 0)};
    for (const QString& c : countColumns) values << rows[i].Counts.value(c, 0);
    countRows.append(values);
  }
  connection.insertRows(nodeTable + "_In", QStringList{"InheritedNodeID"} + countColumns, countRows);
  work.commit();
}

// Loads the rules anew on each call; a caller with several tables can load them once and use the
// overload above.
void BuildInheritance(db::Connection& connection, const QString& nodeTable, ObjectKind kind,
                      const Ontology& ontology) {
  BuildInheritance(connection, nodeTable, kind, InheritanceRules::Load(ontology));
}

namespace {

// Must fold text exactly as the in-memory sink does. Derived rows then have distinct keys here
// too, and a stored row that differs from a derived one only in case is taken as the same row.
QString rowKey(qint64 parent, const QString& attribute, const QString& value) {
  return QString::number(parent) + kSeparator + attribute.toLower() + kSeparator + value.toLower();
}

using OwnRowsCheck = std::function<void(const NodeTree& own)>;

// Reads own rows, inherited rows and counts, runs the caller's check on the own rows, derives the
// wanted rows and matches them to the stored ones by key. A wanted row without a match is
// inserted, a match that differs is updated, and a stored row nobody wants is deleted. The check
// runs before the first write, so a refusal finds nothing changed.
InheritanceDifference lineUp(db::Connection& connection, const QString& nodeTable, ObjectKind kind,
                             const InheritanceRules& rules, const QString& now, const OwnRowsCheck& check) {
  if (!IsObjectNodeTableName(nodeTable)) throw db::DbError(QString("'%1' is no object's node table.").arg(nodeTable));
  const QString counts = "[" + nodeTable + "_In]";
  const QStringList columns = InheritedCountColumns(kind);
  // Opened before the first read, so the reading, the check and all writes belong to one unit.
  db::Savepoint unit(connection);

  const db::Recordset all = connection.query(
      "SELECT NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Frequency FROM [" + nodeTable + "] ORDER BY NodeID");
  QVector<NodeRow> own;
  struct Existing {
    qint64 id;
    QString frequency;
  };
  QHash<QString, Existing> existing;
  QVector<qint64> surplus;
  for (const NodeRow& r : ReadNodeRows(all)) {
    if (r.NodeType != QLatin1String("inherited")) {
      own.append(r);
      continue;
    }
    const QString key = rowKey(r.ParentNodeID, r.Attribute, r.NodeValue);
    // Rows come in NodeID order, so of several rows with one key the lowest number is kept and the
    // others are marked for deletion.
    if (existing.contains(key))
      surplus.append(r.NodeID);
    else
      existing.insert(key, {r.NodeID, r.Frequency});
  }
  // Count columns by inherited row number. Columns are read by name because the set depends on the
  // object's kind; a Null count reads as 0.
  QHash<qint64, QMap<QString, int>> counted;
  const db::Recordset countRows = connection.query("SELECT * FROM " + counts);
  for (int i = 0; i < countRows.rowCount(); ++i) {
    QMap<QString, int>& m = counted[countRows.value(i, "InheritedNodeID").toLongLong()];
    for (const QString& c : columns) m[c] = countRows.value(i, c).toInt();
  }

  const NodeTree tree(own);
  if (check) check(tree);
  InheritanceDifference diff;
  QSet<QString> wanted;
  // Derived rows come in the order of their first arrival, and missing ones are inserted in that
  // same order, which gives them rising numbers as a rebuild would.
  for (const InheritedRow& want : DeriveInheritedRows(tree, rules, kind)) {
    const QString key = rowKey(want.ParentNodeID, want.Attribute, want.NodeValue);
    wanted.insert(key);
    QVariantList countValues;
    for (const QString& c : columns) countValues << want.Counts.value(c, 0);
    const auto it = existing.constFind(key);
    if (it == existing.constEnd()) {
      connection.execute("INSERT INTO [" + nodeTable +
                             "] (ParentNodeID, NodeType, Attribute, NodeValue, Frequency, KBElement, DateAdded, "
                             "DateModified, EntBy, Ref, RefNum, Comment, ResponsibleAuthority, OntVerIn, OntVerOut) "
                             "VALUES (?, 'inherited', ?, ?, ?, ?, ?, ?, 'Sys', ?, '0', 'Inherited', 'System', 2, -1)",
                         {want.ParentNodeID, want.Attribute, want.NodeValue, want.Frequency,
                          want.Attribute + " - " + want.NodeValue + " (I)", now, now, kVoidReferenceGUID});
      const qint64 id = NumberOfNewRow(connection);
      QVariantList v{id};
      v << countValues;
      connection.execute("INSERT INTO " + counts + " (InheritedNodeID, " + columns.join(", ") + ") VALUES (?" +
                             QString(", ?").repeated(columns.size()) + ")",
                         v);
      ++diff.Inserted;
      continue;
    }
    bool changed = false;
    if (it->frequency != want.Frequency) {
      connection.execute("UPDATE [" + nodeTable + "] SET Frequency = ?, DateModified = ? WHERE NodeID = ?",
                         {want.Frequency, now, it->id});
      changed = true;
    }
    const auto have = counted.constFind(it->id);
    // A row without a count row counts as different from the start. The loop below then never
    // touches the iterator, which would point past the end.
    bool countsDiffer = have == counted.constEnd();
    for (const QString& c : columns)
      if (!countsDiffer && have->value(c, 0) != want.Counts.value(c, 0)) countsDiffer = true;
    if (countsDiffer) {
      // Deleting and inserting, rather than updating, also serves the row that had no count row at
      // all.
      connection.execute("DELETE FROM " + counts + " WHERE InheritedNodeID = ?", {it->id});
      QVariantList v{it->id};
      v << countValues;
      connection.execute("INSERT INTO " + counts + " (InheritedNodeID, " + columns.join(", ") + ") VALUES (?" +
                             QString(", ?").repeated(columns.size()) + ")",
                         v);
      changed = true;
    }
    // A row whose frequency and counts both changed is still one update.
    if (changed) ++diff.Updated;
  }
  // Duplicates were never put into this hash, so no number enters the list twice and Deleted
  // counts each removed row once. Count rows left without an inherited row are cleared afterwards
  // and are not part of that figure.
  for (auto it = existing.constBegin(); it != existing.constEnd(); ++it)
    if (!wanted.contains(it.key())) surplus.append(it->id);
  for (qint64 id : surplus) {
    connection.execute("DELETE FROM [" + nodeTable + "] WHERE NodeID = ?", {id});
    connection.execute("DELETE FROM " + counts + " WHERE InheritedNodeID = ?", {id});
    ++diff.Deleted;
  }
  // Count rows whose inherited row has gone.
  connection.execute("DELETE FROM " + counts + " WHERE InheritedNodeID NOT IN (SELECT NodeID FROM [" + nodeTable +
                     "] WHERE NodeType = 'inherited')");
  unit.commit();
  return diff;
}

// The row types an editor may announce as a new fact. Compounds, referring rows and inherited rows
// are refused, and the comparison minds case.
bool isFactType(const QString& type) {
  return type == QLatin1String("single") || type == QLatin1String("multiple") || type == QLatin1String("member");
}

[[noreturn]] void refuse(const QString& why) { throw db::DbError(why); }

}  // namespace

InheritanceDifference BringInheritanceInLine(db::Connection& connection, const QString& nodeTable, ObjectKind kind,
                                             const InheritanceRules& rules, const QString& now) {
  return lineUp(connection, nodeTable, kind, rules, now, {});
}

// The edit's own rows can change the routes of facts anywhere in the object (a new link carries
// everything that reaches either end; a deleted node ends the routes through it, and where a
// cycle of links is cut depends on the whole route), so each call derives the object's rows
// afresh from one read and writes only the difference: the rows and counts are those of a
// rebuild by construction.
InheritanceDifference InheritNewFact(db::Connection& connection, const QString& nodeTable, ObjectKind kind,
                                     const InheritanceRules& rules, qint64 factNodeId, const QString& now) {
  // The tree holds own rows only, so the number of an inherited row is reported as not there
  // rather than as the wrong type.
  return lineUp(connection, nodeTable, kind, rules, now, [&](const NodeTree& own) {
    const int n = own.find(factNodeId);
    if (n < 0) refuse(QString("There is no row %1 in %2.").arg(factNodeId).arg(nodeTable));
    if (!isFactType(own[n].NodeType))
      refuse(QString("Row %1 of %2 is no fact (NodeType '%3').").arg(factNodeId).arg(nodeTable, own[n].NodeType));
  });
}

// Both rows must exist and be referring rows before they are compared, since the comparison reads
// them by position. For row 12 under node 5 and row 13 under node 9, row 12 must hold "9" and row
// 13 must hold "5".
InheritanceDifference InheritNewReferringPair(db::Connection& connection, const QString& nodeTable, ObjectKind kind,
                                              const InheritanceRules& rules, qint64 referringNodeId,
                                              qint64 inverseNodeId, const QString& now) {
  return lineUp(connection, nodeTable, kind, rules, now, [&](const NodeTree& own) {
    const int r = own.find(referringNodeId);
    const int v = own.find(inverseNodeId);
    for (const auto& [id, at] : {std::pair{referringNodeId, r}, std::pair{inverseNodeId, v}}) {
      if (at < 0) refuse(QString("There is no row %1 in %2.").arg(id).arg(nodeTable));
      if (own[at].NodeType != QLatin1String("referring"))
        refuse(QString("Row %1 of %2 is no referring row.").arg(id).arg(nodeTable));
    }
    // Each row points at the other's parent.
    if (own[r].NodeValue != QString::number(own[v].ParentNodeID) ||
        own[v].NodeValue != QString::number(own[r].ParentNodeID))
      refuse(QString("Rows %1 and %2 of %3 are no referring pair.").arg(referringNodeId).arg(inverseNodeId).arg(nodeTable));
  });
}

InheritanceDifference WithdrawDeletedRows(db::Connection& connection, const QString& nodeTable, ObjectKind kind,
                                          const InheritanceRules& rules, const QVector<qint64>& deletedNodeIds,
                                          const QString& now) {
  // The caller has to delete its rows before this call; one own row still present stops the whole
  // update. The list serves only this check, as the rows to withdraw follow from the derivation,
  // so an empty list simply brings the object in line.
  return lineUp(connection, nodeTable, kind, rules, now, [&](const NodeTree& own) {
    for (qint64 id : deletedNodeIds)
      if (own.find(id) >= 0) refuse(QString("Row %1 of %2 is still there.").arg(id).arg(nodeTable));
  });
}

}  // namespace tq::kb
