#include "platform/ui/DialogRoom.h"

#include <QWidget>

#include "platform/ui/Placement.h"
#include "platform/ui/WindowRule.h"

namespace tq::ui {

void sizeForRoom(QWidget* dialog, const QSize& wanted) {
  const QSize least = dialog->minimumSize().expandedTo(dialog->minimumSizeHint());
  const QRect work = workAreaOf(mainWindow() ? mainWindow() : dialog);
  if (work.isEmpty()) {
    dialog->resize(wanted.expandedTo(least));
    return;
  }
  const QSize extra = frameExtra(dialog);
  // The size the rule would give it anywhere: a corner in no room of the work area prefers none, so
  // the tallest room that holds its least size bounds it.
  const QRect place =
      placeWithin({work, wanted + extra, least + extra, QPoint(work.left(), work.top() - 1), mainWindowBars(), {}});
  dialog->resize((place.size() - extra).expandedTo(least));
}

}  // namespace tq::ui
