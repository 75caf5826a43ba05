// A matching run with web objects ticked: against the real loopback server, the ticked
// descriptions are fetched once and their local copies serve every later run.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include "WebListsHarness.h"
#include "matcher/matching/LogicServerBinding.h"
#include "matcher/matching/MatchObjectList.h"
#include "matcher/matching/MatchingRun.h"
#include "matcher/results/ProgressWindow.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/results/ResultsWindow.h"
#include "matcher/shell/PaneChecks.h"
#include "matcher/shell/PaneEvents.h"
#include "matcher/shell/PutInFocus.h"
#include "matcher/shell/ShellState.h"
#include "matcher/store/Connections.h"
#include "matcher/weblists/NavigationDB.h"
#include "matcher/store/InstallPaths.h"
#include "platform/ui/Status.h"

using namespace tq;
using namespace tq::test;
using treegrid::TreeGrid;
using treegrid::TreeNode;

namespace {

class WebMatching : public WebListsHarness {
 protected:
  // The rule program of the build's install folder, for the runs.
  void SetUp() override {
    WebListsHarness::SetUp();
    QDir().mkpath(app + "PrologFiles/Temp");
    for (const char* f : {"Amzi6.cfg", "Matcher_TQ.xpl"})
      ASSERT_TRUE(QFile::copy(appDir() + "/PrologFiles/" + f, app + "PrologFiles/" + f)) << f;
  }
  TreeNode* entry(int pane, const QString& title) {
    for (TreeNode* n : listTree(pane)->allNodes())
      if (n->text("Title") == title) return n;
    return nullptr;
  }
  // The local copies of the ticked entries of a web pane, by title.
  QMap<QString, QString> localCopies(int pane, const QStringList& names) {
    QMap<QString, QString> out;
    for (const QString& name : names) {
      const db::Recordset rs = weblists::NavConnection(true).query(
          "SELECT Downloaded, LocalDBName FROM [" + store::PaneSlots(pane).TableName + "] WHERE Title = ?", {name});
      if (rs.rowCount() == 1 && rs.value(0, "Downloaded").toInt() == -1) out[name] = rs.text(0, "LocalDBName");
    }
    return out;
  }
  static QStringList ranked() {
    QStringList out;
    for (int i = 0; i < matching::GetMatchObjectCount(); ++i) out << matching::MatchObjectAt(i).Title;
    return out;
  }
  static QStringList scoreRows() {
    QStringList out;
    const db::Recordset rs = store::SystemDBConnection().query("SELECT MatchObject FROM tbl_Scores ORDER BY Rank");
    for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, "MatchObject");
    return out;
  }
};

// The program's run host, with a look at the progress window at the moments that matter: when a
// web description is fetched, and whenever the reading list takes lines.
class WatchingHost final : public matching::RunHost {
 public:
  explicit WatchingHost(matching::RunHost* inner) : inner_(inner) {}
  struct Fetch {
    bool windowShown;
    QString lastMatchLine, status;
  };
  QList<Fetch> fetches;
  QStringList matchLineAtReading;  // the matching list's last line when reading lines arrived

  QString selectedTopTabKey(bool left) const override { return inner_->selectedTopTabKey(left); }
  void selectFocusTab(bool left) override { inner_->selectFocusTab(left); }
  void enableControls(bool enable) override { inner_->enableControls(enable); }
  void menuDisable() override { inner_->menuDisable(); }
  void menuEnable() override { inner_->menuEnable(); }
  void maximiseMainWindow() override { inner_->maximiseMainWindow(); }
  void collectCheckedObjects(int tabKey) override { inner_->collectCheckedObjects(tabKey); }
  bool silenceTicked() const override { return inner_->silenceTicked(); }
  void loadProgressWindow() override {
    inner_->loadProgressWindow();
    results::DiagMatchProgress& window = *results::ProgressWindow();
    QListWidget* match = window.lstMatchInfo;
    QObject::connect(window.lstConsultInfo->model(), &QAbstractItemModel::rowsInserted, window.lstConsultInfo,
                     [this, match] { matchLineAtReading << lastLine(match); });
  }
  void unloadProgressWindow() override { inner_->unloadProgressWindow(); }
  void holdInput(bool hold) override { inner_->holdInput(hold); }
  bool fetchWebDescription(int tabKey, qint32 nodeId, QString& dbPath, QString& table) override {
    results::DiagMatchProgress* w = results::ProgressWindow();
    fetches << Fetch{w && w->isVisible(), w ? lastLine(w->lstMatchInfo) : QString(), ui::currentStatus()};
    return inner_->fetchWebDescription(tabKey, nodeId, dbPath, table);
  }
  bool programExiting() const override { return inner_->programExiting(); }
  void endProgram() override { inner_->endProgram(); }
  matching::RunHost* inner() const { return inner_; }

 private:
  static QString lastLine(QListWidget* list) { return list->count() > 0 ? list->item(list->count() - 1)->text() : QString(); }
  matching::RunHost* inner_;
};

}  // namespace

// The progress window of a run over a web list shows each object before its description is
// fetched, and its rows as they are read.
TEST_F(WebMatching, TheProgressWindowShowsEachWebObjectAsItIsFetchedAndRead) {
  startMatcher();
  matcher::MatcherMain* main = matcher::MatcherMain::instance();
  TreeGrid* nav = navTree(store::RightInsWeb);
  nav->expand(nav->indexOf(nav->root(0)));
  QCoreApplication::processEvents();
  waitForDelayedRefresh();
  TreeNode* sub = nullptr;
  for (TreeNode* n : nav->allNodes())
    if (n->text("DisplayName") == "Porphyry Cu deposits") sub = n;
  ASSERT_NE(sub, nullptr);
  panes::PaneControls(store::RightInsWeb).NavPicture->show();
  nav->resize(600, 400);
  const QPoint p = pointOf(nav, sub, treegrid::HitArea::Text, "DisplayName");
  QTest::mouseClick(nav->viewport(), Qt::LeftButton, {}, p);
  QTest::mouseDClick(nav->viewport(), Qt::LeftButton, {}, p);
  QCoreApplication::processEvents();
  const QStringList webObjects{"Bingham Canyon", "Chuquicamata", "Escondida"};
  for (const QString& name : webObjects) {
    TreeNode* n = entry(store::RightInsWeb, name);
    ASSERT_NE(n, nullptr) << name.toStdString();
    listTree(store::RightInsWeb)->setFocusedNode(n);
    matcher::ToggleFocusedCheck(store::RightInsWeb);
  }
  TreeGrid* models = panes::PaneTree(store::LeftMdlSys);
  for (TreeNode* n : models->allNodes())
    if (n->text("Title") == "Porphyry Cu") models->setFocusedNode(n);
  matcher::Shell().NodeTextClicked = true;
  matcher::PutInFocus(store::LeftMdlSys);

  WatchingHost host(matching::CurrentRunHost());
  matching::SetRunHost(&host);
  main->toolbarButtons().at(3)->trigger();
  matching::SetRunHost(host.inner());
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  ASSERT_EQ(matching::GetMatchObjectCount(), 3);

  // Each fetch comes with the window up, its object's line drawn and the status saying which.
  ASSERT_EQ(host.fetches.size(), 3);
  const QStringList ordinals{"1st", "2nd", "3rd"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(host.fetches[i].windowShown);
    EXPECT_EQ(host.fetches[i].lastMatchLine, "Reading info of instance " + webObjects[i] + ":");
    EXPECT_EQ(host.fetches[i].status, "Processing the " + ordinals[i] + " instance " + webObjects[i] + ", " +
                                          QString::number(2 - i) + " instances remaining for match ... ");
  }
  // The reading lines of each object came while the window still said it was being read.
  ASSERT_FALSE(host.matchLineAtReading.isEmpty());
  for (const QString& line : host.matchLineAtReading)
    EXPECT_TRUE(line.startsWith("Reading info of instance ") || line == "Reading info on query object Porphyry Cu:")
        << line.toStdString();
  EXPECT_TRUE(host.matchLineAtReading.contains("Reading info of instance Escondida:"));
}

TEST_F(WebMatching, TickedWebInstancesAreMatchedAndASecondRunMakesNoTransfer) {
  startMatcher();
  matcher::MatcherMain* main = matcher::MatcherMain::instance();
  // The Porphyry Cu list in the right Web pane of instances, as a double-click on it loads it.
  TreeGrid* nav = navTree(store::RightInsWeb);
  nav->expand(nav->indexOf(nav->root(0)));
  QCoreApplication::processEvents();
  waitForDelayedRefresh();
  TreeNode* sub = nullptr;
  for (TreeNode* n : nav->allNodes())
    if (n->text("DisplayName") == "Porphyry Cu deposits") sub = n;
  ASSERT_NE(sub, nullptr);
  panes::PaneControls(store::RightInsWeb).NavPicture->show();
  nav->resize(600, 400);
  const QPoint p = pointOf(nav, sub, treegrid::HitArea::Text, "DisplayName");
  ASSERT_FALSE(p.isNull());
  QTest::mouseClick(nav->viewport(), Qt::LeftButton, {}, p);
  QTest::mouseDClick(nav->viewport(), Qt::LeftButton, {}, p);
  QCoreApplication::processEvents();
  ASSERT_EQ(pathText(store::RightInsWeb), "Porphyry Cu deposits");
  const QStringList webObjects{"Bingham Canyon", "Chuquicamata"};
  for (const QString& name : webObjects) {
    TreeNode* n = entry(store::RightInsWeb, name);
    ASSERT_NE(n, nullptr) << name.toStdString();
    listTree(store::RightInsWeb)->setFocusedNode(n);
    matcher::ToggleFocusedCheck(store::RightInsWeb);
  }
  // Nothing is fetched by ticking.
  EXPECT_TRUE(localCopies(store::RightInsWeb, webObjects).isEmpty());

  // The model Porphyry Cu in focus on the left.
  TreeGrid* models = panes::PaneTree(store::LeftMdlSys);
  TreeNode* porphyry = nullptr;
  for (TreeNode* n : models->allNodes())
    if (n->text("Title") == "Porphyry Cu") porphyry = n;
  ASSERT_NE(porphyry, nullptr);
  models->setFocusedNode(porphyry);
  matcher::Shell().NodeTextClicked = true;
  matcher::PutInFocus(store::LeftMdlSys);
  ASSERT_EQ(qobject_cast<QLineEdit*>(panes::PaneControls(store::LeftMdlFocus).PathText.data())->text(), "Porphyry Cu");

  // First run: both descriptions fetched, both ranked, the results window shows the best.
  main->toolbarButtons().at(3)->trigger();
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  EXPECT_EQ(ui::currentStatus(), "Ready.");
  ASSERT_EQ(matching::GetMatchObjectCount(), 2);
  const QStringList first = ranked();
  EXPECT_EQ(QSet<QString>(first.begin(), first.end()), QSet<QString>(webObjects.begin(), webObjects.end()));
  EXPECT_GE(matching::MatchObjectAt(0).OverallScore, matching::MatchObjectAt(1).OverallScore);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(matching::MatchObjectAt(i).TabKey, int(store::RightInsWeb));
  EXPECT_EQ(scoreRows(), first);
  results::FrmResults* w = results::FrmResults::instance();
  ASSERT_TRUE(w && w->frameWidget()->isVisible());
  EXPECT_EQ(w->txtQObj->text(), "Porphyry Cu");
  EXPECT_EQ(w->txtMObj->text(), first[0]);
  ASSERT_EQ(w->cmbPick->count(), 2);
  EXPECT_TRUE(w->cmbPick->itemText(1).startsWith(first[1] + " (Score = "));
  EXPECT_EQ(store::SystemDBConnection()
                .scalar("SELECT COUNT(*) FROM tbl_MatchedObj WHERE NodeType = 'trunk' AND NodeValue = ?", {first[0]})
                .toInt(),
            1);
  // The local copies are kept and marked downloaded.
  const QMap<QString, QString> copies = localCopies(store::RightInsWeb, webObjects);
  ASSERT_EQ(copies.size(), 2);
  QMap<QString, QByteArray> digests;
  for (auto it = copies.begin(); it != copies.end(); ++it) {
    const QString path = store::paths().BackupFolder + it.value();
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    digests[it.key()] = fileDigest(path);
  }

  // Second run with the server's files out of reach: any transfer would fail the run, so a
  // run that ends as the first did used the local copies only.
  serveNothing();
  main->toolbarButtons().at(3)->trigger();
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
  EXPECT_EQ(ranked(), first);
  EXPECT_EQ(scoreRows(), first);
  EXPECT_EQ(localCopies(store::RightInsWeb, webObjects), copies);
  for (auto it = copies.begin(); it != copies.end(); ++it)
    EXPECT_EQ(fileDigest(store::paths().BackupFolder + it.value()), digests[it.key()]) << it.key().toStdString();
  w = results::FrmResults::instance();
  ASSERT_TRUE(w && w->frameWidget()->isVisible());
  EXPECT_EQ(w->txtMObj->text(), first[0]);
}
