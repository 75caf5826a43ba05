/*
 * Shows the rows of a DataControl as a tree with columns, on top of QTreeView. Signals of the data
 * control lead to a rebuild or a smaller update of the TreeGridModel, which supplies the nodes.
 * Node positions are valid only once their level has been put in order, so the node methods ask
 * the model for that first. What was expanded, focused and on top is carried over a rebuild by
 * key, not by node pointer. Column widths are held in twips and pushed to the header in pixels,
 * with adjustingSections_ raised so that the header's answer is not taken for a drag by the user.
 * The delegate hands screen painting back to the grid, while printing lays out the same nodes and
 * columns by its own measures.
 */
#include "platform/treegrid/TreeGrid.h"

#include <QApplication>
#include <QDataStream>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QIconEngine>
#include <QIODevice>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGridModel.h"
#include "platform/ui/Units.h"

namespace tq::treegrid {

namespace {

// The size the pictures are drawn for; larger fonts and screens draw them larger.
constexpr int kImageSize = 16;
// Pixels left free after each image. Painting, hit testing and width measuring all add it, so a
// change moves them together.
constexpr int kImageGap = 2;
// Pixels between a cell's edge and its content, on both sides.
constexpr int kTextMargin = 3;

// A check box as the style draws one, at whatever size it is asked for: the pictures grow with
// the grid's font instead of being scaled from a small bitmap.
class CheckBoxIconEngine final : public QIconEngine {
 public:
  // The state is fixed for the life of the engine: a ticked and an unticked box are two separate
  // icons.
  explicit CheckBoxIconEngine(QStyle::StateFlag state) : state_(state) {}

  // Mode and state of the icon are ignored, so the box is drawn as enabled in any case. Style and
  // palette are read at the time of painting, so an icon made earlier follows a later change of
  // either.
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    QStyleOptionButton opt;
    opt.rect = rect;
    opt.state = QStyle::State_Enabled | state_;
    opt.palette = QApplication::palette();
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, painter);
  }
  // A new QPixmap has undefined content, so it is made transparent before the box is drawn over
  // it.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paint(&p, QRect(QPoint(), size), mode, state);
    return pm;
  }
  // QIcon asks for a copy when it detaches, and the caller owns the result.
  QIconEngine* clone() const override { return new CheckBoxIconEngine(state_); }

 private:
  QStyle::StateFlag state_;
};

// Grids enter in their constructor and leave in their destructor. A drop carries the address of
// its source grid as a number, and comparing that with this set finds the grid without following a
// pointer that may be stale.
QSet<const TreeGrid*>& liveGrids() {
  static QSet<const TreeGrid*> grids;
  return grids;
}

// Turns * into "any run of characters" and ? into "one character", and escapes the rest. The
// pattern must cover the whole text and case counts: "Col*" matches "Col1" but neither "MyCol1"
// nor "col1".
QRegularExpression wildcard(const QString& pattern) {
  QString re;
  for (const QChar c : pattern) {
    if (c == '*') re += ".*";
    else if (c == '?') re += ".";
    else re += QRegularExpression::escape(QString(c));
  }
  return QRegularExpression(QRegularExpression::anchoredPattern(re));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TreeNode

QVariant TreeNode::key() const {
  // Keys and values are read from the data control at each call, by row number; the node holds no
  // copy. Without a control the result is an invalid variant.
  DataControl* c = grid_->dataControl();
  return c ? c->value(row_, grid_->keyField()) : QVariant();
}

QVariant TreeNode::value(const QString& field) const {
  DataControl* c = grid_->dataControl();
  return c ? c->value(row_, field) : QVariant();
}

QString TreeNode::text(int columnIndex) const {
  // Goes through the model's cell value for the column, while the overload by field name reads the
  // data control directly.
  return TreeGridModel::displayText(grid_->model_->cellValue(this, columnIndex));
}

QString TreeNode::text(const QString& field) const { return TreeGridModel::displayText(value(field)); }

// Writes to the data control only and returns false when there is none. What the grid shows
// changes through the control's signals, not here.
bool TreeNode::setValue(const QString& field, const QVariant& value) {
  DataControl* c = grid_->dataControl();
  return c && c->setValue(row_, field, value);
}

int TreeNode::index() const {
  // Levels are put in order on demand, so pos_ means nothing until the path to this node has been
  // ordered.
  grid_->model_->orderPath(this);
  return pos_;
}

// The returned reference is to the node's own list, so it must not be held across anything that
// rebuilds or reorders the tree.
const std::vector<TreeNode*>& TreeNode::children() const {
  grid_->model_->orderChildren(this);
  return children_;
}

// The bounds are tested first, so an index out of range gives null without ordering the level.
TreeNode* TreeNode::child(int i) const { return i >= 0 && i < childCount() ? children()[i] : nullptr; }

TreeNode* TreeNode::nextSibling() const {
  // Ordering first makes pos_ agree with the sibling list, which is then read directly. The last
  // sibling yields null.
  grid_->model_->orderPath(this);
  const auto& sib = parent_ ? parent_->children_ : grid_->roots();
  return pos_ + 1 < static_cast<int>(sib.size()) ? sib[pos_ + 1] : nullptr;
}

// A node does not count as its own ancestor, and null has none. moveNode relies on this walk to
// refuse a move into the node's own subtree.
bool TreeNode::isAncestorOf(const TreeNode* node) const {
  for (const TreeNode* p = node ? node->parent_ : nullptr; p; p = p->parent_)
    if (p == this) return true;
  return false;
}

bool TreeNode::isExpanded() const { return grid_->isExpanded(grid_->indexOf(this)); }

void TreeNode::setExpanded(bool expanded) {
  // A node whose child rows are not loaded stays closed, so the user's expansion still asks for them.
  if (expanded && children_.empty()) return;
  // Tells the handler of the expanded signal that the program, not the user, opens the node. It is
  // a counter and not a flag because such calls can run inside one another.
  ++grid_->programmaticExpand_;
  grid_->setExpanded(grid_->indexOf(this), expanded);
  --grid_->programmaticExpand_;
}


// Loaded children are reason enough for a button. Without them the expand button field decides:
// null, 0 or text that is no number gives no button, while 3 gives one, so a node can offer to
// open before its children are loaded.
bool TreeNode::showsExpandButton() const {
  if (!children_.empty()) return true;
  if (grid_->expandButtonField_.isEmpty()) return false;
  const QVariant v = value(grid_->expandButtonField_);
  return !v.isNull() && v.toLongLong() != 0;
}

// The recursive form opens the whole subtree; the plain form does nothing for a node without
// loaded children.
void TreeNode::expand(bool recursive) {
  if (recursive) grid_->setSubtreeExpanded(this, true);
  else setExpanded(true);
}

void TreeNode::collapse(bool recursive) {
  if (recursive) grid_->setSubtreeExpanded(this, false);
  else setExpanded(false);
}

// Tests the ancestors only. A root therefore counts as shown, and a node scrolled out of sight
// does too.
bool TreeNode::isShown() const {
  for (const TreeNode* p = parent_; p; p = p->parent_)
    if (!p->isExpanded()) return false;
  return true;
}

void TreeNode::makeVisible() { grid_->makeVisible(this); }

bool TreeNode::isFocused() const { return grid_->focusedNode() == this; }

void TreeNode::setFocused() { grid_->setFocusedNode(this); }

// An index outside the list of state images is allowed and draws no picture. Setting the same
// index again stops here and spares the model's notice.
void TreeNode::setStateIndex(int index) {
  if (stateIndex_ == index) return;
  stateIndex_ = index;
  grid_->model_->nodeChanged(this);
}

void TreeNode::setImageIndex(int index) {
  if (imageIndex_ == index) return;
  imageIndex_ = index;
  grid_->model_->nodeChanged(this);
}

void TreeNode::setSearchMark(const QVariant& mark) {
  // There is no test for an equal mark, so each call notifies the model.
  searchMark_ = mark;
  grid_->model_->nodeChanged(this);
}

// A boolean mark counts by its value; any other mark counts when its text is not empty. The number
// 0 is therefore a mark, since its text is "0", while false is none.
bool TreeNode::hasSearchMark() const {
  if (!searchMark_.isValid() || searchMark_.isNull()) return false;
  if (searchMark_.typeId() == QMetaType::Bool) return searchMark_.toBool();
  return !searchMark_.toString().isEmpty();
}

// ---------------------------------------------------------------------------------------------
// TreeColumn

void TreeColumn::setFieldName(const QString& field) {
  fieldName_ = field;
  // The model maps columns to fields, so the map must be renewed before the cells are painted
  // again.
  grid_->model_->refreshFieldMap();
  grid_->viewport()->update();
}

void TreeColumn::setCaption(const QString& caption) {
  caption_ = caption;
  grid_->model_->headerChanged(index_);
}

// A width set by the program closes the column: the automatic fits pass over it until something
// opens it again, such as bestFit. Widths below minWidth_ are raised to it.
void TreeColumn::setWidth(int twips) {
  width_ = std::max(twips, minWidth_);
  widthOpen_ = false;
  grid_->applyColumn(this);
}

// A floor for the automatic fits alone, used at the next one. Unlike minWidth_, it limits neither
// setWidth nor a drag by the user.
void TreeColumn::setLeastWidth(int twips) { leastWidth_ = std::max(0, twips); }

void TreeColumn::setMinWidth(int twips) {
  minWidth_ = std::max(0, twips);
  // Going through setWidth also closes an open width, so raising the minimum above the present
  // width ends the automatic fit of this column.
  if (width_ < minWidth_) setWidth(minWidth_);
}

// Visibility is held by the header alone; the column keeps no copy that could differ from it.
bool TreeColumn::isVisible() const { return !grid_->header()->isSectionHidden(index_); }

void TreeColumn::setVisible(bool visible) {
  grid_->header()->setSectionHidden(index_, !visible);
  // The stored width may have changed while the column was hidden, so it is applied again on
  // showing.
  if (visible) grid_->applyColumn(this);
  // Hiding the first shown column moves the tree to the next one, and showing an earlier column
  // takes it back.
  grid_->updateTreePosition();
  // A column brought back by the chooser gets its fit as the others had theirs.
  if (visible && widthOpen_ && grid_->fitOpen_ && grid_->isVisible()) grid_->fitOpenColumns();
}

// Counts shown columns only. With A, a hidden B and then C, the position of C is 1 although its
// visual index is 2. A hidden column gives -1.
int TreeColumn::displayPosition() const {
  if (!isVisible()) return -1;
  const QHeaderView* h = grid_->header();
  int pos = 0;
  for (int v = 0; v < h->count(); ++v) {
    const int logical = h->logicalIndex(v);
    if (logical == index_) return pos;
    if (!h->isSectionHidden(logical)) ++pos;
  }
  return -1;
}

// Takes a position among the shown columns and turns it into a visual index, which counts hidden
// ones too. For A, B, C, D and A moved to position 2: the others are counted B 0, C 1, D 2, so the
// target is D's visual index 3, less one because A leaves its place in front. The result is B, C,
// A, D.
void TreeColumn::setDisplayPosition(int position) {
  QHeaderView* h = grid_->header();
  const int from = h->visualIndex(index_);
  // The visual index of the shown column now at that position (the column itself not counted).
  int target = -1, shown = 0, lastShown = -1;
  for (int v = 0; v < h->count(); ++v) {
    const int logical = h->logicalIndex(v);
    if (logical == index_ || h->isSectionHidden(logical)) continue;
    lastShown = v;
    if (shown == position) {
      target = v;
      break;
    }
    ++shown;
  }
  // A position past the end puts the column right behind the last shown one, ahead of hidden
  // columns at the end. When no other column is shown it goes to the front.
  if (target < 0) target = lastShown < 0 ? 0 : lastShown + 1;
  if (target > from) --target;  // the column leaves its place before it is put in
  grid_->adjustingSections_ = true;
  h->moveSection(from, std::clamp(target, 0, h->count() - 1));
  grid_->adjustingSections_ = false;
  grid_->updateTreePosition();
}

void TreeColumn::setReadOnly(bool readOnly) { readOnly_ = readOnly; }

void TreeColumn::setSortOrder(SortOrder order) {
  // Clearing every column first keeps at most one of them sorted, which sortColumn relies on.
  // Passing None leaves the grid without a sort column.
  for (auto& c : grid_->columns_) c->sort_ = SortOrder::None;
  sort_ = order;
  grid_->model_->resort();
}

// Measures every node, so the cost grows with the number of rows. Nodes under closed parents count
// as well, so opening one later needs no wider column.
int TreeColumn::contentWidthPx() const {
  const QFontMetrics fm(grid_->font());
  int best = fm.horizontalAdvance(caption_) + 2 * kTextMargin + 8;
  const bool tree = index_ == grid_->treeColumnIndex();
  // Every row counts, in whatever order: levels not yet in order stay as they are.
  for (int r = 0; r < grid_->nodeCount(); ++r) {
    const TreeNode* n = grid_->nodeForRow(r);
    // A few pixels over the advance: eliding rounds the text's fractional width up.
    int w = fm.horizontalAdvance(n->text(index_)) + 2 * kTextMargin + 4;
    // The tree column also holds the indent and the images. With an indentation of 20, a node at
    // level 2 in a decorated tree adds 20 * 3 = 60 pixels before its images.
    if (tree) w += grid_->indentation() * (n->level() + (grid_->rootIsDecorated() ? 1 : 0)) + grid_->imagesWidth(n);
    best = std::max(best, w);
  }
  return best;
}

bool TreeColumn::isCaptionCut() const {
  const QHeaderView* h = grid_->header();
  // The room for the caption is the section less the style's header margin on both sides.
  const int room = h->sectionSize(index_) - 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
  return !caption_.isEmpty() && h->fontMetrics().horizontalAdvance(caption_) > room;
}

void TreeColumn::bestFit() {
  // Fits to the content without the limit of the viewport width that fitOpenColumns applies. The
  // result is remembered so that giveWay and fillWidth can return to it later.
  fittedPx_ = contentWidthPx();
  grid_->setOpenWidthPx(this, fittedPx_);
  grid_->giveWay();
}

// ---------------------------------------------------------------------------------------------
// TreeGrid

namespace {
// Expansions made by the program, not the user: the expanding handler is not asked.
struct ProgrammaticExpand {
  // Made as a local variable, it keeps the depth raised until the scope ends, early returns
  // included. It works on the grid's own counter, so nested uses add up.
  explicit ProgrammaticExpand(int& depth) : depth_(depth) { ++depth_; }
  ~ProgrammaticExpand() { --depth_; }
  int& depth_;
};
}  // namespace

TreeGrid::TreeGrid(QWidget* parent) : QTreeView(parent) {
  liveGrids().insert(this);
  model_ = new TreeGridModel(this);
  setModel(model_);
  setItemDelegate(new TreeGridDelegate(this));
  setSelectionMode(SingleSelection);
  setSelectionBehavior(SelectRows);
  // Lets the view use one height for all rows. Word wrap has to switch this off, as rows then
  // differ.
  setUniformRowHeights(true);
  setAllColumnsShowFocus(false);
  setEditTriggers(NoEditTriggers);
  setIconSize(QSize(imageSize(), imageSize()));
  setAutoScroll(true);
  header()->setSectionsMovable(true);
  header()->setStretchLastSection(false);
  // Lowered so that the style's minimum does not stand in the way of a column's own minWidth_,
  // which onSectionResized enforces.
  header()->setMinimumSectionSize(1);
  header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  connect(header(), &QHeaderView::sectionResized, this, &TreeGrid::onSectionResized);
  // A header drag can put another column first, and the tree has to follow it there.
  connect(header(), &QHeaderView::sectionMoved, this, [this] { updateTreePosition(); });
  // The signal arrives when the row is already open, so a handler that returns false is answered
  // by closing the row again. Expansions counted in programmaticExpand_ pass without asking.
  connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
    if (programmaticExpand_ || !expanding_) return;
    TreeNode* node = nodeOf(index);
    if (!node || expanding_(node)) return;
    // The node may be gone when the handler re-queried the grid.
    const QModelIndex again = node == nodeOf(index) ? index : QModelIndex();
    if (again.isValid()) {
      const ProgrammaticExpand quiet(programmaticExpand_);
      collapse(again);
    }
  });
}

// A repaint is enough, since showsExpandButton reads the field anew each time.
void TreeGrid::setExpandButtonField(const QString& field) {
  expandButtonField_ = field;
  viewport()->update();
}

// From here on, a drop that still names this grid finds no source and is refused.
TreeGrid::~TreeGrid() { liveGrids().remove(this); }

// Unlike rebuild, this carries no view state over: a state saved for the former control is
// dropped, since its keys belong to other data. Columns are completed before the model builds its
// nodes, and the fit comes last because it measures their texts.
void TreeGrid::setDataControl(DataControl* control) {
  // Without this the former control would go on driving the grid.
  if (control_) disconnect(control_, nullptr, this, nullptr);
  control_ = control;
  if (control) {
    connect(control, &DataControl::aboutToRefresh, this, &TreeGrid::onAboutToRefresh);
    connect(control, &DataControl::refreshed, this, &TreeGrid::onRefreshed);
    connect(control, &DataControl::rowInserted, this, &TreeGrid::onRowInserted);
    connect(control, &DataControl::valuesChanged, this, &TreeGrid::onValuesChanged);
    connect(control, &DataControl::currentRowChanged, this, &TreeGrid::onCurrentRowChanged);
    connect(control, &QObject::destroyed, this, [this] {
      // Cleared before the nodes go, because currentChanged would otherwise pass it on as the
      // previous node.
      lastFocused_ = nullptr;
      model_->clear();
      emit rebuilt();
    });
    // The grid's key field is only a default: a control that already has one keeps it.
    if (control->keyField().isEmpty() && !keyField_.isEmpty()) control->setKeyField(keyField_);
  }
  pendingState_ = {};
  refreshing_ = false;
  lastFocused_ = nullptr;
  ensureColumnsForFields();
  model_->rebuild();
  updateTreePosition();
  fitAfterRebuild();
  emit rebuilt();
}

void TreeGrid::setKeyField(const QString& field) {
  keyField_ = field;
  if (control_ && control_->keyField().isEmpty() && !field.isEmpty()) control_->setKeyField(field);
  if (control_) rebuild();
}

void TreeGrid::setParentField(const QString& field) {
  parentField_ = field;
  if (control_) rebuild();
}

void TreeGrid::refresh() {
  if (control_) control_->refresh();
}

// The state must be saved while the nodes still exist and restored once the new ones do. Widths
// are fitted after that, and rebuilt goes out last, so its listeners find the grid complete.
// dropNode also listens to it to learn that its node pointers are out of date.
void TreeGrid::rebuild() {
  const ViewState state = keepViewState_ ? saveViewState() : ViewState();
  lastFocused_ = nullptr;
  ensureColumnsForFields();
  model_->rebuild();
  updateTreePosition();
  if (keepViewState_) restoreViewState(state);
  fitAfterRebuild();
  emit rebuilt();
}

void TreeGrid::onAboutToRefresh() {
  // Until the refresh is over, row numbers and nodes may not match, so onCurrentRowChanged ignores
  // changes of the current row.
  refreshing_ = true;
  // Keys are read from the data control, so the state has to be taken before its rows change.
  pendingState_ = keepViewState_ && model_->nodeCount() > 0 ? saveViewState() : ViewState();
}

void TreeGrid::onRefreshed() {
  refreshing_ = false;
  lastFocused_ = nullptr;
  ensureColumnsForFields();
  model_->rebuild();
  updateTreePosition();
  // Taken out of the member before it is restored, so that one saved state serves one refresh.
  const ViewState state = pendingState_;
  pendingState_ = {};
  if (keepViewState_) restoreViewState(state);
  fitAfterRebuild();
  emit rebuilt();
}

// The model fits the single row in; no state is saved, and no column is added or fitted.
void TreeGrid::onRowInserted(int row) { model_->insertRow(row); }

void TreeGrid::onValuesChanged(int row, const QStringList& fields) {
  model_->rowChanged(row, fields);
  viewport()->update();
}

void TreeGrid::onCurrentRowChanged(int row) {
  // The grid and the control each report a new current row to the other. syncingCurrent_ breaks
  // that circle: currentChanged sees it raised and does not call back. A row without a node leaves
  // the focus where it is.
  if (refreshing_ || syncingCurrent_) return;
  TreeNode* node = model_->nodeForRow(row);
  if (!node || node == focusedNode()) return;
  syncingCurrent_ = true;
  setFocusedNode(node);
  syncingCurrent_ = false;
}

// Records keys instead of pointers, since nodes are replaced by a rebuild. A node whose key has no
// text is left out and comes back closed. Returns an empty state when there is no data control.
ViewState TreeGrid::saveViewState() const {
  ViewState s;
  if (!control_) return s;
  for (int r = 0; r < nodeCount(); ++r) {
    const TreeNode* n = nodeForRow(r);
    // A node under a level not yet in order has never been shown, so it is not expanded.
    if (n->hasChildren() && (!n->parent_ || n->parent_->childrenOrdered_) && isExpanded(indexOf(n))) {
      const QString k = TreeGridModel::keyText(n->key());
      if (!k.isEmpty()) s.expandedKeys.insert(k);
    }
  }
  // This lets a pending layout run first, so the call can do real work despite being const.
  if (TreeNode* top = topVisibleNode()) s.topKey = top->key();
  if (TreeNode* f = focusedNode()) {
    s.focusKey = f->key();
    if (TreeColumn* c = focusedColumn()) s.focusField = c->fieldName();
  }
  return s;
}

// The order matters: expansions first, as they decide which rows exist in the view, then the
// focus, and the scroll position last, because setting the focus may scroll. Keys that are no
// longer found are passed over.
void TreeGrid::restoreViewState(const ViewState& state) {
  const ProgrammaticExpand quiet(programmaticExpand_);
  if (state.isEmpty()) return;
  // Expansions are only noted while a full layout is pending: one layout for all of them.
  scheduleDelayedItemsLayout();
  for (const QString& k : state.expandedKeys) {
    if (TreeNode* n = findNode(k); n && n->hasChildren()) setExpanded(indexOf(n), true);
  }
  if (TreeNode* f = findNode(state.focusKey)) {
    // The column is found again by field name, as its index may have changed; if it is gone, the
    // tree column takes the focus.
    TreeColumn* c = state.focusField.isEmpty() ? nullptr : columnByFieldName(state.focusField);
    setCurrentIndex(indexOf(f, c ? c->index() : std::max(0, treeColumnIndex())));
  }
  if (TreeNode* top = findNode(state.topKey)) setTopVisibleNode(top);
}

// Columns ----------------------------------------------------------------------------------------

TreeColumn* TreeGrid::column(int index) const {
  // Callers pass the column of an invalid index, -1, and rely on getting null for it.
  return index >= 0 && index < columnCount() ? columns_[index].get() : nullptr;
}

TreeColumn* TreeGrid::columnByFieldName(const QString& field) const {
  // Field names are compared without regard to case, and of several columns on one field the first
  // wins.
  for (const auto& c : columns_)
    if (c->fieldName_.compare(field, Qt::CaseInsensitive) == 0) return c.get();
  return nullptr;
}

TreeColumn* TreeGrid::columnByCaption(const QString& caption) const {
  // Captions are compared exactly, case included, unlike field names.
  for (const auto& c : columns_)
    if (c->caption_ == caption) return c.get();
  return nullptr;
}

TreeColumn* TreeGrid::addColumn(const QString& field, const QString& caption) {
  const int i = columnCount();
  auto owned = std::make_unique<TreeColumn>();
  TreeColumn* c = owned.get();
  c->grid_ = this;
  c->index_ = i;
  c->fieldName_ = field;
  // A null caption falls back to the field name, while one that is empty but not null stays empty.
  c->caption_ = caption.isNull() ? field : caption;
  // The list may change only between the model's two calls, so that the view never sees a column
  // count that disagrees with it. The width is applied afterwards, once the header has the
  // section.
  model_->beginAddColumns(i, i);
  columns_.push_back(std::move(owned));
  model_->endAddColumns();
  applyColumn(c);
  updateTreePosition();
  return c;
}

// Destroys the column, so the caller's pointer is dead on return. Logical indexes shift and the
// header's arrangement is not relied upon, so order and visibility are noted by column pointer and
// set again afterwards.
void TreeGrid::removeColumn(TreeColumn* column) {
  if (!column || column->grid_ != this) return;
  const ViewState state = saveViewState();
  // Display order and visibility of the columns that stay, by column.
  QList<TreeColumn*> order = columnsInDisplayOrder();
  order.removeAll(column);
  QList<bool> hidden;
  for (TreeColumn* c : order) hidden << header()->isSectionHidden(c->index_);
  lastFocused_ = nullptr;
  model_->beginColumnsReset();
  // index_ must equal the place in columns_ here, and it is made to do so again right after,
  // before the model ends its reset.
  columns_.erase(columns_.begin() + column->index_);
  renumberColumns();
  model_->endColumnsReset();
  adjustingSections_ = true;
  // Filling the visual places from left to right leaves those already filled alone, as each column
  // still to come stands further right.
  for (int v = 0; v < order.size(); ++v) {
    header()->moveSection(header()->visualIndex(order[v]->index_), v);
    header()->setSectionHidden(order[v]->index_, hidden[v]);
  }
  adjustingSections_ = false;
  for (auto& c : columns_) applyColumn(c.get());
  updateTreePosition();
  restoreViewState(state);
}

int TreeGrid::removeColumns(const QString& pattern) {
  const QRegularExpression re = wildcard(pattern);
  // Collected first, because each removal changes the list being searched.
  QList<TreeColumn*> doomed;
  for (const auto& c : columns_)
    if (re.match(c->fieldName_).hasMatch()) doomed << c.get();
  for (TreeColumn* c : doomed) removeColumn(c);
  return doomed.size();
}

// Starts over: all columns go with their widths and captions, even when no data control is set to
// supply new ones.
void TreeGrid::createColumnsFromFields() {
  while (!columns_.empty()) removeColumn(columns_.back().get());
  if (!control_) return;
  for (const QString& f : control_->fieldNames()) addColumn(f);
}

// Only adds. A column whose field has left the data stays, and so does the arrangement of the
// others.
void TreeGrid::ensureColumnsForFields() {
  if (!autoCreateColumns_ || !control_) return;
  for (const QString& f : control_->fieldNames())
    if (!columnByFieldName(f)) addColumn(f);
}

// The rule to keep: index_ is the column's place in columns_ and also its logical section in the
// header.
void TreeGrid::renumberColumns() {
  for (int i = 0; i < columnCount(); ++i) columns_[i]->index_ = i;
}

QList<TreeColumn*> TreeGrid::columns() const {
  QList<TreeColumn*> out;
  for (const auto& c : columns_) out << c.get();
  return out;
}

// Hidden columns are included; visibleColumns leaves them out.
QList<TreeColumn*> TreeGrid::columnsInDisplayOrder() const {
  QList<TreeColumn*> out;
  for (int v = 0; v < header()->count(); ++v)
    if (TreeColumn* c = column(header()->logicalIndex(v))) out << c;
  return out;
}

QList<TreeColumn*> TreeGrid::visibleColumns() const {
  QList<TreeColumn*> out;
  for (TreeColumn* c : columnsInDisplayOrder())
    if (!header()->isSectionHidden(c->index_)) out << c;
  return out;
}

TreeColumn* TreeGrid::sortColumn() const {
  for (const auto& c : columns_)
    if (c->sort_ != SortOrder::None) return c.get();
  return nullptr;
}

// With the flag raised, onSectionResized stays out of it. Otherwise it would write the pixel size
// back to width_ with its rounding and mark the column as sized by the user.
void TreeGrid::applyColumn(TreeColumn* column) {
  adjustingSections_ = true;
  header()->resizeSection(column->index_, tq::ui::twipsToPixels(column->width_, this));
  adjustingSections_ = false;
}

// The way by which the fits set a width: pixels are the source here and twips are derived, and the
// column stays open for later fits. minWidth_ still holds.
void TreeGrid::setOpenWidthPx(TreeColumn* column, int px) {
  px = std::max(px, tq::ui::twipsToPixels(column->minWidth_, this));
  column->width_ = tq::ui::pixelsToTwips(px, this);
  column->widthOpen_ = true;
  adjustingSections_ = true;
  header()->resizeSection(column->index_, px);
  adjustingSections_ = false;
}

void TreeGrid::setFitOpenColumns(bool on) {
  fitOpen_ = on;
  if (on && isVisible()) fitOpenColumns();
}

void TreeGrid::fitOpenColumns() {
  fitPending_ = false;
  // A long comment must not push the other columns out of sight.
  const int cap = viewport()->width() >= 100 ? viewport()->width() : std::numeric_limits<int>::max();
  // Remembers the width at which some content was cut, and 0 when nothing was. With a viewport of
  // 800 and content of 1000, the column gets 800 and this becomes 800; resizeEvent fits again once
  // the viewport is wider.
  cappedAt_ = 0;
  for (TreeColumn* c : visibleColumns()) {
    if (!c->widthOpen_) continue;
    const int least = tq::ui::twipsToPixels(c->leastWidth_, this);
    const int content = c->contentWidthPx();
    if (content > cap) cappedAt_ = cap;
    // leastWidth_ wins over the limit: with a least width of 900 and a limit of 800, the column
    // gets 900.
    c->fittedPx_ = std::max(least, std::min(content, cap));
    setOpenWidthPx(c, c->fittedPx_);
  }
  // First the column that gives way makes room for the others, then the last column takes what is
  // still free.
  giveWay();
  fillWidth();
}

// The outer width at which no column would have to be cut. Open columns count with their full
// content instead of their present size, and room for a vertical scroll bar is included whether or
// not one is shown.
int TreeGrid::wholeColumnsWidth() const {
  int width = 0;
  for (const TreeColumn* c : visibleColumns())
    width += fitOpen_ && c->widthOpen_
                 ? std::max({tq::ui::twipsToPixels(c->leastWidth_, this), tq::ui::twipsToPixels(c->minWidth_, this),
                             c->contentWidthPx()})
                 : header()->sectionSize(c->index_);
  return width + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

void TreeGrid::setGiveWayField(const QString& field) {
  giveWayField_ = field;
  giveWay();
}

// Shrinks one open column so that all fit into the viewport. Fitted at 400, with 600 pixels of
// viewport and 300 taken by others, it gets 300. If the others take 550, only 50 remain, and it
// stops at its least width or its caption, whichever is wider.
void TreeGrid::giveWay() {
  TreeColumn* c = giveWayField_.isEmpty() ? nullptr : columnByFieldName(giveWayField_);
  // A grid not laid out yet has no width to share.
  if (!c || !c->widthOpen_ || !c->isVisible() || viewport()->width() < 100) return;
  int others = 0;
  for (TreeColumn* o : visibleColumns())
    if (o != c) others += header()->sectionSize(o->index_);
  // Starts from the fitted width and not the present one, so a column that gave way grows back
  // when there is room again.
  const int fitted = c->fittedPx_ > 0 ? c->fittedPx_ : header()->sectionSize(c->index_);
  const int caption = QFontMetrics(font()).horizontalAdvance(c->caption_) + 2 * kTextMargin + 8;
  const int least = std::max(tq::ui::twipsToPixels(c->leastWidth_, this), caption);
  const int target = std::max(least, std::min(fitted, viewport()->width() - others));
  if (target != header()->sectionSize(c->index_)) setOpenWidthPx(c, target);
}

bool TreeGrid::isCellCut(const TreeNode* node, const TreeColumn* column) const {
  // Wrapped text continues on further lines, so it is not counted as cut, and neither is a hidden
  // column.
  if (!node || !column || wordWrap_ || header()->isSectionHidden(column->index_)) return false;
  const QString text = node->text(column->index_);
  if (text.isEmpty()) return false;
  int room = header()->sectionSize(column->index_) - 2 * kTextMargin;
  // The same indent and images that contentWidthPx adds are taken off here.
  if (column->index_ == treeColumnIndex())
    room -= indentation() * (node->level() + (rootIsDecorated() ? 1 : 0)) + imagesWidth(node);
  return QFontMetrics(font()).horizontalAdvance(text) > room;
}

// A hidden grid may not have its final size, so the fit is left for showEvent.
void TreeGrid::fitAfterRebuild() {
  if (!fitOpen_) return;
  if (isVisible()) fitOpenColumns();
  else fitPending_ = true;
}

// Stretches the last shown column over the free space, provided its width is open. Fitted at 200
// beside 500 pixels of others, it becomes 400 in a viewport of 900 and returns to 200 in one of
// 600, where only 100 would be left.
void TreeGrid::fillWidth() {
  if (!fitOpen_) return;
  const QList<TreeColumn*> shown = visibleColumns();
  if (shown.isEmpty() || !shown.back()->widthOpen_) return;
  TreeColumn* last = shown.back();
  int others = 0;
  for (TreeColumn* c : shown)
    if (c != last) others += header()->sectionSize(c->index_);
  const int base = last->fittedPx_ > 0 ? last->fittedPx_ : header()->sectionSize(last->index_);
  const int target = std::max(base, viewport()->width() - others);
  if (target != header()->sectionSize(last->index_)) setOpenWidthPx(last, target);
}

void TreeGrid::showEvent(QShowEvent* event) {
  QTreeView::showEvent(event);
  // Makes up for a fit that fell due while the grid was hidden.
  if (fitOpen_ && fitPending_) fitOpenColumns();
}

void TreeGrid::resizeEvent(QResizeEvent* event) {
  QTreeView::resizeEvent(event);
  // A column that was cut to a narrower grid (a window laid out before it was maximised) takes
  // the room it needs once the grid has it.
  if (fitOpen_ && cappedAt_ > 0 && viewport()->width() > cappedAt_ && isVisible()) {
    fitOpenColumns();
    return;
  }
  // These two work from remembered fitted widths, so an ordinary resize does not measure every
  // text again.
  giveWay();
  fillWidth();
}

void TreeGrid::onSectionResized(int logical, int oldSize, int newSize) {
  // Sizes set by the grid itself are already recorded; what follows is for changes from outside,
  // such as a drag.
  if (adjustingSections_) return;
  TreeColumn* c = column(logical);
  if (!c) return;
  const int minPx = tq::ui::twipsToPixels(c->minWidth_, this);
  // Puts a drag below the minimum back to it. The flag keeps the correction from entering this
  // method a second time.
  if (newSize < minPx && !header()->isSectionHidden(logical)) {
    adjustingSections_ = true;
    header()->resizeSection(logical, minPx);
    adjustingSections_ = false;
    newSize = minPx;
  }
  // Size 0 means the section was hidden. The old width is kept then, so the column can come back
  // with it.
  if (newSize > 0) c->width_ = tq::ui::pixelsToTwips(newSize, this);
  // Hiding and showing a section resize it from or to nothing; anything else is the user's.
  if (oldSize > 0 && newSize > 0) c->widthOpen_ = false;
  // The width decides where texts wrap, and with that the height of the rows.
  if (wordWrap_) scheduleDelayedItemsLayout();
}

// Keeps indent, buttons and images in the first shown column. When all columns are hidden the
// position stays as it was.
void TreeGrid::updateTreePosition() {
  for (int v = 0; v < header()->count(); ++v) {
    const int logical = header()->logicalIndex(v);
    if (!header()->isSectionHidden(logical)) {
      if (treePosition() != logical) setTreePosition(logical);
      return;
    }
  }
}

// A negative tree position means that Qt puts the tree in the first visual column. In a grid
// without columns the result is -1, which is why callers clamp it to 0 before building an index.
int TreeGrid::treeColumnIndex() const { return treePosition() < 0 ? header()->logicalIndex(0) : treePosition(); }

// Nodes ------------------------------------------------------------------------------------------

int TreeGrid::rootCount() const { return static_cast<int>(model_->roots().size()); }

TreeNode* TreeGrid::root(int index) const {
  const auto& r = model_->roots();
  return index >= 0 && index < static_cast<int>(r.size()) ? r[index] : nullptr;
}

const std::vector<TreeNode*>& TreeGrid::roots() const { return model_->roots(); }

int TreeGrid::nodeCount() const { return model_->nodeCount(); }

TreeNode* TreeGrid::nodeForRow(int row) const { return model_->nodeForRow(row); }

TreeNode* TreeGrid::findNode(const QVariant& key) const {
  if (TreeNode* n = model_->findNode(key)) return n;
  return nullptr;
}

QModelIndex TreeGrid::indexOf(const TreeNode* node, int column) const { return model_->indexOf(node, column); }

// The internal pointer is a TreeNode only in indexes of this grid's model, so the model is
// compared before the cast.
TreeNode* TreeGrid::nodeOf(const QModelIndex& index) const {
  return index.isValid() && index.model() == model_ ? static_cast<TreeNode*>(index.internalPointer()) : nullptr;
}

TreeNode* TreeGrid::nodeAt(const QPoint& viewportPos) const { return nodeOf(indexAt(viewportPos)); }

// An image takes its size plus the gap: at 16 pixels one adds 18, and two add 36. An index outside
// its list adds nothing, just as paintCell draws nothing for it.
int TreeGrid::imagesWidth(const TreeNode* node) const {
  int w = 0;
  if (node->stateIndex_ >= 0 && node->stateIndex_ < stateImages_.size()) w += imageSize() + kImageGap;
  if (node->imageIndex_ >= 0 && node->imageIndex_ < images_.size()) w += imageSize() + kImageGap;
  return w;
}

// Repeats the layout of paintCell from left to right. A point on no row gives a result without a
// node.
HitInfo TreeGrid::hitTest(const QPoint& viewportPos) const {
  HitInfo hit;
  const QModelIndex i = indexAt(viewportPos);
  if (!i.isValid()) return hit;
  hit.node = nodeOf(i);
  hit.column = column(i.column());
  const QRect r = visualRect(i);
  if (i.column() == treeColumnIndex()) {
    // The cell's rectangle begins after the indent. With its left edge at 60 and an indentation of
    // 20, x = 45 falls on the button if the node shows one, and x = 30 is plain indent.
    if (viewportPos.x() < r.left()) {
      hit.area = hit.node->showsExpandButton() && viewportPos.x() >= r.left() - indentation() ? HitArea::Button
                                                                                          : HitArea::Indent;
      return hit;
    }
    const int image = imageSize() + kImageGap;
    // Distance from the first image. With the left edge at 60 and images of 16, x = 70 gives 7,
    // under 18, so the state image is hit. x = 85 gives 22, which is past it; less 18 that is 4,
    // the second image.
    int x = viewportPos.x() - r.left() - kTextMargin;
    if (hit.node->stateIndex_ >= 0 && hit.node->stateIndex_ < stateImages_.size()) {
      if (x < image) {
        hit.area = HitArea::StateImage;
        return hit;
      }
      x -= image;
    }
    if (hit.node->imageIndex_ >= 0 && hit.node->imageIndex_ < images_.size() && x < image) {
      hit.area = HitArea::Icon;
      return hit;
    }
  }
  hit.area = HitArea::Text;
  return hit;
}

// Lists each node before its children, closed branches included, and thereby orders every level.
// Nodes are pushed last to first, so the first one is popped first.
QVector<TreeNode*> TreeGrid::allNodes() const {
  QVector<TreeNode*> out;
  out.reserve(nodeCount());
  std::vector<TreeNode*> stack(model_->roots().rbegin(), model_->roots().rend());
  while (!stack.empty()) {
    TreeNode* n = stack.back();
    stack.pop_back();
    out << n;
    const auto& children = n->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
  return out;
}

QVector<ShownRow> TreeGrid::shownRows(bool expandedOnly) const {
  QVector<ShownRow> out;
  std::vector<TreeNode*> stack(model_->roots().rbegin(), model_->roots().rend());
  while (!stack.empty()) {
    TreeNode* n = stack.back();
    stack.pop_back();
    out.push_back({n, n->level_});
    // Children of closed nodes are skipped without ordering their level. With expandedOnly off the
    // whole tree is listed.
    if (n->hasChildren() && (!expandedOnly || isExpanded(indexOf(n)))) {
      const auto& children = n->children();
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
  }
  return out;
}

TreeNode* TreeGrid::focusedNode() const { return nodeOf(currentIndex()); }

// Null clears the focus, and a node of another grid is ignored. The focused column is kept; if
// there was none, the tree column is used.
void TreeGrid::setFocusedNode(TreeNode* node) {
  if (!node) {
    setCurrentIndex(QModelIndex());
    return;
  }
  if (node->grid_ != this) return;
  const int col = currentIndex().isValid() ? currentIndex().column() : std::max(0, treeColumnIndex());
  setCurrentIndex(indexOf(node, col));
}

TreeColumn* TreeGrid::focusedColumn() const {
  return currentIndex().isValid() ? column(currentIndex().column()) : nullptr;
}

void TreeGrid::setFocusedColumn(TreeColumn* column) {
  if (!column || column->grid_ != this) return;
  // A column can only be focused together with a node, so without a focused node nothing happens.
  if (TreeNode* n = focusedNode()) setCurrentIndex(indexOf(n, column->index_));
}

TreeNode* TreeGrid::topVisibleNode() const {
  auto* self = const_cast<TreeGrid*>(this);
  // Positions are out of date while a layout is pending, so it is carried out first. The cast is
  // needed because that call is not const.
  self->executeDelayedItemsLayout();
  if (model_->roots().empty()) return nullptr;
  for (TreeColumn* c : visibleColumns()) {
    // Probes one pixel inside each shown column, from the left edge of the viewport on, since a
    // point beside all sections finds no row.
    const int x = std::max(0, header()->sectionViewportPosition(c->index_));
    if (x >= viewport()->width() && viewport()->width() > 0) break;
    if (TreeNode* n = nodeAt(QPoint(x + 1, 1))) return n;
  }
  return nodeAt(QPoint(0, 1));
}

void TreeGrid::setTopVisibleNode(TreeNode* node) {
  if (!node || node->grid_ != this) return;
  for (TreeNode* p = node->parent_; p; p = p->parent_)
    if (!isExpanded(indexOf(p))) setExpanded(indexOf(p), true);
  // The rows just opened need their places before the scroll position can be worked out.
  executeDelayedItemsLayout();
  scrollTo(indexOf(node, std::max(0, treeColumnIndex())), PositionAtTop);
}

// Opens every closed ancestor without asking the expanding handler, then scrolls only as far as
// needed.
void TreeGrid::makeVisible(TreeNode* node) {
  const ProgrammaticExpand quiet(programmaticExpand_);
  if (!node || node->grid_ != this) return;
  for (TreeNode* p = node->parent_; p; p = p->parent_)
    if (!isExpanded(indexOf(p))) setExpanded(indexOf(p), true);
  scrollTo(indexOf(node, std::max(0, treeColumnIndex())), EnsureVisible);
}

void TreeGrid::fullExpand() {
  const ProgrammaticExpand quiet(programmaticExpand_);
  expandAll();
}

void TreeGrid::fullCollapse() { collapseAll(); }

void TreeGrid::setSubtreeExpanded(TreeNode* node, bool expanded) {
  const ProgrammaticExpand quiet(programmaticExpand_);
  // With a full layout pending, each expansion is merely noted and the view is laid out once.
  // Nodes below are handled on closing too, so reopening the node later shows its children closed.
  scheduleDelayedItemsLayout();
  std::vector<TreeNode*> stack{node};
  while (!stack.empty()) {
    TreeNode* n = stack.back();
    stack.pop_back();
    if (n->hasChildren()) setExpanded(indexOf(n), expanded);
    for (TreeNode* ch : n->children()) stack.push_back(ch);
  }
}

// Moves nothing by itself: it writes the new parent's key to the parent field, and the tree
// follows the data. A null parent writes a null value. A move to the present parent succeeds
// without writing, while a flat grid, another grid's node or a move into the node's own subtree is
// refused.
bool TreeGrid::moveNode(TreeNode* node, TreeNode* newParent) {
  if (!node || node->grid_ != this || !control_ || isFlat()) return false;
  if (newParent && (newParent->grid_ != this || newParent == node || node->isAncestorOf(newParent))) return false;
  if (newParent == node->parent_) return true;
  return control_->setValue(node->row_, parentField_, newParent ? newParent->key() : QVariant());
}

// Images and options -----------------------------------------------------------------------------

void TreeGrid::setStateImages(const QList<QIcon>& images) {
  stateImages_ = images;
  // Kept drawings belong to the former icons and would only take up room.
  drawnImages_.clear();
  viewport()->update();
}

void TreeGrid::setImages(const QList<QIcon>& images) {
  images_ = images;
  drawnImages_.clear();
  viewport()->update();
}

// The order is the meaning of the state index: 0 is unticked, 1 ticked and 2 the undecided third
// state.
QList<QIcon> TreeGrid::checkBoxImages() {
  QList<QIcon> out;
  for (QStyle::StateFlag s : {QStyle::State_Off, QStyle::State_On, QStyle::State_NoChange})
    out << QIcon(new CheckBoxIconEngine(s));
  return out;
}

// Both settings are needed: the triggers tell Qt which input opens an editor, and editing_ also
// stops calls made by the program.
void TreeGrid::setEditingEnabled(bool on) {
  editing_ = on;
  setEditTriggers(on ? (SelectedClicked | EditKeyPressed | DoubleClicked) : NoEditTriggers);
}

void TreeGrid::setGridLinesShown(bool on) {
  gridLines_ = on;
  viewport()->update();
}

void TreeGrid::setWordWrapEnabled(bool on) {
  wordWrap_ = on;
  setWordWrap(on);
  // With uniform heights the view would give each wrapped row the height of a single one.
  setUniformRowHeights(!on);
  scheduleDelayedItemsLayout();
  viewport()->update();
}

// dragDrop_ is tested again in the drag and drop events, which decide for themselves what they
// accept.
void TreeGrid::setDragDropEnabled(bool on) {
  dragDrop_ = on;
  setDragEnabled(on);
  setAcceptDrops(on);
  viewport()->setAcceptDrops(on);
  setDropIndicatorShown(on);
  setDragDropMode(on ? DragDrop : NoDragDrop);
  setDefaultDropAction(Qt::MoveAction);
}

void TreeGrid::setCellDrawHandler(CellDrawHandler handler) {
  cellDraw_ = std::move(handler);
  viewport()->update();
}

// Events -------------------------------------------------------------------------------------------

void TreeGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTreeView::currentChanged(current, previous);
  TreeNode* n = nodeOf(current);
  // Compares nodes and not indexes, so a step to another column of the same row is not reported as
  // a new focused node.
  if (n != lastFocused_) {
    TreeNode* prev = lastFocused_;
    // Updated before the control and the listeners are told, so that calls coming back from them
    // find the new node already in place.
    lastFocused_ = n;
    if (n && control_ && !syncingCurrent_) {
      // Keeps the control's answer from setting the focus a second time; see onCurrentRowChanged.
      syncingCurrent_ = true;
      control_->setCurrentRow(n->row_);
      syncingCurrent_ = false;
    }
    emit focusedNodeChanged(n, prev);
  }
  if (current.column() != previous.column() || !previous.isValid()) emit focusedColumnChanged(column(current.column()));
}

bool TreeGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (!index.isValid()) return false;
  TreeColumn* col = column(index.column());
  // Refused for read-only columns and for those the model has no field for, even when the program
  // asks.
  if (!editing_ || !col || col->readOnly_ || model_->fieldOfColumn(index.column()) < 0) return false;
  // Qt calls this for many events that open nothing. A click on a selected cell only starts a
  // delay, after which Qt calls again with AllEditTriggers; leaving it out here means the handler
  // is asked once, when the editor really opens.
  const bool opens = trigger == AllEditTriggers || ((editTriggers() & trigger) && trigger != SelectedClicked);
  // The handler can veto the editor. It is not asked while one is already open.
  if (opens && state() != EditingState && editStarting_ && !editStarting_(nodeOf(index), col)) return false;
  return QTreeView::edit(index, trigger, event);
}

bool TreeGrid::editFocusedCell() {
  const QModelIndex i = currentIndex();
  if (!i.isValid()) return false;
  // AllEditTriggers passes regardless of the triggers set, but read-only columns and switched-off
  // editing still refuse.
  return edit(i, AllEditTriggers, nullptr);
}

void TreeGrid::keyPressEvent(QKeyEvent* event) {
  // Return and Enter both report 13 and the space bar 32; other keys report the first character of
  // their text. Keys without text, such as the arrows, leave 0 and send no signal.
  int code = 0;
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) code = 13;
  else if (event->key() == Qt::Key_Space) code = 32;
  else if (!event->text().isEmpty()) code = event->text().at(0).unicode();
  if (code) emit keyPressed(code);
  if (incrementalSearch_ && state() != EditingState) {
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QString text = event->text();
    // Shortens the text and searches again from the focused node, which may stay focused. The time
    // is renewed so that the next key still joins the text. When nothing is left, the focus stays
    // put.
    if (plain && event->key() == Qt::Key_Backspace && !searchText_.isEmpty()) {
      searchText_.chop(1);
      searchTypedAt_ = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch()).count();
      if (!searchText_.isEmpty())
        if (TreeNode* n = findFrom(focusedNode(), true, searchText_)) {
          makeVisible(n);
          setFocusedNode(n);
        }
      event->accept();
      return;
    }
    // Consumed only when there is a text to drop; otherwise the key goes on to the view.
    if (event->key() == Qt::Key_Escape && !searchText_.isEmpty()) {
      searchText_.clear();
      event->accept();
      return;
    }
    // A blank joins a text already begun; on its own it keeps its meaning (a tick).
    const bool typing = plain && !text.isEmpty() && text.at(0).isPrint() && event->key() != Qt::Key_Return &&
                        event->key() != Qt::Key_Enter && (event->key() != Qt::Key_Space || !searchText_.isEmpty());
    if (typing) {
      incrementalSearch(text);
      event->accept();
      return;
    }
    // Any other key, such as an arrow, ends the text. Shift alone does not, since it is pressed on
    // the way to a capital letter.
    if (event->key() != Qt::Key_Shift) searchText_.clear();
  }
  QTreeView::keyPressEvent(event);
}

void TreeGrid::setIncrementalSearchEnabled(bool on) {
  incrementalSearch_ = on;
  searchText_.clear();
}

// Searches the focused column, or the first shown one, over all nodes in tree order, closed
// branches included, and wraps around at the end.
TreeNode* TreeGrid::findFrom(TreeNode* start, bool includeStart, const QString& text) const {
  TreeColumn* col = focusedColumn();
  if (!col || !col->isVisible()) {
    const QList<TreeColumn*> shown = visibleColumns();
    col = shown.isEmpty() ? nullptr : shown.front();
  }
  if (!col || text.isEmpty()) return nullptr;
  const QVector<TreeNode*> nodes = allNodes();
  if (nodes.isEmpty()) return nullptr;
  int from = start ? static_cast<int>(nodes.indexOf(start)) : -1;
  // Without a usable start the search begins at the first node and counts it in.
  if (from < 0) {
    from = 0;
    includeStart = true;
  }
  const int n = static_cast<int>(nodes.size());
  // With 5 nodes and the start at 3 left out, the order is 4, 0, 1, 2, 3: the start comes last, so
  // it is still found when nothing else matches.
  for (int k = includeStart ? 0 : 1; k <= n; ++k) {
    TreeNode* node = nodes[(from + k) % n];
    QStringView cell(node->text(col->index_));
    while (!cell.isEmpty() && cell.front().isSpace()) cell = cell.mid(1);
    if (cell.startsWith(text, Qt::CaseInsensitive)) return node;
  }
  return nullptr;
}

TreeNode* TreeGrid::incrementalSearch(const QString& typed) {
  // The steady clock is used because a change of the system time must not make the pause look
  // longer or shorter.
  const qint64 now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now().time_since_epoch()).count();
  // A negative interval means the platform's own setting for typed searches.
  const int interval = searchInterval_ >= 0 ? searchInterval_ : QApplication::keyboardInputInterval();
  // Two keys within the interval form one text, so "a" then "b" looks for "ab". After a longer
  // pause "b" starts a new one.
  const bool fresh = searchText_.isEmpty() || searchTypedAt_ < 0 || now - searchTypedAt_ > interval;
  searchTypedAt_ = now;
  if (fresh) searchText_.clear();
  searchText_ += typed;
  TreeNode* current = focusedNode();
  // A new text looks past the focused node; a longer one may stay on it.
  TreeNode* found = findFrom(current, !fresh, searchText_);
  // Typing s twice gives "ss". If no cell begins with that, the search goes to the next one
  // beginning with "s", so repeated presses walk through them. A real match for "ss" has already
  // won above.
  if (!found && searchText_.size() > 1 && searchText_.count(searchText_.front()) == searchText_.size()) {
    // The same key again: the next node that begins with it.
    found = findFrom(current, false, searchText_.left(1));
  }
  if (found) {
    makeVisible(found);
    setFocusedNode(found);
  }
  return found;
}

void TreeGrid::mousePressEvent(QMouseEvent* event) {
  // The view goes first, so listeners find the focus where the click has put it.
  QTreeView::mousePressEvent(event);
  emit mousePressed(event->button(), event->modifiers(), event->position().toPoint());
}

void TreeGrid::mouseReleaseEvent(QMouseEvent* event) {
  QTreeView::mouseReleaseEvent(event);
  const QPoint pos = event->position().toPoint();
  emit mouseReleased(event->button(), event->modifiers(), pos);
  // The node is null for a click on empty space. The position is given in screen coordinates, as a
  // popup menu needs it.
  if (event->button() == Qt::RightButton) emit rightClicked(nodeAt(pos), viewport()->mapToGlobal(pos));
}

void TreeGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeView::mouseDoubleClickEvent(event);
  // Null when the click was below the last row.
  emit nodeDoubleClicked(nodeAt(event->position().toPoint()));
}

void TreeGrid::keyboardSearch(const QString& search) {
  // Typed keys reach the grid's own search (keyPressEvent); the view's search of shown rows only
  // is never used.
  if (incrementalSearch_) incrementalSearch(search);
}

void TreeGrid::dragEnterEvent(QDragEnterEvent* event) {
  // Only drags that carry the grid's own format are let in.
  if (dragDrop_ && event->mimeData()->hasFormat(TreeGridModel::mimeType())) event->acceptProposedAction();
  else event->ignore();
}

void TreeGrid::dragMoveEvent(QDragMoveEvent* event) {
  if (!dragDrop_ || !event->mimeData()->hasFormat(TreeGridModel::mimeType())) {
    event->ignore();
    return;
  }
  QTreeView::dragMoveEvent(event);
  // Accepted whatever the view decided, since the target is judged at the drop. The view is called
  // first for its automatic scrolling and its drop indicator.
  event->accept();
}

void TreeGrid::dropEvent(QDropEvent* event) {
  if (!dragDrop_ || !event->mimeData()->hasFormat(TreeGridModel::mimeType())) {
    event->ignore();
    return;
  }
  QByteArray bytes = event->mimeData()->data(TreeGridModel::mimeType());
  QDataStream in(&bytes, QIODevice::ReadOnly);
  // The drag data names a grid by its address and a node by its row. The address is only compared
  // with the grids alive now, so one that is gone leaves dragged null and dropNode refuses.
  quint64 gridId = 0;
  qint32 row = -1;
  in >> gridId >> row;
  TreeNode* dragged = nullptr;
  for (const TreeGrid* g : liveGrids())
    if (reinterpret_cast<quintptr>(g) == gridId) dragged = g->nodeForRow(row);
  dropNode(dragged, event->position().toPoint());
  // The grid moves the node itself: the drag source must not remove anything.
  event->setDropAction(Qt::CopyAction);
  event->accept();
  // QTreeView's own drop handling is not called, so the end of the drag has to be cleared up here:
  // stop scrolling, leave the dragging state and remove the indicator.
  stopAutoScroll();
  setState(NoState);
  viewport()->update();
}

// The drop handler also sees nodes dragged from other grids and may act on them, but the built-in
// move applies within this grid only. Without a handler a drop is accepted.
bool TreeGrid::dropNode(TreeNode* dragged, const QPoint& viewportPos) {
  TreeNode* target = nodeAt(viewportPos);
  if (!dragged || !target) return false;
  bool stillThere = true;
  // The handler may cause a rebuild, after which both node pointers are dead. The flag is
  // therefore tested before dragged is looked at again.
  const auto watch = connect(this, &TreeGrid::rebuilt, this, [&stillThere] { stillThere = false; });
  const bool accepted = drop_ ? drop_(dragged, target) : true;
  disconnect(watch);
  if (!accepted || !stillThere || dragged->grid_ != this) return false;
  return moveNode(dragged, target);
}

// Drawing ------------------------------------------------------------------------------------------

CellStyle TreeGrid::cellStyle(TreeNode* node, TreeColumn* column, bool selected) const {
  const QPalette& pal = palette();
  CellStyle st;
  // Colours come from the active group in any case, so a selected row looks the same when the grid
  // has lost the keyboard focus.
  st.background = selected ? pal.color(QPalette::Active, QPalette::Highlight) : pal.color(QPalette::Active, QPalette::Base);
  st.text = selected ? pal.color(QPalette::Active, QPalette::HighlightedText) : pal.color(QPalette::Active, QPalette::Text);
  st.font = font();
  if (cellDraw_ && node && column) {
    CellDrawInfo info;
    info.node = node;
    info.column = column;
    info.focused = node == focusedNode();
    info.selected = selected;
    info.focusedCell = info.focused && currentIndex().column() == column->index_;
    // Called last with the finished defaults, so the handler changes only what it wants to.
    cellDraw_(info, st);
  }
  return st;
}

void TreeGrid::paintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Draws the entire cell, without the default delegate painting. r is the room still free and
  // shrinks from the left with each image.
  TreeNode* node = nodeOf(index);
  TreeColumn* col = column(index.column());
  if (!node || !col) return;
  const bool selected = option.state & QStyle::State_Selected;
  const CellStyle st = cellStyle(node, col, selected);
  painter->save();
  painter->fillRect(option.rect, st.background);
  QRect r = option.rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
  if (index.column() == treeColumnIndex()) {
    const int size = measures().image;
    // Centred in the first line and not in the whole row: with a line of 20 and an image of 16 the
    // offset is 2, even if wrapping makes the row 60 high.
    const int y = r.top() + (std::min(r.height(), measures().line) - size) / 2;
    if (node->stateIndex_ >= 0 && node->stateIndex_ < stateImages_.size()) {
      paintImage(painter, stateImages_[node->stateIndex_], QRect(r.left(), y, size, size), st.background);
      r.setLeft(r.left() + size + kImageGap);
    }
    if (node->imageIndex_ >= 0 && node->imageIndex_ < images_.size()) {
      paintImage(painter, images_[node->imageIndex_], QRect(r.left(), y, size, size), st.background);
      r.setLeft(r.left() + size + kImageGap);
    }
  }
  painter->setFont(st.font);
  painter->setPen(st.text);
  const QString text = node->text(index.column());
  if (wordWrap_) {
    // Moves the first line down to where it would stand in a row of one line. A line height of 24
    // and a font height of 16 give 4 pixels.
    painter->drawText(r.adjusted(0, (lineHeight() - QFontMetrics(st.font).height()) / 2, 0, 0),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
  } else {
    const QFontMetrics fm(st.font);
    painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(text, Qt::ElideRight, r.width()));
  }
  if (gridLines_) {
    painter->setPen(palette().color(QPalette::Mid));
    // Each cell draws its right and bottom edge only; the neighbours supply the other two.
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
  }
  painter->restore();
}

int TreeGrid::lineHeight() const { return measures().line; }

int TreeGrid::imageSize() const { return measures().image; }

// The images are as large as a check box of the style beside text of the grid's font: the style's
// indicator, at least the font's ascent, never below the size the pictures were made for.
const TreeGrid::Measures& TreeGrid::measures() const {
  // Kept because each painted cell asks for it. changeEvent drops it when font, style or palette
  // change.
  if (!measures_) {
    const QFontMetrics fm(font());
    Measures m;
    m.image = std::max({kImageSize, style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this), fm.ascent()});
    // The line has to hold both text and image. A font height of 15 and an image of 16 give
    // max(19, 18) = 19.
    m.line = std::max(fm.height() + 4, m.image + 2);
    measures_ = m;
  }
  return *measures_;
}

void TreeGrid::changeEvent(QEvent* event) {
  QTreeView::changeEvent(event);
  const QEvent::Type type = event->type();
  if (type == QEvent::FontChange || type == QEvent::StyleChange || type == QEvent::PaletteChange) {
    // Measures depend on font and style, and the kept drawings on style and palette, so both are
    // made again when next asked for.
    measures_.reset();
    drawnImages_.clear();
  }
}

// Draws an icon once onto its background and from then on copies the picture, since style drawing
// repeated for each row is costly.
void TreeGrid::paintImage(QPainter* painter, const QIcon& icon, const QRect& rect, const QColor& background) const {
  // The copy stands for the drawing only where it lands on the same whole pixels over the same
  // solid colour, as a grid on the screen paints its cells.
  const QTransform t = painter->combinedTransform();
  const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
  // A scaled, rotated, half-transparent or fractionally placed target would not match the kept
  // picture, so the icon is drawn directly there.
  const bool copies = background.alpha() == 255 && t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
                      t.dy() == std::floor(t.dy()) && ratio == std::floor(ratio) && painter->opacity() == 1.0 &&
                      painter->compositionMode() == QPainter::CompositionMode_SourceOver && !rect.isEmpty();
  if (!copies) {
    icon.paint(painter, rect);
    return;
  }
  // Everything that influences the picture has to be in the key, or a stale one would be shown.
  // The ratio has been tested to be whole, so the conversion loses nothing.
  const DrawnImageKey key{icon.cacheKey(), rect.size(), int(ratio), background.rgba(), int(painter->renderHints()),
                          QApplication::style(), QApplication::palette().cacheKey()};
  auto it = drawnImages_.constFind(key);
  if (it == drawnImages_.constEnd()) {
    // A few images over a few backgrounds; cell colours the owner gives may bring many more.
    if (drawnImages_.size() >= 64) drawnImages_.clear();
    // Sized in device pixels: an image of 16 at ratio 2 gets 32 by 32. Setting the ratio
    // afterwards lets the drawing go on in logical units.
    QPixmap picture(rect.size() * int(ratio));
    picture.setDevicePixelRatio(ratio);
    picture.fill(background);
    QPainter p(&picture);
    p.setRenderHints(painter->renderHints());
    icon.paint(&p, QRect(QPoint(), rect.size()));
    p.end();
    it = drawnImages_.insert(key, picture);
  }
  painter->drawPixmap(rect.topLeft(), *it);
}

QSize TreeGrid::cellSizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QFontMetrics fm(font());
  const int base = lineHeight();
  TreeNode* node = nodeOf(index);
  if (!node) return QSize(0, base);
  const QString text = node->text(index.column());
  int extra = 2 * kTextMargin;
  if (index.column() == treeColumnIndex()) extra += imagesWidth(node);
  if (!wordWrap_) return QSize(fm.horizontalAdvance(text) + extra, base);
  int width = header()->sectionSize(index.column()) - extra;
  // In the tree column the cell starts after its indent, so wrapping has less width there. It must
  // match what paintCell gets, or the last lines would be cut off.
  if (index.column() == treeColumnIndex()) width -= indentation() * (node->level_ + (rootIsDecorated() ? 1 : 0));
  // Deep levels in a narrow column can leave nothing or less; a small positive width keeps the
  // wrapping defined.
  width = std::max(width, 10);
  // The bounding rectangle is made very tall so that only the width limits the text.
  const QRect bounds = fm.boundingRect(QRect(0, 0, width, 1 << 20), Qt::AlignLeft | Qt::TextWordWrap, text);
  return QSize(width + extra, std::max(base, bounds.height() + 4));
}

void TreeGrid::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
  // Painted in the plain background colour, so the highlight of a selected row begins at the cell
  // and not in the indent.
  painter->fillRect(rect, palette().color(QPalette::Active, QPalette::Base));
  TreeNode* node = nodeOf(index);
  if (node && node->showsExpandButton() && rootIsDecorated()) {
    QStyleOption opt;
    opt.initFrom(this);
    // Beside the first line of a wrapped row.
    opt.rect = QRect(rect.right() - indentation() + 1, rect.top(), indentation(), std::min(rect.height(), lineHeight()));
    // Without the sibling flag the style draws just the button and no connecting lines.
    opt.state = QStyle::State_Item | QStyle::State_Children | QStyle::State_Enabled;
    if (isExpanded(index)) opt.state |= QStyle::State_Open;
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &opt, painter, this);
  }
  if (gridLines_) {
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
  }
}

// Printing -----------------------------------------------------------------------------------------

bool TreeGrid::print(QPrinter* printer, const PrintOptions& options) {
  if (!printer) return false;
  QPainter painter;
  if (!painter.begin(printer)) return false;
  // Starts at 0,0 because the painter's origin is the corner of the printable area; only the size
  // is taken from the layout.
  const QRectF page(QPointF(0, 0), printer->pageLayout().paintRectPixels(printer->resolution()).size());
  paintPages(painter, page, [printer] { return printer->newPage(); }, options);
  // Ending the painter finishes the job, so its result tells whether the output was completed.
  return painter.end();
}

// The measures of printed pages, in device units before the page's scaling.
struct TreeGrid::PrintPage {
  QList<TreeColumn*> cols;
  // Parallel to cols: widths[i] belongs to cols[i].
  QVector<double> widths;
  double total = 0;
  // Page size divided by the shrink factor, so it can be compared directly with unscaled widths
  // and heights.
  double pageWidth = 0, pageHeight = 0;
  double px = 1;  // device units per screen pixel
  double indent = 0, image = 0, margin = 0;
  QFont textFont, captionFont;
  QFontMetricsF fm, cfm;
  double lineHeight = 0, captionHeight = 0;
  // Width 0 makes a pen of one device pixel, whatever the page's scaling.
  QPen linePen{QColor(160, 160, 160), 0};

  // Fonts and metrics are tied to the device, so heights come out in its units. The members are
  // initialised in the order of their declaration, and the metrics need the fonts to be ready.
  PrintPage(const QFont& font, QPaintDevice* device)
      : textFont(font, device), captionFont(bold(textFont)), fm(textFont, device), cfm(captionFont, device) {}
  static QFont bold(QFont f) {
    f.setBold(true);
    return f;
  }

  // The captions at y; returns the height they take.
  double drawCaptions(QPainter& painter, double y) const {
    painter.setFont(captionFont);
    painter.setPen(Qt::black);
    double x = 0;
    for (int i = 0; i < cols.size(); ++i) {
      const QRectF cell(x, y, widths[i], captionHeight);
      painter.drawText(cell.adjusted(margin, 0, -margin, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       cfm.elidedText(cols[i]->caption(), Qt::ElideRight, cell.width() - 2 * margin));
      x += widths[i];
    }
    painter.setPen(linePen);
    // The rule ends with the columns or with the page, whichever is narrower.
    painter.drawLine(QPointF(0, y + captionHeight), QPointF(std::min(total, pageWidth), y + captionHeight));
    return captionHeight;
  }
};

// Row height: one line, or the wrapped texts.
double TreeGrid::printedRowHeight(const PrintPage& p, const ShownRow& sr) const {
  double h = p.lineHeight;
  if (wordWrap_) {
    for (int i = 0; i < p.cols.size(); ++i) {
      double w = p.widths[i] - 2 * p.margin;
      // In print, the first printed column carries the indent and the images. imagesWidth is in
      // screen pixels and is converted.
      if (i == 0) w -= sr.level * p.indent + imagesWidth(sr.node) * p.px;
      const QRectF b = p.fm.boundingRect(QRectF(0, 0, std::max(w, 1.0), 1e6), Qt::TextWordWrap,
                                         sr.node->text(p.cols[i]->index()));
      // The spare room of a single line is added once. With a line height of 25 and a font height
      // of 20, three lines of 60 give a row of 65.
      h = std::max(h, b.height() + p.lineHeight - p.fm.height());
    }
  }
  return h;
}

void TreeGrid::printRow(QPainter& painter, const PrintPage& p, const ShownRow& sr, double y, double h) const {
  TreeNode* n = sr.node;
  painter.setFont(p.textFont);
  double x = 0;
  for (int i = 0; i < p.cols.size(); ++i) {
    QRectF cell(x + p.margin, y, p.widths[i] - 2 * p.margin, h);
    if (i == 0) {
      // Paper has no buttons, so a root starts at the margin and each level adds one indent.
      cell.setLeft(cell.left() + sr.level * p.indent);
      const double iy = y + (std::min(h, p.lineHeight) - p.image) / 2;
      if (n->stateIndex_ >= 0 && n->stateIndex_ < stateImages_.size()) {
        // Asked for at twice the screen size and scaled into place, as printers usually resolve
        // more than a screen.
        const QPixmap pm = stateImages_[n->stateIndex_].pixmap(QSize(imageSize(), imageSize()) * 2);
        painter.drawPixmap(QRectF(cell.left(), iy, p.image, p.image), pm, QRectF(pm.rect()));
        cell.setLeft(cell.left() + p.image + kImageGap * p.px);
      }
      if (n->imageIndex_ >= 0 && n->imageIndex_ < images_.size()) {
        const QPixmap pm = images_[n->imageIndex_].pixmap(QSize(imageSize(), imageSize()) * 2);
        painter.drawPixmap(QRectF(cell.left(), iy, p.image, p.image), pm, QRectF(pm.rect()));
        cell.setLeft(cell.left() + p.image + kImageGap * p.px);
      }
    }
    // A deep level can use up the column's width; the text is then left out.
    if (cell.width() > 0) {
      painter.setPen(Qt::black);
      const QString text = n->text(p.cols[i]->index());
      if (wordWrap_)
        painter.drawText(cell.adjusted(0, (p.lineHeight - p.fm.height()) / 2, 0, 0),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
      else painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, p.fm.elidedText(text, Qt::ElideRight, cell.width()));
    }
    x += p.widths[i];
  }
  painter.setPen(p.linePen);
  painter.drawLine(QPointF(0, y + h), QPointF(std::min(p.total, p.pageWidth), y + h));
}

// Draws captions and rows, starts pages as needed and returns how many were begun, or 0 when there
// is no column to print. The painter must already be active on its device.
int TreeGrid::paintPages(QPainter& painter, const QRectF& pageRect, const std::function<bool()>& newPage,
                         const PrintOptions& options) {
  PrintPage p(font(), painter.device());
  p.cols = options.visibleColumnsOnly ? visibleColumns() : columnsInDisplayOrder();
  const QVector<ShownRow> rows = shownRows(options.expandedRowsOnly);
  if (p.cols.isEmpty()) return 0;
  const double dpi = painter.device() ? painter.device()->logicalDpiX() : 96.0;
  const double screenDpi = tq::ui::logicalDpi(this);
  // With a device of 600 dpi and a screen of 96, one screen pixel becomes 6.25 device units.
  p.px = dpi / screenDpi;
  for (TreeColumn* c : p.cols) {
    // An inch has 1440 twips, so a width of 1440 is 600 units at 600 dpi. The lower limit of 1
    // keeps a column of no width from vanishing.
    p.widths << std::max(1.0, c->width() * dpi / 1440.0);
    p.total += p.widths.back();
  }
  // Shrinks but does not enlarge. Columns of 8000 units on a page 4000 wide give 0.5, and the page
  // then counts as 8000 wide in unscaled units.
  const double factor = p.total > pageRect.width() ? pageRect.width() / p.total : 1.0;
  p.pageWidth = pageRect.width() / factor;
  p.pageHeight = pageRect.height() / factor;
  p.indent = indentation() * p.px;
  p.image = imageSize() * p.px;
  p.margin = kTextMargin * p.px;
  p.lineHeight = std::max(p.fm.height() * 1.25, p.image + 2 * p.px);
  p.captionHeight = p.cfm.height() * 1.5;

  painter.save();
  painter.translate(pageRect.topLeft());
  painter.scale(factor, factor);
  int pages = 1;
  double y = p.drawCaptions(painter, 0);
  for (const ShownRow& sr : rows) {
    const double h = printedRowHeight(p, sr);
    // The second test asks whether the page already holds a row. Without it, a row taller than a
    // page would call for one new page after another; with it the row is drawn on a fresh page and
    // runs off the end.
    if (y + h > p.pageHeight && y > p.captionHeight) {
      // A page that cannot be started ends the output, and the count covers only those begun.
      if (newPage && !newPage()) break;
      ++pages;
      y = p.drawCaptions(painter, 0);
    }
    printRow(painter, p, sr, y, h);
    y += h;
  }
  painter.restore();
  return pages;
}

// ---------------------------------------------------------------------------------------------
// Delegate

void TreeGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The grid paints and measures its cells itself, so both delegate calls lead back to it.
  grid_->paintCell(painter, option, index);
}

QSize TreeGridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  return grid_->cellSizeHint(option, index);
}

void TreeGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
  // Moves the editor's left edge past the images in the tree column, so they stay visible during
  // editing.
  QRect r = option.rect;
  if (index.column() == grid_->treeColumnIndex())
    if (TreeNode* n = grid_->nodeOf(index)) r.setLeft(r.left() + grid_->imagesWidth(n));
  editor->setGeometry(r);
}

}  // namespace tq::treegrid
