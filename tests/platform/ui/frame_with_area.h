#pragma once
// A main window whose client area shows scroll bars as its windows need them, the program's main
// window while it lives.
#include <QMainWindow>
#include <QMdiArea>
#include <QSize>
#include <QTest>

#include "platform/ui/WindowRule.h"

namespace tq::test {

struct FrameWithArea {
  QMainWindow main;
  QMdiArea* area = new QMdiArea;
  explicit FrameWithArea(const QSize& size) {
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    main.setCentralWidget(area);
    ui::setMainWindow(&main);
    main.resize(size);
  }
  ~FrameWithArea() { ui::setMainWindow(nullptr); }
  // Shown and exposed.
  [[nodiscard]] bool shown() {
    main.show();
    return QTest::qWaitForWindowExposed(&main);
  }
  FrameWithArea(const FrameWithArea&) = delete;
  FrameWithArea& operator=(const FrameWithArea&) = delete;
};

}  // namespace tq::test
