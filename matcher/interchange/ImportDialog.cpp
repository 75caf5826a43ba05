/*
 * Runs the import dialog: the user opens a knowledge base or XML file, ticks objects in a list,
 * and has them written into the user knowledge base of one pane. Opening checks the file's kind
 * against the pane, lists its objects and stores what the import needs in the Source fields, which
 * the import reads later. The import runs on a background thread while the window's thread keeps
 * handling events. An ImportRun, reached through run_ as long as the import lasts, carries status
 * texts one way and the cancel request the other. Once the import ends, the pane's tree is
 * refreshed and the dialog closes, also after a reported database error.
 */
#include "matcher/interchange/ImportDialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <initializer_list>
#include <memory>
#include <mutex>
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
#include "platform/ui/BackgroundTask.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Status.h"
#include "platform/ui/Units.h"

namespace tq::interchange {

namespace {

const QString kProduct = QStringLiteral("Tessor");

void info(const QString& text, const QString& title) {
  ui::MsgBox(text, ui::Buttons::OK, ui::Icon::Information, title);
}

// Both parts are optional: containing names the kind of object the pane wants and ends the first
// sentence, so "Instances" gives "... Database containing Instances."; refusal follows as a
// paragraph of its own.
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
  // ok also turns false for an empty field or a number outside the range of int, so such a header
  // is refused instead of being read as 0.
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return n;
}

// Up to ten of the titles, then how many more, closed with a full stop.
QString namedTitles(const QStringList& titles) {
  // Twelve titles give the first ten, then " and 2 more."; the count is taken from the full list,
  // not from the shortened one.
  constexpr int kNamed = 10;
  QStringList names;
  for (int i = 0; i < titles.size() && i < kNamed; ++i) names << ShortTitle(titles.at(i));
  QString text = names.join(", ");
  if (titles.size() > kNamed) text += " and " + QString::number(titles.size() - kNamed) + " more";
  return text + ".";
}

// What an import that failed part way kept, and what it left out after the object it stopped at.
QString keptText(const std::optional<QStringList>& importedBefore, const std::optional<QStringList>& notImported) {
  // An importedBefore without a value means the importer did not tell, which differs from an empty
  // list: the first gives only the general sentence, the second states that nothing was imported
  // before the failure. For notImported, both cases add no line.
  QString text;
  if (!importedBefore) text = "Objects imported before it are kept.";
  else if (importedBefore->isEmpty()) text = "No object was imported before it.";
  else text = "Imported before it and kept: " + namedTitles(*importedBefore);
  if (notImported && !notImported->isEmpty())
    text += "\r\nNot imported, as the import stopped at it: " + namedTitles(*notImported);
  return text;
}

// Up to a few of the names, then how many more.
QString someOf(const QStringList& names, int shown) {
  // With shown at 3, three names read "a, b and c" and five read "a, b, c and 2 more". The inner
  // test keeps " and " away from a single name and keeps last() from being called on an empty
  // list.
  if (names.size() <= shown) {
    if (names.size() < 2) return names.join(QString());
    return QStringList(names.mid(0, names.size() - 1)).join(", ") + " and " + names.last();
  }
  return QStringList(names.mid(0, shown)).join(", ") + " and " + QString::number(names.size() - shown) + " more";
}

// The lines of a box that lists what it is about, at most ten of them.
QString someLines(const QStringList& lines) {
  constexpr int kShown = 10;
  if (lines.size() <= kShown) return lines.join("\r\n");
  return QStringList(lines.mid(0, kShown)).join("\r\n") + "\r\n... and " + QString::number(lines.size() - kShown) +
         " more.";
}

// The entries of an XML file that are not offered.
QString leftOutText(const QString& path, const QStringList& problems) {
  return "These entries of the file " + path + " cannot be imported and are not listed:\r\n" + someLines(problems);
}

}  // namespace

// Reads line by line until the VersionID comment, which ends the search, so an ImportJet comment
// counts only when it stands before it. Apart from the XML declaration, a line that does not begin
// with "<!-- " makes the file invalid, a blank line included. The three numbers are set together
// and only on success; ImportJet is reset as soon as the file opens.
bool ReadExportHeader(const QString& path, ExportHeader& header) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  header.ImportJet.clear();
  while (!f.atEnd()) {
    QByteArray raw = f.readLine();
    while (raw.endsWith('\n') || raw.endsWith('\r')) raw.chop(1);
    // Latin-1 gives one character per byte, so the fixed positions used below hold whatever bytes
    // the line contains.
    const QString line = QString::fromLatin1(raw);
    if (line.left(5).toLower() == "<?xml") continue;
    if (!line.startsWith("<!-- ")) return false;
    // The opening mark takes 5 characters and either key 11, so a value starts at position 16.
    const QString key = line.mid(5, 11);
    if (key == "ImportJet='") {
      // Without a closing apostrophe the value stays empty, and openXml then finds no version in
      // it and refuses the file.
      const qsizetype end = line.indexOf('\'', 16);
      header.ImportJet = end < 0 ? QString() : line.mid(16, end - 16);
      continue;
    }
    if (key != "VersionID='") continue;
    // Each search starts behind the mark found before it, so the fields must come in this order.
    // In "<!-- VersionID='4' DBType='2' Count='12' -->" d1 is 17, d2 is 28 and d3 is 39: the
    // version is the 1 character at 16, the type the 1 at 27 and the count the 2 at 37. The added
    // 10 and 9 are the lengths of the marks "' DBType='" and "' Count='".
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

// In the first layout the title of a trunk row stands in NodeValue, in later ones in Title; the
// list is sorted by that same column. A database error is left to the caller.
QList<SourceObject> ListSourceTrunks(db::Connection& c, const QString& table, int versionID) {
  const QString column = versionID == 1 ? "NodeValue" : "Title";
  // A table name cannot be bound as a value and goes into the statement as text, so it has to pass
  // this check before the query is built.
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
  // Resolves one reference at a time and appends other bytes as they are. "&lt;", "&#60;" and
  // "&#x3C;" all give "<". A reference with an unknown name, a malformed number or no semicolon
  // stays in the text as written, which also covers one cut in two by the caller's byte limit.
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
      // Code points end at 0x10FFFF; a higher number is kept as text. fromUcs4 is used because a
      // code above 0xFFFF needs two QChars.
      if (known && end > i && code <= 0x10FFFF) {
        out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        // i moves to the semicolon and the loop's own step goes past it, so the text a reference
        // produced is not scanned again: "&amp;lt;" becomes "&lt;" and not "<".
        i = end;
        continue;
      }
    }
    out += QChar(uchar(c));
  }
  // Undone last, on the resolved text, so that an escape whose characters were themselves written
  // as references is recognised too.
  return UnescapeXmlIllegalCharacters(out);
}

}  // namespace


// Works in two passes: the first collects the entries and notes which of them share a TID, the
// second sorts them into offered ones and problems, since a duplicate can only be known once the
// whole section is read. False means the file could not be opened, has no index row or has a
// broken one; objects and leftOut are then untouched. True can still come with an empty list, when
// no entry could be offered.
bool ListXmlIndexRows(const QString& path, QList<SourceObject>& objects, QStringList* leftOut) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray text = f.readAll();
  f.close();
  // Found by their text, as the export writes them: a title of any length costs a search, and
  // only as much of it as a list shows is read.
  const QByteArray rowMark = "<indexRow TID='", titleMark = "' Title='";
  qsizetype at = text.indexOf(rowMark);
  if (at < 0) return false;
  // Rows count only up to the end of the index section. If its closing tag is absent, the search
  // runs to the end of the file.
  const qsizetype sectionEnd = text.indexOf("</indexTable>", at);
  const qsizetype last = sectionEnd < 0 ? text.size() : sectionEnd;
  constexpr qsizetype kShownBytes = 2048;
  struct Entry {
    int place;  // in the file, from 1
    QString tidText;
    std::optional<qint64> tid;
    QString title;
  };
  QList<Entry> entries;
  QHash<qint64, QList<int>> carriers;  // TID -> the entries that carry it, in file order
  while (at >= 0 && at < last) {
    const qsizetype tidStart = at + rowMark.size();
    const qsizetype titleAt = text.indexOf(titleMark, tidStart);
    if (titleAt < 0) return false;
    const qsizetype titleStart = titleAt + titleMark.size();
    const qsizetype titleEnd = text.indexOf('\'', titleStart);
    if (titleEnd < 0) return false;
    // The cap limits what is copied, not what is searched: the next row is looked for behind the
    // real end of the title, so a long title does not upset the positions.
    const QByteArray tidText = text.mid(tidStart, std::min(titleAt - tidStart, kShownBytes)).trimmed();
    bool ok = false;
    const qint64 tid = tidText.toLongLong(&ok);
    entries.append({int(entries.size()) + 1, attributeText(tidText), ok ? std::optional<qint64>(tid) : std::nullopt,
                    attributeText(text.mid(titleStart, std::min(titleEnd - titleStart, kShownBytes)))});
    // The map holds positions in entries, counted from 0, while place counts from 1 for the
    // reader. An entry without a number is left out, as it has no TID to share.
    if (entries.last().tid) carriers[tid].append(int(entries.size()) - 1);
    at = text.indexOf(rowMark, titleEnd);
  }
  // An entry the import could not tell from another, or not find at all, is not offered.
  const auto named = [](const Entry& e) { return QString("%1 (\"%2\")").arg(e.place).arg(ShortTitle(e.title, 60)); };
  QList<SourceObject> found;
  QStringList problems;
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    if (!e.tid) {
      problems << QString("The entry %1 has the TID '%2', which is not a number.").arg(named(e), ShortTitle(e.tidText, 20));
    } else if (const QList<int>& same = *carriers.constFind(*e.tid); same.size() > 1) {
      // Told once, at the first entry that carries it.
      if (same.first() != i) continue;
      QStringList names;
      for (int other : same) names << named(entries[other]);
      problems << QString("The entries %1 carry the same TID %2.").arg(someOf(names, 3)).arg(*e.tid);
    } else {
      found.append({e.title, *e.tid});
    }
  }
  // Handed over only here, after the last point that can return false, so a caller's list is never
  // left half filled.
  objects = found;
  if (leftOut) *leftOut = problems;
  return true;
}

// Builds the controls by hand in twips, lets them grow where the screen's font needs more room,
// and derives the fixed window size from where they ended up; the size must therefore be computed
// after the last control is placed.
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
  // Disabled because the path is set only by opening a file: runImporter takes the source from
  // this box, and it has to match the Source fields.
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
  // Mouse presses on a list's rows go to its viewport, not to the list widget itself, so the
  // filter has to sit there.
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

// The press is only observed: the base class's answer is returned, so the list still receives it
// and can tick or select the row.
bool Dialog_Import::eventFilter(QObject* watched, QEvent* event) {
  if (watched == listImportTables->viewport() && event->type() == QEvent::MouseButtonPress) listImportTables_MouseDown();
  return QDialog::eventFilter(watched, event);
}

// Replaces the list's content. Each row keeps its object's id, a NodeID or a TID, under UserRole,
// from where cmdImport_Click reads it back; the visible text may be shortened and need not be
// unique, so it cannot identify the object.
void Dialog_Import::fillList(const QList<SourceObject>& objects) {
  listImportTables->clear();
  for (const SourceObject& o : objects) {
    // As long as a title the object table holds.
    auto* item = new QListWidgetItem(ShortTitle(o.text, 255), listImportTables);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
    item->setData(Qt::UserRole, o.id);
  }
}

// Refuses step by step, from faults of the file itself through the wrong kind to an unusable
// object table. The path, the list and the Source fields change only once these checks are passed,
// so after a refusal an earlier opened file stays chosen. Returns whether the file was taken.
bool Dialog_Import::openKnowledgeBase(const QString& path) {
  const bool modelsPane = tabKey_ == store::LeftMdlUser || tabKey_ == store::RightMdlUser;
  // A file that cannot be read as it stands, or lacks a table its objects are read from, is
  // refused as the matcher's Open and the editors refuse it, with its reason; any other not of
  // the kind gets the dialog's own box.
  const kb::KnowledgeBaseCheck check = kb::CheckImportSource(path, {modelsPane ? kb::kUserModels : kb::kUserInstances});
  if (kb::IsFileFault(check.fault)) {
    ShowKnowledgeBaseRefusal("The knowledge base", path, check,
                             modelsPane ? "a knowledge base of models" : "a knowledge base of instances",
                             ui::Icon::Information);
    return false;
  }
  const kb::DatabaseIdentity& id = check.identity;
  // The check was asked for the pane's own kind, so another kind that turns out to be models means
  // this pane holds instances; the test below is the mirror case.
  if (check.fault == kb::KnowledgeBaseFault::OtherKind && id.DBType == kb::kUserModels) {
    info(invalidDatabase("Instances", "You cannot import Models into Instances."), "Invalid Database");
    return false;
  }
  if (check.fault == kb::KnowledgeBaseFault::OtherKind && id.DBType == kb::kUserInstances) {
    info(invalidDatabase("Models", "You cannot import Instances into Models."), "Invalid Database");
    return false;
  }
  if (!check.ok()) {
    info(invalidDatabase(), "Invalid Database");
    return false;
  }
  std::optional<db::Connection> source;
  try {
    // The source is only listed here, so it is opened read-only; the connection closes when this
    // method returns, and the import is given the path instead.
    source.emplace(kb::GetConnectionString(path), db::Connection::Mode::ReadOnly);
    // The object table's name comes from the file: a known name of the first layout, else a
    // plain name of the file's own catalog.
    const bool known = id.VersionID == 1 ? IsVersion1ObjectTable(id.IndexTableName)
                                         : kb::IsPlainIdentifier(id.IndexTableName) &&
                                               source->tables().contains(id.IndexTableName);
    // Thrown into the handler just below, so an unknown table and a file that cannot be opened end
    // in the same box.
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

// Checks the header first, which needs only the first lines, and reads the rows after that. A
// wrong header leaves an earlier opened file chosen.
bool Dialog_Import::openXml(const QString& path) {
  ExportHeader header;
  if (!ReadExportHeader(path, header)) {
    info(invalidXml(), "Invalid XML File");
    return false;
  }
  // ImportJet lists versions between colons. The colons in the search text make it match a whole
  // entry: "1.2" is found in ":1.2:1.3:" but not in ":11.2:". A header without the list is refused
  // here as well.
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
  QStringList leftOut;
  // Unlike the refusals above, this one also empties the path and the list, so a press on Import
  // finds no rows and stops. A file whose entries were all left out ends here too, and the box
  // then says why.
  if (!ListXmlIndexRows(path, objects, &leftOut) || objects.isEmpty()) {
    txtDBPath->clear();
    listImportTables->clear();
    info(invalidXml() + (leftOut.isEmpty() ? QString() : "\r\n\r\n" + leftOutText(path, leftOut)), "Invalid XML File");
    return false;
  }
  if (!leftOut.isEmpty()) info(leftOutText(path, leftOut), "Invalid XML File");
  fillList(objects);
  txtDBPath->setText(path);
  SourceIsXml = 1;
  SourceVersionID = header.VersionID;
  SourceDBType = header.DBType;
  return true;
}

// The inner block ends the busy pointer before the main window is repainted. The format is chosen
// by the file's extension alone, in any letter case; .zyn and .mdb take the same way.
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

// The dialog's side of an import that runs on a thread of its own. Each text the import shows
// reaches the status bar before the import starts its next object, so a Cancel pressed on what
// the bar shows stops the import after that object.
class ImportRun final : public ImportWatcher {
 public:
  ImportRun(QStatusBar* bar, bool showObjects) : shared_(std::make_shared<Shared>()), showObjects_(showObjects) {
    shared_->bar = bar;
  }

  // ImportWatcher, on the importing thread.
  bool next(int index, int count, const QString& title) override {
    waitShown();
    missing_ += pendingMissing_;
    pendingMissing_.clear();
    count_ = count;
    // begun_ is left alone on a stop and so equals the number of objects brought: a stop seen
    // before the third of five leaves it at 2, and the closing box says "2 of 5 mines were
    // imported".
    if (shared_->stop) {
      stopped_ = true;
      return false;
    }
    begun_ = index;
    // The title is filled in last, so a "%1" inside it is not mistaken for a place to fill.
    if (showObjects_) post(QString("Importing mine %1 of %2: %3").arg(index).arg(count).arg(ShortTitle(title)));
    return true;
  }
  void missingReference(const QString& guid, const QString& title) override { pendingMissing_.append({guid, title}); }

  // A status text of the import, on the importing thread.
  void status(const QString& text) {
    waitShown();
    post(text);
  }

  // On the window's thread.
  void stop() { shared_->stop = true; }
  // Shows every text the import posted.
  void drain() {
    ui::TurnEventsUntil([this] { return shared_->allShown(); });
  }
  // After the import ran through: the last object's references count as well.
  void ranThrough() {
    missing_ += pendingMissing_;
    pendingMissing_.clear();
  }
  bool stopped() const { return stopped_; }
  int begun() const { return begun_; }
  int count() const { return count_; }
  // Each reference once, with the titles of the objects that use it.
  QList<QPair<QString, QStringList>> missingReferences() const {
    QList<QPair<QString, QStringList>> out;
    for (const QPair<QString, QString>& m : missing_) {
      auto it = std::find_if(out.begin(), out.end(), [&](const auto& o) { return o.first == m.first; });
      if (it == out.end()) out.append({m.first, {m.second}});
      else if (!it->second.contains(m.second)) it->second << m.second;
    }
    return out;
  }

 private:
  // Held by a shared pointer that the queued calls copy, so it outlives the ImportRun if a call is
  // still waiting. lock guards the two counters; stop is atomic because one thread sets it while
  // the other reads it. shown reaches posted when no text is under way.
  struct Shared {
    std::mutex lock;
    std::condition_variable shownOne;
    int posted = 0, shown = 0;
    std::atomic<bool> stop{false};
    QPointer<QStatusBar> bar;
    // Takes the lock itself, so it must not be called with the lock held: std::mutex cannot be
    // locked twice by one thread. waitShown compares the counters directly for that reason.
    bool allShown() {
      const std::lock_guard<std::mutex> hold(lock);
      return shown == posted;
    }
  };

  // Blocks the importing thread until the window's thread has shown what was posted. It relies on
  // that thread turning events meanwhile and would never return if called on it.
  void waitShown() {
    std::unique_lock<std::mutex> hold(shared_->lock);
    shared_->shownOne.wait(hold, [this] { return shared_->shown == shared_->posted; });
  }
  void post(const QString& text) {
    {
      const std::lock_guard<std::mutex> hold(shared_->lock);
      // Counted before the call is queued; otherwise the counters could look equal while a text is
      // still on its way, and a waiting thread would go on too early.
      ++shared_->posted;
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [shared = shared_, text] {
          // The status bar may be gone by the time the call runs, which the QPointer shows as
          // null. The text still counts as shown, or the importing thread would wait for ever.
          if (shared->bar) shared->bar->showMessage(text);
          {
            const std::lock_guard<std::mutex> hold(shared->lock);
            ++shared->shown;
          }
          shared->shownOne.notify_all();
        },
        Qt::QueuedConnection);
  }

  std::shared_ptr<Shared> shared_;
  bool showObjects_;
  bool stopped_ = false;
  int begun_ = 0, count_ = 0;
  QList<QPair<QString, QString>> missing_, pendingMissing_;  // RefGUID, title
};

namespace {

// The references an import could not create, for its closing box.
QString missingText(const QString& source, const QList<QPair<QString, QStringList>>& missing) {
  QStringList lines;
  for (const auto& [guid, titles] : missing) {
    QStringList shown;
    for (const QString& t : titles) shown << ShortTitle(t, 60);
    lines << ShortTitle(guid, 38) + " (" + someOf(shown, 3) + ")";
  }
  return "The imported mines use references that the file " + source + " does not hold; they were not created:\r\n" +
         someLines(lines);
}

}  // namespace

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
  // Cancel stays: it stops the import after the object under way.
  for (QWidget* w : std::initializer_list<QWidget*>{cmdOpenDB, cmdImport, listImportTables, chkSelectAll})
    w->setEnabled(false);
  runImporter(ids);
  afterImport();
}

// Starts the importer that fits the source, waits for it while turning events, and then reports
// the outcome. A failure is caught and kept instead of reported at once, so that the last texts
// are shown and run_ is cleared before a box opens.
void Dialog_Import::runImporter(const QList<qint64>& ids) {
  db::Connection* pane = store::GetPaneConnection(tabKey_);
  const QString source = txtDBPath->text();
  // Importing the first layout sends status texts of its own through run.status, so the text for
  // each object is turned off for it. An XML file gets those texts whatever version its header
  // names.
  ImportRun run(SBarImport, !(SourceIsXml != 1 && SourceVersionID == 1));
  // From here until it is cleared, Cancel and closing the dialog ask the import to stop instead of
  // ending the dialog. It points to a local, so it must not outlive this call.
  run_ = &run;
  std::exception_ptr failure;
  try {
    if (!pane) throw db::DbError("The user knowledge base is not open.");
    // The import writes through a connection of its own on a thread of its own, so the windows
    // keep answering; the pane's connection holds no transaction meanwhile.
    const QString targetPath = pane->path();
    std::optional<kb::InheritanceRules> rules;
    // Loaded before the task starts, because it reads through the shared ontology connection,
    // which thus stays with the window's thread. Only the XML import uses the rules, so *rules is
    // read only where they were loaded.
    if (SourceIsXml == 1) rules = kb::InheritanceRules::Load(kb::Ontology(store::OntologyDBConnection()));
    const QString scratch = store::paths().BackupFolder;
    // Copied into locals so that the importing thread does not read members of the dialog.
    const int isXml = SourceIsXml, version = SourceVersionID, type = SourceDBType;
    const QString sourceTable = SourceIndexTable, targetTable = TargetIndexTable;
    ui::BackgroundTask task([&] {
      db::Connection target(kb::GetConnectionString(targetPath));
      if (isXml == 1)
        ImportXmlObjects(type, ids, source, target, *rules, scratch, &run);
      else if (version == 1)
        ImportVersion1Objects(type, ids, sourceTable, source, targetTable, target,
                              [&run](const QString& text) { run.status(text); }, &run);
      else if (version == 2)
        ImportVersion2Objects(type, ids, sourceTable, source, targetTable, target, &run);
      else if (version == 3 || version == 4)
        CopySelectedObjects(version, type, ids, sourceTable, source, targetTable, target, &run);
    });
    task.waitTurningEvents();
    // Reached only when the import did not throw; after a failure the last object's pending
    // references must not count.
    run.ranThrough();
  } catch (...) {
    failure = std::current_exception();
  }
  run.drain();
  run_ = nullptr;
  const QList<QPair<QString, QStringList>> missing = run.missingReferences();
  const QString missingPart = missing.isEmpty() ? QString() : "\r\n\r\n" + missingText(source, missing);
  // Rethrown only to pick the box by the error's type. MissingRootError and ObjectCopyError derive
  // from DbError and therefore have to be caught before it.
  try {
    if (failure) std::rethrow_exception(failure);
    QStringList parts;
    if (run.stopped())
      parts << QString("The import was cancelled: %1 of %2 mines were imported.").arg(run.begun()).arg(run.count());
    if (!missing.isEmpty()) parts << missingText(source, missing);
    // A complete import without missing references shows no box.
    if (!parts.isEmpty()) info(parts.join("\r\n\r\n"), "Importing...");
  } catch (const MissingRootError&) {
    ui::MsgBox("A database inconsistency has been detected.  Import \r\ncan not be performed.  Please contact "
               "Tarnwell\r\nfor assistance.",
               ui::Buttons::OK, ui::Icon::Critical, "Database Inconsistency Detected");
  } catch (const ObjectCopyError& e) {
    ui::MsgBox("The import of " + ShortTitle(e.title()) + " failed.\r\n" + e.reason() + "\r\n\r\n" +
                   keptText(e.importedBefore(), e.notImported()) + missingPart,
               ui::Buttons::OK, ui::Icon::Critical, "Importing...");
  } catch (const db::DbError& e) {
    ui::MsgBox("The import failed.\r\n" + DatabaseRefusalDetail(e) + "\r\n\r\nObjects imported before it are kept." + missingPart,
               ui::Buttons::OK, ui::Icon::Critical, "Importing...");
  }
}

// Runs after a failed or cancelled import too, since objects brought before the stop are kept and
// must appear in the tree. Focus goes to the last child of the first root. An error in showing the
// tree is reported, but the dialog still closes as accepted.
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

// Has two meanings: during an import it only asks for a stop and leaves the dialog open, as
// runImporter is still at work and will close it through afterImport; otherwise it closes the
// dialog. Disabling the button shows that the request was taken.
void Dialog_Import::cmdCancel_Click() {
  if (run_) {
    run_->stop();
    cmdCancel->setEnabled(false);
    return;
  }
  done(QDialog::Rejected);
}

// Qt calls this for Escape and for closing the window, so both follow the same rule as Cancel.
// Closing directly would end the dialog while the import still uses it.
void Dialog_Import::reject() {
  if (run_) cmdCancel_Click();
  else QDialog::reject();
}

// Copies the box's state to every row, but only when the user changed the box. When
// listImportTables_MouseDown sets it, the guard keeps the rows' own ticks from being overwritten.
void Dialog_Import::chkSelectAll_Click() {
  if (SelectAllGuard) return;
  const Qt::CheckState state = chkSelectAll->isChecked() ? Qt::Checked : Qt::Unchecked;
  for (int i = 0; i < listImportTables->count(); ++i) listImportTables->item(i)->setCheckState(state);
  listImportTables->viewport()->update();
}

void Dialog_Import::listImportTables_MouseDown() {
  // setChecked emits toggled before it returns, so holding the guard around the call is enough to
  // keep chkSelectAll_Click out.
  SelectAllGuard = true;
  int ticked = 0;
  for (int i = 0; i < listImportTables->count(); ++i)
    if (listImportTables->item(i)->checkState() == Qt::Checked) ++ticked;
  chkSelectAll->setChecked(ticked == listImportTables->count());
  SelectAllGuard = false;
}

void ShowImportDialog(int tabKey, InterchangeHost& host) {
  // The main window keeps drawing behind the modal dialog: a menu or list closed over it goes.
  Dialog_Import dialog(tabKey, host, host.frameWindow());
  // Returns only when the dialog is closed; the dialog lives on the stack and its controls go with
  // it.
  dialog.exec();
}

}  // namespace tq::interchange
