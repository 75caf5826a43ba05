/*
 * Checks that the scope guards for drawing, enabling and the busy pointer undo their change when
 * an exception unwinds them, and cope with an early release or a window that dies first.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <stdexcept>

#include "platform/ui/Guards.h"
#include "platform/ui/Status.h"

using namespace tq;

TEST(Guards, AFailureInsideRestoresDrawingEnablingAndPointer) {
  QWidget window;
  QWidget alreadyOff;
  alreadyOff.setEnabled(false);
  try {
    ui::BusyPointer busy;
    ui::UpdateLock lock(&window);
    ui::DisabledWindow disabled(&window);
    // Disabled before the guard came, so it must stay disabled afterwards.
    ui::DisabledWindow stillOff(&alreadyOff);
    EXPECT_FALSE(window.updatesEnabled());
    EXPECT_FALSE(window.isEnabled());
    EXPECT_TRUE(ui::isBusyPointerShown());
    throw std::runtime_error("statement failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(window.updatesEnabled());
  EXPECT_TRUE(window.isEnabled());
  EXPECT_FALSE(alreadyOff.isEnabled());
  EXPECT_FALSE(ui::isBusyPointerShown());
}

TEST(Guards, ALockReleasedEarlyAndAWindowGoneMeanwhile) {
  QWidget window;
  {
    ui::UpdateLock lock(&window);
    lock.release();
    EXPECT_TRUE(window.updatesEnabled());
  }
  EXPECT_TRUE(window.updatesEnabled());
  auto* gone = new QWidget;
  {
    ui::UpdateLock lock(gone);
    ui::DisabledWindow disabled(gone);
    // Both guards outlive the window; their destructors run at the brace below and must not touch
    // it.
    delete gone;
  }
  SUCCEED();
}
