// The instance editor driven from a script: started in this process on a copy of the install
// folder's DB/TQ_sys_instances.zyn, as a user would work it, with every message box answered by default and
// printed and every other modal window cancelled. Each step is printed as it begins, so that the
// fault harness can kill the program at a known point.
//
//   tq_editor_fault_driver <install folder> <knowledge base> paste <n>
//       open the first object, copy its largest branch that may be pasted elsewhere in it and
//       paste it there n times, printing "state <k> <digest>" after each paste (0: before the
//       first), then leave by the close command
//   tq_editor_fault_driver <install folder> <knowledge base> open
//       start, open the first object and leave
//   tq_editor_fault_driver <install folder> <knowledge base> state
//       "state <digest>" of the file as it is (no editor)
//
// The digest covers every object's node and count tables and the index table, all columns but
// the dates: two files with the same digest hold the same objects.
//
// With TQ_FAULT_KILL_IN_PASTE_US=<n> the process kills itself n microseconds into its second
// paste, as a kill from outside would: a paste takes milliseconds, too short to aim at from a
// script.
//
// Exit code: 0 when everything went as asked, 2 when the editor refused to start, 3 when no paste
// could be made.
#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <thread>
#include <unistd.h>

#include "editor/operations/NodeOperations.h"
#include "editor/shell/DetailsCommands.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/FormMain.h"
#include "editor/shell/StartUp.h"
#include "editor/shell/WindowCommands.h"
#include "platform/db/Database.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"

using namespace tq;
using treegrid::TreeNode;

namespace {

// The index table of the shipped instances. Not read from the file: a file a kill left with a
// journal is for the editor to recover, not for the driver.
const QString kIndexTable = QStringLiteral("tbl_Instances");

void say(const QString& line) {
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

bool waitFor(const std::function<bool()>& condition, int ms) {
  QElapsedTimer t;
  t.start();
  while (!condition()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

QString digest(const QString& path) {
  db::Connection c(path, db::Connection::Mode::ReadOnly);
  static const QRegularExpression objectTable(QStringLiteral("^tbl_[0-9]{10}(_In)?$"));
  QCryptographicHash hash(QCryptographicHash::Sha1);
  for (const QString& t : c.tables()) {
    if (!objectTable.match(t).hasMatch() && t.compare(kIndexTable, Qt::CaseInsensitive) != 0) continue;
    const db::Recordset rs = c.query("SELECT * FROM [" + t + "] ORDER BY 1");
    hash.addData(("== " + t + "\n").toUtf8());
    for (const QVariantList& row : rs.rows()) {
      QStringList cells;
      for (int i = 0; i < row.size(); ++i)
        if (!rs.fieldNames()[i].startsWith("Date", Qt::CaseInsensitive))
          cells << (row[i].isNull() ? QStringLiteral("<null>") : row[i].toString());
      hash.addData((cells.join('|') + "\n").toUtf8());
    }
  }
  return QString::fromLatin1(hash.result().toHex().left(16));
}

QString typeOf(const TreeNode* n) { return n->text("NodeType"); }

bool hasReferringNode(const TreeNode* n) {
  if (typeOf(n) == "referring") return true;
  for (const TreeNode* c : n->children())
    if (hasReferringNode(c)) return true;
  return false;
}

// The texts of a node the ontology's answer depends on.
kb::NodeRow rowOf(const TreeNode* n) {
  kb::NodeRow r;
  r.Attribute = n->text("Attribute");
  r.NodeValue = n->text("NodeValue");
  return r;
}

int subtreeSize(const TreeNode* n) {
  int size = 1;
  for (const TreeNode* c : n->children()) size += subtreeSize(c);
  return size;
}

bool isWithin(const TreeNode* n, const TreeNode* top) {
  for (; n; n = n->parent())
    if (n == top) return true;
  return false;
}

struct PasteChoice {
  qint64 object = 0;
  qint64 source = 0;
  qint64 target = 0;
  int rows = 0;
  QString text;
};

// The largest branch of the open object that the paste accepts somewhere else in it, when it is
// larger than the best one so far.
void choosePaste(treegrid::TreeGrid* tree, const QString& ontology, qint64 object, PasteChoice& best) {
  tree->fullExpand();
  const QList<TreeNode*> nodes = tree->allNodes();
  QList<TreeNode*> sources;
  for (TreeNode* n : nodes) {
    const QString t = typeOf(n);
    if (t == "root" || t == "trunk" || t == "referring" || t == "inherited" || hasReferringNode(n)) continue;
    if (subtreeSize(n) > best.rows) sources << n;
  }
  std::stable_sort(sources.begin(), sources.end(), [](TreeNode* a, TreeNode* b) { return subtreeSize(a) > subtreeSize(b); });
  // The ontology's answer depends on three texts only.
  QHash<QString, bool> allowed;
  for (TreeNode* s : sources)
    for (TreeNode* t : nodes) {
      const QString type = typeOf(t);
      if (type == "root" || type == "referring" || type == "inherited" || t == s->parent() || isWithin(t, s)) continue;
      const QString key = t->text("Attribute") + '\n' + t->text("NodeValue") + '\n' + s->text("Attribute");
      if (!allowed.contains(key)) allowed.insert(key, editor::IsAttributeAllowedAt(ontology, rowOf(s), rowOf(t)));
      if (!allowed.value(key)) continue;
      best = {object, s->key().toLongLong(), t->key().toLongLong(), subtreeSize(s),
              QStringLiteral("%1 (%2 rows) under %3").arg(s->text("KBElement")).arg(subtreeSize(s)).arg(t->text("KBElement"))};
      return;
    }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName("TQ_InstanceModule");
  const QStringList args = app.arguments();
  if (args.size() < 4) {
    std::fprintf(stderr, "usage: tq_editor_fault_driver <install folder> <knowledge base> paste <n>|open|state\n");
    return 64;
  }
  const QString folder = args[1].endsWith('/') ? args[1] : args[1] + '/';
  const QString kbPath = args[2];
  const QString mode = args[3];
  if (mode == "state") {
    try {
      say("state " + digest(kbPath));
    } catch (const db::DbError& e) {
      say("state unreadable: " + e.message());
      return 1;
    }
    return 0;
  }
  ui::ScriptedDialogs dialogs;
  dialogs.onShow = [](const ui::ScriptedDialogs::Shown& s) { say("message: " + s.text.simplified()); };
  // The identity prompt and any other window of the editor's own is cancelled.
  QTimer modals;
  QObject::connect(&modals, &QTimer::timeout, [] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  modals.start(10);

  const QString ontology = folder + "DB/TQ_ont.zyn";
  say("starting");
  const editor::StartResult start = editor::StartEditor(
      editor::InstanceEditor(), folder + "External",
      "<0> <" + ontology + "> <" + kbPath + "> <" + kIndexTable + "> <0> <0>");
  if (start.outcome != editor::StartOutcome::Running) {
    say("start refused");
    return 2;
  }
  editor::FormMain* w = start.window;
  waitFor([] { return !editor::Program().FirstActivation && !QApplication::activeModalWidget(); }, 120000);
  say("opened " + editor::Program().CurrentNodeTable);
  int code = 0;
  if (mode == "paste") {
    const int pastes = args.size() > 4 ? args[4].toInt() : 1;
    treegrid::TreeGrid* tree = w->dxTreeList_Single();
    treegrid::TreeGrid* index = w->dxTreeList_Trunks();
    // The largest branch among the first objects, so that a paste writes many rows.
    PasteChoice best;
    QList<qint64> objects;
    for (TreeNode* n : index->root(0)->children()) objects << n->key().toLongLong();
    for (qint64 object : objects.mid(0, 12)) {
      index->setFocusedNode(index->findNode(object));
      choosePaste(tree, ontology, object, best);
    }
    const qint64 source = best.source, target = best.target;
    if (best.rows == 0) {
      say("nothing to paste");
      code = 3;
    } else {
      index->setFocusedNode(index->findNode(best.object));
      tree->fullExpand();
      say("copying " + best.text + " in " + editor::Program().CurrentNodeTable);
      tree->setFocusedNode(tree->findNode(source));
      w->detailsCommands()->CopyNodeCmd();
      say("state 0 " + digest(kbPath));
      bool killAt = false;
      const qint64 killAfterUs = qEnvironmentVariableIntValue("TQ_FAULT_KILL_IN_PASTE_US", &killAt);
      for (int k = 1; k <= pastes && code == 0; ++k) {
        tree->setFocusedNode(tree->findNode(target));
        say(QStringLiteral("paste %1").arg(k));
        if (killAt && k == 2) {
          std::thread([killAfterUs] {
            std::this_thread::sleep_for(std::chrono::microseconds(killAfterUs));
            ::kill(::getpid(), SIGKILL);
          }).detach();
        }
        const int before = dialogs.messages().size();
        QElapsedTimer pasteTime;
        pasteTime.start();
        w->detailsCommands()->PasteNodeCmd();
        const qint64 us = pasteTime.nsecsElapsed() / 1000;
        if (dialogs.messages().size() != before) {
          code = 3;
          break;
        }
        say(QStringLiteral("pasted %1 in %2 us").arg(k).arg(us));
        say(QStringLiteral("state %1 ").arg(k) + digest(kbPath));
      }
    }
  }
  say("exiting");
  editor::Program().QuitOnExit = true;
  w->ApplyWindowCommand(editor::kCloseCommand);
  QApplication::exec();
  say("exited");
  return code;
}
