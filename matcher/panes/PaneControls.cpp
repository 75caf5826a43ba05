/*
 * Gives the store and the panes typed access to the controls registered for each tree pane.
 * Lookups start at the bounds-checked slot table and cast the guarded pointers found there, so a
 * missing, destroyed or differently typed control comes out as nullptr. The view object passes the
 * store's requests on to these lookups and quietly does nothing where a pane lacks the control.
 */
#include "matcher/panes/PaneControls.h"

#include <QLineEdit>
#include <stdexcept>

#include "matcher/store/MatcherState.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/FormRegistry.h"

namespace tq::panes {
namespace {

treegrid::DataControl* control(int tabKey) { return PaneDataControl(tabKey); }

class ControlsView final : public store::PaneView {
 public:
  // store::PaneView
  QString pathText(int tabKey) const override {
    if (auto* text = qobject_cast<QLineEdit*>(PaneControls(tabKey).PathText.data())) return text->text();
    return {};
  }
  void setConnectionString(int tabKey, const QString& connectionString) override {
    if (treegrid::DataControl* c = control(tabKey)) c->setConnectionString(connectionString);
  }
  void setRecordSource(int tabKey, const QString& recordSource, const QString& tableName) override {
    // The two steps are independent: the tree is tagged with the table name even when the pane has
    // no data control.
    if (treegrid::DataControl* c = control(tabKey)) c->setRecordSource(recordSource);
    if (treegrid::TreeGrid* tree = PaneTree(tabKey)) tree->setTag(tableName);
  }
  void refresh(int tabKey) override {
    if (treegrid::DataControl* c = control(tabKey)) c->refresh();
  }
  db::Connection* connection(int tabKey) override {
    treegrid::DataControl* c = control(tabKey);
    // An inactive data control counts as having no connection, so callers must expect nullptr.
    return c && c->isActive() ? c->connection() : nullptr;
  }
  void parkDataControls(const QList<store::ParkedControls>& table, const QString& parkingConnection) override {
    // Only loaded windows are searched; table entries for other windows have no effect.
    for (QWidget* w : ui::LoadedForms()) {
      for (const store::ParkedControls& entry : table) {
        if (w->objectName() != QLatin1String(entry.window)) continue;
        for (const QString& name : entry.controls)
          if (auto* c = w->findChild<treegrid::DataControl*>(name)) c->park(parkingConnection, "tbl_Dummy");
      }
    }
  }
};

}  // namespace

PaneControlSlot& PaneControls(int tabKey) {
  // std::array does not check its index, and a negative key would become a huge one in the cast.
  if (tabKey < 0 || tabKey > 15) throw std::out_of_range("Subscript out of range");
  return matcher::ProgramPart(matcher::Program().paneControls).controls[static_cast<size_t>(tabKey)];
}

treegrid::DataControl* PaneDataControl(int tabKey) {
  return qobject_cast<treegrid::DataControl*>(PaneControls(tabKey).Adodc.data());
}

treegrid::TreeGrid* PaneTree(int tabKey) { return qobject_cast<treegrid::TreeGrid*>(PaneControls(tabKey).Tree.data()); }

store::PaneView& ControlsPaneView() {
  static ControlsView view;
  return view;
}

}  // namespace tq::panes
