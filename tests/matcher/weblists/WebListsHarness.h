#pragma once
// The matcher on copies of the shipped databases, with the loopback description server (a child
// process on a free port) serving lists made from those databases, and the settings naming it.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "DescServerProcess.h"
#include "PaneDriving.h"
#include "ShippedCopyHarness.h"
#include "matcher/panes/PaneControls.h"
#include "matcher/shell/MatcherMain.h"
#include "matcher/store/MatcherSettings.h"
#include "matcher/store/PaneBinding.h"
#include "matcher/store/PaneSlots.h"
#include "matcher/weblists/WebListsState.h"
#include "platform/net/Zlib.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "tools/descserver/WebData.h"

namespace tq::test {

inline void writeBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// One server and its data for all the tests of a suite: making the data takes a while.
class WebListsHarness : public ShippedCopyHarness {
 protected:
  static void SetUpTestSuite() {
    webRoot_ = new ScratchDir;
    server = new DescServerProcess(TQ_DESCSERVER, webRoot_->path(), true);
    if (server->port() > 0) webdata::WriteWebData(appDir() + "/DB", webRoot_->path(), server->origin(), TQ_WEB_DIR);
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
    delete webRoot_;
    webRoot_ = nullptr;
  }
  void SetUp() override {
    ShippedCopyHarness::SetUp();
    ASSERT_GT(server->port(), 0);
    oldConfig_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configDir_.path()));
    ASSERT_TRUE(store::kDescriptionServerSetting.write(store::MatcherSettingsFile(), server->origin()));
  }
  void TearDown() override {
    ShippedCopyHarness::TearDown();
    serveAgain();
    qputenv("XDG_CONFIG_HOME", oldConfig_);
  }
  // The server's files out of reach (any transfer of them fails), and back.
  static void serveNothing() { QDir(webRoot_->path()).rename("tqref", "tqref.off"); }
  static void serveAgain() {
    if (QDir(webRoot_->path()).exists("tqref.off")) QDir(webRoot_->path()).rename("tqref.off", "tqref");
  }

  // The program started, its web lists made, stalls given up after a second.
  void startMatcher() {
    ASSERT_TRUE(start());
    weblists::State().limits.lowSpeedSeconds = 1;
  }

  QString web(const QString& relative) const { return webRoot_->file(relative); }

  static treegrid::TreeGrid* navTree(int k) { return qobject_cast<treegrid::TreeGrid*>(panes::PaneControls(k).NavTree.data()); }
  static treegrid::TreeGrid* listTree(int k) { return panes::PaneTree(k); }
  static QString pathText(int k) { return qobject_cast<QLineEdit*>(panes::PaneControls(k).PathText.data())->text(); }
  static QStringList childNames(treegrid::TreeNode* n) {
    QStringList out;
    for (treegrid::TreeNode* c : n->children()) out << c->text("DisplayName");
    return out;
  }
  static QStringList titles(int k) {
    QStringList out;
    treegrid::TreeGrid* t = listTree(k);
    for (treegrid::TreeNode* r : t->roots())
      for (treegrid::TreeNode* c : r->children()) out << c->text("Title");
    return out;
  }
  // Lets the delayed refresh run: its timer has fired (the refresh stops it) or was never started.
  static void waitForDelayedRefresh() {
    QTimer* t = weblists::State().host ? weblists::State().host->delayRefreshTimer() : nullptr;
    EXPECT_TRUE(QTest::qWaitFor([t] { return !t || !t->isActive(); }, 60000));
    QCoreApplication::processEvents();
  }

  static inline DescServerProcess* server = nullptr;
  static inline ScratchDir* webRoot_ = nullptr;
  ScratchDir configDir_;
  QByteArray oldConfig_;
};

}  // namespace tq::test
