/*
 * Adapts a list box to the line-list interface that a matching run writes its progress to. LinesOf
 * hands out one adapter per list box, kept as a child of that box, so the two share a lifetime.
 * Lines go straight into the box; while drawing is off, a flag remembers that the view still has
 * to scroll to the newest line.
 */
#include "matcher/results/ProgressLines.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace tq::results {
namespace {

class ListWidgetLines final : public QObject, public matching::ProgressLineList {
  Q_OBJECT

 public:
  explicit ListWidgetLines(QListWidget* list) : QObject(list), list_(list) {}
  // Runs while the list box is being destroyed, so it must leave list_ alone and just withdraw
  // this pointer.
  ~ListWidgetLines() override { matching::ForgetProgressList(this); }

  // matching::ProgressLineList
  int count() const override { return list_->count(); }
  QStringList lines() const override {
    QStringList out;
    for (int r = 0; r < list_->count(); ++r) out.append(list_->item(r)->text());
    return out;
  }
  void clear() override { list_->clear(); }
  void addLine(const QString& text, int cap) override {
    // At the cap the whole list goes, not just its oldest line: with a cap of 100, the 101st line
    // ends up alone. A cap of 0 or less means no limit.
    if (cap > 0 && list_->count() >= cap) list_->clear();
    list_->addItem(text);
    if (list_->updatesEnabled()) {
      list_->setCurrentRow(list_->count() - 1);
      return;
    }
    // A list that is not being drawn takes the selection at once and scrolls to it when it is
    // drawn again (the view is not laid out for every line).
    const QSignalBlocker quiet(list_->selectionModel());
    list_->selectionModel()->setCurrentIndex(list_->model()->index(list_->count() - 1, 0),
                                             QItemSelectionModel::ClearAndSelect);
    scrollToLast_ = true;
  }
  void addLines(bool emptyFirst, const QStringList& lines) override {
    if (emptyFirst) list_->clear();
    if (!lines.isEmpty()) list_->addItems(lines);
    if (list_->count() > 0) list_->setCurrentRow(list_->count() - 1);
  }
  void setDrawn(bool drawn) override {
    if (drawn) {
      if (!list_->updatesEnabled()) list_->setUpdatesEnabled(true);
      // Set by addLine while drawing was off; the scroll must wait until updates are on again.
      if (scrollToLast_) {
        scrollToLast_ = false;
        if (list_->count() > 0) list_->scrollToItem(list_->item(list_->count() - 1));
        list_->viewport()->update();
      }
    } else if (list_->updatesEnabled()) {
      list_->setUpdatesEnabled(false);
    }
  }
  void showLast() override {
    if (!list_->updatesEnabled()) list_->setUpdatesEnabled(true);
    scrollToLast_ = false;
    if (list_->count() > 0) list_->scrollToItem(list_->item(list_->count() - 1));
  }

 private:
  QListWidget* list_;
  bool scrollToLast_ = false;
};

}  // namespace

matching::ProgressLineList* LinesOf(QListWidget* list) {
  if (!list) return nullptr;
  if (auto* lines = list->findChild<ListWidgetLines*>(QString(), Qt::FindDirectChildrenOnly)) return lines;
  return new ListWidgetLines(list);
}

}  // namespace tq::results

#include "ProgressLines.moc"
