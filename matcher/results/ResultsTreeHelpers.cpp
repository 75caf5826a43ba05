/*
 * Turns a results table into a two-sided tree and keeps its look. RequeryResultsTree builds the
 * SQL from the view options, rebinds the tree, then sets icons and expands branches, as those
 * steps walk the new nodes. ShowResultsColumns should run before the two left-side functions,
 * because these number only visible columns. The rest colours cells, walks branches by MatchType
 * and finds columns by caption.
 */
#include "matcher/results/ResultsTreeHelpers.h"

#include "matcher/results/ResultsState.h"

#include "matcher/matching/MatchObjectList.h"
#include "matcher/store/ResultsTable.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"

namespace tq::results {

using treegrid::TreeColumn;
using treegrid::TreeGrid;
using treegrid::TreeNode;

// The order of the tests decides: ShowAllInherited wins over ShowMatchedInherited, which wins over
// ShowInheritedMatchingPrimary; with none set, inherited rows are left out.
QString ResultsRecordSource(const QString& T, const ResultsViewOptions& o) {
  // The sign of NodeID tells the sides apart. With the query on the left, L takes the positive
  // rows and U adds only the negative rows without a QNID, so a negative row linked to a query
  // node gets no line of its own.
  const QString U = o.QObjOnLeft ? " NodeID < 0 AND (QNID = 0 OR QNID IS NULL)" : " NodeID > 0 AND (MNID = 0 OR MNID IS NULL)";
  const QString L = o.QObjOnLeft ? " NodeID > 0 " : " NodeID < 0 ";
  // P has a bare OR, so AND binds before it where it is inserted. The result is the same as with
  // parentheses, because rows that are not inherited already pass the test beside it.
  const QString P = o.QObjOnLeft ? "(QNID <> 0 AND MNID <> 0) OR MatchType = 'alreadyMatched'"
                                 : "(MNID <> 0 AND QNID <> 0) OR MatchType = 'alreadyMatched'";
  const QString K = o.QObjOnLeft ? "QAtt" : "MAtt";
  const QString E = o.FilterEmpty ? " AND MatchType IS NOT NULL " : "";
  // In SQL a comparison with NULL is not true, so without the IS NULL part this filter would also
  // drop rows that have no match type.
  const QString F = o.FilterUnmatched ? " AND (MatchType <> 'unmatched' OR MatchType IS NULL)" : "";
  const QString order = " ORDER BY Attribute, " + K;
  if (o.ShowAllInherited)
    return "   SELECT * FROM " + T + "    WHERE NodeType <> 'root' " + "      AND NodeType <> 'trunk'" + "      AND " +
           "          (" + U + "         OR " + L + " ) " + E + F + order;
  if (o.ShowMatchedInherited)
    return " SELECT * FROM " + T + "  WHERE NodeType <> 'root' " + "    AND NodeType <> 'trunk' " + "    AND " +
           "      ((" + U + " AND NodeType <> 'inherited') " + "       OR " + "       (" + U +
           " AND NodeType = 'inherited' AND MatchType = 'alreadyMatched') " + "       OR " + "       (" + L +
           "       AND " + "       (NodeType <> 'inherited' OR (NodeType = 'inherited' AND " + P + "))))" + E + F +
           order;
  const QString R = "    AND NodeType <> 'root' " + QString("    AND NodeType <> 'trunk'") + "    AND " + "        ((    " +
                    U + ") " + "           OR " + L + " ) " + E + F + order;
  // An inherited row with both comments 'Inherited' goes, while one with QComment 'Inherited' and
  // another text in MComment stays.
  if (o.ShowInheritedMatchingPrimary)
    return " SELECT * FROM " + T + "  WHERE " + "    (        NodeType <> 'inherited' " +
           "     OR NOT (QComment = 'Inherited' AND MComment = 'Inherited'))" + R;
  return " SELECT * FROM " + T + "  WHERE NodeType <> 'inherited'" + "    AND (QComment is NULL OR QComment <> 'Inherited')" +
         "    AND (MComment is NULL OR MComment <> 'Inherited')" + R;
}

void RequeryResultsTree(const QString& table, db::Connection& connection, TreeGrid* tree,
                        treegrid::DataControl* control, const ResultsViewOptions& options) {
  ui::BusyPointer pointer;
  // The tree is unbound while the parents and the record source change and is bound again only
  // after the refresh. A database error in between leaves it unbound.
  tree->setDataControl(nullptr);
  store::RelinkResultParents(options.QObjOnLeft, table, connection);
  control->setRecordSource(ResultsRecordSource(table, options));
  if (TreeColumn* c = tree->columnByFieldName("Attribute")) c->setSortOrder(treegrid::SortOrder::Ascending);
  control->refresh();
  tree->setDataControl(control);
  SetResultsAttributeIcons(tree);
  ExpandMatchedNodes(tree);
  tree->viewport()->update();
}

void ShowResultsColumns(TreeGrid* tree) {
  static const QStringList shown{"MatchType", "Title", "QFreq", "QAtt", "QKBElement", "QComment",
                                 "MAtt",      "MKBElement", "MComment", "MFreq"};
  for (TreeColumn* c : tree->columns()) {
    // The prefix test is case-sensitive, unlike the field comparison below: user_note is editable,
    // User_note is not. Both are hidden here, as they are not in the list.
    c->setReadOnly(!c->fieldName().startsWith("user_"));
    bool show = false;
    for (const QString& f : shown)
      if (c->fieldName().compare(f, Qt::CaseInsensitive) == 0) show = true;
    c->setVisible(show);
  }
  tree->viewport()->update();
}

void SetResultsColumnCaptions(TreeGrid* tree, const QString& q, const QString& m) {
  const matching::RunFlags& run = matching::CurrentRun();
  const struct {
    const char* field;
    QString caption;
  } captions[] = {
      {"MFreq", m + (run.MObjIsIns ? ": Present or Absent" : ": Expected Frequency")},
      {"QFreq", q + (run.QObjIsIns ? ": Present or Absent" : ": Expected Frequency")},
      {"MAtt", m + ": Attribute"},
      {"MValue", m + "'s Value"},
      {"MKBElement", m + "'s Value"},
      {"MComment", m + "'s Comment"},
      {"QAtt", q + ": Attribute"},
      {"QKBElement", q + "'s Value"},
      {"QComment", q + "'s Comment"},
      {"MatchType", "Match Type"},
      {"QEntBy", "Entered By"},
  };
  for (const auto& c : captions)
    if (TreeColumn* col = tree->columnByFieldName(c.field)) col->setCaption(c.caption);
}

QString CutTextToolTip(const QString& text, const QFontMetrics& metrics, int room) {
  return metrics.horizontalAdvance(text) > room ? text : QString();
}

namespace {

void placeColumns(TreeGrid* tree, const QStringList& order) {
  if (TreeColumn* c = tree->columnByFieldName("MKBElement")) c->setVisible(true);
  if (TreeColumn* c = tree->columnByFieldName("MValue")) c->setVisible(false);
  int position = 0;
  for (const QString& f : order) {
    TreeColumn* c = tree->columnByFieldName(f);
    if (!c) continue;
    // Hidden columns take no number: with only QFreq hidden, QAtt gets 0, QKBElement 1 and MAtt 2.
    // This is why the visibility of MKBElement and MValue is settled before the loop.
    if (c->isVisible()) c->setDisplayPosition(position++);
  }
}

}  // namespace

void ShowQueryObjectOnLeft(TreeGrid* tree) {
  placeColumns(tree, {"QAtt", "QKBElement", "QFreq", "MAtt", "MKBElement", "MFreq", "MatchType"});
}

void ShowMatchObjectOnLeft(TreeGrid* tree) {
  placeColumns(tree, {"MAtt", "MKBElement", "MFreq", "QAtt", "QKBElement", "QFreq", "MatchType"});
}

// The colours come in with the caller's values and change only where a rule applies, so an empty
// or unlisted match type keeps them. Type names are compared case-sensitively.
void ColourResultNode(TreeNode* node, TreeColumn* column, bool focusedNode, QColor& background, QColor& text) {
  if (!node || !column) return;
  static const QStringList match{"exact",   "referringexact", "referringexactAKO", "exactAKO", "maAKOca",
                                 "caAKOma", "exactNumeric",   "AKOAttexactEQ",     "exactComp"};
  static const QStringList partial{"partial", "maybeAKO", "referringmaybeAKO", "related"};
  static const QStringList mismatch{"freq",          "freqAKO",          "AKOAttfreq",          "misMatchNumeric",
                                    "mismatchExtra", "mustExclude",      "mustExcludeAKO",      "maybeAKOMustExclude",
                                    "mustHave",      "mustHaveAKO",      "maybeAKOMustHave",    "mismatchComp"};
  const QString type = node->text("MatchType");
  if (match.contains(type)) {
    background = ui::colorFromBgr(kMatchColour);
  } else if (partial.contains(type)) {
    background = ui::colorFromBgr(kPartialColour);
  } else if (mismatch.contains(type)) {
    background = ui::colorFromBgr(kMismatchColour);
    text = ui::colorFromBgr(0xFFFFFF);
  } else if (type == "unmatched") {
    background = ui::colorFromBgr(kUnmatchedColour);
  }
  const QVariant mark = node->searchMark();
  // A set mark is a string with the field name of the found column, so just that cell is coloured.
  // ResetSearchMarks stores a bool, which the type test rejects.
  const bool marked = mark.userType() == QMetaType::QString && mark.toString() == column->fieldName();
  if (marked) {
    background = ui::colorFromBgr(kSearchMarkColour);
    // Black replaces the white text of a mismatch, which would be hard to read on the light mark
    // and focus colours.
    text = Qt::black;
  } else if (focusedNode) {
    background = ui::colorFromBgr(kFocusedRowColour);
    text = Qt::black;
  }
}

void ColourResultCell(const treegrid::CellDrawInfo& info, treegrid::CellStyle& style) {
  ColourResultNode(info.node, info.column, info.focused, style.background, style.text);
}

void ExpandMatchedNodes(TreeGrid* tree) {
  for (TreeNode* root : tree->roots()) ExpandMatchedBranch(root);
}

// Opens the direct parent of each node that has a match type, 'unmatched' included. A higher
// ancestor opens only if one of its own children has a type, and nothing is collapsed.
void ExpandMatchedBranch(TreeNode* node) {
  if (!node) return;
  if (!node->text("MatchType").isEmpty() && node->level() > 0 && node->parent()) node->parent()->setExpanded(true);
  for (TreeNode* child : node->children()) ExpandMatchedBranch(child);
}

void ResetSearchMarks(TreeNode* node) {
  if (!node) return;
  node->setSearchMark(false);
  for (TreeNode* child : node->children()) ResetSearchMarks(child);
}

// Checks the descendants but not the node itself, so a node without children gives true. Any type
// containing 'exact' counts, such as referringexact; maAKOca does not, although it is coloured as
// a match.
bool AllChildrenExact(TreeNode* node) {
  for (TreeNode* child : node->children()) {
    if (!child->text("MatchType").contains("exact", Qt::CaseInsensitive)) return false;
    if (!AllChildrenExact(child)) return false;
  }
  return true;
}

// Any non-empty type among the descendants counts, even 'unmatched'; a node without children gives
// false.
bool AnyChildMatched(TreeNode* node) {
  for (TreeNode* child : node->children()) {
    if (!child->text("MatchType").isEmpty()) return true;
    if (AnyChildMatched(child)) return true;
  }
  return false;
}

QString FieldNameForCaption(const QString& caption, TreeGrid* tree) {
  // "<match>'s Value" names the hidden MValue and the shown MKBElement: the user chose what he
  // sees, so a shown column goes before a hidden one of the same caption.
  QString hidden;
  for (TreeColumn* c : tree->columns()) {
    if (c->caption() != caption) continue;
    if (c->isVisible()) return c->fieldName();
    if (hidden.isEmpty()) hidden = c->fieldName();
  }
  return hidden;
}

// Hidden columns count too, so a caption can be taken without being on display.
bool ColumnCaptionExists(TreeGrid* tree, const QString& caption) {
  for (TreeColumn* c : tree->columns())
    if (c->caption() == caption) return true;
  return false;
}

AttributeIconList& ResultsAttributeIcons() { return State().attributeIcons; }

void SetResultsAttributeIcons(TreeGrid* tree) {
  const AttributeIconList& l = ResultsAttributeIcons();
  if (l.icons.isEmpty()) return;
  tree->setStateImages(l.icons);
  for (TreeNode* n : tree->allNodes()) {
    // keys and icons run in parallel: a key found at 3 shows icon 3, and an unknown attribute
    // gives -1 and so icon 0.
    const int i = l.keys.indexOf(n->text("Attribute"));
    n->setStateIndex(i >= 0 ? i : 0);
  }
}

}  // namespace tq::results
