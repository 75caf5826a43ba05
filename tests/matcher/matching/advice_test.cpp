// Advice: the filing of results rows into the four lists, their scores and order, and the rows
// written into the advice tables.
#include <QFile>

#include "kb/ConnectionString.h"
#include "matcher/matching/Advice.h"
#include "matcher/matching/LogicServerBinding.h"
#include "matcher/store/Connections.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "matching_fixtures.h"
#include "matcher/results/AdviceCommands.h"

using namespace tq;
using namespace tq::matching;
using tq::test::MatchingTest;

namespace {

// Every penalty 1 and every reward 2; "ignored" is the one attribute the rules ignore.
const char* kAdviceProgram =
    "ignoreAttribute(ignored).\n"
    "penalty(_, 1).\n"
    "reward(_, 2).\n";

// Fixture that gives each test its own system database with four empty advice tables, a started
// logic server and a known rule program. The matching code under test works on process-wide state
// (CurrentRun for the roles, CurrentAdvice for the lists, SystemDBConnection for the tables), so a
// test may read or fill that state directly and then call one step, or run GenerateAdvice and read
// the tables back.
class Advice : public MatchingTest {
 protected:
  void SetUp() override {
    // The base fixture goes first because the scratch directory used below belongs to it. The DB
    // folder must then exist before the database file is created, and the connection must be open
    // before the tables are made through sys().
    MatchingTest::SetUp();
    const QString path = scratch.path() + "/DB/TQ_sys.zyn";
    QDir().mkpath(scratch.path() + "/DB");
    db::createDatabaseFile(path);
    store::SystemDBConnection().open(kb::GetConnectionString(path));
    for (const QString& t : {kAdvicePosAddTable, kAdvicePosEditTable, kAdviceNegAddTable, kAdviceNegEditTable})
      sys().execute("CREATE TABLE " + t + " (Advice MEMO, Details MEMO, Score DOUBLE, Rank INTEGER)");
    // The program is set before the server starts, so that the engine comes up with these
    // penalties and rewards; the exact scores expected further down depend on them.
    useProgram(kAdviceProgram);
    StartLogicServer();
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against an engine
    // that did not start. TearDown still runs.
    ASSERT_TRUE(LogicState().LogicServerRunning);
    // A model queried against instances.
    roles(false, true, false);
  }
  void TearDown() override {
    // The connection is shared by the whole process and was opened by this class, so it is closed
    // here, before the base fixture goes down and before the next SetUp opens it on another file.
    store::SystemDBConnection().close();
    MatchingTest::TearDown();
  }
  static db::Connection& sys() { return store::SystemDBConnection(); }
  // Writes the three role flags into the shared run state. They decide which side of a row is
  // examined and which of the two names is called the instance, so a test must set them before it
  // classifies or builds texts.
  static void roles(bool qIsIns, bool mIsIns, bool qAsIns) {
    CurrentRun().QObjIsIns = qIsIns;
    CurrentRun().MObjIsIns = mIsIns;
    CurrentRun().QObjAsIns = qAsIns;
  }
  // A row examined on the query side: attribute, value and frequency of the query.
  static AdviceRow q(const QString& type, const QString& att, const QString& value, const QString& freq,
                     const QString& mValue = {}, const QString& mFreq = {}) {
    // Att fills both the Attribute and the QAtt cell. The MAtt cell gets it only when a match
    // value is given, so a call with four arguments yields a row whose match side is wholly empty,
    // as in an unmatched row.
    return {type, att, att, value, freq, mValue.isEmpty() ? QString() : att, mValue, mFreq};
  }
  static QStringList attributes(const QVector<AdviceAddItem>& v) {
    QStringList out;
    for (const auto& i : v) out << i.Attribute;
    return out;
  }
  static QStringList attributes(const QVector<AdviceEditItem>& v) {
    QStringList out;
    for (const auto& i : v) out << i.Attribute;
    return out;
  }
  // Advice, Details, Score and Rank of a table, in the table's order.
  static QList<QStringList> rows(const QString& table) {
    // Every cell is read as text, numbers too, so expectations compare Score and Rank with strings
    // such as "3" and "1".
    QList<QStringList> out;
    const db::Recordset rs = sys().query("SELECT Advice, Details, Score, Rank FROM " + table);
    for (int r = 0; r < rs.rowCount(); ++r)
      out << QStringList{rs.text(r, "Advice"), rs.text(r, "Details"), rs.text(r, "Score"), rs.text(r, "Rank")};
    return out;
  }
};

TEST_F(Advice, RowsAreFiledByMatchTypeAndFrequency) {
  // One call covers the filing rules, and each attribute name tells its case. Among unmatched
  // rows, always and usually go to both Add lists, sometimes to PosAdd alone, rarely and absent to
  // NegAdd alone. A row missing from all four expectations below, such as M partial or P wrong
  // case, must be filed nowhere.
  ClassifyAdviceItems({
      q("unmatched", "A usually", "v", "usually"),    // both Add lists
      q("unmatched", "B sometimes", "v", "sometimes"),  // PosAdd only
      q("unmatched", "C rarely", "v", "rarely"),      // NegAdd only
      q("", "D empty type", "v", ""),                  // empty type and frequency: both
      q("unmatched", "E absent", "v", "absent"),      // NegAdd only
      q("exact", "F exact always", "v", "always", "w", "usually"),
      q("exactAKO", "G exactAKO present", "v", "present", "w", "present"),
      q("exactEQ", "H exactEQ usually", "v", "usually", "w", "usually"),
      q("exact", "I exact sometimes", "v", "sometimes", "w", "always"),
      q("exact", "J exact never", "v", "never", "w", "always"),
      q("freq", "K freq never", "v", "never", "w", "always"),
      q("freq", "L freq sometimes", "v", "sometimes", "w", "always"),
      q("partial", "M partial", "v", "always"),
      q("maybeAKO", "N maybeAKO", "v", "always"),
      q("mustHave", "O mustHave", "v", "always"),
      q("Unmatched", "P wrong case", "v", "always"),
      q("unmatched", "Q Usually", "v", "Usually"),  // a word in neither group, compared exactly
      q(" unmatched ", "  R blanks  ", "  v  ", " always "),
      q("unmatched", "ignored", "v", "always"),
      q("unmatched", "S others", "<Other Values>", "always"),
      q("unmatched", "T others", "!OTHERS", "always"),
      {"unmatched", "U no QAtt", "", "v", "always", "U", "w", "always"},
  });
  // A reference to the shared lists, not a copy. The expected names stand in input order, since
  // classifying does not sort.
  const AdviceLists& a = CurrentAdvice();
  EXPECT_EQ(attributes(a.PosAdd), QStringList({"A usually", "B sometimes", "D empty type", "Q Usually", "R blanks"}));
  EXPECT_EQ(attributes(a.NegAdd),
            QStringList({"A usually", "C rarely", "D empty type", "E absent", "Q Usually", "R blanks"}));
  EXPECT_EQ(attributes(a.NegEdit), QStringList({"F exact always", "G exactAKO present", "H exactEQ usually"}));
  // The freq type works the other way round: K with never is filed, L with sometimes is not.
  EXPECT_EQ(attributes(a.PosEdit), QStringList({"K freq never"}));
  // Fields trimmed; an edit item carries both sides.
  EXPECT_EQ(a.PosAdd[4].Value, "v");
  // Index 4 is the row "R blanks". Its match type and frequency were padded with blanks too, so it
  // could be filed at all only because trimming comes before the comparisons.
  EXPECT_EQ(a.PosAdd[4].Freq, "always");
  // For F the query side is examined, so its v and always become Value and Freq, while w and
  // usually from the match side become OtherValue and OtherFreq.
  const AdviceEditItem& f = a.NegEdit[0];
  EXPECT_EQ(QStringList({f.OtherValue, f.OtherFreq, f.Value, f.Freq, f.MatchType}),
            QStringList({"w", "usually", "v", "always", "exact"}));
}

TEST_F(Advice, TheSideInTheModelRoleIsExamined) {
  // Query cells Q*, match cells M*; the Attribute column is the query's.
  const AdviceRow row{"unmatched", "QueryAtt", "QueryAtt", "qv", "usually", "MatchAtt", "mv", "rarely"};
  // With empty query cells this row must yield nothing while the query is examined; it shows up
  // only when the match cells are.
  const AdviceRow noQuery{"unmatched", "", "", "", "", "MatchOnly", "m2", "usually"};
  struct {
    bool qIsIns, mIsIns, qAsIns;
    QStringList posAdd;
  } cases[] = {
      {false, true, false, {"QueryAtt"}},   // model against instances
      {false, false, false, {"QueryAtt"}},  // model against models
      {true, true, true, {"QueryAtt"}},     // deposit against deposits
      {true, false, true, {"MatchOnly"}},   // deposit against models: the models' cells
  };
  // The same two rows are classified again under each set of roles. Expecting a single attribute
  // every time also proves that each call replaces the lists instead of adding to them.
  for (const auto& c : cases) {
    roles(c.qIsIns, c.mIsIns, c.qAsIns);
    ClassifyAdviceItems({row, noQuery});
    EXPECT_EQ(attributes(CurrentAdvice().PosAdd), c.posAdd) << c.qIsIns << c.mIsIns << c.qAsIns;
    // True for the last case only. There MatchAtt has the frequency rarely and goes to NegAdd
    // alone, while MatchOnly with usually goes to both lists; that is why PosAdd held just
    // MatchOnly. The value mv confirms that the match cells were read, not qv.
    if (c.qAsIns && !c.mIsIns) {
      EXPECT_EQ(attributes(CurrentAdvice().NegAdd), QStringList({"MatchAtt", "MatchOnly"}));
      EXPECT_EQ(CurrentAdvice().NegAdd[0].Value, "mv");
    }
  }
}

TEST_F(Advice, ListsSortByScoreAndEqualScoresComeOutReversed) {
  AdviceLists& a = CurrentAdvice();
  // Clears the shared lists, which are then filled by hand so that the sort is tested without the
  // scoring. The last number of each item is its score.
  a = {};
  a.PosAdd = {{"five", "", "", 5}, {"nine", "", "", 9}, {"seven", "", "", 7}};
  a.NegAdd = a.PosAdd;
  a.PosEdit = {{"first", "", "", "", "", "", 3}, {"second", "", "", "", "", "", 3}};
  a.NegEdit = {{"first", "", "", "", "", "", -1}, {"second", "", "", "", "", "", -1}, {"third", "", "", "", "", "", -1}};
  SortAdviceLists();
  // PosAdd runs from the highest score down, NegAdd from the lowest up, so 9 leads the one and 5
  // the other.
  EXPECT_EQ(attributes(a.PosAdd), QStringList({"nine", "seven", "five"}));
  EXPECT_EQ(attributes(a.NegAdd), QStringList({"five", "seven", "nine"}));
  // Items with equal scores leave the sort in the opposite of their input order. Since ranks
  // follow list order, the last of several equals gets the best rank.
  EXPECT_EQ(attributes(a.PosEdit), QStringList({"second", "first"}));
  EXPECT_EQ(attributes(a.NegEdit), QStringList({"third", "second", "first"}));
}

TEST_F(Advice, ThePartsExampleWordForWord) {
  // The query M1 is the model and I1 the instance under the roles from SetUp. The frequency
  // usually files the single row in both Add lists, so each Add table gets one row and the Edit
  // tables stay empty.
  ASSERT_TRUE(GenerateAdvice(QVector<AdviceRow>{q("unmatched", "Host Rock", "granite", "usually")}, "M1", "I1"));
  const auto posAdd = rows(kAdvicePosAddTable);
  ASSERT_EQ(posAdd.size(), 1);
  EXPECT_EQ(posAdd[0], QStringList({"Check if Host Rock granite exists",
                                    "In the instance I1, check to see if Host Rock granite is present or not. The "
                                    "presence of this Host Rock will improve the match between the instance I1 and "
                                    "the model M1.",
                                    "3", "1"}));
  const auto negAdd = rows(kAdviceNegAddTable);
  ASSERT_EQ(negAdd.size(), 1);
  EXPECT_EQ(negAdd[0][0], "Check if Host Rock granite is absent");
  EXPECT_EQ(negAdd[0][1], "In the instance I1, check to see if Host Rock granite is absent or not. The absence of "
                          "this Host Rock will worsen the match between the instance I1 and the model M1.");
  EXPECT_EQ(negAdd[0][2], "0");  // extra_model_value 1 less NotPresentInIns 1
  EXPECT_TRUE(rows(kAdvicePosEditTable).isEmpty());
  EXPECT_TRUE(rows(kAdviceNegEditTable).isEmpty());
}

TEST_F(Advice, ADepositAgainstModelsIsAdvisedOnTheQuery) {
  // Now the query Bingham is the instance and the models' cells are examined: never files the freq
  // row in PosEdit, usually files the exact row in NegEdit, and the unmatched row counts although
  // its query cells are empty.
  roles(true, false, true);
  const QVector<AdviceRow> tree{
      {"freq", "Alteration", "Alteration", "potassic", "present", "Alteration", "alkali alteration", "never"},
      {"exact", "Commodity", "Commodity", "Cu", "present", "Commodity", "copper", "usually"},
      {"unmatched", "Host Rock", "", "", "", "Host Rock", "granite", "always"},
  };
  ASSERT_TRUE(GenerateAdvice(tree, "Bingham", "Porphyry Cu"));
  // The advice names potassic, the value found in the instance, not the model's alkali alteration.
  // The closing phrase puts the match object first, so here the model precedes the instance, the
  // reverse of the order in the parts example.
  EXPECT_EQ(rows(kAdvicePosEditTable),
            QList<QStringList>({{"Confirm that Alteration potassic is indeed absent",
                                 "In the instance Bingham, check to see if Alteration potassic is indeed absent. "
                                 "Because the presence of this Alteration will improve the match between the model "
                                 "Porphyry Cu and the instance Bingham.",
                                 "1", "1"}}));
  // The two columns name different sides: Advice has the model's copper, Details the instance's
  // Cu.
  EXPECT_EQ(rows(kAdviceNegEditTable),
            QList<QStringList>({{"Confirm that Commodity copper is present",
                                 "In the instance Bingham, check to see if Commodity Cu is indeed present. Because the "
                                 "absence of this Commodity will worsen the match between the model Porphyry Cu and "
                                 "the instance Bingham.",
                                 "-3", "1"}}));
  ASSERT_EQ(rows(kAdvicePosAddTable).size(), 1);
  EXPECT_EQ(rows(kAdvicePosAddTable)[0][1],
            "In the instance Bingham, check to see if Host Rock granite is present or not. The presence of this Host "
            "Rock will improve the match between the model Porphyry Cu and the instance Bingham.");
  EXPECT_TRUE(dialogs.log().isEmpty());
}

TEST_F(Advice, TextsByListAndFrequency) {
  // The text functions take an index into the current lists and read the two names from them, so
  // filling both by hand is enough; no classifying, sorting or engine call is involved.
  AdviceLists& a = CurrentAdvice();
  a = {};
  a.QueryName = "M1";
  a.MatchName = "I1";
  a.PosAdd = {{"A", "v", "sometimes"}, {"A", "v", ""}};
  a.NegAdd = {{"A", "v", "never"}, {"A", "v", ""}};
  a.PosEdit = {{"A", "ov", "always", "v", "usually", "freq"}, {"A", "ov", "always", "v", "never", "freq"},
               {"A", "ov", "always", "v", "sometimes", "freq"}};
  a.NegEdit = {{"A", "ov", "always", "v", "present", "exact"}, {"A", "ov", "always", "v", "absent", "exact"},
               {"A", "ov", "always", "v", "", "exact"}};
  EXPECT_EQ(MakePosAddAdviceText(0), "Check if A v exists");
  // An empty frequency gives an Add item no short text, yet its details are still written, in the
  // wording for presence. Edit items differ: a word in neither group leaves their details empty as
  // well.
  EXPECT_EQ(MakePosAddAdviceText(1), "");
  EXPECT_EQ(MakePosAddAdviceDetails(1), "In the instance I1, check to see if A v is present or not. The presence of "
                                        "this A will improve the match between the instance I1 and the model M1.");
  EXPECT_EQ(MakeNegAddAdviceText(0), "Check if A v is present");
  EXPECT_EQ(MakeNegAddAdviceText(1), "");
  EXPECT_EQ(MakeNegAddAdviceDetails(1), "In the instance I1, check to see if A v is present or not. The presence of "
                                        "this A will worsen the match between the instance I1 and the model M1.");
  EXPECT_EQ(MakePosEditAdviceText(0), "Confirm that A v is indeed absent");
  EXPECT_EQ(MakePosEditAdviceText(1), "Confirm that A v is indeed present");
  EXPECT_EQ(MakePosEditAdviceText(2), "");
  EXPECT_EQ(MakePosEditAdviceDetails(0), "In the instance I1, check to see if A v is indeed present. Because the "
                                         "absence of this A will improve the match between the instance I1 and the "
                                         "model M1.");
  EXPECT_EQ(MakePosEditAdviceDetails(1), "In the instance I1, check to see if A v is indeed absent. Because the "
                                         "presence of this A will improve the match between the instance I1 and the "
                                         "model M1.");
  EXPECT_EQ(MakePosEditAdviceDetails(2), "");
  EXPECT_EQ(MakeNegEditAdviceText(0), "Confirm that A v is present");
  EXPECT_EQ(MakeNegEditAdviceText(1), "Confirm that A v is actually absent");
  EXPECT_EQ(MakeNegEditAdviceText(2), "");
  // With the query in the instance role the PosEdit text tests the other side; its details stay
  // empty for a word in neither group.
  roles(true, false, true);
  // Item 2 has the frequency always on the other side and sometimes on its own. The text now
  // follows always and names ov, while the details still follow sometimes and so remain empty.
  EXPECT_EQ(MakePosEditAdviceText(2), "Confirm that A ov is indeed absent");
  EXPECT_EQ(MakePosEditAdviceDetails(2), "");
}

TEST_F(Advice, QuotesAndLongTextsAreStoredWhole) {
  // The phrase has 42 characters; six of them less the trailing blank make 251. The details name
  // the attribute twice, so they run well past 255 characters.
  const QString longAttribute = QString("Wall rock alteration of the host sequence ").repeated(6).trimmed();
  ASSERT_TRUE(GenerateAdvice(QVector<AdviceRow>{q("unmatched", "Rock's Type", "O'Brien granite", "always"),
                                                q("unmatched", longAttribute, "x", "always")},
                             "Q'1", "M'1"));
  const auto posAdd = rows(kAdvicePosAddTable);
  ASSERT_EQ(posAdd.size(), 2);
  // Both rows are unmatched with always and score alike, so they come out reversed: the first
  // input row is at index 1 with rank 2. The apostrophes in attribute, value and names must reach
  // the table unchanged.
  EXPECT_EQ(posAdd[1][0], "Check if Rock's Type O'Brien granite exists");
  EXPECT_TRUE(posAdd[1][1].startsWith("In the instance M'1, check to see if Rock's Type O'Brien granite"));
  EXPECT_TRUE(posAdd[1][1].endsWith("the instance M'1 and the model Q'1."));
  EXPECT_GT(posAdd[0][1].size(), 255);
  EXPECT_EQ(posAdd[0][1], "In the instance M'1, check to see if " + longAttribute + " x is present or not. The "
                          "presence of this " + longAttribute + " will improve the match between the instance M'1 "
                          "and the model Q'1.");
  EXPECT_EQ(QStringList({posAdd[0][3], posAdd[1][3]}), QStringList({"1", "2"}));
}

// A referring row holds the NodeID of the node it refers to: the advice names that node by its
// value, on the query's side and on the match object's (whose rows stand under negated NodeIDs).
TEST_F(Advice, AReferringRowIsAdvisedByTheValueOfTheNodeItRefersTo) {
  sys().execute("CREATE TABLE tbl_Results (NodeID INTEGER, ParentNodeID INTEGER, Attribute VARCHAR(50), "
                "MatchType VARCHAR(50), NodeType VARCHAR(15), QAtt VARCHAR(50), QValue VARCHAR(255), "
                "QFreq VARCHAR(15), MAtt VARCHAR(50), MValue VARCHAR(255), MFreq VARCHAR(15))");
  // Row 49 refers to node 35 and must take its value. Row 50 refers to 77, which no row has. Row 7
  // also holds 35, but as a plain value of type single. On the match side, row -19 refers to 25,
  // which is stored as node -25.
  const QList<QVariantList> table = {
      {35, 1, "OreBody", QVariant(), "multiple", "OreBody", "stockwork ore zone", "always", QVariant(), QVariant(), QVariant()},
      {49, 1, "RelatedOreBody", "unmatched", "referring", "RelatedOreBody", "35", "always", QVariant(), QVariant(), QVariant()},
      {50, 1, "HostedBy", "unmatched", "referring", "HostedBy", "77", "usually", QVariant(), QVariant(), QVariant()},
      {7, 1, "Thickness", "unmatched", "single", "Thickness", "35", "always", QVariant(), QVariant(), QVariant()},
      {-25, -1, "OreBody", QVariant(), "multiple", QVariant(), QVariant(), QVariant(), "OreBody", "breccia body", "present"},
      {-19, -1, "RelatedOreBody", "unmatched", "referring", QVariant(), QVariant(), QVariant(), "RelatedOreBody", "25", "present"}};
  for (const QVariantList& r : table)
    sys().execute("INSERT INTO tbl_Results VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", r);
  treegrid::DataControl control;
  control.setConnection(&sys());
  // Ordering by rowid keeps the insertion order, so the indexes into the rows read below match the
  // list above.
  control.setRecordSource("SELECT * FROM tbl_Results ORDER BY rowid");
  control.refresh();
  treegrid::TreeGrid tree;
  tree.setTag("tbl_Results");
  tree.setDataControl(&control);
  const QVector<AdviceRow> read = results::AdviceRowsOf(&tree);
  ASSERT_EQ(read.size(), 6);
  EXPECT_EQ(read[1].QValue, "stockwork ore zone");
  EXPECT_EQ(read[2].QValue, "77") << "a node the table does not hold keeps its number";
  EXPECT_EQ(read[3].QValue, "35") << "only referring rows name another node";
  EXPECT_EQ(read[5].MValue, "breccia body");

  ASSERT_TRUE(results::GenerateAdvice(&tree, "M1", "I1"));
  const auto posAdd = rows(kAdvicePosAddTable);
  QStringList texts;
  for (const auto& r : posAdd) texts << r[0];
  // This check also guarantees that the loop below finds at least one row to test, as it skips
  // those of other attributes.
  EXPECT_TRUE(texts.contains("Check if RelatedOreBody stockwork ore zone exists")) << texts.join(" | ").toStdString();
  for (const auto& r : posAdd) {
    if (!r[0].contains("RelatedOreBody")) continue;
    EXPECT_TRUE(r[1].startsWith("In the instance I1, check to see if RelatedOreBody stockwork ore zone is present"));
  }
}

TEST_F(Advice, AnEmptyTreeEmptiesTheTablesAndAFailedWriteRollsBackItsTable) {
  for (const QString& t : {kAdvicePosAddTable, kAdvicePosEditTable, kAdviceNegAddTable, kAdviceNegEditTable})
    sys().execute("INSERT INTO " + t + " (Advice, Details, Score, Rank) VALUES ('old', 'old', 1, 1)");
  // An empty input still counts as a full run: it succeeds and clears what earlier advice left in
  // all four tables.
  ASSERT_TRUE(GenerateAdvice(QVector<AdviceRow>{}, "Q", "M"));
  for (const QString& t : {kAdvicePosAddTable, kAdvicePosEditTable, kAdviceNegAddTable, kAdviceNegEditTable})
    EXPECT_TRUE(rows(t).isEmpty()) << t.toStdString();

  // NegAdd refuses its second row: its table rolls back, the lists written before stay.
  sys().execute("DROP TABLE " + kAdviceNegAddTable);
  sys().execute("CREATE TABLE " + kAdviceNegAddTable + " (Advice VARCHAR(25), Details MEMO, Score DOUBLE, Rank INTEGER)");
  EXPECT_FALSE(GenerateAdvice(QVector<AdviceRow>{q("unmatched", "A", "short", "usually"),
                                                 q("unmatched", "A", "a much longer value", "rarely")},
                              "Q", "M"));
  // Only the usually row belongs in PosAdd; the rarely row goes to NegAdd alone. PosAdd is written
  // before NegAdd, so its row survives the failure.
  EXPECT_EQ(rows(kAdvicePosAddTable).size(), 1);
  EXPECT_TRUE(rows(kAdviceNegAddTable).isEmpty());
  // Each table has its own transaction, and the failed one must be closed before GenerateAdvice
  // returns false, or the shared connection would stay inside it. The user sees a single critical
  // message.
  EXPECT_FALSE(sys().inTransaction());
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_TRUE(dialogs.messageTexts()[0].startsWith("The advice could not be computed.\r\n\r\n"));
  EXPECT_EQ(dialogs.messages()[0].icon, ui::Icon::Critical);
}

TEST_F(Advice, AClosedEngineIsStartedAgainFirst) {
  CloseLogicServer();
  ASSERT_FALSE(LogicState().LogicServerRunning);
  ASSERT_TRUE(GenerateAdvice(QVector<AdviceRow>{q("unmatched", "A", "v", "usually")}, "Q", "M"));
  EXPECT_TRUE(LogicState().LogicServerRunning);
  EXPECT_TRUE(dialogs.messages().isEmpty());
  ASSERT_EQ(rows(kAdvicePosAddTable).size(), 1);
  // The same score as for the usually row of the parts example, so the restarted engine is working
  // with the fixture's rules again, not merely running.
  EXPECT_EQ(rows(kAdvicePosAddTable)[0][2], "3");
}

}  // namespace
