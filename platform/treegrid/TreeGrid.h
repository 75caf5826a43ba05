#pragma once
// The data-bound tree grid: one widget for every tree and list of the programs. It shows the
// rows of a DataControl as a tree (key field + parent field) or as a flat list, with columns by
// field name. It knows nothing of the system: windows configure it and answer its callbacks.
//
// Nodes (TreeNode) and their pointers live until the tree is rebuilt: a refresh of the data
// control, a re-binding or rebuild(). Keep keys, not nodes, across those.
#include <QColor>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QTreeView>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;
class QPainter;

namespace tq::treegrid {

class DataControl;
class TreeGrid;
class TreeGridModel;

enum class SortOrder { None = 0, Ascending = 1, Descending = 2 };

// One row of the tree.
class TreeNode {
 public:
  TreeGrid* grid() const { return grid_; }
  int row() const { return row_; }  // the data control's row
  QVariant key() const;             // value of the grid's key field
  QVariant value(const QString& field) const;
  // Display text of the column with that index in the column collection, or of that field.
  QString text(int columnIndex) const;
  QString text(const QString& field) const;
  // Writes through the data control (see DataControl::setValue); false after errorOccurred.
  bool setValue(const QString& field, const QVariant& value);

  int level() const { return level_; }  // 0 for a root node
  TreeNode* parent() const { return parent_; }
  int index() const;  // position among its siblings
  int childCount() const { return static_cast<int>(children_.size()); }
  TreeNode* child(int i) const;
  const std::vector<TreeNode*>& children() const;
  bool hasChildren() const { return !children_.empty(); }
  // Child rows, or the grid's expand-button field says the node has some not loaded yet.
  bool showsExpandButton() const;
  TreeNode* nextSibling() const;
  bool isAncestorOf(const TreeNode* node) const;

  bool isExpanded() const;
  void setExpanded(bool expanded);  // one level
  void expand(bool recursive = false);
  void collapse(bool recursive = false);
  // True when every ancestor is expanded (the row can be scrolled to).
  bool isShown() const;
  void makeVisible();

  bool isFocused() const;
  void setFocused();

  // The state image: an index into the grid's state images (a tick of three states in list
  // panes: 0, 1, 2), or -1 for none.
  int stateIndex() const { return stateIndex_; }
  void setStateIndex(int index);
  // The node icon: an index into the grid's images, or -1 for none.
  int imageIndex() const { return imageIndex_; }
  void setImageIndex(int index);
  // The search mark: whatever the owner stores (a field name, true); invalid or false for none.
  QVariant searchMark() const { return searchMark_; }
  void setSearchMark(const QVariant& mark);
  bool hasSearchMark() const;

 private:
  friend class TreeGrid;
  friend class TreeGridModel;
  TreeGrid* grid_ = nullptr;
  int row_ = -1;
  int level_ = 0;
  int pos_ = 0;
  TreeNode* parent_ = nullptr;
  std::vector<TreeNode*> children_;
  // The child rows are in the grid's sort order; a level not yet shown or walked is put in
  // order when it first is.
  bool childrenOrdered_ = true;
  int stateIndex_ = -1;
  int imageIndex_ = -1;
  QVariant searchMark_;
};

// One column, named by the field it shows. Widths are in twips.
class TreeColumn {
 public:
  int index() const { return index_; }  // position in the column collection
  QString fieldName() const { return fieldName_; }
  void setFieldName(const QString& field);
  QString caption() const { return caption_; }
  void setCaption(const QString& caption);
  int width() const { return width_; }
  // A width set here or by the user's drag of the divider closes the column's width: the grid
  // keeps it across refreshes and fits it no more.
  void setWidth(int twips);
  // Open until a width is set; an open column is fitted by a grid that fits its columns.
  bool isWidthOpen() const { return widthOpen_; }
  // The least width of an open column when it is fitted to its contents.
  int leastWidth() const { return leastWidth_; }
  void setLeastWidth(int twips);
  int minWidth() const { return minWidth_; }
  void setMinWidth(int twips);
  bool isVisible() const;
  void setVisible(bool visible);
  // Position among the shown columns from the left (0 carries the tree); -1 while hidden.
  int displayPosition() const;
  // Moves the column to that position among the shown columns.
  void setDisplayPosition(int position);
  bool isReadOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly);
  SortOrder sortOrder() const { return sort_; }
  // Makes this the grid's one sort column (None removes the sorting).
  void setSortOrder(SortOrder order);
  // Fits the width to the widest text of the column (and its caption); leaves the width open.
  void bestFit();
  // Pixels the widest text of the column (and its caption) needs.
  int contentWidthPx() const;
  // True when the column is narrower than its caption: the header then cuts it and shows it whole
  // as a tooltip.
  bool isCaptionCut() const;
  TreeGrid* grid() const { return grid_; }

 private:
  friend class TreeGrid;
  friend class TreeGridModel;
  TreeGrid* grid_ = nullptr;
  int index_ = 0;
  QString fieldName_;
  QString caption_;
  int width_ = 1500;
  int minWidth_ = 0;
  bool widthOpen_ = true;
  int leastWidth_ = 0;
  int fittedPx_ = 0;  // the fitted width before the last column was stretched
  bool readOnly_ = false;
  SortOrder sort_ = SortOrder::None;
};

// What lies under a point of the grid.
enum class HitArea { Nowhere, Indent, Button, StateImage, Icon, Text };
struct HitInfo {
  TreeNode* node = nullptr;
  TreeColumn* column = nullptr;
  HitArea area = HitArea::Nowhere;
};

// Drawing of one cell: what the owner is told, and the colours and font it may change.
struct CellDrawInfo {
  TreeNode* node = nullptr;
  TreeColumn* column = nullptr;
  bool focused = false;      // the node is the focused node
  bool selected = false;     // the row is drawn selected
  bool focusedCell = false;  // the focused column of the focused node
};
struct CellStyle {
  QColor background;
  QColor text;
  QFont font;
};

// A row of the walk that printing and exports make: a node and its level.
struct ShownRow {
  TreeNode* node = nullptr;
  int level = 0;
};

// Expanded nodes, top node and focused node, by key.
struct ViewState {
  QSet<QString> expandedKeys;
  QVariant topKey;
  QVariant focusKey;
  QString focusField;
  bool isEmpty() const { return expandedKeys.isEmpty() && topKey.isNull() && focusKey.isNull(); }
};

struct PrintOptions {
  bool visibleColumnsOnly = true;  // else every column, hidden ones too, in display order
  bool expandedRowsOnly = true;    // else every row as if the tree were fully expanded
};

class TreeGrid : public QTreeView {
  Q_OBJECT

 public:
  using CellDrawHandler = std::function<void(const CellDrawInfo&, CellStyle&)>;
  // Asked before the user expands a node (mouse or keys); false refuses the expansion.
  using ExpandingHandler = std::function<bool(TreeNode* node)>;
  // Return false to refuse the grid's own in-place editor (the owner may open its own).
  using EditStartingHandler = std::function<bool(TreeNode* node, TreeColumn* column)>;
  // Return true to accept the drop: the grid then makes dragged a child of target.
  using DropHandler = std::function<bool(TreeNode* dragged, TreeNode* target)>;
  // Called when an edit in a cell ends, before the value is written; false: nothing is written.
  using EditEndingHandler = std::function<bool(TreeNode* node, TreeColumn* column, const QVariant& value)>;

  explicit TreeGrid(QWidget* parent = nullptr);
  ~TreeGrid() override;

  // Binding. nullptr unbinds (the tree is emptied). Binding builds the tree from the rows the
  // control holds now; every refresh of the control rebuilds it.
  void setDataControl(DataControl* control);
  DataControl* dataControl() const { return control_; }
  // Hierarchy: key and parent field; leave either empty for a flat list.
  void setKeyField(const QString& field);
  QString keyField() const { return keyField_; }
  void setParentField(const QString& field);
  QString parentField() const { return parentField_; }
  bool isFlat() const { return keyField_.isEmpty() || parentField_.isEmpty(); }
  // Re-runs the data control's record source (throws tq::db::DbError) and rebuilds the tree.
  void refresh();
  // Rebuilds the tree from the rows the control holds, keeping the view state when asked.
  void rebuild();
  // A refresh of the bound control keeps expanded, top and focused nodes (by key). On by default.
  void setKeepViewStateOnRefresh(bool keep) { keepViewState_ = keep; }
  bool keepViewStateOnRefresh() const { return keepViewState_; }
  ViewState saveViewState() const;
  void restoreViewState(const ViewState& state);

  // Columns. New fields get a column of their own when the tree is built, unless switched off.
  void setAutoCreateColumns(bool on) { autoCreateColumns_ = on; }
  bool autoCreateColumns() const { return autoCreateColumns_; }
  int columnCount() const { return static_cast<int>(columns_.size()); }
  TreeColumn* column(int index) const;
  TreeColumn* columnByFieldName(const QString& field) const;  // case-insensitive
  TreeColumn* columnByCaption(const QString& caption) const;  // exact
  // Appends a column; its field need not exist (yet).
  TreeColumn* addColumn(const QString& field, const QString& caption = {});
  void removeColumn(TreeColumn* column);
  // Removes the columns whose field name matches a wildcard pattern such as "user_*"
  // (case-sensitive); returns how many.
  int removeColumns(const QString& pattern);
  // Replaces every column by one per field of the bound rows.
  void createColumnsFromFields();
  QList<TreeColumn*> columns() const;
  QList<TreeColumn*> columnsInDisplayOrder() const;
  QList<TreeColumn*> visibleColumns() const;  // shown columns in display order
  TreeColumn* sortColumn() const;

  // Nodes.
  int rootCount() const;
  TreeNode* root(int index) const;
  const std::vector<TreeNode*>& roots() const;
  int nodeCount() const;
  TreeNode* nodeForRow(int row) const;
  // The node whose key field holds key; the first in row order when several do.
  TreeNode* findNode(const QVariant& key) const;
  TreeNode* nodeAt(const QPoint& viewportPos) const;
  HitInfo hitTest(const QPoint& viewportPos) const;
  // Every node, depth first, each before its children.
  QVector<TreeNode*> allNodes() const;
  // The walk of printing and exports: root nodes in order, each followed by its children when
  // it is expanded (every child when expandedOnly is false), depth first.
  QVector<ShownRow> shownRows(bool expandedOnly = true) const;

  TreeNode* focusedNode() const;
  void setFocusedNode(TreeNode* node);
  TreeColumn* focusedColumn() const;
  void setFocusedColumn(TreeColumn* column);
  TreeNode* topVisibleNode() const;
  void setTopVisibleNode(TreeNode* node);
  void makeVisible(TreeNode* node);
  void fullExpand();
  void fullCollapse();
  // Makes dragged a child of newParent (nullptr: a root) by writing its parent field through
  // the data control; false (and nothing changed) when that is impossible or the write fails.
  bool moveNode(TreeNode* node, TreeNode* newParent);

  // Images drawn before a node's text: the state image, then the node icon.
  void setStateImages(const QList<QIcon>& images);
  QList<QIcon> stateImages() const { return stateImages_; }
  void setImages(const QList<QIcon>& images);
  QList<QIcon> images() const { return images_; }
  // Three pictures of a check box: unchecked, checked, partly checked.
  static QList<QIcon> checkBoxImages();

  // Options.
  void setEditingEnabled(bool on);
  bool isEditingEnabled() const { return editing_; }
  // Typing finds as you type: the keys typed in quick succession make a text, and the first
  // node from the focused one on (collapsed branches too) whose cell in the focused column
  // begins with it, blanks before and case aside, is opened to and focused. The same key typed
  // again steps to the next such node; Backspace takes back a key, Escape or a pause ends the
  // text.
  void setIncrementalSearchEnabled(bool on);
  bool isIncrementalSearchEnabled() const { return incrementalSearch_; }
  // What has been typed so far (empty after a pause).
  QString incrementalSearchText() const { return searchText_; }
  // The keys that make one text: typed at most this many milliseconds apart (by default the
  // platform's keyboard input interval).
  void setIncrementalSearchInterval(int ms) { searchInterval_ = ms; }
  // Types text as the keyboard would; returns the node found, nullptr when none begins with it.
  TreeNode* incrementalSearch(const QString& typed);
  void setGridLinesShown(bool on);
  bool gridLinesShown() const { return gridLines_; }
  void setWordWrapEnabled(bool on);
  bool isWordWrapEnabled() const { return wordWrap_; }
  void setDragDropEnabled(bool on);
  bool isDragDropEnabled() const { return dragDrop_; }
  // Open-width columns fitted to their contents on first display and after each rebuild while
  // shown (none wider than the grid); the last shown column, when open, takes the rest of the
  // grid's width.
  void setFitOpenColumns(bool on);
  bool fitsOpenColumns() const { return fitOpen_; }
  // Fits the open columns now (what the first display does).
  void fitOpenColumns();
  // The width that shows every shown column whole, the open ones at the width their fit gives them
  // (a grid that fits them) and the others at theirs, beside a vertical scroll bar, frame included.
  int wholeColumnsWidth() const;
  // The open column that gives up width, down to its least width, while the shown columns are
  // together wider than the grid, so that the columns beside it stay in view; it takes its fitted
  // width back as the grid grows. Its cut cells show their whole text as tooltips. Empty: none.
  void setGiveWayField(const QString& field);
  // True when the cell's text needs more room than its column gives it (without word wrap): the
  // cell then shows its whole text as a tooltip.
  bool isCellCut(const TreeNode* node, const TreeColumn* column) const;

  // Callbacks.
  void setCellDrawHandler(CellDrawHandler handler);
  void setEditStartingHandler(EditStartingHandler handler) { editStarting_ = std::move(handler); }
  void setDropHandler(DropHandler handler) { drop_ = std::move(handler); }
  void setEditEndingHandler(EditEndingHandler handler) { editEnding_ = std::move(handler); }
  void setExpandingHandler(ExpandingHandler handler) { expanding_ = std::move(handler); }
  // A Boolean field whose true value gives a node an expand button also while it has no child
  // rows (lists whose sub-lists are fetched when the node is first expanded). Empty: none.
  void setExpandButtonField(const QString& field);
  QString expandButtonField() const { return expandButtonField_; }
  const EditEndingHandler& editEndingHandler() const { return editEnding_; }
  // The drop of a dragged node at a point: what the drop event does. True when it was moved.
  bool dropNode(TreeNode* dragged, const QPoint& viewportPos);
  // Starts the in-place editor on the focused cell (the 'edit starting' hook is asked first).
  bool editFocusedCell();

  // Printing: captions, then the rows of the walk with their indentation and images.
  bool print(QPrinter* printer, const PrintOptions& options = {});
  // Paints the same pages on any paint device; returns the number of pages.
  int paintPages(QPainter& painter, const QRectF& pageRect, const std::function<bool()>& newPage,
                 const PrintOptions& options = {});

  // A free text the owner keeps with the grid (the name of the table it shows).
  void setTag(const QString& tag) { tag_ = tag; }
  QString tag() const { return tag_; }

  // Internal: model index of a node in a column.
  QModelIndex indexOf(const TreeNode* node, int column = 0) const;
  TreeNode* nodeOf(const QModelIndex& index) const;
  // The height of a row of one line of text.
  int lineHeight() const;
  // The side of the square each state image and node icon is drawn in (and hit-tested by).
  int imageSize() const;

 signals:
  void focusedNodeChanged(tq::treegrid::TreeNode* node, tq::treegrid::TreeNode* previous);
  void focusedColumnChanged(tq::treegrid::TreeColumn* column);
  void nodeDoubleClicked(tq::treegrid::TreeNode* node);
  // Enter gives 13, Space 32; other keys with a text give their first character's code.
  void keyPressed(int characterCode);
  // Positions are viewport coordinates.
  void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos);
  void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos);
  void rightClicked(tq::treegrid::TreeNode* node, const QPoint& globalPos);
  // The tree was (re)built; node pointers taken before are gone.
  void rebuilt();

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
  void keyboardSearch(const QString& search) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  friend class TreeNode;
  friend class TreeColumn;
  friend class TreeGridModel;
  friend class TreeGridDelegate;

  void onAboutToRefresh();
  void onRefreshed();
  void onRowInserted(int row);
  void onValuesChanged(int row, const QStringList& fields);
  void onCurrentRowChanged(int row);
  void onSectionResized(int logical, int oldSize, int newSize);
  void applyColumn(TreeColumn* column);
  void setOpenWidthPx(TreeColumn* column, int px);
  void fitAfterRebuild();
  void fillWidth();
  void giveWay();
  void updateTreePosition();
  void ensureColumnsForFields();
  void renumberColumns();
  void paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
  QSize cellSizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const;
  CellStyle cellStyle(TreeNode* node, TreeColumn* column, bool selected) const;
  int treeColumnIndex() const;
  int imagesWidth(const TreeNode* node) const;
  // What the rows' drawing takes from the font and the style, asked of them once and again after
  // either changes: every row's height and images use it, many times a paint.
  struct Measures {
    int image = 0;
    int line = 0;
  };
  const Measures& measures() const;
  // An image drawn over a cell's solid background: drawn once onto a picture of that background,
  // and that picture copied at every paint after, which lands on the very pixels the drawing
  // would (the style's check boxes are far dearer to draw than to copy).
  void paintImage(QPainter* painter, const QIcon& icon, const QRect& rect, const QColor& background) const;
  // An image drawn at a size and ratio over a colour, with the painter's hints, by the style and
  // in the palette the program has (the check boxes are drawn by them).
  struct DrawnImageKey {
    qint64 icon = 0;
    QSize size;
    int ratio = 1;
    QRgb background = 0;
    int hints = 0;
    const void* style = nullptr;
    qint64 palette = 0;
    bool operator==(const DrawnImageKey& o) const {
      return icon == o.icon && size == o.size && ratio == o.ratio && background == o.background && hints == o.hints &&
             style == o.style && palette == o.palette;
    }
    friend size_t qHash(const DrawnImageKey& k, size_t seed = 0) {
      return qHashMulti(seed, k.icon, k.size.width(), k.size.height(), k.ratio, k.background, k.hints, k.style, k.palette);
    }
  };
  struct PrintPage;
  double printedRowHeight(const PrintPage& page, const ShownRow& row) const;
  void printRow(QPainter& painter, const PrintPage& page, const ShownRow& row, double y, double h) const;
  void setSubtreeExpanded(TreeNode* node, bool expanded);
  QModelIndex dropTarget(const QPoint& pos) const;
  TreeNode* findFrom(TreeNode* start, bool includeStart, const QString& text) const;

  QPointer<DataControl> control_;
  QString keyField_;
  QString parentField_;
  TreeGridModel* model_ = nullptr;
  std::vector<std::unique_ptr<TreeColumn>> columns_;
  bool autoCreateColumns_ = true;
  bool keepViewState_ = true;
  ViewState pendingState_;
  bool refreshing_ = false;
  bool syncingCurrent_ = false;
  bool adjustingSections_ = false;
  TreeNode* lastFocused_ = nullptr;
  QList<QIcon> stateImages_;
  QList<QIcon> images_;
  mutable std::optional<Measures> measures_;
  mutable QHash<DrawnImageKey, QPixmap> drawnImages_;
  bool editing_ = false;
  bool incrementalSearch_ = false;
  QString searchText_;
  qint64 searchTypedAt_ = -1;
  int searchInterval_ = -1;
  bool gridLines_ = false;
  bool wordWrap_ = false;
  bool dragDrop_ = false;
  bool fitOpen_ = false;
  bool fitPending_ = true;
  // The grid's width when the last fitting cut an open column to it; 0 when none was cut.
  int cappedAt_ = 0;
  QString giveWayField_;
  CellDrawHandler cellDraw_;
  EditStartingHandler editStarting_;
  DropHandler drop_;
  EditEndingHandler editEnding_;
  ExpandingHandler expanding_;
  QString expandButtonField_;
  int programmaticExpand_ = 0;
  QString tag_;
};

}  // namespace tq::treegrid
