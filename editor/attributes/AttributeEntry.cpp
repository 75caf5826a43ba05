/*
 * Backs the entry of new attribute values on a node, from offering attributes to writing rows.
 * SetupValueDomain resolves a chosen attribute to its kind of value and fills a ValueDomainSetup;
 * HierarchyValueField, HierarchyRecordSource and SearchHierarchy then work from that setup, so it
 * must come first. For attributes that point at other nodes, the setup walks the object's tree to
 * find what may be referred to. AddAttributeValues writes the chosen rows and has inherited rows
 * brought up to date in the same savepoint. Attribute definitions come from the ontology
 * connection, object rows from the knowledge base connection.
 */
#include "editor/attributes/AttributeEntry.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

#include "editor/store/NodeRows.h"
#include "kb/Ontology.h"
#include "kb/SqlText.h"

namespace tq::editor {

namespace {

QString textOf(const db::Recordset& rs, int row, int field) { return db::TextOf(rs.value(row, field)); }

// An empty list becomes -1 because the result goes between the brackets of IN (...). With node ids
// that are not negative, IN (-1) matches no row and NOT IN (-1) excludes none.
QString idList(const QVector<qint64>& ids) {
  if (ids.isEmpty()) return QStringLiteral("-1");
  QStringList out;
  for (qint64 id : ids) out << QString::number(id);
  return out.join(", ");
}

// Call this before a node table name is joined into SQL text, since a table name cannot be bound
// as a parameter.
void requireNodeTable(const QString& t) { kb::RequireObjectNodeTableName(t); }

// The rows of a node table that the walks need, read once.
struct NodeRowsIndex {
  // A key in parent also means that the node has a row, which is how the walks notice a missing
  // start or the end of a chain.
  QHash<qint64, qint64> parent;
  QHash<qint64, QString> attribute, nodeType;
  // Keyed by ParentNodeID, with the children in ascending NodeID order as the query delivers them.
  QHash<qint64, QVector<qint64>> children;
};

NodeRowsIndex readIndex(db::Connection& kb, const QString& nodeTable) {
  requireNodeTable(nodeTable);
  const db::Recordset rs =
      kb.query("SELECT NodeID, ParentNodeID, Attribute, NodeType FROM [" + nodeTable + "] ORDER BY NodeID");
  NodeRowsIndex ix;
  for (int r = 0; r < rs.rowCount(); ++r) {
    const qint64 id = rs.value(r, 0).toLongLong();
    const qint64 parent = rs.value(r, 1).toLongLong();
    ix.parent.insert(id, parent);
    ix.attribute.insert(id, textOf(rs, r, 2));
    ix.nodeType.insert(id, textOf(rs, r, 3));
    ix.children[parent].append(id);
  }
  return ix;
}

}  // namespace

QVector<AttributeChoice> ListAttributes(db::Connection& ontology, const QString& entity, const QString& nodeValue,
                                        AttributeFilter filter) {
  // An attribute is offered when it is linked to either the entity or the node's value. Links
  // marked 'Both' pass either filter. DISTINCT covers the pair, so one attribute with two
  // different comments appears twice.
  QString sql =
      "SELECT DISTINCT Attribute, Comment FROM tbl_EntAttList WHERE (Entity = ? OR Entity = ?) ";
  if (filter == AttributeFilter::PrimaryOnly) sql += " AND (EntAttLink = 'Primary' OR EntAttLink = 'Both') ";
  if (filter == AttributeFilter::InheritedOnly) sql += " AND (EntAttLink = 'Inherited' OR EntAttLink = 'Both') ";
  sql += " ORDER BY Attribute ";
  const db::Recordset rs = ontology.query(sql, {db::TextValue(entity), db::TextValue(nodeValue)});
  QVector<AttributeChoice> out;
  for (int r = 0; r < rs.rowCount(); ++r) out.append({textOf(rs, r, 0), textOf(rs, r, 1)});
  return out;
}

std::optional<QString> EntityComment(db::Connection& ontology, const QString& entity) {
  const db::Recordset rs = ontology.query("SELECT Comment FROM tbl_EntList WHERE Entity = ?", {db::TextValue(entity)});
  // No value means that the entity has no row, which differs from a row with an empty comment.
  if (rs.isEmpty()) return std::nullopt;
  return textOf(rs, 0, 0);
}

// Walks down from startId. Trunk collects the nodes reached, Descendants those strictly below
// focusedId, and Candidates those whose attribute is among targets, ignoring case. Candidates may
// still include ancestors and descendants; setupReferring takes them out. With 1 over 2 and 5, 2
// over 3, and node 2 focused, Trunk is 1, 2, 3, 5 and Descendants is 3.
NodeTableWalk FindTargetCandidates(db::Connection& kb, const QString& nodeTable, qint64 focusedId, qint64 startId,
                                   const QStringList& targets) {
  const NodeRowsIndex ix = readIndex(kb, nodeTable);
  QSet<QString> wanted;
  for (const QString& t : targets) wanted.insert(t.toLower());
  NodeTableWalk walk;
  // A start without a row, such as the -1 from GetTrunkNodeID, gives an empty walk.
  if (!ix.parent.contains(startId)) return walk;
  // Depth first, node before children, without recursion so a deep object cannot overflow.
  struct Step {
    qint64 id;
    bool inside;
  };
  QVector<Step> stack{{startId, false}};
  QSet<qint64> seen;
  while (!stack.isEmpty()) {
    const Step s = stack.takeLast();
    // Keeps the walk finite when parent links form a ring.
    if (seen.contains(s.id)) continue;
    seen.insert(s.id);
    walk.Trunk.append(s.id);
    bool inside = s.inside;
    // The flag changes after this test, so the focused node is not counted as its own descendant
    // but its children inherit the flag.
    if (inside) walk.Descendants.append(s.id);
    else if (s.id == focusedId) inside = true;
    if (wanted.contains(ix.attribute.value(s.id).toLower())) walk.Candidates.append(s.id);
    const QVector<qint64> kids = ix.children.value(s.id);
    // Children are pushed in reverse because the stack hands back the last one first; they are
    // thus visited in NodeID order.
    for (auto it = kids.crbegin(); it != kids.crend(); ++it)
      if (*it != s.id) stack.append({*it, inside});
  }
  return walk;
}

// The result starts with nodeId itself and climbs to the first root or trunk node, which is
// included. A missing row or an id already listed ends the climb as well, so a ring of parents
// cannot loop forever.
QVector<qint64> FindParentNodes(db::Connection& kb, const QString& nodeTable, qint64 nodeId) {
  const NodeRowsIndex ix = readIndex(kb, nodeTable);
  QVector<qint64> out;
  qint64 id = nodeId;
  while (ix.parent.contains(id) && !out.contains(id)) {
    out.append(id);
    const QString type = ix.nodeType.value(id);
    if (type == QLatin1String("root") || type == QLatin1String("trunk")) break;
    id = ix.parent.value(id);
  }
  return out;
}

// Climbs from nodeId, which may itself be the trunk, and returns -1 when the chain ends or repeats
// without meeting one.
qint64 GetTrunkNodeID(db::Connection& kb, const QString& nodeTable, qint64 nodeId) {
  const NodeRowsIndex ix = readIndex(kb, nodeTable);
  qint64 id = nodeId;
  QSet<qint64> seen;
  while (ix.parent.contains(id) && !seen.contains(id)) {
    if (ix.nodeType.value(id) == QLatin1String("trunk")) return id;
    seen.insert(id);
    id = ix.parent.value(id);
  }
  return -1;
}

namespace {

QString describe(const QString& shown, const QString& comment) {
  if (comment.trimmed().isEmpty()) return shown;
  return shown + " - Comment: " + comment;
}

// Names of the value table as the catalog has them; empty when it has none.
QString catalogTable(db::Connection& ontology, const QString& domain) {
  // The name is matched without regard to case and returned in the catalog's spelling, so the
  // domain "side" finds a table tblSide.
  if (!kb::IsPlainIdentifier(domain)) return {};
  for (const QString& t : ontology.tables())
    if (t.compare("tbl" + domain, Qt::CaseInsensitive) == 0) return t;
  return {};
}

// Fills the setup for an attribute whose value is another node of the same object. Target entities
// come from the ontology; nodes carrying them are then reduced by the focused node, its ancestors,
// its descendants and the nodes it already refers to under this attribute.
void setupReferring(ValueDomainSetup& s, db::Connection& ontology, db::Connection& kb, const QString& nodeTable,
                    const FocusedNodeInfo& node) {
  s.Stage = kStageExistingEntities;
  s.Kind = DomainKind::Referring;
  s.DuplicateValueMessage = kReferringDuplicateMessage;
  requireNodeTable(nodeTable);
  const db::Recordset targets = ontology.query(
      "SELECT TargetEntity FROM tbl_EntAttList WHERE (Entity = ? OR Entity = ?) AND Attribute = ?",
      {db::TextValue(node.Attribute), db::TextValue(node.NodeValue), db::TextValue(s.Attribute)});
  QStringList list;
  for (int r = 0; r < targets.rowCount(); ++r)
    if (!targets.value(r, 0).isNull()) list << textOf(targets, r, 0);
  const qint64 trunk = GetTrunkNodeID(kb, nodeTable, node.NodeID);
  const db::Recordset parentRs =
      kb.query("SELECT ParentNodeID FROM [" + nodeTable + "] WHERE NodeID = ?", {node.NodeID});
  if (!parentRs.isEmpty()) {
    const qint64 parent = parentRs.value(0, 0).toLongLong();
    // Starts from the parent, because FindParentNodes includes its starting node and the focused
    // node is excluded separately.
    if (parent != node.NodeID) s.Ancestors = FindParentNodes(kb, nodeTable, parent);
  }
  const NodeTableWalk walk = FindTargetCandidates(kb, nodeTable, node.NodeID, trunk, list);
  s.TrunkNodes = walk.Trunk;
  s.Candidates = walk.Candidates;
  s.Descendants = walk.Descendants;
  // Existing links hold the NodeID of their target as text in NodeValue; text that is not a whole
  // number is passed over.
  const db::Recordset present = kb.query("SELECT NodeValue FROM [" + nodeTable +
                                             "] WHERE Attribute = ? AND ParentNodeID = ?",
                                         {db::TextValue(s.Attribute), node.NodeID});
  QVector<qint64> referred;
  for (int r = 0; r < present.rowCount(); ++r) {
    bool ok = false;
    const qint64 id = textOf(present, r, 0).trimmed().toLongLong(&ok);
    if (ok) referred.append(id);
  }
  // Example: candidates 3, 5, 7, ancestor 1, descendant 5, focused node 2 and an existing link to
  // 7 leave 3 to choose from. The lists are built from integers, so joining them into the text
  // needs no parameters.
  QString sql = "SELECT NodeID, KBElement, Comment FROM [" + nodeTable + "] WHERE NodeID IN (" + idList(s.Candidates) +
                ") AND NodeID NOT IN (" + idList(s.Ancestors) + ") AND NodeID NOT IN (" + idList(s.Descendants) +
                ") AND NodeID <> " + QString::number(node.NodeID);
  if (!referred.isEmpty()) sql += " AND NodeID NOT IN (" + idList(referred) + ")";
  sql += " ORDER BY KBElement";
  const db::Recordset rs = kb.query(sql);
  for (int r = 0; r < rs.rowCount(); ++r) {
    const QString shown = textOf(rs, r, 1);
    // The user sees KBElement, while the bound value is the NodeID as text, which
    // HierarchyRecordSource turns back into a number.
    s.Items.append({shown, QString::number(rs.value(r, 0).toLongLong()), describe(shown, textOf(rs, r, 2))});
  }
}

// Fills the setup with the values of the domain's own table that are marked as included for this
// attribute.
void setupValueTable(ValueDomainSetup& s, db::Connection& ontology, db::Connection& kb, const QString& nodeTable,
                     const FocusedNodeInfo& node, bool anyValue) {
  s.Stage = kStageRegularAttribute;
  s.Kind = DomainKind::ValueTable;
  const QString table = catalogTable(ontology, s.CurrentValueDomain);
  if (table.isEmpty()) throw db::DbError("The value table tbl" + s.CurrentValueDomain + " is not in the ontology.");
  const QString D = kb::SqlBracketName(s.CurrentValueDomain);
  // The table has two columns per attribute, named after it: an attribute Shape reads its comments
  // from ShapeCom and takes the rows whose ShapeInc is not 0.
  const QString com = kb::SqlBracketName(s.Attribute + "Com");
  const QString inc = kb::SqlBracketName(s.Attribute + "Inc");
  QString exclusion;
  QVariantList params;
  // A reified attribute may hold a value once per node, so values already present under the node
  // are left out of the list. Other attributes skip this and may repeat a value.
  if (s.AttributeIsReified) {
    s.DuplicateValueMessage = kReifiedDuplicateMessage;
    requireNodeTable(nodeTable);
    const db::Recordset present = kb.query("SELECT NodeValue FROM [" + nodeTable +
                                               "] WHERE Attribute = ? AND ParentNodeID = ?",
                                           {db::TextValue(s.Attribute), node.NodeID});
    if (!present.isEmpty()) {
      QStringList marks;
      for (int r = 0; r < present.rowCount(); ++r) {
        // One placeholder per present value: two values give NOT IN (?, ?). They stand in the
        // first SELECT, and no other part of the statement binds parameters.
        marks << "?";
        params << db::TextValue(textOf(present, r, 0));
      }
      exclusion = " AND " + D + " NOT IN (" + marks.join(", ") + ") ";
    }
  }
  QString sql = "SELECT DISTINCT " + D + ", " + com + " FROM " + kb::SqlBracketName(table) + " WHERE " + inc + " <> 0 " +
                exclusion;
  // The fixed entries are drawn from rows with ParentNodeID 0, so they appear only if the table
  // has such a row; UNION reduces them to one each.
  if (anyValue)
    sql += " UNION SELECT '<any value>', ' ' FROM " + kb::SqlBracketName(table) + " WHERE ParentNodeID = 0";
  sql += " UNION SELECT '<other values>', ' ' FROM " + kb::SqlBracketName(table) + " WHERE ParentNodeID = 0";
  // Sorts the combined result by its first column. "<" comes before the letters, so the fixed
  // entries stand ahead of values that begin with a letter.
  sql += " ORDER BY 1 COLLATE NOCASE";
  const db::Recordset rs = ontology.query(sql, params);
  for (int r = 0; r < rs.rowCount(); ++r) {
    const QString shown = textOf(rs, r, 0);
    s.Items.append({shown, shown, describe(shown, textOf(rs, r, 1))});
  }
}

}  // namespace

// Stage is set before each step, so after a failure it still names the step that was reached. A
// DbError does not leave this function: it becomes Ok = false with its text in DatabaseMessage,
// which callers must check.
ValueDomainSetup SetupValueDomain(db::Connection& ontology, db::Connection& kb, const QString& nodeTable,
                                  const FocusedNodeInfo& node, const QString& attribute, const QString& linkComment,
                                  bool anyValue) {
  ValueDomainSetup s;
  s.LinkComment = linkComment;
  s.Stage = kStageOntology;
  try {
    const kb::Ontology onto(ontology);
    const std::optional<kb::OntologyAttribute> row = onto.attribute(attribute.trimmed());
    if (!row) throw db::DbError("The attribute '" + attribute.trimmed() + "' is not in tbl_AttList.");
    // Takes the ontology's spelling from here on, because column names and queries are built from
    // it.
    s.Attribute = row->Attribute;
    s.AttributeComment = row->Comment.isNull() ? QString("") : row->Comment;
    if (row->Type.isNull()) throw db::DbError("The Type of '" + row->Attribute + "' is NULL.");
    // Must be known before setupValueTable runs, which decides by it whether present values are
    // excluded.
    s.AttributeIsReified = row->Type.toUpper() == QLatin1String("R");
    s.Stage = kStageValueDomain;
    QString why;
    const std::optional<QString> domain = onto.ResolveValueDomain(row->Attribute, &why);
    if (!domain) throw db::DbError(why);
    s.CurrentValueDomain = *domain;
    s.CurrentInverseAttribute = row->InverseAttribute.isNull() ? QString("") : row->InverseAttribute;
    // Free text and free numbers are typed in, so there is no list to fill.
    if (*domain == kb::kFreeText || *domain == kb::kFreeNumeric) {
      s.Stage = *domain;
      s.Kind = *domain == kb::kFreeText ? DomainKind::FreeText : DomainKind::FreeNumeric;
    } else if (*domain == kb::kExistingEntities) {
      setupReferring(s, ontology, kb, nodeTable, node);
    } else {
      setupValueTable(s, ontology, kb, nodeTable, node, anyValue);
    }
    s.Ok = true;
  } catch (const db::DbError& e) {
    // Fields filled before the failure stay, but the kind and the list are reset so that a
    // half-built list is not offered.
    s.Ok = false;
    s.DatabaseMessage = e.message();
    s.Kind = DomainKind::None;
    s.Items.clear();
  }
  return s;
}

// Names the column of HierarchyRecordSource that holds the text to show.
QString HierarchyValueField(const ValueDomainSetup& s) {
  return s.Kind == DomainKind::Referring ? QStringLiteral("KBElement") : s.CurrentValueDomain;
}

QString HierarchyRecordSource(const ValueDomainSetup& s, const QString& nodeTable) {
  if (s.Kind == DomainKind::Referring) {
    requireNodeTable(nodeTable);
    // Choosable exactly where the value rows' list offers the node.
    QVector<qint64> offered;
    for (const ValueItem& item : s.Items) offered.append(item.Bound.toLongLong());
    // Returns the whole trunk so that the tree stays connected, and marks the nodes that may be
    // chosen with IsValid -1. With no items offered, the list is -1 and no node is choosable.
    // Inherited rows are left out.
    return "SELECT NodeID, ParentNodeID, KBElement, Comment, CASE WHEN NodeID IN (" + idList(offered) +
           ") THEN -1 ELSE 0 END AS IsValid FROM [" + nodeTable + "] WHERE NodeID IN (" + idList(s.TrunkNodes) +
           ") AND NodeType <> 'inherited'";
  }
  const QString table = kb::SqlBracketName("tbl" + s.CurrentValueDomain);
  const QString D = kb::SqlBracketName(s.CurrentValueDomain);
  const QString com = kb::SqlBracketName(s.Attribute + "Com");
  const QString inc = kb::SqlBracketName(s.Attribute + "Inc");
  // The two halves differ only in the test on the Inc column, which sets IsValid to 0 or -1.
  // Excluded values are still returned, so that the tree shows the levels above choosable ones.
  return "SELECT NodeID, ParentNodeID, " + D + ", " + com + " AS Comment, 0 AS IsValid FROM " + table + " WHERE " +
         inc + " = 0 UNION SELECT NodeID, ParentNodeID, " + D + ", " + com + " AS Comment, -1 AS IsValid FROM " +
         table + " WHERE " + inc + " <> 0";
}

// The connection must fit the kind: the knowledge base for referring attributes, the ontology for
// value tables. Blank text finds nothing instead of everything.
QSet<qint64> SearchHierarchy(db::Connection& connection, const ValueDomainSetup& s, const QString& nodeTable,
                             const QString& text) {
  QSet<qint64> found;
  if (text.trimmed().isEmpty()) return found;
  const QString pattern = "%" + text + "%";
  db::Recordset rs;
  if (s.Kind == DomainKind::Referring) {
    requireNodeTable(nodeTable);
    rs = connection.query("SELECT NodeID FROM [" + nodeTable + "] WHERE KBElement LIKE ? ORDER BY NodeID DESC",
                          {pattern});
  } else {
    rs = connection.query("SELECT NodeID FROM " + kb::SqlBracketName("tbl" + s.CurrentValueDomain) + " WHERE " +
                              kb::SqlBracketName(s.CurrentValueDomain) + " LIKE ? OR " + kb::SqlBracketName(s.Attribute + "Com") +
                              " LIKE ? ORDER BY NodeID DESC",
                          {pattern, pattern});
  }
  for (int r = 0; r < rs.rowCount(); ++r) found.insert(rs.value(r, 0).toLongLong());
  return found;
}

// Later tests override earlier ones, so selection wins over both other states. A node that is
// marked but not choosable takes the grey-out value first and keeps 65535 as its second value:
// {13684944, 65535}.
CellColours HierarchyCellColours(bool searchMarked, bool choosable, bool selected) {
  CellColours c;
  if (searchMarked) c = {65535, 0};
  if (!choosable) c = {13684944, searchMarked ? 65535u : 0u};
  if (selected) c = {255, 16777215};
  return c;
}

const QVector<FrequencyCodeInfo>& FrequencyCodes() {
  static const QVector<FrequencyCodeInfo> codes{
      {"Pr", "present"}, {"Ab", "absent"}, {"A", "always"}, {"U", "usually"},
      {"S", "sometimes"}, {"R", "rarely"},  {"N", "never"}};
  return codes;
}

// Instances are given the presence words, models the graded ones.
QStringList FrequencyCodesOffered(kb::ObjectKind kind) {
  if (kind == kb::ObjectKind::Instance) return {"Pr", "Ab"};
  return {"A", "U", "S", "R", "N"};
}

// The match is exact, case included; an unknown code gives an empty word.
QString FrequencyWordOfCode(const QString& code) {
  for (const FrequencyCodeInfo& c : FrequencyCodes())
    if (c.Code == code) return c.Word;
  return {};
}

std::optional<quint32> FrequencyColourOfCode(const QString& code) {
  const QString word = FrequencyWordOfCode(code);
  return word.isEmpty() ? std::nullopt : kb::FrequencyColour(word);
}

// Works out the text and caret after one key in a free numeric field. No value means that the key
// is refused. The rules keep the order: comparison sign, space, minus, digits with one point.
std::optional<KeyOutcome> FreeNumericKey(const QString& text, int caret, QChar key) {
  caret = std::clamp(caret, 0, static_cast<int>(text.size()));
  const bool digit = key >= QLatin1Char('0') && key <= QLatin1Char('9');
  const bool sign = key == QLatin1Char('<') || key == QLatin1Char('=') || key == QLatin1Char('>');
  if (key == QLatin1Char('\b')) {
    // Backspace at the start is accepted and changes nothing.
    if (caret == 0) return KeyOutcome{text, 0};
    return KeyOutcome{text.left(caret - 1) + text.mid(caret), caret - 1};
  }
  if (!digit && !sign && key != QLatin1Char('.') && key != QLatin1Char('-') && key != QLatin1Char(' '))
    return std::nullopt;
  auto insertAt = [&](int at) { return KeyOutcome{text.left(at) + key + text.mid(at), at + 1}; };
  // Digits go to the end wherever the caret is: 5 typed at the start of "12" gives "125". This
  // keeps a digit from landing before a sign.
  if (digit) return insertAt(static_cast<int>(text.size()));
  if (key == QLatin1Char('-')) {
    static const QStringList allowed{"", "<", "=", ">", "< ", "= ", "> "};
    // A minus can only open the number, so the text before it must be empty or a comparison sign
    // with an optional space.
    if (!allowed.contains(text)) return std::nullopt;
    return insertAt(static_cast<int>(text.size()));
  }
  if (key == QLatin1Char(' ')) {
    // A space is accepted only directly after a lone comparison sign.
    if (text != QLatin1String("<") && text != QLatin1String("=") && text != QLatin1String(">")) return std::nullopt;
    return insertAt(static_cast<int>(text.size()));
  }
  if (sign) {
    if (text.isEmpty()) return insertAt(0);
    const QChar first = text.at(0);
    if (first == QLatin1Char('<') || first == QLatin1Char('=') || first == QLatin1Char('>')) return std::nullopt;
    // A sign may be added later, but only at the very start: "<" with the caret at 0 turns "5"
    // into "<5".
    if (caret != 0) return std::nullopt;
    return insertAt(0);
  }
  // The point.
  if (text.contains(QLatin1Char('.'))) return std::nullopt;
  static const QStringList prefixes{"",   "<",  "=",  ">",  "-",   "< ",  "= ",  "> ",
                                    "<-", "=-", ">-", "< -", "= -", "> -"};
  // With no digit yet, a zero is put before the point: "> " becomes "> 0." with the caret at 4.
  // Otherwise the point goes in at the caret, so "12" with the caret at 1 becomes "1.2".
  if (prefixes.contains(text)) {
    const QString out = text + "0.";
    return KeyOutcome{out, static_cast<int>(out.size())};
  }
  return insertAt(caret);
}

// Also accepts unfinished entries such as the empty text, "<", "-" and "5.", so a match does not
// prove that a number is present. ".5" and "1 2" do not match.
bool IsFreeNumericText(const QString& text) {
  static const QRegularExpression form(QStringLiteral("^([<=>] ?)?-?([0-9]+(\\.[0-9]*)?)?$"));
  return form.match(text).hasMatch();
}

bool HasDuplicateValues(const QVector<AddValueRow>& rows, bool referring) {
  QSet<QString> seen;
  for (const AddValueRow& r : rows) {
    // Referring rows are compared by target, so two nodes with the same text are not duplicates.
    // Other values are compared exactly: "Left" and "left" count as different.
    const QString key = referring ? QString::number(r.TargetNodeID) : r.Value;
    if (seen.contains(key)) return true;
    seen.insert(key);
  }
  return false;
}

QString GetReferringValueText(db::Connection& kb, const QString& nodeTable, qint64 nodeId) {
  requireNodeTable(nodeTable);
  const db::Recordset rs = kb.query("SELECT NodeValue FROM [" + nodeTable + "] WHERE NodeID = ?", {nodeId});
  // A node without a row gives an empty text, without the arrow.
  if (rs.isEmpty()) return {};
  return textOf(rs, 0, 0) + " -->";
}

// Writes the rows of a request under the focused node and returns their NodeIDs; the inverse rows
// of referring pairs are written too but not returned. The first row with a negative target or a
// blank value ends the list, and rows after it are not written.
QVector<qint64> AddAttributeValues(db::Connection& kb, const QString& nodeTable, kb::ObjectKind kind,
                                   const kb::InheritanceRules& rules, const AddRequest& q) {
  requireNodeTable(nodeTable);
  const QString A = q.Attribute.trimmed();
  const QString now = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
  QVector<qint64> written, inverses;
  // Rows, markers and inheritance belong to one unit, committed only after the last of them has
  // succeeded.
  db::Savepoint unit(kb);
  for (const AddValueRow& row : q.Rows) {
    NodeRowValues n;
    n.ParentNodeID = q.FocusedNodeID;
    n.Attribute = A;
    n.Frequency = FrequencyWordOfCode(row.FrequencyCode);
    n.EntBy = q.EntBy;
    n.Ref = q.Ref;
    n.Comment = q.Comment.trimmed();
    n.ResponsibleAuthority = q.ResponsibleAuthority;
    if (q.Referring) {
      if (row.TargetNodeID < 0) break;
      // Both display texts are read before anything of the row is written.
      const QString element = (" " + A + " - " + GetReferringValueText(kb, nodeTable, row.TargetNodeID)).left(255);
      const QString inverseElement =
          (" " + q.InverseAttribute + " - " + GetReferringValueText(kb, nodeTable, q.FocusedNodeID)).left(255);
      n.NodeType = "referring";
      n.NodeValue = QString::number(row.TargetNodeID);
      n.KBElement = element;
      written.append(InsertNodeRow(kb, nodeTable, n, BlankRule::AsRecordset));
      // The inverse row is a copy, so both directions share frequency, reference, comment and
      // authority. With node 4 focused and target 9, the first row lies under 4 with the value "9"
      // and the inverse under 9 with the value "4".
      NodeRowValues inv = n;
      inv.ParentNodeID = row.TargetNodeID;
      inv.Attribute = q.InverseAttribute;
      inv.NodeValue = QString::number(q.FocusedNodeID);
      inv.KBElement = inverseElement;
      inverses.append(InsertNodeRow(kb, nodeTable, inv, BlankRule::AsRecordset));
      // Both nodes now carry a referring child, so the markers of both ends are updated.
      UpdateReferringMarkers(kb, nodeTable, true, {q.FocusedNodeID, row.TargetNodeID});
    } else {
      const QString v = row.Value.trimmed();
      if (v.isEmpty()) break;
      n.NodeType = "single";
      n.NodeValue = v;
      n.KBElement = A + " - " + v;
      written.append(InsertNodeRow(kb, nodeTable, n, BlankRule::AsRecordset));
    }
  }
  // Each engine call reads the whole object once: several values or pairs are brought in line
  // together, which leaves the same rows and counts as one call per value or pair.
  if (written.size() > 1) kb::BringInheritanceInLine(kb, nodeTable, kind, rules, now);
  else if (written.size() == 1 && q.Referring)
    kb::InheritNewReferringPair(kb, nodeTable, kind, rules, written.first(), inverses.first(), now);
  else if (written.size() == 1) kb::InheritNewFact(kb, nodeTable, kind, rules, written.first(), now);
  unit.commit();
  return written;
}

}  // namespace tq::editor
