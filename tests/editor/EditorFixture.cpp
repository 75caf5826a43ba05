/*
 * Supplies the editor tests with files, surroundings and a running window. Fresh copies of a
 * knowledge base and its ontology go into a scratch folder, and their paths become the argument
 * text the window is started with. While the window runs, a timer polls for modal dialogs and
 * answers them from a queue, so start-up can wait until its first prompt has come and gone.
 * Environment variables and program state are process-wide, so they are put back when the objects
 * are destroyed.
 */
#include "EditorFixture.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include "editor/shell/EditorSettings.h"
#include "editor/shell/FormMain.h"
#include "editor/shell/StartUp.h"

namespace tq::editor::test {

ShippedCopy CopyShipped(const EditorKind& kind, const QString& folder) {
  const QString db = tq::test::appDir() + "/DB/";
  ShippedCopy c;
  c.kb = folder + "/" + (kind.isInstance() ? "Instances.zyn" : "Models.zyn");
  c.ontology = folder + "/TQ_ont.zyn";
  c.indexTable = kind.isInstance() ? "tbl_Instances" : "tbl_Models";
  // QFile::copy does not overwrite an existing file, so an earlier copy has to go first.
  QFile::remove(c.kb);
  QFile::remove(c.ontology);
  QFile::copy(db + (kind.isInstance() ? "TQ_sys_instances.zyn" : "TQ_sys_models.zyn"), c.kb);
  QFile::copy(db + "TQ_ont.zyn", c.ontology);
  // A copy takes over the permissions of its source; a read-only source would otherwise give a
  // knowledge base that cannot be written.
  QFile(c.kb).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  QFile(c.ontology).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return c;
}

QStringList DumpTables(const QString& path) {
  db::Connection c(path, db::Connection::Mode::ReadOnly);
  QStringList out;
  const QStringList tables = c.tables();
  for (const QString& t : tables) {
    out << "== " + t;
    const db::Recordset rs = c.query("SELECT * FROM [" + t + "] ORDER BY 1");
    for (const QVariantList& row : rs.rows()) {
      QStringList cells;
      // A marker for null keeps it apart from an empty text, which would otherwise give the same
      // dump line.
      for (const QVariant& v : row) cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
      out << cells.join('|');
    }
  }
  // SQLite keeps its AUTOINCREMENT counters here. They can differ between files with equal rows,
  // for example after a row was inserted and deleted again.
  const db::Recordset seq = c.query("SELECT name, seq FROM sqlite_sequence ORDER BY name");
  for (const QVariantList& row : seq.rows()) out << "seq " + row[0].toString() + "=" + row[1].toString();
  return out;
}

// The old values are read in the initialisers, before the body overwrites the variables.
IsolatedEnvironment::IsolatedEnvironment()
    : oldConfig_(qgetenv("XDG_CONFIG_HOME")), oldIpc_(qgetenv("TQ_IPC_DIR")), oldRegistry_(qgetenv("TQ_REGISTRY_FILE")) {
  QDir().mkpath(configFolder());
  QDir().mkpath(socketFolder());
  // A folder needs the execute right to be entered, so the owner gets it besides read and write.
  QFile(socketFolder()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_CONFIG_HOME", configFolder().toUtf8());
  qputenv("TQ_IPC_DIR", socketFolder().toUtf8());
  qputenv("TQ_REGISTRY_FILE", dir_.file("registry.ini").toUtf8());
}

IsolatedEnvironment::~IsolatedEnvironment() {
  // qgetenv gives a null array for a variable that was not set, so that one is removed again
  // instead of being left behind as empty.
  auto restore = [](const char* name, const QByteArray& value) {
    if (value.isNull()) qunsetenv(name);
    else qputenv(name, value);
  };
  restore("XDG_CONFIG_HOME", oldConfig_);
  restore("TQ_IPC_DIR", oldIpc_);
  restore("TQ_REGISTRY_FILE", oldRegistry_);
}

QString IsolatedEnvironment::settingsFile(const EditorKind& kind) const {
  return configFolder() + "/Tessor/" + kind.settingsFileName();
}

ModalWatcher::ModalWatcher() {
  timer_.setInterval(10);
  QObject::connect(&timer_, &QTimer::timeout, [this] { check(); });
  timer_.start();
}

// Runs from the timer, also inside the event loop of a modal dialog. last_ becomes null when its
// dialog is destroyed, so a later dialog at the same address still counts as new.
void ModalWatcher::check() {
  auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (!d || d == last_) return;
  last_ = d;
  ++seen_;
  if (observer_) observer_(d);
  // A window that does not match actOnlyOn_ is rejected and leaves the queue untouched for the one
  // that does.
  const bool acts = !actions_.empty() && (actOnlyOn_.isEmpty() || d->objectName() == actOnlyOn_);
  Action a = acts ? actions_.front() : Action([](QDialog* x) { x->reject(); });
  if (acts) actions_.pop_front();
  // The action runs in a later turn of the event loop. With d as the context the call is dropped
  // if the dialog is destroyed before then.
  QTimer::singleShot(0, d, [a, d] { a(d); });
}

EditorStarter::EditorStarter() { Program().reset(); }

EditorStarter::~EditorStarter() {
  // The observer may point into the test, which is gone by now.
  modals_.stop();
  modals_.observe(nullptr);
  closeAndReset();
}

QString EditorStarter::line(qint64 caller) const {
  return "<0> <" + copy_.ontology + "> <" + copy_.kb + "> <" + copy_.indexTable + "> <0> <" + QString::number(caller) + ">";
}

FormMain* EditorStarter::startEditor(const EditorKind& kind, qint64 caller, const QString& folder) {
  // Counted before the start, because the first prompt may already be handled while StartEditor
  // runs.
  const int before = modals_.seen();
  modals_.start();
  const StartResult r = StartEditor(kind, folder.isEmpty() ? dir_.path() : folder, line(caller));
  EXPECT_EQ(r.outcome, StartOutcome::Running);
  Program().QuitOnExit = false;
  main_ = r.window;
  // Without a window no prompt would come, and the wait below would last its full two minutes.
  if (!main_) return nullptr;
  // Both conditions are needed: having no modal window is also true before the first prompt opens.
  EXPECT_TRUE(QTest::qWaitFor([&] { return modals_.seen() > before && !QApplication::activeModalWidget(); }, kPatienceMs));
  return main_;
}

FormMain* EditorStarter::startOnShippedCopy(const EditorKind& kind) {
  copyShipped(kind);
  Program().UserInitials = "ab";
  Program().ContactInfo = "Survey";
  return startEditor(kind);
}

void EditorStarter::knowTheUser(const EditorKind& kind) {
  const settings::IniFile file(EditorSettingsFile(kind));
  kUserIDSetting.write(file, "abc");
  kOrganizationSetting.write(file, "Geological Survey, Perth");
}

void EditorStarter::closeEditor() {
  // main_ is null once the window is deleted, so the destructor may call this again after a test
  // has closed the editor itself.
  if (main_) {
    Program().CommitNeeded = false;
    main_->close();
    delete main_.data();
  }
  QCoreApplication::processEvents();
}

// For example {true, 0} gives InstanceDefaultFont and {false, 2} gives ModelLargerFont.
std::string KindAndFontName(const std::tuple<bool, int>& param) {
  return std::string(std::get<0>(param) ? "Instance" : "Model") + (std::get<1>(param) == 0 ? "DefaultFont" : "LargerFont");
}

}  // namespace tq::editor::test
