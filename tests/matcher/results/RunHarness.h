#pragma once
// The matcher started on a copy of the install folder with the shipped databases, so that a test
// can put objects in focus, tick match objects and run the matching as a user does, without ever
// writing to the shipped files.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <functional>

#include "kb/KnowledgeBase.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/results/FrmSingleResult.h"
#include "matcher/results/ResultsState.h"
#include "matcher/results/ResultsWindow.h"
#include "matcher/shell/ShellState.h"
#include "matcher/shell/Lifecycle.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/shell/MdiFrame.h"
#include "matcher/shell/PaneChecks.h"
#include "matcher/shell/PaneEvents.h"
#include "matcher/shell/PaneTrees.h"
#include "matcher/shell/PutInFocus.h"
#include "matcher/shell/TabStrip.h"
#include "matcher/shell/Utilities.h"
#include "matcher/store/Connections.h"
#include "matcher/store/FocusTables.h"
#include "matcher/store/InstallPaths.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "platform/db/Database.h"
#include "platform/shell/Shell.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "test_support.h"
#include "tests/matcher/shell/MatcherHarness.h"

namespace tq::test {

// Copies a folder; program files are left out (the test runs the matcher in its own process).
inline void copyInstallFolder(const QString& from, const QString& to) {
  QDir source(from);
  QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    it.next();
    const QFileInfo f = it.fileInfo();
    const QString target = to + "/" + source.relativeFilePath(f.absoluteFilePath());
    if (f.isDir()) QDir().mkpath(target);
    else if (!f.isExecutable() || f.suffix() == "zyn") QFile::copy(f.absoluteFilePath(), target);
  }
}

// Lets events run until the condition holds or the time is up.
inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 20000) {
  QElapsedTimer t;
  t.start();
  while (!condition()) {
    if (t.elapsed() > milliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

inline void flushEvents() { flushDeletes(); }

class RunHarness : public ::testing::Test {
 protected:
  void SetUp() override {
    app = appDir_.path() + "/";
    copyInstallFolder(appDir(), appDir_.path());
    beginMatcherSession(app, ipcDir_.path(), [](const desktop::StartRequest&) { return false; });
    results::ResultsCloseConfirmed() = false;
    ASSERT_TRUE(matcher::StartProgram());
    QCoreApplication::processEvents();
    main = matcher::MatcherMain::instance();
    ASSERT_TRUE(main);
  }

  void TearDown() override { endMatcherSession(dialogs); }

  QString db(const QString& name) const { return app + "DB/" + name; }

  // The title of an object of a system file's index table.
  QString titleOf(const QString& file, const QString& indexTable, qint64 nodeId) {
    db::Connection c(db(file));
    return c.scalar("SELECT Title FROM " + indexTable + " WHERE NodeID = ?", {nodeId}).toString();
  }

  treegrid::TreeGrid* paneTree(int tabKey) { return panes::PaneTree(tabKey); }

  // Puts an object of a list pane in focus, as a double-click on its title does.
  void putInFocus(int listPane, qint64 nodeId) {
    treegrid::TreeGrid* tree = paneTree(listPane);
    ASSERT_TRUE(tree);
    treegrid::TreeNode* n = tree->findNode(nodeId);
    ASSERT_TRUE(n) << nodeId;
    tree->setFocusedNode(n);
    matcher::Shell().NodeTextClicked = true;
    matcher::PutInFocus(listPane);
    ASSERT_FALSE(qobject_cast<QLineEdit*>(panes::PaneControls(store::PaneSlots(listPane).FocusKey).PathText.data())
                     ->text()
                     .isEmpty());
  }

  // Ticks objects of a list pane, as clicks on their boxes do.
  void tick(int tabKey, const QList<qint64>& nodeIds) {
    treegrid::TreeGrid* tree = paneTree(tabKey);
    ASSERT_TRUE(tree && tree->rootCount() > 0);
    for (qint64 id : nodeIds) {
      treegrid::TreeNode* n = tree->findNode(id);
      ASSERT_TRUE(n) << id;
      tree->setFocusedNode(n);
      matcher::ToggleFocusedCheck(tabKey);
    }
  }

  void selectTopTab(bool left, const QString& key) { main->topTabs(left)->selectKey(key); }

  // Toolbar button 4 (query on the left) or 5.
  void clickMatch(bool queryOnLeft) { main->toolbarButtons().at(queryOnLeft ? 3 : 4)->trigger(); }

  results::FrmResults* resultsWindow() { return results::FrmResults::instance(); }
  bool resultsShown() {
    results::FrmResults* w = resultsWindow();
    return w && w->frameWidget()->isVisible();
  }

  // A pick in the results window's list with View in New Window ticked (it stays ticked); the
  // single-match window of that pick, opened or brought to the front.
  results::FrmSingleResult* pickInNewWindow(int index) {
    results::FrmResults* w = resultsWindow();
    w->chkNewWindow->setChecked(true);
    w->cmbPick->setCurrentIndex(index);
    emit w->cmbPick->activated(index);
    flushEvents();
    const QString caption = results::SingleMatchCaption(matching::MatchObjectAt(index).Title, w->txtQObj->text());
    return qobject_cast<results::FrmSingleResult*>(ui::GetFormByCaption(caption));
  }

  // Rewrites the installed rule program: each head (or other text) is replaced by its stand-in.
  // A text missing from the program fails the test, so an edit that no longer applies is seen.
  void rewriteRuleProgram(const QList<std::pair<QString, QString>>& edits) {
    QFile f(app + "PrologFiles/Matcher_TQ.xpl");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(f.readAll());
    f.close();
    for (const auto& [from, to] : edits) {
      ASSERT_TRUE(text.contains(from)) << from.toStdString();
      text.replace(from, to);
    }
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
  }

  QStringList column(const QString& sql) {
    QStringList out;
    const db::Recordset rs = store::SystemDBConnection().query(sql);
    for (int r = 0; r < rs.rowCount(); ++r) out << rs.value(r, 0).toString();
    return out;
  }

  ScratchDir appDir_;
  ScratchDir ipcDir_;
  QString app;
  ui::ScriptedDialogs dialogs;
  matcher::MatcherMain* main = nullptr;
};

}  // namespace tq::test
