#include "matcher/interchange/ImportDialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>
#include <optional>

#include "common/DatabaseRefusal.h"
#include "common/TextHelpers.h"
#include "kb/ConnectionString.h"
#include "kb/Identify.h"
#include "kb/Inheritance.h"
#include "kb/KnowledgeBase.h"
#include "kb/Ontology.h"
#include "kb/SqlText.h"
#include "matcher/interchange/CopyObjects.h"
#include "matcher/interchange/Importers.h"
#include "matcher/interchange/InterchangeCommands.h"
#include "matcher/interchange/XmlEscapes.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/store/Connections.h"
#include "matcher/store/InstallPaths.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Guards.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"

namespace tq::interchange {

namespace {

const QString kProduct = QStringLiteral("Tessor");

void info(const QString& text, const QString& title) {
  ui::MsgBox(text, ui::Buttons::OK, ui::Icon::Information, title);
}

QString invalidDatabase(const QString& containing = {}, const QString& refusal = {}) {
  QString t = "The database you have selected does not appear to be \r\na valid ZYN " + kProduct + " Database" +
              (containing.isEmpty() ? "." : " containing " + containing + ".");
  if (!refusal.isEmpty()) t += "\r\n\r\n" + refusal;
  return t;
}

QString invalidXml(const QString& containing = {}, const QString& refusal = {}) {
  QString t = "The XML file you have selected does not appear to be \r\na valid ZYN " + kProduct + " XML file" +
              (containing.isEmpty() ? "." : " containing " + containing + ".");
  if (!refusal.isEmpty()) t += "\r\n\r\n" + refusal;
  return t;
}

// The number of a header field, all of it digits (a sign allowed).
std::optional<int> headerNumber(const QString& text) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return n;
}

// What an import that failed part way kept.
QString keptText(const std::optional<QStringList>& importedBefore) {
  if (!importedBefore) return "Objects imported before it are kept.";
  if (importedBefore->isEmpty()) return "No object was imported before it.";
  constexpr int kNamed = 10;
  QStringList names;
  for (int i = 0; i < importedBefore->size() && i < kNamed; ++i) names << ShortTitle(importedBefore->at(i));
  QString text = "Imported before it and kept: " + names.join(", ");
  if (importedBefore->size() > kNamed) text += " and " + QString::number(importedBefore->size() - kNamed) + " more";
  return text + ".";
}

}  // namespace

bool ReadExportHeader(const QString& path, ExportHeader& header) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  header.ImportJet.clear();
  while (!f.atEnd()) {
    QByteArray raw = f.readLine();
    while (raw.endsWith('\n') || raw.endsWith('\r')) raw.chop(1);
    const QString line = QString::fromLatin1(raw);
    if (line.left(5).toLower() == "<?xml") continue;
    if (!line.startsWith("<!-- ")) return false;
    const QString key = line.mid(5, 11);
    if (key == "ImportJet='") {
      const qsizetype end = line.indexOf('\'', 16);
      header.ImportJet = end < 0 ? QString() : line.mid(16, end - 16);
      continue;
    }
    if (key != "VersionID='") continue;
    const qsizetype d1 = line.indexOf("' DBType='", 16);
    if (d1 < 0) return false;
    const qsizetype d2 = line.indexOf("' Count='", d1 + 10);
    if (d2 < 0) return false;
    const qsizetype d3 = line.indexOf("' -->", d2 + 9);
    if (d3 < 0) return false;
    const auto version = headerNumber(line.mid(16, d1 - 16));
    const auto type = headerNumber(line.mid(d1 + 10, d2 - d1 - 10));
    const auto count = headerNumber(line.mid(d2 + 9, d3 - d2 - 9));
    if (!version || !type || !count) return false;
    header.VersionID = *version;
    header.DBType = *type;
    header.Count = *count;
    return true;
  }
  return false;
}

QList<SourceObject> ListSourceTrunks(db::Connection& c, const QString& table, int versionID) {
  const QString column = versionID == 1 ? "NodeValue" : "Title";
  kb::RequirePlainIdentifier(table);
  const db::Recordset rs = c.query("  SELECT NodeID, " + column + "    FROM [" + table + "] " +
                                   "   WHERE NodeType = 'trunk' " + "ORDER BY " + column);
  QList<SourceObject> out;
  for (const QVariantList& r : rs.rows()) out.append({db::TextOf(r.value(1)), r.value(0).toLongLong()});
  return out;
}

namespace {

// An attribute value of the file as a person reads it: one character per byte, the references
// XML writes resolved, the escape of what XML cannot hold undone.
QString attributeText(const QByteArray& raw) {
  QString out;
  out.reserve(raw.size());
  for (qsizetype i = 0; i < raw.size(); ++i) {
    const char c = raw.at(i);
    if (c == '&') {
      const qsizetype end = raw.indexOf(';', i);
      const QByteArray name = end > i ? raw.mid(i + 1, end - i - 1) : QByteArray();
      uint code = 0;
      bool known = true;
      if (name == "amp") code = '&';
      else if (name == "lt") code = '<';
      else if (name == "gt") code = '>';
      else if (name == "apos") code = '\'';
      else if (name == "quot") code = '"';
      else if (name.startsWith("#x") || name.startsWith("#X")) code = name.mid(2).toUInt(&known, 16);
      else if (name.startsWith('#')) code = name.mid(1).toUInt(&known, 10);
      else known = false;
      if (known && end > i && code <= 0x10FFFF) {
        out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        i = end;
        continue;
      }
    }
    out += QChar(uchar(c));
  }
  return UnescapeXmlIllegalCharacters(out);
}

}  // namespace

bool ListXmlIndexRows(const QString& path, QList<SourceObject>& objects) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray text = f.readAll();
  f.close();
  // Found by their text, as the export writes them: a title of any length costs a search, and
  // only as much of it as a list shows is read.
  const QByteArray rowMark = "<indexRow TID='", titleMark = "' Title='";
  qsizetype at = text.indexOf(rowMark);
  if (at < 0) return false;
  const qsizetype sectionEnd = text.indexOf("</indexTable>", at);
  const qsizetype last = sectionEnd < 0 ? text.size() : sectionEnd;
  constexpr qsizetype kShownBytes = 2048;
  QList<SourceObject> found;
  while (at >= 0 && at < last) {
    const qsizetype tidStart = at + rowMark.size();
    const qsizetype titleAt = text.indexOf(titleMark, tidStart);
    if (titleAt < 0) return false;
    const qsizetype titleStart = titleAt + titleMark.size();
    const qsizetype titleEnd = text.indexOf('\'', titleStart);
    if (titleEnd < 0) return false;
    bool ok = false;
    const qint64 tid = text.mid(tidStart, titleAt - tidStart).trimmed().toLongLong(&ok);
    if (!ok) break;
    found.append({attributeText(text.mid(titleStart, std::min(titleEnd - titleStart, kShownBytes))), tid});
    at = text.indexOf(rowMark, titleEnd);
  }
  objects = found;
  return true;
}

Dialog_Import::Dialog_Import(int tabKey, InterchangeHost& host, QWidget* parent)
    : QDialog(parent), tabKey_(tabKey), host_(host) {
  setObjectName("Dialog_Import");
  setWindowTitle("Import...");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  ui::RegisterForm(this);

  cmdOpenDB = new QPushButton("Open", this);
  cmdOpenDB->setObjectName("cmdOpenDB");
  const double openWidth = ui::fitWidthTw(cmdOpenDB, 795);
  ui::placeTw(cmdOpenDB, 60, 120, openWidth, ui::fitHeightTw(cmdOpenDB, 315));
  txtDBPath = new QLineEdit(this);
  txtDBPath->setObjectName("txtDBPath");
  txtDBPath->setEnabled(false);
  // A button wider than its twips here pushes the path box right, keeping its right edge.
  const double pathLeft = std::max(900.0, 60 + openWidth + 45);
  ui::placeTw(txtDBPath, pathLeft, 120, 5355 - pathLeft, ui::fitHeightTw(txtDBPath, 285));
  lblImportTables = new QLabel("Select Import Tables:", this);
  lblImportTables->setObjectName("lblImportTables");
  ui::placeTw(lblImportTables, 120, 600, ui::fitWidthTw(lblImportTables, 1695), ui::fitHeightTw(lblImportTables, 195));
  listImportTables = new QListWidget(this);
  listImportTables->setObjectName("listImportTables");
  listImportTables->setSelectionMode(QAbstractItemView::SingleSelection);
  ui::placeTw(listImportTables, 120, 900, 3735, 3210);
  listImportTables->viewport()->installEventFilter(this);
  chkSelectAll = new QCheckBox("Select All", this);
  chkSelectAll->setObjectName("chkSelectAll");
  ui::placeTw(chkSelectAll, 4200, 2160, ui::fitWidthTw(chkSelectAll, 1095), ui::fitHeightTw(chkSelectAll, 255));
  cmdImport = new QPushButton("Import", this);
  cmdImport->setObjectName("cmdImport");
  cmdImport->setDefault(true);
  ui::placeTw(cmdImport, 4140, 3240, 1215, ui::fitHeightTw(cmdImport, 375));
  cmdCancel = new QPushButton("Cancel", this);
  cmdCancel->setObjectName("cmdCancel");
  ui::placeTw(cmdCancel, 4140, 3720, 1215, ui::fitHeightTw(cmdCancel, 375));
  SBarImport = new QStatusBar(this);
  SBarImport->setObjectName("SBarImport");
  SBarImport->setSizeGripEnabled(false);
  SBarImport->showMessage("Ready.");

  // The status bar runs along the bottom, below the list and the buttons: the dialog is as high as
  // they need in the screen's font, at least its design height.
  const int width = std::max(ui::twipsToPixels(5610) - 8, std::max(chkSelectAll->geometry().right(),
                                                                    cmdImport->geometry().right()) + 1 + ui::twipsToPixels(120));
  const int barHeight = SBarImport->sizeHint().height();
  const int above = std::max(listImportTables->geometry().bottom(), cmdCancel->geometry().bottom()) + 1;
  const int height = std::max(ui::twipsToPixels(4650) - 30, above + ui::twipsToPixels(90) + barHeight);
  setFixedSize(width, height);
  SBarImport->setGeometry(0, height - barHeight, width, barHeight);

  connect(cmdOpenDB, &QPushButton::clicked, this, [this] { cmdOpenDB_Click(); });
  connect(cmdImport, &QPushButton::clicked, this, [this] { cmdImport_Click(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
  // Set by the program too, as the list's mouse-down does: the guard tells the two apart.
  connect(chkSelectAll, &QCheckBox::toggled, this, [this] { chkSelectAll_Click(); });

  const store::PaneSlot& pane = store::PaneSlots(tabKey_);
  TargetIndexTable = pane.IsInstances ? "tbl_UserInstances" : "tbl_UserModels";
}

bool Dialog_Import::eventFilter(QObject* watched, QEvent* event) {
  if (watched == listImportTables->viewport() && event->type() == QEvent::MouseButtonPress) listImportTables_MouseDown();
  return QDialog::eventFilter(watched, event);
}

void Dialog_Import::fillList(const QList<SourceObject>& objects) {
  listImportTables->clear();
  for (const SourceObject& o : objects) {
    auto* item = new QListWidgetItem(ShortTitle(o.text), listImportTables);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
    item->setData(Qt::UserRole, o.id);
  }
}

bool Dialog_Import::openKnowledgeBase(const QString& path) {
  kb::DatabaseIdentity id;
  if (!kb::IdentifyDatabase(path, id) || id.DataDomain != "TQ" || id.VersionID < 1 || id.VersionID > 4) {
    info(invalidDatabase(), "Invalid Database");
    return false;
  }
  const bool modelsPane = tabKey_ == store::LeftMdlUser || tabKey_ == store::RightMdlUser;
  if (id.DBType == kb::kUserModels && !modelsPane) {
    info(invalidDatabase("Instances", "You cannot import Models into Instances."), "Invalid Database");
    return false;
  }
  if (id.DBType == kb::kUserInstances && modelsPane) {
    info(invalidDatabase("Models", "You cannot import Instances into Models."), "Invalid Database");
    return false;
  }
  if (id.DBType != kb::kUserModels && id.DBType != kb::kUserInstances) {
    info(invalidDatabase(), "Invalid Database");
    return false;
  }
  std::optional<db::Connection> source;
  try {
    source.emplace(kb::GetConnectionString(path), db::Connection::Mode::ReadOnly);
    // The object table's name comes from the file: a known name of the first layout, else a
    // plain name of the file's own catalog.
    const bool known = id.VersionID == 1 ? IsVersion1ObjectTable(id.IndexTableName)
                                         : kb::IsPlainIdentifier(id.IndexTableName) &&
                                               source->tables().contains(id.IndexTableName);
    if (!known) throw db::DbError("unknown object table");
  } catch (const db::DbError&) {
    info(invalidDatabase(), "Invalid Database");
    return false;
  }
  TargetIndexTable = modelsPane ? "tbl_UserModels" : "tbl_UserInstances";
  QList<SourceObject> objects;
  try {
    objects = ListSourceTrunks(*source, id.IndexTableName, id.VersionID);
  } catch (const db::DbError&) {
  }
  fillList(objects);
  txtDBPath->setText(path);
  SourceIsXml = 0;
  SourceVersionID = id.VersionID;
  SourceIndexTable = id.IndexTableName;
  SourceDBType = id.DBType;
  return true;
}

bool Dialog_Import::openXml(const QString& path) {
  ExportHeader header;
  if (!ReadExportHeader(path, header)) {
    info(invalidXml(), "Invalid XML File");
    return false;
  }
  if (!header.ImportJet.contains(":" + db::dataAccessVersion() + ":")) {
    info("Your system does not appear to have the necessary \r\ncomponents installed to import this " + kProduct +
             " XML file. ",
         "Import XML...");
    return false;
  }
  const bool modelsPane = tabKey_ == store::LeftMdlUser || tabKey_ == store::RightMdlUser;
  if (header.DBType == kb::kUserModels && !modelsPane) {
    info(invalidXml("Instances", "You cannot import Models into Instances."), "Invalid XML File");
    return false;
  }
  if (header.DBType == kb::kUserInstances && modelsPane) {
    info(invalidXml("Models", "You cannot import Instances into Models."), "Invalid XML File");
    return false;
  }
  if (header.DBType != kb::kUserModels && header.DBType != kb::kUserInstances) {
    info(invalidXml(), "Invalid XML File");
    return false;
  }
  SourceIndexTable = TargetIndexTable = modelsPane ? "tbl_UserModels" : "tbl_UserInstances";
  QList<SourceObject> objects;
  if (!ListXmlIndexRows(path, objects)) {
    txtDBPath->clear();
    listImportTables->clear();
    info(invalidXml(), "Invalid XML File");
    return false;
  }
  fillList(objects);
  txtDBPath->setText(path);
  SourceIsXml = 1;
  SourceVersionID = header.VersionID;
  SourceDBType = header.DBType;
  return true;
}

void Dialog_Import::cmdOpenDB_Click() {
  {
    ui::BusyPointer busy;
    ui::FileDialogRequest request;
    request.title = "Import From...";
    request.filter = "Supported " + kProduct + " Formats (*.zyn, *.xml)|*.zyn;*.xml" + "|" + "ZYN " + kProduct +
                     " Databases (*.zyn)|*.zyn" + "|" + "Extensible Markup Language Files (*.xml)|*.xml" + "|" +
                     "MS Access Databases (*.mdb)|*.mdb" + "|" + "All Files (*.*)|*.*";
    const QString path = ui::dialogs().openFile(request);
    if (!path.isEmpty()) {
      const QFileInfo file(path);
      const QString ext = file.suffix().toLower();
      if (!file.exists()) info("This file does not exist!", "File not found");
      else if (ext == "zyn" || ext == "mdb") openKnowledgeBase(path);
      else if (ext == "xml") openXml(path);
      else info("This file does not appear to be of a supported format.", "Unsupported Format");
    }
  }
  host_.repaintMainWindow();
}

void Dialog_Import::cmdImport_Click() {
  ui::BusyPointer busy;
  if (listImportTables->count() == 0) {
    ui::MsgBox("There are no mines for importing.", ui::Buttons::OK, ui::Icon::Information, "Importing...");
    return;
  }
  QList<qint64> ids;
  for (int i = 0; i < listImportTables->count(); ++i)
    if (listImportTables->item(i)->checkState() == Qt::Checked)
      ids << listImportTables->item(i)->data(Qt::UserRole).toLongLong();
  if (ids.isEmpty()) {
    ui::MsgBox("You need to select one or more Mines for importing.", ui::Buttons::OK, ui::Icon::Exclamation,
               "Importing...");
    return;
  }
  cmdCancel->setEnabled(false);
  runImporter(ids);
  afterImport();
}

void Dialog_Import::runImporter(const QList<qint64>& ids) {
  db::Connection* target = store::GetPaneConnection(tabKey_);
  try {
    if (!target) throw db::DbError("The user knowledge base is not open.");
    const QString source = txtDBPath->text();
    if (SourceIsXml == 1) {
      const kb::Ontology ontology(store::OntologyDBConnection());
      const kb::InheritanceRules rules = kb::InheritanceRules::Load(ontology);
      ImportXmlObjects(SourceDBType, ids, source, *target, rules, store::paths().BackupFolder);
    } else if (SourceVersionID == 1) {
      ImportVersion1Objects(SourceDBType, ids, SourceIndexTable, source, TargetIndexTable, *target,
                            [this](const QString& text) {
                              SBarImport->showMessage(text);
                              SBarImport->repaint();
                            });
    } else if (SourceVersionID == 2) {
      ImportVersion2Objects(SourceDBType, ids, SourceIndexTable, source, TargetIndexTable, *target);
    } else if (SourceVersionID == 3 || SourceVersionID == 4) {
      CopySelectedObjects(SourceVersionID, SourceDBType, ids, SourceIndexTable, source, TargetIndexTable, *target);
    }
  } catch (const MissingRootError&) {
    ui::MsgBox("A database inconsistency has been detected.  Import \r\ncan not be performed.  Please contact "
               "Tarnwell\r\nfor assistance.",
               ui::Buttons::OK, ui::Icon::Critical, "Database Inconsistency Detected");
  } catch (const ObjectCopyError& e) {
    ui::MsgBox("The import of " + ShortTitle(e.title()) + " failed.\r\n" + e.reason() + "\r\n\r\n" +
                   keptText(e.importedBefore()),
               ui::Buttons::OK, ui::Icon::Critical, "Importing...");
  } catch (const db::DbError& e) {
    ui::MsgBox("The import failed.\r\n" + DatabaseRefusalDetail(e) + "\r\n\r\nObjects imported before it are kept.",
               ui::Buttons::OK, ui::Icon::Critical, "Importing...");
  }
  if (target && target->inTransaction()) target->rollback();
}

void Dialog_Import::afterImport() {
  try {
    host_.refreshPaneTree(tabKey_);
    if (treegrid::TreeGrid* tree = panes::PaneTree(tabKey_); tree && tree->rootCount() > 0) {
      treegrid::TreeNode* first = tree->root(0);
      if (first && first->hasChildren()) first->child(first->childCount() - 1)->setFocused();
    }
  } catch (const db::DbError& e) {
    ui::MsgBox(DatabaseRefusalMessage("The user knowledge base could not be shown again.", e), ui::Buttons::OK,
               ui::Icon::Exclamation, "Importing...");
  }
  ui::ShowStatus("Ready.");
  done(QDialog::Accepted);
}

void Dialog_Import::cmdCancel_Click() { done(QDialog::Rejected); }

void Dialog_Import::chkSelectAll_Click() {
  if (SelectAllGuard) return;
  const Qt::CheckState state = chkSelectAll->isChecked() ? Qt::Checked : Qt::Unchecked;
  for (int i = 0; i < listImportTables->count(); ++i) listImportTables->item(i)->setCheckState(state);
  listImportTables->viewport()->update();
}

void Dialog_Import::listImportTables_MouseDown() {
  SelectAllGuard = true;
  int ticked = 0;
  for (int i = 0; i < listImportTables->count(); ++i)
    if (listImportTables->item(i)->checkState() == Qt::Checked) ++ticked;
  chkSelectAll->setChecked(ticked == listImportTables->count());
  SelectAllGuard = false;
}

void ShowImportDialog(int tabKey, InterchangeHost& host) {
  QWidget* frame = host.frameWindow();
  ui::UpdateLock lock(frame);
  Dialog_Import dialog(tabKey, host, frame);
  dialog.exec();
}

}  // namespace tq::interchange
