/*
 * Checks a window message listener in two roles: turning limits given in twips into pixel limits
 * on a widget, and handing copy-data bytes to a host that the program sets.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "common/WinMsgListener.h"
#include "platform/ui/Units.h"

using namespace tq;

namespace {

class CountingHost final : public CopyDataHost {
 public:
  QList<QByteArray> received;
  // CopyDataHost
  quint32 copyDataReceived(const QByteArray& r) override {
    received << r;
    // Differs from 0, the answer the listener gives while no host is set.
    return 7;
  }
};

}  // namespace

TEST(WinMsgListener, LimitsComeFromTwipsAndNoMinLiftsTheLeastSize) {
  ASSERT_DOUBLE_EQ(ui::twipsPerPixel(), 15.0);  // worked at 96 dpi
  QWidget w;
  WinMsgListener l;
  l.rTwipsMinWidth = 9500;   // 633.3 pixels, cut to 633
  l.rTwipsMinHeight = 6000;  // 400
  l.rTwipsMaxWidth = 15014;  // 1000.9, cut to 1000
  // The limits must be filled in before this call, which applies them to the widget.
  l.SubClasserStart(&w, nullptr);
  EXPECT_EQ(w.minimumSize(), QSize(633, 400));
  EXPECT_EQ(w.maximumWidth(), 1000);
  // No maximum height was given above, so Qt's own upper bound stays.
  EXPECT_EQ(w.maximumHeight(), QWIDGETSIZE_MAX);
  l.NoMin();
  EXPECT_EQ(w.minimumSize(), QSize(0, 0));
  EXPECT_EQ(w.maximumWidth(), 1000);
}

TEST(WinMsgListener, CopyDataGoesToTheProgramsHost) {
  WinMsgListener l;
  EXPECT_EQ(l.ProcessCopyData("Exiting::Model"), 0u);
  CountingHost host;
  l.setCopyDataHost(&host);
  EXPECT_EQ(l.ProcessCopyData("Exiting::Model"), 7u);
  EXPECT_EQ(host.received, QList<QByteArray>{"Exiting::Model"});
}
