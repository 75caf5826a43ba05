// Description facts: the text of every fact built from node rows, with each normalisation
// rule, and the facts reaching the engine from a node table.
#include <QListWidget>

#include "KnowledgeBaseBuilder.h"
#include "matching_fixtures.h"
#include "kb/ConnectionString.h"
#include "matcher/store/Connections.h"
#include "platform/logic/LogicServer.h"
#include "matcher/results/ProgressLines.h"

using namespace tq;
using namespace tq::matching;
using tq::test::MatchingTest;

namespace {

// Answers for the ontology, so that facts can be built without its database. The names are matched
// in their original spelling: the builder has to ask before it lower-cases an attribute, or
// "Grade" would lose its numeric domain. Other attributes have no domain.
std::optional<QString> fixtureDomain(const QString& attribute) {
  if (attribute == "Grade" || attribute == "Tonnage, Mt") return QString("FreeNumeric");
  if (attribute == "Host Rock") return QString("RockType");
  return std::nullopt;
}

// Keeps the order of the rows and passes over outcomes that carry only a progress line, such as
// that of a "(none)" value.
QStringList factTexts(const QVector<NodeFactOutcome>& out) {
  QStringList texts;
  for (const auto& o : out)
    if (o.Fact) texts << o.Fact->text();
  return texts;
}

// Of the 17 rows 16 give an outcome and 14 a fact. Row 21 repeats parent, attribute and value of
// row 20 and vanishes altogether; "(none)" and the reference "nowhere", which is no node number,
// give a progress line only. The row order matters, because the first row of a group wins:
// "absent" sorts before "present", so Red is sent as never.
TEST(DescriptionFacts, RowsBecomeTheExpectedFactTexts) {
  // Rows as "ORDER BY ParentNodeID, Attribute, NodeValue, Frequency" returns them.
  const QVector<kb::NodeRow> rows = {
      {7, 0, "trunk", "Instance", "Gold Hill", "instance"},
      {20, 7, "single", "Colour", "Red", "absent"},
      {21, 7, "single", "Colour", "Red", "present"},      // same group: skipped
      {22, 7, "single", "Colour", "red", "present"},      // differs in case: sent
      {12, 7, "single", "Grade", "lt 5.50", "usually"},
      {13, 7, "single", "Grade", "(5)", "present"},
      {14, 7, "single", "Grade", "lt", "present"},
      {15, 7, "single", "Grade", "<any value>", "present"},
      {16, 7, "single", "Host Rock", "(none)", "present"},
      {17, 7, "single", "Host Rock", "Hillside's Granite", "present"},
      {18, 7, "single", "a,b", "x", "usually"},
      {19, 7, "single", "Tonnage, Mt", "> 12", "usually"},
      {23, 7, "multiple", "Mineral Assemblage", "Sulphides", "usually"},
      {24, 7, "referring", "Associated Deposit", "31", "sometimes"},
      {25, 7, "referring", "Associated Deposit", "nowhere", "sometimes"},
      {26, 7, "single", "Host Rock", "<other values>", "must have"},
      {27, 7, "inherited", "Host Rock", "C:\\dir", "present"},
  };
  // The first flag selects the instance role, which gives minesnip facts instead of snippet ones;
  // the second is silence, which shows in the last argument of the trunk's fact.
  const auto out = BuildDescriptionFacts(rows, true, false, fixtureDomain);
  // Numbers are written without quotes and lose trailing zeros: "lt 5.50" becomes 5.5 with 'less',
  // "(5)" becomes 5 with 'equal'. A bare "lt" has no number in it and stays a string even in a
  // numeric domain. Among the frequencies "present" turns into always and "absent" into never,
  // while "must have" is passed on as a quoted atom.
  const QStringList expected = {
      "minesnip(7,0,mine,'instance','gold hill',instance,'possible')",
      "minesnip(20,7,string,'colour','red',never,'na')",
      "minesnip(22,7,string,'colour','red',always,'na')",
      "minesnip(12,7,number,'grade',5.5,usually,'less')",
      "minesnip(13,7,number,'grade',5,always,'equal')",
      "minesnip(14,7,string,'grade','lt',always,'na')",
      "minesnip(15,7,string,'grade','',always,'na')",
      "minesnip(17,7,string,'host rock','hillside\\'s granite',always,'na')",
      "minesnip(18,7,string,'a;;;b','x',usually,'na')",
      "minesnip(19,7,number,'tonnage, mt',12,usually,'greater')",
      "minesnip(23,7,multiple,'mineral assemblage','composite',usually,'na')",
      "minesnip(24,7,referring,'associated deposit',31,sometimes,'na')",
      "minesnip(26,7,string,'host rock','!others','must have','na')",
      "minesnip(27,7,string,'host rock','c:\\\\dir',always,'na')",
  };
  EXPECT_EQ(factTexts(out), expected);

  QStringList lines;
  for (const auto& o : out) lines << o.ProgressLine;
  EXPECT_EQ(lines.size(), rows.size() - 1);  // the skipped duplicate shows no line
  EXPECT_TRUE(lines.contains("Reading information on Host Rock (none)."));
  EXPECT_TRUE(lines.contains("Reading information on Host Rock hillside\\'s granite."));
  // The line shows the number as it was typed, 5.50, though the fact holds 5.5.
  EXPECT_TRUE(lines.contains("Reading information on Grade 5.50."));
  EXPECT_TRUE(lines.contains("Reading information on Associated Deposit nowhere."));
  EXPECT_EQ(lines.first(), "Reading information on Instance gold hill.");
}

// A part as the shipped data writes it ("multiple" with "member" rows), as the editors write it
// ("single" with "single" rows) and as a hand-made file may mix them: the same facts.
TEST(DescriptionFacts, APartIsReadAsAPartWhateverItsNodeType) {
  // Only OreBody is declared a part here. Lens is not, so node 5 can become a part only through
  // its "member" row, node 6.
  const auto part = [](const QString& attribute) { return attribute == "OreBody"; };
  const auto rows = [](const char* partType, const char* memberType, const char* lensType) {
    return QVector<kb::NodeRow>{
        {1, 0, "trunk", "Instance", "Skarn Hill", "instance"},
        {2, 1, partType, "OreBody", "Main lens", "present"},
        {5, 1, lensType, "Lens", "east lens", "present"},
        {3, 2, memberType, "OreMineral", "Chalcopyrite", "present"},
        {4, 2, "referring", "HostedBy", "9", "present"},
        {6, 5, "member", "OreMineral", "Pyrite", "present"},
        {7, 5, "single", "Colour", "grey", "present"},
    };
  };
  const QStringList shipped = factTexts(BuildDescriptionFacts(rows("multiple", "member", "single"), true, false,
                                                              fixtureDomain, part));
  // With "single" rows throughout, node 2 is a part by its attribute alone, as neither of its
  // children is a "member" row.
  const QStringList editors = factTexts(BuildDescriptionFacts(rows("single", "single", "single"), true, false,
                                                              fixtureDomain, part));
  EXPECT_EQ(editors, shipped);
  EXPECT_EQ(shipped, (QStringList{"minesnip(1,0,mine,'instance','skarn hill',instance,'possible')",
                                  "minesnip(2,1,multiple,'orebody','composite',always,'na')",
                                  "minesnip(5,1,multiple,'lens','composite',always,'na')",
                                  "minesnip(3,2,string,'oremineral','chalcopyrite',always,'na')",
                                  "minesnip(4,2,referring,'hostedby',9,always,'na')",
                                  "minesnip(6,5,string,'oremineral','pyrite',always,'na')",
                                  "minesnip(7,5,string,'colour','grey',always,'na')"}));
  // Without the ontology's word, an editor's part with no member rows stays a plain value.
  EXPECT_EQ(factTexts(BuildDescriptionFacts(rows("single", "single", "single"), true, false, fixtureDomain))[1],
            "minesnip(2,1,string,'orebody','main lens',always,'na')");

  // Either sign, the attribute or the member rows, is enough to turn "single" or "member" into
  // "multiple". Referring, inherited and trunk rows keep their type even when both signs are
  // present, since their facts are built differently.
  const struct {
    const char* type;
    bool partAttribute, members;
    const char* read;
  } cases[] = {{"multiple", false, false, "multiple"}, {"single", true, false, "multiple"},
               {"member", true, false, "multiple"},    {"single", false, true, "multiple"},
               {"single", false, false, "single"},     {"referring", true, true, "referring"},
               {"inherited", true, true, "inherited"}, {"trunk", false, true, "trunk"}};
  for (const auto& c : cases)
    EXPECT_EQ(ReadNodeType(c.type, c.partAttribute, c.members), c.read) << c.type << c.partAttribute << c.members;
}

// In the model role the facts are snippet ones, and silence sets the trunk's last argument to
// 'never' where it is otherwise 'possible'. Row 12 names a parent that is not among the rows and
// is sent all the same.
TEST(DescriptionFacts, ModelRoleTrunkAndSilence) {
  const QVector<kb::NodeRow> rows = {{1, 0, "trunk", "DepositClass", "Porphyry Cu", "model"},
                                 {12, 3, "single", "Grade", "lt 5.50", "usually"}};
  const QStringList withSilence = factTexts(BuildDescriptionFacts(rows, false, true, fixtureDomain));
  EXPECT_EQ(withSilence, QStringList({"snippet(1,0,model,'depositclass','porphyry cu',model,'never')",
                                      "snippet(12,3,number,'grade',5.5,usually,'less')"}));
}

// The words lt, gt and eq and the signs <, > and = set the modifier, and a number without either
// is 'equal'. Other text around a single number is dropped, so "about 40 %" gives 40, but "1.2.3"
// is no number and "gt x" holds none. In "lat. -.5 deg" the full stop of the abbreviation must not
// be taken for part of the number.
TEST(DescriptionFacts, NumericReading) {
  struct {
    const char* value;
    const char* type;
    const char* modifier;
    double number;
  } cases[] = {
      {"lt 5.50", "number", "less", 5.5}, {"gt 3", "number", "greater", 3}, {"eq 7", "number", "equal", 7},
      {"< 2", "number", "less", 2},       {"> 2e3", "number", "greater", 2000}, {"= -1.5", "number", "equal", -1.5},
      {"about 40 %", "number", "equal", 40}, {"lt", "string", "na", 0},
      {"!anyvalue", "string", "na", 0},   {"1.2.3", "string", "na", 0},       {"gt x", "string", "na", 0},
      // Southern latitudes and western longitudes reach the rule program negative.
      {"-23.65", "number", "equal", -23.65}, {"lat. -.5 deg", "number", "equal", -0.5},
      {"S -70.1", "number", "equal", -70.1},
  };
  for (const auto& c : cases) {
    const NumericReading r = ReadNumericValue(c.value);
    EXPECT_EQ(r.Type, c.type) << c.value;
    EXPECT_EQ(r.Modifier, c.modifier) << c.value;
    // The 0 given for the string cases only fills the table, so the number is compared for numeric
    // readings alone.
    if (r.Type == "number") {
      EXPECT_DOUBLE_EQ(r.Number, c.number) << c.value;
    }
  }
  // "<" alone: nothing numeric is left, so it stays a string fact with what is left.
  EXPECT_EQ(ReadNumericValue("<").Type, "string");
}

// A table name cannot be bound as a statement parameter and has to be written into the SQL text,
// so the whole name must fit. "tbl_27" fails because the number is padded to ten digits, and a
// valid name with more text behind it fails too.
TEST(DescriptionFacts, NodeTableNamesAreCheckedBeforeUse) {
  EXPECT_TRUE(IsNodeTableName("tbl_0000000027"));
  EXPECT_TRUE(IsNodeTableName("tbl_Left_SingleModel"));
  EXPECT_FALSE(IsNodeTableName("tbl_27"));
  EXPECT_FALSE(IsNodeTableName("tbl_0000000027]; DROP TABLE x; --"));
}

// The fixture's SetUp resets the program state but does not start the engine, so a test that needs
// it calls StartLogicServer itself, after any rule program of its own is in place.
class FactsInEngine : public MatchingTest {};

TEST_F(FactsInEngine, NodeTableRowsReachTheEngineWithTheirProgressLines) {
  const QString kb = scratch.file("kb.zyn");
  test::makeNodeTable(kb, "tbl_0000000004",
                      {{1, 0, "trunk", "Instance", "Gold Hill", "instance"},
                       {2, 1, "single", "Colour", "Red", "present"},
                       {3, 1, "single", "Colour", "Red", "absent"},
                       {4, 1, "single", "Colour", "red", "present"},
                       {5, 1, "single", "Name", "O'Brien \\ Sons", "present"},
                       {6, 1, "single", "Note", "(none)", "present"},
                       {7, 1, "single", "Odd", "x", "a,b) , halt(("}});
  QListWidget consult;
  // The target refers to a widget local to this test, which is gone before TearDown resets the
  // program. It therefore has to be cleared at the end of the body.
  ProgressTargets().ConsultInfo = results::LinesOf(&consult);
  StartLogicServer();
  ASSERT_TRUE(LogicState().LogicServerRunning);
  AssertInstanceRoleFacts("tbl_0000000004", kb);
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join("|").toStdString();
  // Seven rows give six lines, because the second Colour "Red" is skipped as a duplicate. The list
  // also keeps its last line selected, so that it follows the reading.
  EXPECT_EQ(consult.count(), 6);
  EXPECT_EQ(consult.currentRow(), consult.count() - 1);

  TermRef t = 0;
  // One fact fewer than lines: the "(none)" row is shown but not sent.
  EXPECT_TRUE(ExecLogicGoal(t, "aggregate_all(count, minesnip(_,_,_,_,_,_,_), 5)"));
  // Node 3 is sent and not node 2, although 2 was written first: the rows are read in sorted
  // order, where "absent" comes before "present".
  EXPECT_TRUE(ExecLogicGoal(t, "minesnip(3,1,string,colour,red,never,na)"));
  EXPECT_TRUE(ExecLogicGoal(t, "minesnip(4,1,string,colour,red,always,na)"));
  // Quote and backslash are escaped in the clause text, so the engine reads back the original
  // characters.
  EXPECT_TRUE(ExecLogicGoal(t, "minesnip(5,1,string,name,'o\\'brien \\\\ sons',always,na)"));
  // An unknown frequency full of Prolog punctuation must arrive as one quoted atom. Unquoted, it
  // would change the structure of the clause.
  EXPECT_TRUE(ExecLogicGoal(t, "minesnip(7,1,string,odd,x,'a,b) , halt((',na)"));
  EXPECT_TRUE(ExecLogicGoal(t, "minesnip(1,0,mine,instance,'gold hill',instance,possible)"));

  AbolishMinesnipFacts();
  // The predicate itself must be gone, not just its clauses, so that the next object starts from
  // nothing.
  EXPECT_FALSE(ExecLogicGoal(t, "current_predicate(minesnip/7)"));
  EXPECT_TRUE(dialogs.messages().isEmpty());

  // A table name that is not a node table's never reaches a statement.
  AssertInstanceRoleFacts("tbl_0000000004 WHERE 1=0", kb);
  EXPECT_EQ(consult.count(), 6);
  ProgressTargets().ConsultInfo = nullptr;
}

// Two things must not survive a reset: the value domains remembered from the ontology and the
// database connections held for a run. Otherwise a later run could work with old domains or keep a
// file open.
TEST_F(FactsInEngine, AProgramResetForgetsTheValueDomainsAndTheRunsConnections) {
  const QString ont = scratch.file("ont.zyn");
  db::createDatabaseFile(ont);
  {
    db::Connection c(ont);
    c.execute("CREATE TABLE tbl_AttList (Attribute VARCHAR(50), ValueDomain VARCHAR(50), InverseAttribute VARCHAR(50), "
              "Type VARCHAR(5), Comment VARCHAR(255))");
    c.execute("INSERT INTO tbl_AttList (Attribute, ValueDomain, Type) VALUES ('Grade', 'FreeNumeric', 'O')");
  }
  store::OntologyDBConnection().open(kb::GetConnectionString(ont), db::Connection::Mode::ReadOnly);
  EXPECT_EQ(OntologyValueDomain("Grade"), QString("FreeNumeric"));
  // The change goes through a connection of its own, as the program's ontology connection was
  // opened read-only.
  db::Connection(ont).execute("UPDATE tbl_AttList SET ValueDomain = 'FreeText'");
  EXPECT_EQ(OntologyValueDomain("Grade"), QString("FreeNumeric"));  // read once per run
  matcher::Program().reset();
  // The reset dropped the ontology connection along with the domains, so it is opened anew before
  // the next question.
  store::OntologyDBConnection().open(kb::GetConnectionString(ont), db::Connection::Mode::ReadOnly);
  EXPECT_EQ(OntologyValueDomain("Grade"), QString("FreeText"));
  store::OntologyDBConnection().close();

  // An empty table sends no facts, so no engine is needed to see the file kept open.
  const QString kb = scratch.file("kb.zyn");
  test::makeNodeTable(kb, "tbl_0000000001", {});
  {
    // While the scope lives, both roles read through one connection to the same file, hence a
    // count of 1 and not 2. The reset closes that connection although the scope has not ended yet.
    RunConnectionScope run;
    AssertModelRoleFacts("tbl_0000000001", kb);
    AssertInstanceRoleFacts("tbl_0000000001", kb);
    EXPECT_EQ(db::openConnectionCount(kb), 1);
    matcher::Program().reset();
    EXPECT_EQ(db::openConnectionCount(kb), 0);
  }
  {
    // A new scope works after the reset, and this time it is the end of the scope that closes the
    // file.
    RunConnectionScope run;
    AssertModelRoleFacts("tbl_0000000001", kb);
    EXPECT_EQ(db::openConnectionCount(kb), 1);
  }
  EXPECT_EQ(db::openConnectionCount(kb), 0);
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join("|").toStdString();
}

// The trunk and 260 values make 261 lines. The list is emptied once at 250, which leaves 261 - 250
// = 11.
TEST_F(FactsInEngine, TheReadingListIsClearedAt250Lines) {
  QVector<kb::NodeRow> rows = {{1, 0, "trunk", "Instance", "Big", "instance"}};
  // Each value is different, c000 to c259; equal ones would be skipped as duplicates and show no
  // line.
  for (int i = 0; i < 260; ++i) rows.append({i + 2, 1, "single", "Colour", QString("c%1").arg(i, 3, 10, QChar('0')), "present"});
  QListWidget consult;
  ProgressTargets().ConsultInfo = results::LinesOf(&consult);
  StartLogicServer();
  AssertRowFacts(rows, false);
  EXPECT_EQ(consult.count(), 261 - 250);
  ProgressTargets().ConsultInfo = nullptr;
}

// Node types, attributes, values and frequencies are all normalised, including letters outside
// ASCII: "HÖhe" must arrive as "höhe" and "ÉCLAT Gris " as "éclat gris". A "PRESENT" that was not
// lower-cased first would miss its translation to always.
TEST_F(FactsInEngine, TextsAreTrimmedAndLowerCasedWhateverTheirLetters) {
  StartLogicServer();
  ASSERT_TRUE(LogicState().LogicServerRunning);
  // The literal is split after \x89 because a hex escape takes in every hex digit that follows,
  // and the C of CLAT is one. The same holds for the expected text further down.
  const QVector<kb::NodeRow> rows = {{1, 0, "Trunk", " Instance ", "Gold HILL", "Instance"},
                                 {2, 1, "single", "Colour", "red", "PRESENT"},
                                 {3, 1, "SINGLE", QString::fromUtf8("H\xc3\x96he"), QString::fromUtf8("\xc3\x89" "CLAT Gris "),
                                  " usually"}};
  AssertRowFacts(rows, true);
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join("|").toStdString();
  TermRef t = 0;
  EXPECT_TRUE(ExecLogicGoal(t, "minesnip(1,0,mine,instance,'gold hill',instance,possible)"));
  EXPECT_TRUE(ExecLogicGoal(t, "minesnip(2,1,string,colour,red,always,na)"));
  EXPECT_TRUE(ExecLogicGoal(t, QString::fromUtf8("minesnip(3,1,string,'h\xc3\xb6he','\xc3\xa9" "clat gris',usually,na)")));
  EXPECT_TRUE(ExecLogicGoal(t, "aggregate_all(count, minesnip(_,_,_,_,_,_,_), 3)"));
}

// The stop flag is set before the table is read, so the single row in it must not become a fact.
TEST_F(FactsInEngine, AStopRequestedBeforeTheRowsAreReadSendsNothing) {
  const QString kb = scratch.file("kb.zyn");
  test::makeNodeTable(kb, "tbl_0000000001", {{1, 0, "trunk", "Instance", "A", "instance"}});
  StartLogicServer();
  CurrentRun().MatchStopRequested = true;
  AssertModelRoleFacts("tbl_0000000001", kb);
  TermRef t = 0;
  // Calling a predicate that does not exist raises an error in Prolog. The catch turns it into
  // plain failure, so the goal is false both when snippet/7 is undefined and when it has no
  // clauses.
  EXPECT_FALSE(ExecLogicGoal(t, "catch(snippet(_,_,_,_,_,_,_), _, fail)"));
}

// Two facts are sent and the first one fails. That failure has to show its two boxes, request the
// stop and close the engine, and the second fact must then pass without a box of its own.
TEST_F(FactsInEngine, AnEngineErrorWhileAssertingStopsTheRunWithItsBoxesOnce) {
  // snippet/7 is part of this program, so asserting into it raises an error.
  useProgram("snippet(0,0,model,x,x,x,x).\n");
  StartLogicServer();
  ASSERT_TRUE(LogicState().LogicServerRunning);
  const QVector<kb::NodeRow> rows = {{1, 0, "trunk", "DepositClass", "M", "model"}, {2, 1, "single", "Colour", "Red", "usually"}};
  AssertRowFacts(rows, false);
  const auto shown = dialogs.messages();
  // The first box shows the clause with the result code, the second the engine's own error text.
  // Four boxes would mean that the second fact was reported as well.
  ASSERT_EQ(shown.size(), 2) << dialogs.messageTexts().join("|").toStdString();
  EXPECT_EQ(shown[0].text, "clause = assert(snippet(1,0,model,'depositclass','m',model,'possible')).\r\ntf = " +
                               QString::number(logic::GoalException));
  EXPECT_EQ(shown[0].icon, ui::Icon::None);
  EXPECT_EQ(shown[0].title, ui::programTitle());
  EXPECT_TRUE(shown[1].text.startsWith("lsExecStr Unexpected Error! ")) << shown[1].text.toStdString();
  EXPECT_TRUE(shown[1].text.contains("snippet/7")) << shown[1].text.toStdString();
  EXPECT_EQ(shown[1].title, "Unexpected Error");
  EXPECT_EQ(shown[1].icon, ui::Icon::Exclamation);
  // The flag ends the run for the callers further up; the other two checks ask both the matcher's
  // state and the server itself, which must agree that the engine is closed.
  EXPECT_TRUE(CurrentRun().MatchStopRequested);
  EXPECT_FALSE(LogicState().LogicServerRunning);
  EXPECT_FALSE(logic::LogicServer::instance().isRunning());
  // The second fact met a closed engine: no further boxes, and abolishing is quiet too.
  AbolishSnippetFacts();
  EXPECT_EQ(dialogs.messages().size(), 2);
}

}  // namespace

// A referring row holds the number of the node it refers to; its reading line names that node's
// words instead (the object's title for the top node), whichever way the facts are made. The
// fact itself still carries the number.
TEST_F(FactsInEngine, AReferringRowsLineNamesTheNodeItRefersTo) {
  test::KnowledgeBaseBuilder b(scratch.file("user.zyn"), kb::ObjectKind::Instance);
  const qint64 object = b.addObject("Climax");
  // Nodes 12 and 25 refer to each other, so a name must be found whether its node is read before
  // or after the row that refers to it. Node 36 refers to the top node and shows the object's
  // title; node 37 refers to 99, which does not exist, and its line keeps the number.
  b.addRows(object, {test::Node(1, 0, "trunk", "Instance", "Climax", "instance"),
                     test::Node(12, 1, "multiple", "Intrusion", "Climax Stock", "present"),
                     test::Node(19, 12, "referring", "RelatedOreBody", "25", "present"),
                     test::Node(25, 1, "multiple", "OreBody", "Ceresco's ore body", "present"),
                     test::Node(20, 25, "referring", "RelatedIntrusion", "12", "present"),
                     test::Node(36, 25, "referring", "HostedBy", "1", "present"),
                     test::Node(37, 25, "referring", "Hosts", "99", "present")});
  b.write();
  const QString table = kb::NodeTableName(object);
  // In the order the rows are read: by parent, then attribute.
  const QStringList expected = {"Reading information on RelatedOreBody ceresco\\'s ore body.",
                                "Reading information on HostedBy climax.", "Reading information on Hosts 99.",
                                "Reading information on RelatedIntrusion climax stock."};
  // Lines are picked by their first four words, "Reading information on" and the attribute, not by
  // the whole text. A line with a wrong name is therefore still picked and makes the comparison
  // fail, and the order of the lines is kept.
  const auto referringLines = [&expected](const QStringList& lines) {
    QStringList out;
    for (const QString& l : lines)
      for (const QString& e : expected)
        if (l.startsWith(e.section(' ', 0, 3) + " ")) out << l;
    return out;
  };

  QListWidget consult;
  ProgressTargets().ConsultInfo = results::LinesOf(&consult);
  // The lines a match job carries for the list.
  const PreparedFacts prepared = PrepareRowFacts(ReadRoleRows(table, b.path()), true);
  EXPECT_EQ(referringLines(prepared.ProgressLines), expected);
  // The lines of facts sent one by one.
  StartLogicServer();
  ASSERT_TRUE(LogicState().LogicServerRunning);
  AssertInstanceRoleFacts(table, b.path());
  EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messageTexts().join("|").toStdString();
  QStringList shown;
  for (int i = 0; i < consult.count(); ++i) shown << consult.item(i)->text();
  EXPECT_EQ(referringLines(shown), expected);
  TermRef t = 0;
  EXPECT_TRUE(ExecLogicGoal(t, "minesnip(20,25,referring,relatedintrusion,12,always,na)"));
  ProgressTargets().ConsultInfo = nullptr;
}
