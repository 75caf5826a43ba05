/*
 * Shows a row of tabs that callers address by key instead of index, above a framed panel that
 * takes the room left. The key is stored as the tab's data, and lookups walk the tabs to find it.
 * User clicks and selectKey both make the tab current and then send the clicked signal.
 */
#include "matcher/shell/TabStrip.h"

#include <QFrame>
#include <QTabBar>

namespace tq::matcher {

TabStrip::TabStrip(QWidget* parent) : QWidget(parent) {
  panel_ = new QFrame(this);
  panel_->setFrameShape(QFrame::StyledPanel);
  bar_ = new QTabBar(this);
  bar_->setDrawBase(false);
  bar_->setExpanding(false);
  connect(bar_, &QTabBar::tabBarClicked, this, [this](int index) {
    if (index < 0 || selecting_) return;
    // The tab is made current before the signal goes out, so a listener that asks for selectedKey
    // gets the clicked one.
    bar_->setCurrentIndex(index);
    emit clicked(key(index));
  });
}

void TabStrip::addTab(const QString& key, const QString& caption) {
  const int i = bar_->addTab(caption);
  bar_->setTabData(i, key);
  resizeEvent(nullptr);
}

int TabStrip::count() const { return bar_->count(); }

QString TabStrip::key(int index) const { return bar_->tabData(index).toString(); }

int TabStrip::indexOf(const QString& k) const {
  for (int i = 0; i < bar_->count(); ++i)
    if (key(i) == k) return i;
  return -1;
}

QString TabStrip::selectedKey() const { return key(bar_->currentIndex()); }

void TabStrip::selectKey(const QString& k) {
  const int i = indexOf(k);
  if (i < 0) return;
  selecting_ = true;
  bar_->setCurrentIndex(i);
  selecting_ = false;
  emit clicked(k);
}

QString TabStrip::caption(const QString& k) const { return bar_->tabText(indexOf(k)); }

void TabStrip::setCaption(const QString& k, const QString& caption) {
  const int i = indexOf(k);
  if (i >= 0) bar_->setTabText(i, caption);
}

void TabStrip::setHighlighted(const QString& k, bool highlighted) {
  const int i = indexOf(k);
  if (i < 0) return;
  bar_->setTabTextColor(i, highlighted ? QColor(0, 0, 0xC0) : QColor());
  bar_->setTabData(i, k);
  // Kept under the key, so isHighlighted answers false for a key never set.
  bar_->setProperty(("hl_" + k).toUtf8().constData(), highlighted);
}

bool TabStrip::isHighlighted(const QString& k) const {
  return bar_->property(("hl_" + k).toUtf8().constData()).toBool();
}

void TabStrip::resizeEvent(QResizeEvent*) {
  const int h = bar_->sizeHint().height();
  bar_->setGeometry(0, 0, width(), qMin(h, height()));
  // The panel overlaps the bar's last pixel row: with a hint of 25 and a height of 100 it starts
  // at 24 and is 76 high.
  panel_->setGeometry(0, qMin(h, height()) - 1, width(), qMax(0, height() - h + 1));
  panel_->setVisible(height() > h + 2);
}

}  // namespace tq::matcher
