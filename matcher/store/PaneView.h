#pragma once
// What the store and the matching need of a pane's window: the text of its path box and its
// data control. The main window's panes implement it (matcher/panes); without a view the store
// keeps the pane's data only.
#include <QList>
#include <QString>
#include <QStringList>

namespace tq::db {
class Connection;
}

namespace tq::store {

// Windows and their data controls that are parked at shutdown, in order.
struct ParkedControls {
  const char* window;
  QStringList controls;
};

class PaneView {
 public:
  virtual ~PaneView() = default;
  // The text of the pane's path box (the open knowledge base's path, the chosen description
  // list, or the title of the object in focus); empty where the pane has none.
  virtual QString pathText(int tabKey) const = 0;
  // The pane's data control connects to that connection string at its next refresh.
  virtual void setConnectionString(int tabKey, const QString& connectionString) = 0;
  // The data control's record source and the tree's table name (its Tag), without a refresh.
  virtual void setRecordSource(int tabKey, const QString& recordSource, const QString& tableName) = 0;
  virtual void refresh(int tabKey) = 0;
  // The connection of the pane's recordset; nullptr while the data control holds none.
  virtual db::Connection* connection(int tabKey) = 0;
  // Points those data controls of the loaded windows at the parking connection (tbl_Dummy).
  virtual void parkDataControls(const QList<ParkedControls>& table, const QString& parkingConnection) = 0;
};

// The view in use (none: the panes have no windows). The caller keeps ownership.
void SetPaneView(PaneView* view);
PaneView* CurrentPaneView();

}  // namespace tq::store
