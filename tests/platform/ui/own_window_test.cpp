// The program's windows of their own on a desktop: the manager knows each as owned by the main
// window, so that it keeps them in front of it, from the moment it maps them.
#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <xcb/xcb.h>

#include "Desktop.h"
#include "XDesktop.h"
#include "platform/ui/WindowRule.h"
#include "test_support.h"

using namespace tq;
using namespace tq::test;

namespace {

TEST(OwnWindowOnADesktop, IsOwnedByTheMainWindowOnceShown) {
  if (!onADesktop()) GTEST_SKIP() << kNeedsADesktop;
  QWidget main;
  main.setWindowTitle("Main");
  main.setGeometry(QRect(x::workArea().topLeft() + QPoint(40, 40), QSize(480, 360)));
  ui::setMainWindow(&main);
  const auto noMain = qScopeGuard([] { ui::setMainWindow(nullptr); });
  main.show();
  ASSERT_TRUE(waitForTheManager([&] { return x::framed(main.winId()) && main.windowHandle()->isExposed(); }));

  // Made one of its own before it is shown, as the program makes a viewer; shown again after it
  // was hidden, as a window is that the program keeps.
  QWidget own;
  own.setWindowTitle("Own");
  own.resize(320, 200);
  ui::makeOwnWindow(&own);
  for (int shown = 1; shown <= 2; ++shown) {
    own.show();
    ASSERT_TRUE(waitForTheManager([&] { return x::framed(own.winId()) && own.windowHandle()->isExposed(); }));
    EXPECT_TRUE(waitForTheManager([&] { return x::transientFor(own.winId()) == main.winId(); }))
        << "shown " << shown << " time(s), the window is owned by " << x::transientFor(own.winId())
        << ", not by the main window " << main.winId();
    EXPECT_TRUE(ui::keptInFront(&own));
    own.hide();
    ASSERT_TRUE(waitForTheManager([&] { return !x::mapped(own.winId()); }));
  }
}

// The program brings up a window of the main window while the manager holds the main window
// active already: a window of its own the user activates next is the one the user works in, kept
// in front, and the exit question answered No on the main window gives it the front back.
TEST(OwnWindowOnADesktop, TheUserActivatesItAfterTheProgramBroughtUpAWindowOfTheActiveMainWindow) {
  if (!onADesktop()) GTEST_SKIP() << kNeedsADesktop;
  QMainWindow main;
  main.setWindowTitle("Main");
  auto* area = new QMdiArea;
  main.setCentralWidget(area);
  main.setGeometry(QRect(x::workArea().topLeft() + QPoint(40, 60), QSize(560, 420)));
  ui::setMainWindow(&main);
  const auto noMain = qScopeGuard([] { ui::setMainWindow(nullptr); });
  auto* inside = new QWidget;
  inside->setWindowTitle("Inside");
  area->addSubWindow(inside)->resize(240, 160);
  main.show();
  ASSERT_TRUE(waitForTheManager([&] { return x::framed(main.winId()) && main.windowHandle()->isExposed(); }));
  QWidget own;
  own.setWindowTitle("Own");
  ui::makeOwnWindow(&own);
  own.setGeometry(QRect(main.geometry().topLeft() + QPoint(80, 80), QSize(320, 200)));
  own.show();
  ASSERT_TRUE(waitForTheManager([&] { return x::framed(own.winId()) && own.windowHandle()->isExposed(); }));

  x::activateAsTheUserWould(main.winId());
  ASSERT_TRUE(waitForTheManager([&] { return x::activeWindow() == main.winId() && main.isActiveWindow(); }));
  ui::bringUp(inside);
  ASSERT_TRUE(waitForTheManager([&] { return !ui::awaitingTheManager(); }));

  x::activateAsTheUserWould(own.winId());
  ASSERT_TRUE(waitForTheManager([&] { return x::activeWindow() == own.winId() && own.isActiveWindow(); }));
  EXPECT_TRUE(waitForTheManager([&] { return ui::keptInFront(&own); }))
      << "the window the user activated is not kept in front of the main window";

  // A click on the main window's close box, and No.
  x::activateAsTheUserWould(main.winId());
  ASSERT_TRUE(waitForTheManager([&] { return x::activeWindow() == main.winId() && stackedAbove(&main, &own); }));
  ui::giveTheFrontBack();
  EXPECT_TRUE(waitForTheManager([&] { return stackedAbove(&own, &main) && x::activeWindow() == own.winId(); }))
      << "the exit question answered No left the main window over the window the user worked in";
}

// Writes the frame extents on a window as the manager does (left, right, top, bottom).
void nameFrame(WId window, const QMargins& m) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11->connection();
  const char name[] = "_NET_FRAME_EXTENTS";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
  ASSERT_TRUE(atom);
  const quint32 extents[4] = {quint32(m.left()), quint32(m.right()), quint32(m.top()), quint32(m.bottom())};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window), atom->atom, XCB_ATOM_CARDINAL, 32, 4,
                      extents);
  std::free(atom);
  xcb_flush(c);
}

// The window layer's main window while it lives, shown at the work area's top left.
class FramedMainWindow : public QWidget {
 public:
  FramedMainWindow() {
    setWindowTitle("Main");
    setGeometry(QRect(x::workArea().topLeft() + QPoint(40, 40), QSize(480, 360)));
    ui::setMainWindow(this);
    show();
  }
  ~FramedMainWindow() override { ui::setMainWindow(nullptr); }
  // Once the manager has framed it.
  [[nodiscard]] bool framed() {
    return waitForTheManager([this] { return x::framed(winId()) && frameGeometry() != geometry(); });
  }
};

// The manager may give a window a new frame while the window stands where it is (it frames it
// again as its owner changes): the program's idea of where the window stands takes the new frame.
TEST(FrameOnADesktop, AFrameTheManagerChangesIsKnownWhileTheWindowStandsStill) {
  if (!onADesktop()) GTEST_SKIP() << kNeedsADesktop;
  FramedMainWindow main;
  ASSERT_TRUE(main.framed());
  const QMargins given = x::frameExtents(main.winId());
  const auto back = qScopeGuard([&] { nameFrame(main.winId(), given); });
  const QRect client = main.geometry();

  for (const QMargins& frame : {given + QMargins(3, 7, 3, 2), given}) {
    nameFrame(main.winId(), frame);
    EXPECT_TRUE(waitForTheManager([&] { return main.frameGeometry() == client.marginsAdded(frame); }))
        << "frame " << RectText(main.frameGeometry()).toStdString() << " of the client "
        << RectText(client).toStdString() << ", the manager's frame around it " << frame.left() << ", " << frame.top()
        << ", " << frame.right() << ", " << frame.bottom();
    EXPECT_EQ(main.geometry(), client);
  }
}

// A dialog of a fixed size, which the manager frames without the grips of a window the user may
// resize, stands where it was placed once the manager has framed it there: a user who drags it at
// once keeps it where they put it, not pulled back to where the program had it.
TEST(FrameOnADesktop, ADialogOfAFixedSizeTheUserDragsAtOnceStaysWhereTheUserPutsIt) {
  if (!onADesktop() || !x::canPress()) GTEST_SKIP() << kNeedsADesktop;
  FramedMainWindow main;
  ASSERT_TRUE(main.framed());

  QDialog fixed(&main);
  fixed.setWindowTitle("Fixed");
  fixed.setFixedSize(320, 140);
  fixed.show();
  ASSERT_TRUE(waitForTheManager([&] {
    return x::framed(fixed.winId()) && fixed.windowHandle()->isExposed() &&
           x::clientRect(fixed.winId()) == fixed.geometry();
  }));
  const x::TitleBar title = x::titleBarOf(fixed.winId());
  ASSERT_FALSE(title.label.isEmpty());
  const QRect before = x::frameRect(fixed.winId());
  const QPoint by(60, 40);
  x::drag(title.label.center(), title.label.center() + by);
  EXPECT_TRUE(waitForTheManager([&] {
    return !ui::awaitingTheManager() && x::frameRect(fixed.winId()).topLeft() == before.topLeft() + by &&
           x::clientRect(fixed.winId()) == fixed.geometry();
  })) << "dragged from "
      << RectText(before).toStdString() << " by 60,40, it is at "
      << RectText(x::frameRect(fixed.winId())).toStdString();
  EXPECT_TRUE(ui::placedByUser(&fixed));
}

}  // namespace
