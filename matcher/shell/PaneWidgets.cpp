#include "matcher/shell/PaneWidgets.h"

#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"

namespace tq::matcher {

QWidget* NewPaneTree(QWidget* parent, const QString& name) {
  auto* t = new treegrid::TreeGrid(parent);
  t->setObjectName(name);
  // The panes were laid out for another platform's fonts: their columns take what their texts need.
  t->setFitOpenColumns(true);
  return t;
}

QObject* NewDataControl(QObject* parent, const QString& name) {
  auto* c = new treegrid::DataControl(parent);
  c->setObjectName(name);
  return c;
}

}  // namespace tq::matcher
