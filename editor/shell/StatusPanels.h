#pragma once
// The panels of the editor's status bar side by side. The initials, the contact info, the date
// and the time are read at a glance and keep their texts: the status text (the open object's name,
// a message about it) gives way first, down to its least width; only a bar too narrow even then
// cuts the others, in their order. The status text takes what is left over.
#include <QLabel>
#include <QLayout>
#include <QList>

namespace tq::editor {

// The width of each panel, in the order of the needs: the panels whose indexes stand in giveWay
// give up width in that order, each down to its least width, until the needs fit the room; the
// first panel (given way last when giveWay does not name it) takes whatever room is left over.
QList<int> PanelWidths(int room, const QList<int>& need, const QList<int>& least, const QList<int>& giveWay);

class StatusPanelsLayout final : public QLayout {
 public:
  // giveWay: the indexes of the panels that give up width, in order (the first panel last unless named).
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

// A panel whose text may be longer than its room (an object's name, the user's contact): as much
// as there is room for, with "…" where it is cut, the whole text as its tooltip. Cut to its least
// it shows that text ("Ready." for the status text, "…" for the others).
class StatusBarPanel final : public QLabel {
 public:
  StatusBarPanel(const QString& text, Qt::TextElideMode elide, const QString& least, QWidget* parent);
  QSize minimumSizeHint() const override;
  // Shows the text, whole in the tooltip. A message about a name (which it holds) is cut in the
  // name first, so that its own words stay as long as there is room for a little of the name.
  void showText(const QString& text, const QString& name = {});
  // The text as the panel draws it at its width.
  QString shownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Where the text is drawn: inside the frame, the margins and QLabel's own indent of a framed text.
  QRect textRoom() const;
  int textIndent() const;

  Qt::TextElideMode elide_;
  QString least_;
  QString name_;
};

}  // namespace tq::editor
