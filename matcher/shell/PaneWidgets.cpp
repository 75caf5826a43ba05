#include "matcher/shell/PaneWidgets.h"

#include <QTreeView>

namespace tq::matcher {

QWidget* NewPaneTree(QWidget* parent, const QString& name) {
  auto* t = new QTreeView(parent);
  t->setObjectName(name);
  return t;
}

QObject* NewDataControl(QObject* parent, const QString& name) {
  auto* c = new QObject(parent);
  c->setObjectName(name);
  return c;
}

}  // namespace tq::matcher
