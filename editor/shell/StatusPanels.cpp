#include "editor/shell/StatusPanels.h"

#include <QWidget>
#include <algorithm>
#include <numeric>

namespace tq::editor {

QList<int> PanelWidths(int room, const QList<int>& need, const QList<int>& least, const QList<int>& giveWay) {
  QList<int> widths = need;
  int excess = std::accumulate(need.begin(), need.end(), 0) - room;
  QList<int> order = giveWay;
  if (!need.isEmpty() && !order.contains(0)) order.append(0);
  for (int i : order) {
    if (excess <= 0) break;
    if (i < 0 || i >= widths.size()) continue;
    const int cut = std::min(excess, std::max(0, widths[i] - least.value(i)));
    widths[i] -= cut;
    excess -= cut;
  }
  if (excess < 0 && !widths.isEmpty()) widths[0] -= excess;
  return widths;
}

StatusPanelsLayout::StatusPanelsLayout(QWidget* parent, QList<int> giveWay) : QLayout(parent), giveWay_(std::move(giveWay)) {
  setContentsMargins(0, 0, 0, 0);
}

StatusPanelsLayout::~StatusPanelsLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void StatusPanelsLayout::addItem(QLayoutItem* item) { items_.append(item); }

int StatusPanelsLayout::count() const { return static_cast<int>(items_.size()); }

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

}  // namespace tq::editor
