// The explanations of already-matched pairings, and the kind-of chains the rule program gives
// over the shipped ontology.
#include "kb/ConnectionString.h"
#include "matcher/matching/MatchExplanations.h"
#include "matcher/matching/LogicServerBinding.h"
#include "matcher/store/Connections.h"
#include "matching_fixtures.h"
#include "platform/treegrid/DataControl.h"

using namespace tq;
using namespace tq::matching;
using tq::test::MatchingTest;

namespace {

class AlreadyMatched : public MatchingTest {
 protected:
  void SetUp() override {
    MatchingTest::SetUp();
    store::OntologyDBConnection().open(kb::GetConnectionString(test::appDir() + "/DB/TQ_ont.zyn"),
                                       db::Connection::Mode::ReadOnly);
    StartLogicServer();
    ASSERT_TRUE(LogicState().LogicServerRunning);
    const QString path = scratch.path() + "/results.tqr";
    db::createDatabaseFile(path);
    {
      db::Connection c(path);
      for (const char* t : {"tbl_QueriedObj", "tbl_MatchedObj"})
        c.execute(QString("CREATE TABLE %1 (NodeID INTEGER, Attribute VARCHAR(255), NodeValue VARCHAR(255), "
                          "Frequency VARCHAR(50))").arg(t));
      c.execute("INSERT INTO tbl_QueriedObj VALUES (5, 'Hydrothermal Alteration', 'potassic', 'present')");
      c.execute("INSERT INTO tbl_MatchedObj VALUES (9, 'Alteration Style', 'alkali alteration', 'usually')");
    }
    control.setConnectionString(path);
    control.setRecordSource("tbl_QueriedObj");
    control.refresh();
  }
  void TearDown() override {
    store::OntologyDBConnection().close();
    MatchingTest::TearDown();
  }
  QString explain(const QString& type, const QString& valueA, const QString& valueB, bool nameSideB) {
    return ExplainAlreadyMatchedItem(type, "Bingham", "Porphyry Cu", "Alteration", valueA, "present", 5,
                                     "AlterationType", valueB, "usually", 9, "tbl_QueriedObj", "tbl_MatchedObj",
                                     control.connection(), nameSideB);
  }
  treegrid::DataControl control;
};

TEST_F(AlreadyMatched, EveryTypeWithBothFlags) {
  const QString could = "This could have been a match because ";
  const struct {
    const char* type;
    const char* valueA;
    const char* valueB;
    QString text;  // without the "However" line
  } cases[] = {
      {"exact", "potassic", "alkali alteration", could + "Bingham and Porphyry Cu both have Alteration potassic."},
      {"AKOAttexact", "potassic", "alkali alteration",
       could + "\r\nBingham has Hydrothermal Alteration potassic, and\r\nPorphyry Cu has Alteration Style alkali "
               "alteration."},
      {"referringexact", "a", "b", could + "Bingham and Porphyry Cu both refer to the same kind of entities."},
      {"referringexactAKO", "a", "b", could + "Bingham and Porphyry Cu both refer to the same kind of entities."},
      // The model-role value (B) is the kind: a chain of two entries.
      {"exactAKO", "potassic", " Alkali Alteration ", could + "potassic is a kind of alkali alteration. "},
      // The instance-role value (A) first: a chain of three.
      {"maybeAKO", "Alkali Alteration", "albitization",
       "This could have been a partial match because albitization is a kind of sodic, and sodic is a kind of alkali "
       "alteration. "},
      {"exactNumeric", "1", "2", "This could have been a numerical match."},
      {"uncertainNumeric", "1", "2", "This could have been an uncertain numerical match."},
      {"AKOAttexactAKO", "potassic", "alkali alteration",
       could + "Bingham has Alteration potassic, and Porphyry Cu has AlterationType alkali alteration, potassic is a "
               "kind of alkali alteration. "},
      // No chain: the sentence stays unfinished, the "However" line still follows.
      {"exactAKO", "granite", "potassic", could},
  };
  for (const auto& c : cases) {
    for (const char* prefix : {"alreadyMatchedIns_", "alreadyMatchedMdl_"}) {
      const QString type = QString(prefix) + c.type;
      EXPECT_EQ(explain(type, c.valueA, c.valueB, true),
                c.text + "\r\nHowever, Porphyry Cu's AlterationType " + c.valueB + " has already been matched.")
          << type.toStdString();
      EXPECT_EQ(explain(type, c.valueA, c.valueB, false),
                c.text + "\r\nHowever, Bingham's Alteration " + c.valueA + " has already been matched.")
          << type.toStdString();
    }
  }
  // Types without a text get none, and no "However" either.
  for (const char* t : {"alreadyMatchedIns_exactEQ", "alreadyMatchedMdl_freq", "alreadyMatchedIns_", "",
                        "alreadyMatchedIns_Exact", "alreadyMatchedIns_AKOAttexactEQ"}) {
    EXPECT_EQ(explain(t, "a", "b", true), "") << t;
    EXPECT_EQ(explain(t, "a", "b", false), "") << t;
  }
  EXPECT_TRUE(dialogs.log().isEmpty());
}

// A related pair and two paired parts explained in the words of the hierarchy and of the parts'
// own names; the values an attribute may not take come from the ontology's Inc columns.
TEST_F(AlreadyMatched, RelatedValuesAndPairedPartsInWords) {
  CurrentRun().QObjAsIns = true;  // a deposit put to the models: the match object is the model
  auto explain = [this](const QString& type, const QString& attribute, const QString& model, const QString& deposit) {
    return ExplainMatchItem(type, "Kuroko massive sulfide", "Skouriotissa", attribute, model, "always", 9, deposit,
                            "present", 5, "tbl_MatchedObj", "tbl_QueriedObj", control.connection());
  };
  EXPECT_EQ(explain("related", "GangueMineral", "pyrite", "Marcasite"),
            "This is a partial match because marcasite is related to the expected pyrite: both are kinds of iron "
            "sulfides.");
  EXPECT_EQ(explain("related", "TectonicSetting", "island arc", "supra-subduction zone"),
            "This is a partial match because supra-subduction zone is related to the expected island arc: both are "
            "kinds of convergent margin.");
  // Sulfides is too broad a class to name an ore mineral: no kind to name.
  EXPECT_EQ(explain("related", "OreMineral", "sphalerite", "galena"),
            "This is a partial match because galena is related to the expected sphalerite.");
  EXPECT_EQ(explain("partial", "OreBody", "massive sulfide lens", "massive sulfide body"),
            "The massive sulfide lens of Kuroko massive sulfide is paired with the massive sulfide body of "
            "Skouriotissa. There are items below this level that are matched or mismatched.");
  CurrentRun().QObjAsIns = false;
  TermRef t = 0;
  EXPECT_TRUE(ExecLogicGoal(t, "tq_unchoosable(oremineral, sulfides)"));
  EXPECT_TRUE(ExecLogicGoal(t, "tq_unchoosable(rocktype, rock)"));
  EXPECT_FALSE(ExecLogicGoal(t, "tq_unchoosable(mineral, sulfides)"));
  EXPECT_FALSE(ExecLogicGoal(t, "tq_unchoosable(tectonicsetting, 'convergent margin')"));
  EXPECT_TRUE(dialogs.log().isEmpty());
}

TEST_F(AlreadyMatched, ChainsFromTheRuleProgramAndAClosedEngineStartsAgain) {
  EXPECT_EQ(DescribeAncestorChain("alkali alteration", "potassic"), "potassic is a kind of alkali alteration. ");
  EXPECT_EQ(DescribeAncestorChain("alkali alteration", "albitization"),
            "albitization is a kind of sodic, and sodic is a kind of alkali alteration. ");
  EXPECT_EQ(DescribeAncestorChain("potassic", "alkali alteration"), "");
  EXPECT_EQ(DescribeAncestorChain("potassic", "potassic"), "");  // one entry
  // After an engine error closed the engine the next explanation starts it again.
  CloseLogicServer();
  EXPECT_EQ(DescribeAncestorChain("alkali alteration", "potassic"), "potassic is a kind of alkali alteration. ");
  EXPECT_TRUE(LogicState().LogicServerRunning);
  EXPECT_TRUE(dialogs.log().isEmpty());
}

}  // namespace
