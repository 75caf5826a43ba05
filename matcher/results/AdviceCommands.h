#pragma once
// The results window's View Advice and View Ranking commands.
namespace tq::results {

class FrmResults;

// Shows every row, computes the advice of the match object shown, puts the tree back at "Don't
// Show Inherited Attributes" with its filters and opens the advice window maximised. When the
// advice cannot be computed the tree gets its options back and no window opens.
void ViewAdvice(FrmResults* window);
// The rankings of the run, modal.
void ViewRanking(FrmResults* window);

}  // namespace tq::results
