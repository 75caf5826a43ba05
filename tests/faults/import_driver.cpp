// The matcher importing objects, driven from a script so that the fault harness can kill it in
// the middle of an import; and the check of a knowledge base afterwards.
//
//   tq_fault_import_driver <install folder> prepare <folder>   source.zyn (the shipped instances
//                                                              as a user knowledge base),
//                                                              source.xml (its export), empty.zyn
//   tq_fault_import_driver <install folder> import <source> <target>
//                                                              start, open target in the left User
//                                                              instances pane, import every object
//                                                              of source through the import dialog,
//                                                              leave
//   tq_fault_import_driver check <source.zyn> <target>         each object of target whole, or
//                                                              absent; exit 1 when one is not
//
// With TQ_FAULT_KILL_IN_IMPORT_US=<n> the process kills itself n microseconds after the import
// began, as a kill from outside would: an import takes too little time to aim at from a script.
// "import" prints "imported <count> objects in <us> us" when it ends.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QListWidget>
#include <QSet>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>
#include <unistd.h>

#include "kb/KnowledgeBase.h"
#include "matcher/interchange/CopyObjects.h"
#include "matcher/interchange/ImportDialog.h"
#include "matcher/interchange/XmlExport.h"
#include "matcher/shell/Lifecycle.h"
#include "matcher/shell/MdiFrame.h"
#include "matcher/shell/PaneInterchange.h"
#include "matcher/shell/ShellState.h"
#include "matcher/shell/UserDatabases.h"
#include "matcher/store/MatcherState.h"
#include "matcher/store/PaneSlots.h"
#include "platform/db/Database.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"

using namespace tq;

namespace {

void say(const QString& line) {
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

int prepare(const QString& app, const QString& folder) {
  const QString source = folder + "/source.zyn";
  kb::CreateKnowledgeBase(source, "tbl_UserInstances", kb::kUserInstances);
  kb::CreateKnowledgeBase(folder + "/empty.zyn", "tbl_UserInstances", kb::kUserInstances);
  QList<qint64> ids;
  {
    db::Connection shipped(app + "/DB/TQ_sys_instances.zyn", db::Connection::Mode::ReadOnly);
    const db::Recordset trunks = shipped.query("SELECT NodeID FROM tbl_Instances WHERE NodeType = 'trunk'");
    for (const QVariantList& r : trunks.rows()) ids << r.value(0).toLongLong();
  }
  interchange::CopySelectedObjects(4, kb::kUserInstances, ids, "tbl_Instances", app + "/DB/TQ_sys_instances.zyn",
                                   "tbl_UserInstances", source);
  db::Connection c(source);
  QList<qint64> copied;
  const db::Recordset objects = c.query("SELECT NodeID FROM tbl_UserInstances WHERE ParentNodeID <> 0");
  for (const QVariantList& r : objects.rows()) copied << r.value(0).toLongLong();
  interchange::ExportObjectsToXml(c, "tbl_UserInstances", kb::kUserInstances, copied, folder + "/source.xml");
  say(QStringLiteral("prepared %1 objects").arg(copied.size()));
  return 0;
}

int runImport(const QString& app, const QString& source, const QString& target) {
  ui::ScriptedDialogs dialogs;
  dialogs.onShow = [](const ui::ScriptedDialogs::Shown& s) { say("message: " + s.text.simplified()); };
  desktop::setStarter([](const desktop::StartRequest&) { return false; });
  matcher::Program().reset();
  matcher::Shell().appFolder = app.endsWith('/') ? app : app + '/';
  matcher::Shell().splashWait = false;
  say("starting");
  if (!matcher::StartProgram()) {
    say("start refused");
    return 2;
  }
  QCoreApplication::processEvents();
  dialogs.queueFile(target);
  matcher::OpenUserDatabase(store::LeftInsUser, nullptr);
  if (!store::PaneSlots(store::LeftInsUser).DBOpen) {
    say("the target did not open");
    return 3;
  }
  int count = 0;
  qint64 took = 0;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<interchange::Dialog_Import*>(QApplication::activeModalWidget());
    if (!d) return;
    dialogs.queueFile(source);
    d->cmdOpenDB_Click();
    count = d->listImportTables->count();
    d->chkSelectAll->setChecked(true);
    say(QStringLiteral("importing %1 objects").arg(count));
    bool killAt = false;
    const qint64 killAfterUs = qEnvironmentVariableIntValue("TQ_FAULT_KILL_IN_IMPORT_US", &killAt);
    if (killAt)
      std::thread([killAfterUs] {
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs));
        ::kill(::getpid(), SIGKILL);
      }).detach();
    QElapsedTimer t;
    t.start();
    d->cmdImport_Click();
    took = t.nsecsElapsed() / 1000;
  });
  matcher::ShowImportDialog(store::LeftInsUser);
  say(QStringLiteral("imported %1 objects in %2 us").arg(count).arg(took));
  if (matcher::MdiFrame* f = matcher::MdiFrame::instance()) f->MenuFile_Exit_Click();
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  return count > 0 ? 0 : 3;
}

// Each object of the target (besides those it held before, titled "Own") is the source object
// of its title: the same own rows, both tables, its references, its counter where its rows leave
// it; no table without its object, no counter without its table.
int check(const QString& source, const QString& target) {
  db::Connection s(source, db::Connection::Mode::ReadOnly);
  db::Connection t(target, db::Connection::Mode::ReadOnly);
  const auto ownRows = [](db::Connection& c, const QString& table) {
    QStringList out;
    const db::Recordset rows = c.query("SELECT NodeID, ParentNodeID, NodeType, Attribute, NodeValue, Ref FROM [" +
                                       table + "] WHERE NodeType <> 'inherited' ORDER BY NodeID");
    for (const QVariantList& r : rows.rows()) {
      QStringList cells;
      for (const QVariant& v : r) cells << v.toString();
      out << cells.join('|');
    }
    return out;
  };
  QHash<QString, qint64> sourceIds;
  const db::Recordset sourceObjects = s.query("SELECT Title, NodeID FROM tbl_UserInstances WHERE ParentNodeID <> 0");
  for (const QVariantList& r : sourceObjects.rows())
    sourceIds.insert(r.value(0).toString(), r.value(1).toLongLong());
  int whole = 0, broken = 0;
  QSet<QString> objectTables;
  const db::Recordset targetObjects = t.query("SELECT Title, NodeID FROM tbl_UserInstances WHERE ParentNodeID <> 0");
  for (const QVariantList& r : targetObjects.rows()) {
    const QString title = r.value(0).toString();
    const QString table = kb::NodeTableName(r.value(1).toLongLong());
    objectTables << table << table + "_In";
    QString fault;
    if (!sourceIds.contains(title)) fault = "no such object in the source";
    else if (!kb::IsObjectTable(t, table) || !kb::IsObjectTable(t, table + "_In")) fault = "a table is missing";
    else if (ownRows(t, table) != ownRows(s, kb::NodeTableName(sourceIds.value(title)))) fault = "its rows differ";
    else if (t.scalar("SELECT COUNT(*) FROM [" + table + "] WHERE Ref NOT IN (SELECT RefGUID FROM tbl_References)")
                 .toInt() > 0)
      fault = "a reference is missing";
    else if (t.scalar("SELECT COUNT(*) FROM sqlite_sequence WHERE name = ?", {table}).toInt() != 1 ||
             t.scalar("SELECT seq FROM sqlite_sequence WHERE name = ?", {table}).toLongLong() !=
                 t.scalar("SELECT MAX(NodeID) FROM [" + table + "]").toLongLong())
      fault = "its counter is not where its rows leave it";
    if (fault.isEmpty()) {
      ++whole;
    } else {
      ++broken;
      say("broken: " + title + ": " + fault);
    }
  }
  int stray = 0;
  for (const QString& name : t.tables())
    if (name.startsWith("tbl_0") && !objectTables.contains(name)) {
      ++stray;
      say("stray table: " + name);
    }
  // An object's counter goes with its table; the index table's stands at or above its rows.
  const QStringList tables = t.tables();
  const db::Recordset counters = t.query("SELECT name, seq FROM sqlite_sequence");
  for (const QVariantList& r : counters.rows()) {
    const QString name = r.value(0).toString();
    if (!tables.contains(name)) {
      ++stray;
      say("stray counter: " + name);
    } else if (name == "tbl_UserInstances" &&
               r.value(1).toLongLong() < t.scalar("SELECT MAX(NodeID) FROM tbl_UserInstances").toLongLong()) {
      ++broken;
      say("broken: the counter of tbl_UserInstances stands below its rows");
    }
  }
  say(QStringLiteral("objects: %1 whole, %2 broken, %3 stray tables or counters").arg(whole).arg(broken).arg(stray));
  return broken == 0 && stray == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGXFSZ, SIG_IGN);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tessor");
  const QStringList args = app.arguments();
  try {
    if (args.size() == 4 && args[1] == "check") return check(args[2], args[3]);
    if (args.size() == 4 && args[2] == "prepare") return prepare(args[1], args[3]);
    if (args.size() == 5 && args[2] == "import") return runImport(args[1], args[3], args[4]);
  } catch (const db::DbError& e) {
    say("failed: " + e.message());
    return 4;
  }
  std::fprintf(stderr, "usage: tq_fault_import_driver <install folder> prepare <folder> | "
                       "<install folder> import <source> <target> | check <source.zyn> <target>\n");
  return 64;
}
