#pragma once
// How large a large dialog of the program opens: as large as it asks, as far as the screen holds
// it clear of the main window's title and menu bars. Where it goes is the window layer's, which
// puts every dialog by the rule as it shows; a dialog it cannot move clear of the bars, because it
// is taller than the room beside them, would cover them.
#include <QSize>

class QWidget;

namespace tq::ui {

// Gives a dialog that is about to open its client size: `wanted` as far as the work area holds it
// with its frame, in the room above or below the main window's bars where its least size fits there,
// never less than its least size.
void sizeForRoom(QWidget* dialog, const QSize& wanted);

}  // namespace tq::ui
