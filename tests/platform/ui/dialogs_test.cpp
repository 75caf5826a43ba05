#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QTreeView>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/ui/BackgroundTask.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Status.h"
#include "platform/ui/WindowRule.h"
#include "test_support.h"

using namespace tq::ui;

TEST(ScriptedDialogs, RecordsWhatWasShownAndAnswersInOrder) {
  setProgramTitle("Tessor");
  ScriptedDialogs script;
  script.queueAnswer(Answer::No);
  EXPECT_EQ(MsgBox("Are you sure?", Buttons::YesNo, Icon::Question, "Exiting Tessor"), Answer::No);
  // Without a queued answer the first button is pressed; without a title the program's shows.
  EXPECT_EQ(MsgBox("Invalid Database", Buttons::OK, Icon::Exclamation), Answer::OK);
  ASSERT_EQ(script.messages().size(), 2);
  const auto m = script.messages();
  EXPECT_EQ(m[0].title, "Exiting Tessor");
  EXPECT_EQ(m[0].buttons, Buttons::YesNo);
  EXPECT_EQ(m[0].icon, Icon::Question);
  EXPECT_EQ(m[1].title, "Tessor");
  EXPECT_EQ(script.messageTexts(), (QStringList{"Are you sure?", "Invalid Database"}));
}

TEST(ScriptedDialogs, FileDialogsAndInputBoxes) {
  ScriptedDialogs script;
  script.queueFile("/tmp/a.tqr");
  EXPECT_EQ(dialogs().saveFile({"Save As...", "ZYN Tessor Results Database (*.tqr)|*.tqr", "", "Q Against M"}),
            "/tmp/a.tqr");
  EXPECT_EQ(dialogs().openFile({"Open", "*.zyn", "", ""}), "");  // nothing queued: cancelled
  script.queueInput("hello");
  EXPECT_EQ(InputBox("Name:"), "hello");
  ASSERT_EQ(script.log().size(), 3);
  EXPECT_EQ(script.log()[0].fileName, "Q Against M");
  EXPECT_EQ(script.log()[0].filter, "ZYN Tessor Results Database (*.tqr)|*.tqr");
}

TEST(ScriptedDialogs, PrintDialogGivesAPdfPrinterOrACancel) {
  ScriptedDialogs script;
  script.queuePrinterPdf("/tmp/out.pdf");
  script.queuePrinterCancel();
  std::unique_ptr<QPrinter> first = ChoosePrinter("Rankings");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->outputFormat(), QPrinter::PdfFormat);
  EXPECT_EQ(first->outputFileName(), "/tmp/out.pdf");
  EXPECT_EQ(first->docName(), "Rankings");
  EXPECT_FALSE(ChoosePrinter("Advice"));
  EXPECT_FALSE(ChoosePrinter("Advice"));  // nothing queued: cancelled
  ASSERT_EQ(script.log().size(), 3);
  EXPECT_EQ(script.log()[0].kind, ScriptedDialogs::Shown::Print);
  EXPECT_EQ(script.log()[0].text, "Rankings");
  EXPECT_EQ(script.log()[0].answer, Answer::OK);
  EXPECT_EQ(script.log()[1].answer, Answer::Cancel);
  EXPECT_TRUE(script.messages().isEmpty());
}

// Every description gets its patterns in the parentheses Qt reads, also one that names its
// patterns in its own words.
TEST(Dialogs, QtFilterFromBarForm) {
  EXPECT_EQ(qtFilter("ZYN Results (*.tqr)|*.tqr"), "ZYN Results (*.tqr) (*.tqr)");
  EXPECT_EQ(qtFilter("Databases|*.zyn;*.mdb|All|*.*"), "Databases (*.zyn *.mdb);;All (*.*)");
  EXPECT_EQ(qtNameFilters("Supported Tessor Formats (*.zyn, *.xml)|*.zyn;*.xml|All Files (*.*)|*.*"),
            QStringList({"Supported Tessor Formats (*.zyn, *.xml) (*.zyn *.xml)", "All Files (*.*) (*.*)"}));
  EXPECT_EQ(qtNameFilters("*.zyn"), QStringList{"*.zyn (*.zyn)"});
  EXPECT_TRUE(qtNameFilters("").isEmpty());
}

TEST(Status, SinkAndBusyPointer) {
  QString shown;
  setStatusSink([&](const QString& t) { shown = t; });
  ShowStatus("Ready.");
  EXPECT_EQ(shown, "Ready.");
  EXPECT_EQ(currentStatus(), "Ready.");
  setStatusSink(nullptr);
  SetBusyPointer();
  EXPECT_TRUE(isBusyPointerShown());
  RestorePointer();
  EXPECT_FALSE(isBusyPointerShown());
  {
    BusyPointer b;
    EXPECT_TRUE(isBusyPointerShown());
  }
  EXPECT_FALSE(isBusyPointerShown());
}

namespace {

QWidget* visibleWindowTitled(const QString& title) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == title) return w;
  return nullptr;
}

}  // namespace

TEST(QtDialogs, ProgressBoxKeepsTheLoopTurningAndItsCancelEndsTheWork) {
  // A caller that disabled its window for the wait, as putting an object in focus does.
  QWidget window;
  window.resize(300, 200);
  window.show();
  window.setEnabled(false);
  setDialogParent(&window);
  std::atomic<bool> cancelled{false};
  BackgroundWork work{"Downloading From Web", "Downloading the list", [&] { return cancelled.load(); },
                      [] { return qint64(2048); }, [] { return qint64(4096); }, [&] { cancelled = true; }};
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(5);
  bool modal = false, cancelEnabled = false;
  QString text;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* box = visibleWindowTitled("Downloading From Web");
    if (!box) return;
    watch.stop();
    modal = box->windowModality() == Qt::ApplicationModal;
    auto* cancel = box->findChild<QPushButton*>();
    cancelEnabled = cancel && cancel->isEnabled() && cancel->text() == "Cancel";
    if (auto* label = box->findChild<QLabel*>()) text = label->text();
    if (cancel) QTest::mouseClick(cancel, Qt::LeftButton);
  });
  watch.start(10);
  EXPECT_FALSE(QtDialogs().waitForWork(work));
  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(modal);
  EXPECT_TRUE(cancelEnabled);
  EXPECT_EQ(text, "Downloading the list\n2.0 KB of 4.0 KB");
  EXPECT_GT(ticks, 0);
  EXPECT_EQ(visibleWindowTitled("Downloading From Web"), nullptr);
  setDialogParent(nullptr);
}

TEST(QtDialogs, WorkThatEndsAtOnceShowsNoBox) {
  bool seen = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] { seen = seen || visibleWindowTitled("Quick") != nullptr; });
  watch.start(1);
  int polls = 0;
  BackgroundWork work{"Quick", "Quick work", [&] { return ++polls > 3; }, [] { return qint64(0); },
                      [] { return qint64(0); }, [] {}};
  EXPECT_TRUE(QtDialogs().waitForWork(work));
  EXPECT_FALSE(seen);
}

TEST(ScriptedDialogs, ProgressBoxesAreLoggedAndCancelledWhenAsked) {
  ScriptedDialogs script;
  std::atomic<qint64> done{0};
  std::atomic<bool> cancelled{false};
  // The work advances while the event loop turns, as a transfer does on its own thread.
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { done += 100; });
  ticker.start(1);
  BackgroundWork work{"Downloading From Web", "Downloading", [&] { return cancelled || done >= 1000; },
                      [&] { return done.load(); }, [] { return qint64(1000); }, [&] { cancelled = true; }};
  script.queueProgressCancel(500);
  EXPECT_FALSE(WaitForWork(work));
  EXPECT_GE(done, 500);
  EXPECT_LT(done, 1000);
  cancelled = false;
  EXPECT_TRUE(WaitForWork(work));  // nothing queued: runs to its end
  EXPECT_EQ(done, 1000);
  ASSERT_EQ(script.log().size(), 2);
  EXPECT_EQ(script.log()[0].kind, ScriptedDialogs::Shown::Progress);
  EXPECT_EQ(script.log()[0].text, "Downloading");
  EXPECT_EQ(script.log()[0].title, "Downloading From Web");
  EXPECT_EQ(script.log()[0].answer, Answer::Cancel);
  EXPECT_EQ(script.log()[1].answer, Answer::OK);
  EXPECT_TRUE(script.messages().isEmpty());
}

// The one wait of the window's thread: the loop keeps turning, each turn asks onTurn first, and
// work that ends without posting any event is still seen.
TEST(TurnEventsUntil, KeepsTheLoopTurningAndSeesWorkThatEndsQuietly) {
  std::atomic<int> ticks{0};
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    if (++ticks == 5) ticker.stop();  // from here on nothing of the test posts an event
  });
  ticker.start(1);
  std::atomic<bool> ended{false};
  std::thread worker([&] {
    while (ticks < 5) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ended = true;
  });
  int turns = 0;
  TurnEventsUntil([&] { return ended.load(); },
                  [&] {
                    ++turns;
                    return QEventLoop::ProcessEventsFlags(QEventLoop::AllEvents);
                  });
  worker.join();
  EXPECT_EQ(ticks, 5);
  EXPECT_GT(turns, 5);

  // A task's own wait is the same, and hands on what the work threw.
  BackgroundTask task([] { throw std::runtime_error("the work failed"); });
  EXPECT_THROW(task.waitTurningEvents(), std::runtime_error);
}

// The file dialog as Qt shows it, at a larger font: it opens wide enough for Date Modified and a
// name of ordinary length, where the screen allows it, and never larger than the work area.
// A box asked while the manager moves the focus (no window of the program active) belongs to the main
// window, which the manager keeps it in front of; while one is active, to that one.
TEST(QtDialogs, ABoxBelongsToTheMainWindowWhenNoWindowIsActive) {
  QWidget main, other;
  main.setWindowTitle(QStringLiteral("Tessor"));
  other.setWindowTitle(QStringLiteral("Results For Viewing"));
  main.show();
  other.show();
  setMainWindow(&main);
  QtDialogs qt;
  const struct {
    QWidget* active;
    QWidget* owner;
  } cases[] = {{nullptr, &main}, {&other, &other}};
  for (const auto& [active, owner] : cases) {
    SCOPED_TRACE(active ? "a window active" : "no window active");
    QApplication::setActiveWindow(active);
    QWidget* seen = nullptr;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      seen = box->parentWidget();
      box->done(QMessageBox::Ok);
    });
    EXPECT_EQ(qt.messageBox("Saved.", Buttons::OK, Icon::Information, "Tessor"), Answer::OK);
    EXPECT_EQ(seen, owner);
  }
  setMainWindow(nullptr);
}

TEST(QtDialogs, FileDialogOpensWideEnoughForItsColumns) {
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
  const QFont before = QApplication::font();
  tq::test::ScratchDir dir;
  const QString ordinary = QStringLiteral("TQ_sys_instances_backup_2.tqr");  // a name to read unelided
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  // Qt keeps the dialog's column widths in the user's settings: each dialog opens on Qt's own, and
  // the user's come back at the end.
  QSettings qtSettings(QSettings::UserScope, QStringLiteral("QtProject"));
  const QString columnsKey = QStringLiteral("FileDialog/treeViewHeader");
  const QVariant usersColumns = qtSettings.value(columnsKey);
  // Up to 17 pixels (a 9-point font at 139 dots per inch) everything fits the 800 pixels of the
  // test's screen; above it the dialog takes the screen's width.
  const struct {
    int pixels;
    bool allInView;
  } cases[] = {{0, true}, {15, true}, {17, true}, {20, false}, {22, false}};
  for (const auto& [pixels, allInView] : cases) {
    SCOPED_TRACE(pixels);
    qtSettings.remove(columnsKey);
    qtSettings.sync();
    QFont font = before;
    if (pixels) font.setPixelSize(pixels);
    QApplication::setFont(font);
    struct Seen {
      bool up = false;
      QRect frame;
      int viewWidth = 0;
      int dateRight = 0;
      int nameWidth = 0;
      int nameNeeds = 0;
    } seen;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!d || seen.up) return;
      seen.up = true;
      auto* view = d->findChild<QTreeView*>(QStringLiteral("treeView"));
      if (view) {
        QHeaderView* header = view->header();
        seen.viewWidth = view->viewport()->width();
        seen.dateRight = header->sectionViewportPosition(3) + header->sectionSize(3);
        seen.nameWidth = header->sectionSize(0);
        seen.nameNeeds = view->fontMetrics().horizontalAdvance(ordinary) + view->iconSize().width() +
                         view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) * 2 + 8;
      }
      seen.frame = d->frameGeometry();
      d->reject();
    });
    look.start();
    EXPECT_EQ(QtDialogs().openFile({"Open Results", "ZYN Tessor Results Database (*.tqr)|*.tqr", dir.path(), ""}), "");
    ASSERT_TRUE(seen.up);
    EXPECT_TRUE(work.contains(seen.frame)) << seen.frame.width() << "x" << seen.frame.height();
    EXPECT_GE(seen.nameWidth, seen.nameNeeds);
    if (allInView) EXPECT_LE(seen.dateRight, seen.viewWidth);
    else EXPECT_GE(seen.frame.width(), work.width() - 10);
  }
  if (usersColumns.isValid()) qtSettings.setValue(columnsKey, usersColumns);
  else qtSettings.remove(columnsKey);
  QApplication::setFont(before);
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
}
