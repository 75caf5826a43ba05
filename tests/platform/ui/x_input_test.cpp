// A user's input through the X server (XTEST) as the desktop tests give it: clicks reach the
// widget under the pointer, keys the window with the focus, and the title bar's boxes, found from
// the frame the manager draws, maximise, restore, minimise and close; a title bar dragged moves a
// window, a corner dragged resizes it, Alt+Tab and Alt+F4 do what the desktop makes them do.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "Desktop.h"
#include "WindowWaits.h"
#include "XDesktop.h"
#include "test_support.h"

using namespace tq::test;

namespace {

// How long Alt stays held for the manager's list at most: a manager shows it at once.
const int kSwitcherBoundMs = managerBoundMs(2000);

class XInput : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!onADesktop() || !x::canPress()) GTEST_SKIP() << kNeedsADesktop;
  }

  // A window with a button and a line, shown at a place of the work area and framed.
  std::unique_ptr<QWidget> showWindow(const QString& title, const QPoint& at,
                                      Qt::WindowFlags flags = Qt::Window) {
    auto w = std::make_unique<QWidget>(nullptr, flags);
    w->setWindowTitle(title);
    auto* layout = new QVBoxLayout(w.get());
    auto* button = new QPushButton("Press", w.get());
    button->setObjectName("button");
    auto* line = new QLineEdit(w.get());
    line->setObjectName("line");
    layout->addWidget(button);
    layout->addWidget(line);
    w->setGeometry(QRect(x::workArea().topLeft() + at, QSize(320, 200)));
    w->show();
    QWidget* shown = w.get();
    EXPECT_TRUE(waitForTheManager([&] {
      return x::framed(shown->winId()) && shown->windowHandle()->isExposed() && x::activeWindow() == shown->winId() &&
             shown->isActiveWindow();
    })) << title.toStdString() << " was not framed and made active";
    return w;
  }
  static QPoint centreOf(const QWidget* w) { return w->mapToGlobal(w->rect().center()); }
  static QPoint centreOf(const QRect& r) { return r.center(); }
};

TEST_F(XInput, AClickReachesTheButtonUnderItAndKeysTheLineWithTheFocus) {
  auto w = showWindow("Input", {60, 60});
  auto* button = w->findChild<QPushButton*>("button");
  auto* line = w->findChild<QLineEdit*>("line");
  int clicks = 0, returns = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  QObject::connect(line, &QLineEdit::returnPressed, [&] { ++returns; });
  EXPECT_EQ(x::windowAt(centreOf(button)), w->winId());
  x::click(centreOf(button));
  EXPECT_TRUE(waitForTheManager([&] { return clicks == 1; })) << "the click did not reach the button";

  x::click(centreOf(line));
  ASSERT_TRUE(waitForTheManager([&] { return line->hasFocus(); }));
  ASSERT_TRUE(x::pressKeys(QKeySequence("T")));
  ASSERT_TRUE(x::pressKeys(QKeySequence("Q")));
  ASSERT_TRUE(x::pressKeys(QKeySequence("Return")));
  EXPECT_TRUE(waitForTheManager([&] { return returns == 1; }));
  EXPECT_EQ(line->text(), "tq");
}

TEST_F(XInput, TheTitleBarsBoxesMaximiseRestoreMinimiseAndClose) {
  auto w = showWindow("Boxes", {40, 40});
  const x::TitleBar t = x::titleBarOf(w->winId());
  const QRect frame = x::frameRect(w->winId());
  ASSERT_FALSE(t.label.isEmpty()) << "no title found in the frame " << RectText(frame).toStdString();
  ASSERT_FALSE(t.minimise.isEmpty() || t.maximise.isEmpty() || t.close.isEmpty())
      << "the boxes: " << RectText(t.minimise).toStdString() << " " << RectText(t.maximise).toStdString() << " "
      << RectText(t.close).toStdString();
  // Left to right after the label, on the title bar, which lies over the client in the frame.
  EXPECT_LT(t.label.right(), t.minimise.left());
  EXPECT_LT(t.minimise.right(), t.maximise.left());
  EXPECT_LT(t.maximise.right(), t.close.left());
  EXPECT_TRUE(frame.contains(t.bar));
  EXPECT_LT(t.bar.bottom(), x::clientRect(w->winId()).top());

  x::click(centreOf(t.maximise));
  EXPECT_TRUE(waitForTheManager([&] { return maximisedByTheManager(w.get()) && w->isMaximized(); }));
  x::click(centreOf(x::titleBarOf(w->winId()).maximise));
  EXPECT_TRUE(waitForTheManager([&] { return !maximisedByTheManager(w.get()) && !w->isMaximized(); }));
  x::click(centreOf(x::titleBarOf(w->winId()).minimise));
  EXPECT_TRUE(waitForTheManager([&] { return x::states(w->winId()).contains("HIDDEN") && w->isMinimized(); }));
  x::activateAsTheUserWould(w->winId());
  ASSERT_TRUE(waitForTheManager([&] { return !w->isMinimized() && w->windowHandle()->isExposed(); }));
  ASSERT_TRUE(waitForTheManager([&] { return x::frameRect(w->winId()) == frame; }));
  x::click(centreOf(x::titleBarOf(w->winId()).close));
  EXPECT_TRUE(waitForTheManager([&] { return !w->isVisible(); })) << "the close box did not close the window";
}

TEST_F(XInput, ATitleBarDraggedMovesTheWindowAndACornerDraggedResizesIt) {
  auto w = showWindow("Drag", {30, 30});
  const QRect before = x::frameRect(w->winId());
  const x::TitleBar t = x::titleBarOf(w->winId());
  ASSERT_FALSE(t.label.isEmpty());
  const QPoint by(90, 70);
  x::drag(t.label.center(), t.label.center() + by);
  EXPECT_TRUE(waitForTheManager([&] { return x::frameRect(w->winId()) == before.translated(by); }))
      << RectText(x::frameRect(w->winId())).toStdString() << " after a drag from " << RectText(before).toStdString();
  ASSERT_TRUE(waitForTheManager([&] { return w->geometry() == x::clientRect(w->winId()); }));

  const QRect moved = x::frameRect(w->winId());
  const QSize wider(80, 60);
  x::drag(moved.bottomRight(), moved.bottomRight() + QPoint(wider.width(), wider.height()));
  EXPECT_TRUE(waitForTheManager([&] {
    const QRect now = x::frameRect(w->winId());
    return now.topLeft() == moved.topLeft() && now.size() == moved.size() + wider && w->size() == x::clientRect(w->winId()).size();
  })) << RectText(x::frameRect(w->winId())).toStdString() << " after a pull on the corner of " << RectText(moved).toStdString();
}

TEST_F(XInput, AltTabActivatesTheWindowBeforeAndAltF4ClosesTheActiveOne) {
  auto first = showWindow("First", {20, 20});
  auto second = showWindow("Second", {200, 150});
  // Where the second lies over the first, a click reaches the second; elsewhere the first.
  const QRect a = x::frameRect(first->winId()), b = x::frameRect(second->winId());
  EXPECT_EQ(x::windowAt(a.intersected(b).center()), second->winId());
  EXPECT_EQ(x::windowAt(a.topLeft() + QPoint(5, 5)), first->winId());
  EXPECT_EQ(x::windowAt(b.bottomRight() + QPoint(20, 20)), WId(0)) << "the desktop is no window of the program";

  ASSERT_TRUE(x::switchWindows(1, kSwitcherBoundMs));
  EXPECT_TRUE(waitForTheManager([&] { return x::activeWindow() == first->winId() && first->isActiveWindow(); }));
  EXPECT_TRUE(waitForTheManager([&] { return stackedAbove(first.get(), second.get()); }));
  ASSERT_TRUE(x::pressKeys(QKeySequence("Alt+F4")));
  EXPECT_TRUE(waitForTheManager([&] { return !first->isVisible(); })) << "Alt+F4 did not close the active window";
  EXPECT_TRUE(second->isVisible());
}

// Two clicks at one place with a click on the frame the manager draws between them stay two clicks,
// as a user's would: the program never hears the one on the frame, and would take the second click
// at the place of the first for a double-click.
TEST_F(XInput, ClicksBackWhereOneWentAfterAClickOnTheFrameAreNoDoubleClick) {
  auto w = showWindow("Clicks", {60, 60});
  auto* button = w->findChild<QPushButton*>("button");
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  struct DoubleClicks : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::MouseButtonDblClick) ++count;
      return false;
    }
  } doubles;
  button->installEventFilter(&doubles);
  x::click(centreOf(button));
  ASSERT_TRUE(waitForTheManager([&] { return clicks == 1; })) << "the click did not reach the button";
  x::click(centreOf(x::titleBarOf(w->winId()).label));
  x::click(centreOf(button));
  ASSERT_TRUE(waitForTheManager([&] { return clicks == 2; })) << "the second click did not reach the button";
  EXPECT_EQ(doubles.count, 0) << "the program took the two clicks for a double-click";
  button->removeEventFilter(&doubles);
}

// The manager takes the keyboard only once it shows its list: Alt let go any sooner goes to the
// window in front, and the list stays up holding the keyboard, no window switched. A user lets go
// once the list shows; so does the switcher here, every time.
TEST_F(XInput, AltTabSwitchesEveryTimeAsAUserHoldsAltUntilTheListShows) {
  auto first = showWindow("First", {20, 20});
  auto second = showWindow("Second", {200, 150});
  for (int i = 0; i < 16; ++i) {
    QWidget* to = i % 2 == 0 ? first.get() : second.get();
    ASSERT_TRUE(x::switchWindows(1, kSwitcherBoundMs));
    ASSERT_TRUE(waitForTheManager([&] { return x::activeWindow() == to->winId() && to->isActiveWindow(); }))
        << "Alt+Tab " << i + 1 << " did not switch to " << to->windowTitle().toStdString();
  }
}

// Once the manager has caught up, and told the program nothing new meanwhile, what it does with a
// click on a title bar is done and heard: no wait for the window clicked to be active.
TEST_F(XInput, OnceTheManagerCaughtUpAClickOnATitleBarHasActivatedItsWindow) {
  auto first = showWindow("First", {20, 20});
  auto second = showWindow("Second", {200, 150});
  for (int i = 0; i < 16; ++i) {
    QWidget* to = i % 2 == 0 ? first.get() : second.get();
    const QRect title = x::titleBarOf(to->winId()).label;
    ASSERT_FALSE(title.isEmpty());
    // The right end of the label, which the other window never covers here.
    x::click(QPoint(title.right() - 8, title.center().y()));
    bool heard = true;
    for (int rounds = 0; heard && rounds < 8; ++rounds) ASSERT_TRUE(x::managerCaughtUp(kSwitcherBoundMs, &heard));
    EXPECT_FALSE(heard) << "the manager kept telling the program something";
    EXPECT_EQ(x::activeWindow(), to->winId()) << "click " << i + 1 << " on " << to->windowTitle().toStdString();
    EXPECT_TRUE(to->isActiveWindow()) << "click " << i + 1 << " on " << to->windowTitle().toStdString();
  }
}

}  // namespace
