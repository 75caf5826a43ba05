// The program's windows of their own on a desktop: the manager knows each as owned by the main
// window, so that it keeps them in front of it, from the moment it maps them.
#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QWidget>
#include <QWindow>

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

}  // namespace
