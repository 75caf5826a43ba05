#pragma once
// Showing a results table as a two-sided tree: the query for every combination of the display
// options, the column layout and captions of the two sides, the colours of a row by its match
// type, the expansion of matched branches and the search marks. Shared by the results windows.
#include <QColor>
#include <QIcon>
#include <QList>
#include <QFontMetrics>
#include <QString>
#include <QStringList>

namespace tq::db {
class Connection;
}
namespace tq::treegrid {
class DataControl;
class TreeColumn;
class TreeGrid;
class TreeNode;
struct CellDrawInfo;
struct CellStyle;
}  // namespace tq::treegrid

namespace tq::results {

// The display options of a results tree.
struct ResultsViewOptions {
  bool QObjOnLeft = true;
  bool ShowAllInherited = false;
  bool ShowMatchedInherited = false;
  bool ShowInheritedMatchingPrimary = true;
  bool FilterUnmatched = false;
  bool FilterEmpty = false;
};

// The record source of a results tree over the table for the options.
QString ResultsRecordSource(const QString& table, const ResultsViewOptions& options);

// Relinks the parents for the left side, sets the record source, re-binds the tree, sets the
// attribute icons and expands the matched branches. Database errors pass to the caller.
void RequeryResultsTree(const QString& table, db::Connection& connection, treegrid::TreeGrid* tree,
                        treegrid::DataControl* control, const ResultsViewOptions& options);

// The first display of a single-match window: only user_ columns editable; the match and title
// columns shown, every other hidden.
void ShowResultsColumns(treegrid::TreeGrid* tree);
// Captions of both sides from the two titles and the run flags. Columns the table lacks are passed over.
void SetResultsColumnCaptions(treegrid::TreeGrid* tree, const QString& queryTitle, const QString& matchTitle);
void ShowQueryObjectOnLeft(treegrid::TreeGrid* tree);
void ShowMatchObjectOnLeft(treegrid::TreeGrid* tree);

// The colours of one cell: by the row's match type, then the search mark and the focused row.
void ColourResultNode(treegrid::TreeNode* node, treegrid::TreeColumn* column, bool focusedNode, QColor& background,
                      QColor& text);
// The tree grid's drawing callback of a results tree.
void ColourResultCell(const treegrid::CellDrawInfo& info, treegrid::CellStyle& style);

void ExpandMatchedNodes(treegrid::TreeGrid* tree);
void ExpandMatchedBranch(treegrid::TreeNode* node);
void ResetSearchMarks(treegrid::TreeNode* node);
bool AllChildrenExact(treegrid::TreeNode* node);
bool AnyChildMatched(treegrid::TreeNode* node);
// The whole text as a tooltip when it needs more than `room` pixels in those metrics, else none:
// a long object name cut by its box stays readable.
QString CutTextToolTip(const QString& text, const QFontMetrics& metrics, int room);
// The field of the first shown column with that caption (exact), else of the first hidden one;
// empty when no column has it.
QString FieldNameForCaption(const QString& caption, treegrid::TreeGrid* tree);
bool ColumnCaptionExists(treegrid::TreeGrid* tree, const QString& caption);

// The attribute icons the results trees show (a copy of the main window's list, made at the first
// display after start-up): position 0 is the picture of an attribute without its own.
struct AttributeIconList {
  QList<QIcon> icons;
  QStringList keys;
};
AttributeIconList& ResultsAttributeIcons();
void SetResultsAttributeIcons(treegrid::TreeGrid* tree);

// The colours of the match-type groups (&H00BBGGRR values).
inline constexpr quint32 kMatchColour = 0x33FF61;
inline constexpr quint32 kPartialColour = 0xFFCD9B;
inline constexpr quint32 kMismatchColour = 0x0000FF;
inline constexpr quint32 kUnmatchedColour = 0x99CCFF;
inline constexpr quint32 kSearchMarkColour = 0x00FFFF;
inline constexpr quint32 kFocusedRowColour = 0xFFFFDD;

}  // namespace tq::results
