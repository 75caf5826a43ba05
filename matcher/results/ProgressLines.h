#pragma once
// A list box as one of the run's line lists (matching::ProgressLineList).
#include <QObject>

#include "matcher/matching/LogicServerBinding.h"

class QListWidget;

namespace tq::results {

// The lines of a list box, made at its first use and gone with the list: the run's targets
// forget it then.
matching::ProgressLineList* LinesOf(QListWidget* list);

}  // namespace tq::results
