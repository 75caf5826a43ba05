#include <QApplication>
#include <QTimer>

#include "matcher/shell/ShellState.h"
#include "matcher/shell/Lifecycle.h"
#include "matcher/shell/MdiFrame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Tessor");
  // TQ_GRAB_PNG=<file>: a picture of the frame is saved two seconds after it is shown and the
  // program then leaves as File > Exit does (for checking it on a display without a screen).
  const QString grab = qEnvironmentVariable("TQ_GRAB_PNG");
  if (!grab.isEmpty()) {
    auto* poll = new QTimer(&app);
    poll->setInterval(200);
    QObject::connect(poll, &QTimer::timeout, &app, [poll, grab] {
      tq::matcher::MdiFrame* f = tq::matcher::MdiFrame::instance();
      if (!tq::matcher::Shell().MatcherStarted || !f) return;
      poll->stop();
      QTimer::singleShot(2000, f, [f, grab] {
        f->grab().save(grab);
        f->MenuFile_Exit_Click();
      });
    });
    poll->start();
  }
  return tq::matcher::Main();
}
