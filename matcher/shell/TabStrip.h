#pragma once
// A tab strip as the main window uses it: keyed tabs with captions above a bordered client
// area; a click on a tab selects it and reports its key.
#include <QWidget>

class QTabBar;
class QFrame;

namespace tq::matcher {

class TabStrip : public QWidget {
  Q_OBJECT

 public:
  explicit TabStrip(QWidget* parent = nullptr);
  void addTab(const QString& key, const QString& caption);
  int count() const;
  QString key(int index) const;
  int indexOf(const QString& key) const;
  QString selectedKey() const;
  // Selects the tab of a key and reports the click as a user's click does, also when that tab
  // was already selected.
  void selectKey(const QString& key);
  QString caption(const QString& key) const;
  void setCaption(const QString& key, const QString& caption);
  // Draws the selected tab highlighted.
  void setHighlighted(const QString& key, bool highlighted);
  bool isHighlighted(const QString& key) const;
  QTabBar* tabBar() const { return bar_; }

 signals:
  void clicked(const QString& key);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QTabBar* bar_;
  QFrame* panel_;
  bool selecting_ = false;
};

}  // namespace tq::matcher
