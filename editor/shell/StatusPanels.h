#pragma once
// The panels of the editor's status bar side by side. The status text is shown whole as far as
// the bar holds it: the panels that may give way (the user's contact info, the initials, the time
// and the date) are cut first, in their order, down to their least widths; the status text takes
// what is left over.
#include <QLayout>
#include <QList>

namespace tq::editor {

// The width of each panel, in the order of the needs: the panels whose indexes stand in giveWay
// give up width in that order, each down to its least width, until the needs fit the room; the
// first panel takes whatever room is left over.
QList<int> PanelWidths(int room, const QList<int>& need, const QList<int>& least, const QList<int>& giveWay);

class StatusPanelsLayout final : public QLayout {
 public:
  // giveWay: the indexes of the panels that give up width, in order, after them the first panel.
  StatusPanelsLayout(QWidget* parent, QList<int> giveWay);
  ~StatusPanelsLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // The panels' sizes of that kind side by side.
  QSize sideBySide(QSize (QLayoutItem::*size)() const) const;

  QList<QLayoutItem*> items_;
  QList<int> giveWay_;
};

}  // namespace tq::editor
