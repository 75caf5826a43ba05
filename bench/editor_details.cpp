// The details tree's commands on a large object: a copy of the shipped instances whose first
// object gets 5,000 more rows (a branch of 500 under an ore body among them); prints the times of
// pasting and deleting that branch, of a Find and of the web page. With a folder argument it also
// saves pictures of the main window with search hits, its context menu, the Find dialog and a
// printed page (as PDF). Usage: bench_editor_details [folder]; not a test.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "common/reports/HtmlReport.h"
#include "editor/operations/NodeOperations.h"
#include "editor/shell/DetailsCommands.h"
#include "editor/shell/EditorFindDialog.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/FormMain.h"
#include "editor/shell/StartUp.h"
#include "editor/shell/WindowCommands.h"
#include "kb/KnowledgeBase.h"
#include "platform/db/Database.h"
#include "platform/shell/Shell.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"

using namespace tq;
using namespace tq::editor;

namespace {

// Rows under the first object: an ore body holding a branch of 500 (root plus four levels of
// fan-out) and 4,499 more single rows under the top node.
qint64 growObject(const QString& kbPath, qint64& branchRoot, qint64& oreBody) {
  // This connection closes when the function returns, before the editor opens the same file. The
  // caller gets the object's NodeID as the result, and the branch root and ore body through the
  // references.
  db::Connection c(kbPath);
  const qint64 object = c.scalar("SELECT MIN(NodeID) FROM tbl_Instances WHERE NodeType = 'trunk'").toLongLong();
  const QString t = kb::NodeTableName(object);
  const qint64 top = c.scalar("SELECT NodeID FROM [" + t + "] WHERE NodeType = 'trunk'").toLongLong();
  // Groups the 5,000 inserts: 1 ore body, 500 branch rows and 4,499 single rows.
  c.beginTransaction();
  auto add = [&](qint64 parent, const QString& type, const QString& att, const QString& value) {
    c.execute("INSERT INTO [" + t + "] (ParentNodeID, NodeType, Attribute, NodeValue, Frequency, KBElement, Ref, OntVerIn, OntVerOut) "
              "VALUES (?, ?, ?, ?, 'present', ?, ' ', 2, -1)",
              {parent, type, att, value, att + " - " + value});
    return c.lastInsertId();
  };
  oreBody = add(top, "multiple", "OreBody", "bench body");
  branchRoot = add(oreBody, "single", "OreMineral", "branch root");
  QVector<qint64> level{branchRoot};
  int made = 1;
  // Grows the branch one level at a time, seven children per node: 1, 7, 49 and 343 rows make 400,
  // and the last level gets the remaining 100. The inner test on made stops the filling in
  // mid-level.
  while (made < 500) {
    QVector<qint64> next;
    for (qint64 p : level)
      for (int k = 0; k < 7 && made < 500; ++k, ++made) next << add(p, "single", "GangueMineral", "g" + QString::number(made));
    level = next;
  }
  for (int i = 0; i < 4499; ++i) add(top, "single", "AssociatedRock", "rock " + QString::number(i));
  c.commit();
  return object;
}

double ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (!out.isEmpty()) QDir().mkpath(out);
  QTemporaryDir dir;
  const QString db = QStringLiteral(TQ_APP_DIR) + "/DB/";
  QFile::copy(db + "TQ_sys_instances.zyn", dir.filePath("kb.zyn"));
  QFile::copy(db + "TQ_ont.zyn", dir.filePath("TQ_ont.zyn"));
  // QFile::copy carries the source's permissions over, so a copy of a read-only file could not be
  // written; the rows added below need write access.
  for (const char* f : {"kb.zyn", "TQ_ont.zyn"})
    QFile(dir.filePath(f)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // The settings, data, IPC and registry paths all point into the temporary folder, and must do so
  // before the editor starts.
  qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
  qputenv("XDG_DATA_HOME", dir.filePath("data").toLocal8Bit());
  QDir().mkpath(dir.filePath("ipc"));
  QFile(dir.filePath("ipc")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("TQ_IPC_DIR", dir.filePath("ipc").toLocal8Bit());
  qputenv("TQ_REGISTRY_FILE", dir.filePath("registry.ini").toLocal8Bit());
  // Answers every start request with success and launches nothing, so the web page step opens no
  // browser.
  desktop::setStarter([](const desktop::StartRequest&) { return true; });
  qint64 branch = 0, body = 0;
  // The object is grown before the start, so the editor reads it at its full size.
  const qint64 object = growObject(dir.filePath("kb.zyn"), branch, body);
  ui::ScriptedDialogs dialogs;
  Program().UserInitials = "ab";
  Program().ContactInfo = "Survey";
  const QString line = "<0> <" + dir.filePath("TQ_ont.zyn") + "> <" + dir.filePath("kb.zyn") + "> <tbl_Instances> <0> <0>";
  const StartResult r = StartEditor(InstanceEditor(), dir.filePath("External"), line);
  if (r.outcome != StartOutcome::Running) return 1;
  // Closing the window must not end the program by itself; the last timer of the run does that.
  Program().QuitOnExit = false;
  FormMain* main = r.window;
  int status = 0;
  // Runs from the event loop started at the end of main, once the window has had half a second to
  // settle. The captured locals stay valid because main waits in exec meanwhile.
  QTimer::singleShot(500, main, [&] {
    // A modal dialog still open from the start would stand in the way of the commands, so it is
    // dismissed first.
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    treegrid::TreeGrid* tree = main->dxTreeList_Single();
    // The grown object has to be the current one before anything else: the steps below work on the
    // details tree and on CurrentNodeTable.
    main->dxTreeList_Trunks()->setFocusedNode(main->dxTreeList_Trunks()->findNode(object));
    DetailsCommands* cmd = main->detailsCommands();
    const qint64 rows = main->connection().scalar("SELECT COUNT(*) FROM [" + Program().CurrentNodeTable + "]").toLongLong();
    std::printf("object rows: %lld, branch of 500 under an ore body\n", rows);

    tree->setFocusedNode(tree->findNode(branch));
    cmd->CopyNodeCmd();
    // The paste goes under the top node and not back under the ore body, which is what later tells
    // the copy from the original.
    tree->setFocusedNode(tree->root(0));
    QElapsedTimer t;
    t.start();
    cmd->PasteNodeCmd();
    std::printf("paste of the 500-node branch: %.1f ms\n", ms(t));
    // Both branch roots have the same value, so the copy is the one whose parent is not the ore
    // body.
    const qint64 copy = main->connection()
                            .scalar("SELECT NodeID FROM [" + Program().CurrentNodeTable +
                                    "] WHERE NodeValue = 'branch root' AND ParentNodeID <> ?",
                                    {body})
                            .toLongLong();
    // The answer has to be queued before the command runs, since the confirmation box takes it
    // from the script.
    dialogs.queueAnswer(ui::Answer::Yes);
    tree->setFocusedNode(tree->findNode(copy));
    // Restarted after the focus has moved, so finding and selecting the copy is not counted.
    t.restart();
    cmd->DeleteCmd();
    std::printf("delete of the 500-node branch: %.1f ms\n", ms(t));
    t.restart();
    // Of the branch values g1 to g499, 111 start with g1: g1 itself, g10 to g19 and g100 to g199.
    const int hits = FindInDetails(tree, main->connection(), Program().CurrentNodeTable, "g1", false);
    std::printf("find (%d hits): %.1f ms\n", hits, ms(t));
    // Expanding comes before the restart, so it is not part of the page's time.
    tree->fullExpand();
    t.restart();
    cmd->PrintViaWebBrowser();
    std::printf("web page of %d rows: %.1f ms\n", tree->nodeCount(), ms(t));
    // The delete confirmation is expected; a box with another title is printed and turns the exit
    // code to 1, but the run goes on.
    for (const auto& m : dialogs.messages())
      if (m.title != "Confirmation") {
        std::printf("unexpected box: %s\n", qPrintable(m.text));
        status = 1;
      }

    if (!out.isEmpty()) {
      // Pictures on a shipped object of ordinary size.
      main->dxTreeList_Trunks()->setFocusedNode(main->dxTreeList_Trunks()->root(0)->child(1));
      tree->fullExpand();
      FindInDetails(tree, main->connection(), Program().CurrentNodeTable, "sulfide", false);
      main->grab().save(out + "/details-search-hits.png");
      QMenu* menu = main->ContextMenu_Details();
      // popup returns at once, where exec would wait for a choice; the processEvents call then
      // lets the menu be drawn.
      menu->popup(tree->viewport()->mapToGlobal(QPoint(80, 120)));
      QApplication::processEvents();
      const QPixmap window = main->grab();
      // The menu is a window of its own and does not appear in a grab of the main window, so the
      // two pictures are taken apart and painted together.
      const QPixmap items = menu->grab();
      QPixmap both(window.size());
      both.fill(Qt::white);
      {
        // The painter lives in its own block so that it has finished with the pixmap before the
        // pixmap is saved.
        QPainter p(&both);
        p.drawPixmap(0, 0, window);
        p.drawPixmap(tree->mapTo(main, QPoint(80, 120)), items);
      }
      both.save(out + "/details-context-menu.png");
      menu->hide();
      EditorFindDialog find(tree, main->connection(), Program().CurrentNodeTable, main);
      find.SearchText->setText("pyrite");
      find.show();
      QApplication::processEvents();
      find.grab().save(out + "/find-dialog.png");
      find.hide();
      // Queued ahead of the print command, which then writes to this PDF instead of asking for a
      // printer.
      dialogs.queuePrinterPdf(out + "/details-print.pdf");
      cmd->PrintDetails();
      std::printf("pictures in %s\n", qPrintable(out));
    }
    main->ApplyWindowCommand(kCloseCommand);
    // Leaves the event loop half a second to finish the close before it is stopped.
    QTimer::singleShot(500, &app, &QCoreApplication::quit);
  });
  QApplication::exec();
  // Reports the unexpected boxes found in the timer's work, not the value of exec.
  return status;
}
