// Two program sessions in one process: start-up, a matching run and the shutdown, twice, with the
// program state reset between them.
#include "RunHarness.h"
#include "matcher/matching/LogicServerBinding.h"
#include "matcher/matching/MatchingRun.h"
#include "matcher/store/MatcherState.h"

using namespace tq;
using namespace tq::test;

namespace {

// Runs the same match in two sessions and keeps each outcome as plain text, so the two can be
// compared after the first session's state is gone.
class ProgramSessions : public RunHarness {
 protected:
  // Everything a run leaves to look at: the ranking with its scores, and the rows of the score
  // and results tables.
  struct Outcome {
    QStringList ranking;
    QStringList scores;
    QStringList results;
  };

  // Ordering by rowid makes the order of writing part of the comparison. A NULL cell and an empty
  // one both come out as empty text.
  QStringList rows(const QString& table) {
    QStringList out;
    const db::Recordset rs = store::SystemDBConnection().query("SELECT * FROM " + table + " ORDER BY rowid");
    for (int r = 0; r < rs.rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < rs.fieldCount(); ++c) cells << rs.value(r, c).toString();
      out << cells.join('|');
    }
    return out;
  }

  Outcome matchPorphyryAgainstDeposits() {
    putInFocus(store::LeftMdlSys, 2);
    tick(store::RightInsSys, {2, 3, 4, 5, 6, 7, 8, 9});
    clickMatch(true);
    // EXPECT throughout, since a gtest ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join(" | ").toStdString();
    EXPECT_TRUE(resultsShown());
    Outcome o;
    for (int i = 0; i < matching::GetMatchObjectCount(); ++i) {
      const matching::MatchObjectEntry& e = matching::MatchObjectAt(i);
      // Fifteen significant digits show small score differences without the last binary noise: 0.1
      // + 0.2 reads "0.3".
      o.ranking << e.Title + " " + QString::number(e.OverallScore, 'g', 15);
    }
    o.scores = rows("tbl_Scores");
    o.results = rows("tbl_Results");
    return o;
  }

  void shutDownAndStartAgain() {
    endMatcherSession(dialogs);
    // The old window belongs to the ended session, so the pointer is cleared until the new start
    // supplies another.
    main = nullptr;
    beginMatcherSession(app, ipcDir_.path(), [](const desktop::StartRequest&) { return false; });
    ASSERT_TRUE(matcher::StartProgram());
    QCoreApplication::processEvents();
    main = matcher::MatcherMain::instance();
    ASSERT_TRUE(main);
  }
};

TEST_F(ProgramSessions, ASecondStartUpAndRunGiveTheSameResults) {
  const Outcome first = matchPorphyryAgainstDeposits();
  // One entry for each of the eight ticked objects; with the two checks below, this keeps empty
  // outcomes from passing as equal.
  ASSERT_EQ(first.ranking.size(), 8);
  ASSERT_FALSE(first.scores.isEmpty());
  ASSERT_FALSE(first.results.isEmpty());

  // Ended here so the reset state can be examined before a new start fills it.
  // shutDownAndStartAgain() ends the session once more, so endMatcherSession must bear two calls
  // in a row.
  endMatcherSession(dialogs);
  // The reset leaves nothing of the first session behind.
  EXPECT_EQ(matching::GetMatchObjectCount(), 0);
  EXPECT_FALSE(matching::CurrentRun().FirstDisplayPending);
  EXPECT_FALSE(matching::LogicState().LogicServerRunning);
  EXPECT_EQ(matching::CurrentRunHost(), nullptr);
  EXPECT_FALSE(matcher::Shell().MatcherStarted);
  EXPECT_FALSE(matcher::Shell().ShutdownStarted);
  EXPECT_FALSE(results::State().ShowCloseResultsDialog);
  EXPECT_FALSE(results::FrmResults::instance());
  for (int k = 0; k < 16; ++k) EXPECT_FALSE(store::PaneSlots(k).DBOpen) << k;
  EXPECT_FALSE(store::SystemDBConnection().isOpen());

  shutDownAndStartAgain();
  // A failed ASSERT leaves only the helper it stands in, so the test has to stop itself.
  if (HasFatalFailure()) return;
  const Outcome second = matchPorphyryAgainstDeposits();
  EXPECT_EQ(second.ranking, first.ranking);
  EXPECT_EQ(second.scores, first.scores);
  EXPECT_EQ(second.results, first.results);
}

}  // namespace
