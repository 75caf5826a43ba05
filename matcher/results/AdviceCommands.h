#pragma once
// The results window's View Advice and View Ranking commands.
#include <QString>
#include <QVector>

#include "matcher/matching/Advice.h"

class QWidget;

namespace tq::treegrid {
class TreeGrid;
}

namespace tq::results {

class FrmAdvice;
class FrmResults;
class ResultsWindowBase;

// Shows every row, computes the advice of the match object shown, puts the tree back at "Don't
// Show Inherited Attributes" with its filters and opens the advice window maximised. When the
// advice cannot be computed the tree gets its options back and no window opens.
void ViewAdvice(FrmResults* window);
// The advice of the match object a single-match window or a viewer shows, from the rows its tree
// shows with every inherited row and its filters as the user set them; the tree then shows no
// inherited rows and the advice window opens in the normal state: in the frame for a window of
// the current run (fromLiveResults), else, for a viewer, a window of its own in front of it.
void ViewAdviceOfOwnTree(ResultsWindowBase* window, bool fromLiveResults);
// Loads the advice window over the tables just written (or re-reads them in the window already
// open), names its source window and the two objects, and returns it, not yet shown: the results
// window shows it maximised, a viewer of a results file in the normal state.
FrmAdvice* LoadAdviceWindow(ResultsWindowBase* source, bool fromLiveResults, const QString& matchName,
                            const QString& queryName);
// The rankings of the run, modal.
void ViewRanking(FrmResults* window);

// Every row of a results tree, expanded or not, in the tree's order. A referring row's own value,
// the NodeID of the node it refers to, is given as that node's value, read from the results table
// the tree shows (its Tag).
QVector<matching::AdviceRow> AdviceRowsOf(const treegrid::TreeGrid* tree);
// matching::GenerateAdvice over the rows of a results tree.
bool GenerateAdvice(const treegrid::TreeGrid* tree, const QString& queryName, const QString& matchName);

}  // namespace tq::results
