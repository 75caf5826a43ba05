/*
 * Lays out the panels of a status bar in one row and shortens their texts to fit.
 * StatusPanelsLayout collects the wanted and least widths of its items and lets PanelWidths()
 * share out the room. A StatusBarPanel reports a least width smaller than its text may need, so it
 * can be squeezed, and cuts the text only while painting.
 */
#include "editor/shell/StatusPanels.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <numeric>

namespace tq::editor {

// Panels shrink in giveWay order, each to its least width before the next is touched. Room 300,
// need {200, 80, 60}, least {50, 40, 30} and giveWay {2, 1} leave an excess of 40: panel 2 gives
// 30, panel 1 gives 10, and the result is {200, 70, 30}. If all reach their least, the row stays
// wider than the room.
QList<int> PanelWidths(int room, const QList<int>& need, const QList<int>& least, const QList<int>& giveWay) {
  QList<int> widths = need;
  int excess = std::accumulate(need.begin(), need.end(), 0) - room;
  QList<int> order = giveWay;
  // Panel 0 gives way last unless the caller lists it earlier.
  if (!need.isEmpty() && !order.contains(0)) order.append(0);
  for (int i : order) {
    if (excess <= 0) break;
    if (i < 0 || i >= widths.size()) continue;
    // The inner max keeps a panel whose need is below its least from growing here; a missing least
    // counts as 0.
    const int cut = std::min(excess, std::max(0, widths[i] - least.value(i)));
    widths[i] -= cut;
    excess -= cut;
  }
  // Spare room goes to panel 0: the excess is negative, so subtracting it widens the panel.
  if (excess < 0 && !widths.isEmpty()) widths[0] -= excess;
  return widths;
}

StatusPanelsLayout::StatusPanelsLayout(QWidget* parent, QList<int> giveWay) : QLayout(parent), giveWay_(std::move(giveWay)) {
  // sideBySide() and setGeometry() do not reckon with margins, so these must stay 0.
  setContentsMargins(0, 0, 0, 0);
}

// A layout owns its items and must delete them itself; the widgets belong to their parent widget.
StatusPanelsLayout::~StatusPanelsLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void StatusPanelsLayout::addItem(QLayoutItem* item) { items_.append(item); }

int StatusPanelsLayout::count() const { return static_cast<int>(items_.size()); }

// Qt walks a layout until it gets null, so an index out of range must give null and not fail.
QLayoutItem* StatusPanelsLayout::itemAt(int index) const { return items_.value(index); }

QLayoutItem* StatusPanelsLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

QSize StatusPanelsLayout::sideBySide(QSize (QLayoutItem::*size)() const) const {
  int width = spacing() * std::max(0, count() - 1), height = 0;
  for (QLayoutItem* item : items_) {
    width += (item->*size)().width();
    height = std::max(height, (item->*size)().height());
  }
  return {width, height};
}

QSize StatusPanelsLayout::sizeHint() const { return sideBySide(&QLayoutItem::sizeHint); }

QSize StatusPanelsLayout::minimumSize() const { return sideBySide(&QLayoutItem::minimumSize); }

void StatusPanelsLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  QList<int> need, least;
  for (QLayoutItem* item : items_) {
    need << item->sizeHint().width();
    least << item->minimumSize().width();
  }
  const QList<int> widths = PanelWidths(rect.width() - spacing() * std::max(0, count() - 1), need, least, giveWay_);
  int x = rect.left();
  for (int i = 0; i < count(); ++i) {
    items_[i]->setGeometry(QRect(x, rect.top(), widths[i], rect.height()));
    x += widths[i] + spacing();
  }
}

StatusBarPanel::StatusBarPanel(const QString& text, Qt::TextElideMode elide, const QString& least, QWidget* parent)
    : QLabel(text, parent), elide_(elide), least_(least) {}

QSize StatusBarPanel::minimumSizeHint() const {
  const int frame = 2 * frameWidth() + 2 * margin() + textIndent();
  // Measures the sample text instead of the real one; otherwise a long message would keep the
  // panel from shrinking.
  return {fontMetrics().horizontalAdvance(least_) + frame, QLabel::minimumSizeHint().height()};
}

int StatusBarPanel::textIndent() const {
  // Follows QLabel's rule for an unset indent: half an "x" when there is a frame, else none.
  return indent() >= 0 ? indent() : (frameWidth() > 0 ? fontMetrics().horizontalAdvance('x') / 2 : 0);
}

QRect StatusBarPanel::textRoom() const {
  return contentsRect().adjusted(margin() + textIndent(), margin(), -margin(), -margin());
}

void StatusBarPanel::showText(const QString& text, const QString& name) {
  name_ = name;
  setText(text);
  setToolTip(text);
  // Repaints even when the text is the same and only the name differs, since the name decides
  // where the text is cut.
  update();
}

QString StatusBarPanel::shownText() const {
  const QFontMetrics fm = fontMetrics();
  const int room = textRoom().width();
  const QString whole = text();
  if (fm.horizontalAdvance(whole) <= room) return whole;
  if (const qsizetype at = name_.isEmpty() || name_ == whole ? -1 : whole.indexOf(name_); at >= 0) {
    const QString before = whole.left(at), after = whole.mid(at + name_.size());
    // The words around the name keep their full width and the name gets the rest: with room 200
    // and 120 for the words, it is cut to 80 pixels.
    const int left = room - fm.horizontalAdvance(before + after);
    // A name cut to less than a letter either side of its "…" tells nothing: the message is cut then.
    if (left >= fm.horizontalAdvance(QStringLiteral("W\u2026W"))) {
      const QString shown = before + fm.elidedText(name_, elide_, left) + after;
      // Measured again as a whole, because the widths of the parts need not add up exactly to that
      // of the joined text.
      if (fm.horizontalAdvance(shown) <= room) return shown;
    }
  }
  return fm.elidedText(whole, elide_, room);
}

void StatusBarPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  drawFrame(&p);
  p.setPen(palette().color(foregroundRole()));
  // Draws the shortened text directly, so text() and the tool tip keep the whole message.
  p.drawText(textRoom(), static_cast<int>(alignment()), shownText());
}

}  // namespace tq::editor
