#pragma once
// Dialog_Import: opens a knowledge base of any layout or an XML export file, lists its objects
// with check boxes and imports the ticked ones into the knowledge base of one User pane, through
// that pane's connection. What it needs of the main window comes through InterchangeHost.
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;

namespace tq::db {
class Connection;
}

namespace tq::interchange {

class ImportRun;
class InterchangeHost;

// The header comments of an XML export file.
struct ExportHeader {
  QString ImportJet;
  int VersionID = 0;
  int DBType = 0;
  int Count = 0;
};
// Reads the comments that open the file; false when the VersionID comment is missing or broken
// before another line comes.
bool ReadExportHeader(const QString& path, ExportHeader& header);

// One object of a source: the text shown and its NodeID (or TID).
struct SourceObject {
  QString text;
  qint64 id = 0;
};
// The trunk rows of a knowledge base's object table: NodeValue for the first layout, else Title,
// sorted by it. A Null text lists as an empty one. table must be checked by the caller.
QList<SourceObject> ListSourceTrunks(db::Connection& connection, const QString& table, int versionID);
// The index rows of an XML export file, found by their text ("<indexRow TID='", the TID,
// "' Title='", the title up to the next "'"), titles decoded, each at most its first 2 KB (the
// list shows less). False when the file holds none or one lacks its Title. An entry that cannot
// be imported (a TID that is no number, a TID other entries carry too) is left out, and told in
// leftOut by its place in the file and its title.
bool ListXmlIndexRows(const QString& path, QList<SourceObject>& objects, QStringList* leftOut = nullptr);

class Dialog_Import final : public QDialog {
  Q_OBJECT

 public:
  // tabKey: the User pane whose knowledge base receives the objects (it must be open).
  Dialog_Import(int tabKey, InterchangeHost& host, QWidget* parent = nullptr);

  // Event handlers.
  void cmdOpenDB_Click();
  void cmdImport_Click();
  void cmdCancel_Click();
  void chkSelectAll_Click();
  void listImportTables_MouseDown();
  // Esc asks a running import to stop, as Cancel does.
  void reject() override;

  QPushButton* cmdOpenDB;
  QLineEdit* txtDBPath;
  QLabel* lblImportTables;
  QListWidget* listImportTables;
  QCheckBox* chkSelectAll;
  QPushButton* cmdImport;
  QPushButton* cmdCancel;
  QStatusBar* SBarImport;

  int SourceIsXml = 0;
  int SourceVersionID = 0;
  QString SourceIndexTable;
  QString TargetIndexTable;
  int SourceDBType = 0;
  bool SelectAllGuard = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool openKnowledgeBase(const QString& path);
  bool openXml(const QString& path);
  void fillList(const QList<SourceObject>& objects);
  void runImporter(const QList<qint64>& ids);
  void afterImport();

  int tabKey_;
  InterchangeHost& host_;
  // The import under way, while one runs.
  ImportRun* run_ = nullptr;
};

// Shows the dialog modally for the User pane.
void ShowImportDialog(int tabKey, InterchangeHost& host);

}  // namespace tq::interchange
