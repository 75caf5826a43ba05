/*
 * Drives a complete editor window over a small knowledge base written to a scratch folder and
 * checks the commands that work on an object's tree: copy, paste, move, delete, find, print and
 * the file outputs. A test first writes the file, then starts the editor, and then focuses nodes
 * by NodeID and calls commands or triggers menu items. The boxes and modal windows are answered
 * from queues filled beforehand. Edits are judged by comparing the stored inherited rows with a
 * fresh rebuild, or by comparing dumps of the tables before and after. Program() and several
 * static hooks are shared by the tests and are reset after each one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "EditorFixture.h"
#include "test_support.h"
#include "WindowWaits.h"
#include "KnowledgeBaseBuilder.h"
#include "common/reports/DotGraph.h"
#include "editor/operations/NodeOperations.h"
#include "editor/shell/DetailsCommands.h"
#include "editor/shell/EditorFindDialog.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/FormMain.h"
#include "editor/shell/FormNewAttribute.h"
#include "editor/shell/FormNewTrunk.h"
#include "editor/shell/FormReferences.h"
#include "editor/shell/ReferenceFields.h"
#include "kb/Inheritance.h"
#include "kb/KnowledgeBase.h"
#include "kb/Ontology.h"
#include "platform/treegrid/DataCombo.h"
#include "platform/treegrid/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Status.h"
#include "platform/shell/Shell.h"
#include "common/HelpTopics.h"
#include "common/reports/HtmlReport.h"
#include <QSvgRenderer>

namespace tq::editor {
namespace {

using treegrid::TreeGrid;
using treegrid::TreeNode;

// The object of the tests, NodeIDs as written:
//  1 trunk                              "Test Mine"
//  2 single  Commodity      gold
//  3 single  OreMineral     chalcopyrite      the copied branch of three levels
//  4   single GangueMineral quartz
//  5     single OreTexture  vein
//  6 multiple HostRockUnit  Unit B  <--
//  7   member RockType      slate
//  8   member Age           Ordovician
//  9   referring Hosts      -> 10
// 10 multiple OreBody       Reef  <--
// 11   member OreMineral    gold
// 12   referring HostedBy   -> 6
// 13 multiple Intrusion     Stock
// 14   member RockType      diorite
// 15   multiple Intrusion   Dyke             (below the unit; its referring child points at the top)
// 16     member RockType    dolerite
// 17     referring Intrudes -> 1
// Each modal window that opens runs the next queued action; without one it is cancelled.
class DetailsTest : public ::testing::TestWithParam<bool>, public test::EditorStarter {
 public:
  // The test parameter picks the editor: true runs the Instance editor, false the Model editor.
  // Expected words and colours further down branch on the same parameter.
  const EditorKind& kind() const { return GetParam() ? InstanceEditor() : ModelEditor(); }
  // The ordinary frequency of a row that is not the trunk. The two kinds use different words, so
  // fixture rows take it from here instead of naming one.
  QString f() const { return GetParam() ? "present" : "always"; }

  // The shipped ontology is copied, so tests work on their own file. QFile::copy takes the
  // source's permissions along, so a copy of a write-protected file would be write-protected too;
  // the owner's rights are therefore set explicitly.
  void SetUp() override {
    ontology_ = dir_.file("TQ_ont.zyn");
    QFile::copy(tq::test::appDir() + "/DB/TQ_ont.zyn", ontology_);
    QFile(ontology_).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    kbPath_ = dir_.file("Test.zyn");
  }
  // The window is closed before the shared program state is reset, so that it does not live on
  // over emptied state. The hooks are static: a clock, opener or starter left set would act in the
  // next test as well.
  void TearDown() override {
    closeEditor();
    DetailsCommands::setClock(nullptr);
    DetailsCommands::setGraphScreen({});
    DetailsCommands::setGraphUserName({});
    reports::setGraphvizCheck(nullptr);
    desktop::setOpenerProgram({});
    desktop::setStarter(nullptr);
    Program().reset();
  }
  // Makes one stored row with its display text built as the tests expect it: the bare value for a
  // trunk, "Attribute - value" for the rest, with " <--" when marked. Row 6 thus reads
  // "HostRockUnit - Unit B <--".
  kb::NodeRow row(qint64 id, qint64 parent, const QString& type, const QString& att, const QString& value,
                  bool marker = false) {
    kb::NodeRow r = tq::test::Node(id, parent, type, att, value, type == "trunk" ? kind().TrunkFrequency : f());
    r.KBElement = type == "trunk" ? value : att + " - " + value + (marker ? " <--" : "");
    // These values are read back by the paste test, to show that a copy keeps them.
    r.EntBy = "AB";
    r.OntVerIn = 2;
    r.OntVerOut = -1;
    return r;
  }
  // Writes the object drawn above together with a second one. It must run before start(), which
  // opens the object by the id stored here.
  void buildObject() {
    tq::test::KnowledgeBaseBuilder b(kbPath_, kind().Kind);
    indexTable_ = b.indexTable();
    objectId_ = b.addObject("Test Mine", {{"Attribute", GetParam() ? "Instance" : "DepositClass"}});
    const QString top = GetParam() ? "Instance" : "DepositClass";
    b.addRows(objectId_, {row(1, 0, "trunk", top, "Test Mine"), row(2, 1, "single", "Commodity", "gold"),
                          row(3, 1, "single", "OreMineral", "chalcopyrite"), row(4, 3, "single", "GangueMineral", "quartz"),
                          row(5, 4, "single", "OreTexture", "vein"), row(6, 1, "multiple", "HostRockUnit", "Unit B", true),
                          row(7, 6, "member", "RockType", "slate"), row(8, 6, "member", "Age", "Ordovician"),
                          row(9, 6, "referring", "Hosts", "10"), row(10, 1, "multiple", "OreBody", "Reef", true),
                          row(11, 10, "member", "OreMineral", "gold"), row(12, 10, "referring", "HostedBy", "6"),
                          row(13, 1, "multiple", "Intrusion", "Stock"), row(14, 13, "member", "RockType", "diorite"),
                          row(15, 6, "multiple", "Intrusion", "Dyke"), row(16, 15, "member", "RockType", "dolerite"),
                          row(17, 15, "referring", "Intrudes", "1")});
    // Other tests reach this object as objectId_ + 1: the deletion moves on to it, and the
    // checkpoint tests open it.
    const qint64 second = b.addObject("Second Mine", {{"Attribute", top}});
    b.addRows(second, {row(1, 0, "trunk", top, "Second Mine")});
    b.write();
    // Inherited rows are computed from the stored rows, so this can happen after write() and not
    // before.
    db::Connection c(kbPath_);
    const QString t = kb::NodeTableName(objectId_);
    // The temporary read-only connection lives until the end of the full expression, so the
    // ontology can read through it for the whole call.
    kb::BuildInheritance(c, t, kind().Kind, kb::Ontology(*std::make_unique<db::Connection>(ontology_, db::Connection::Mode::ReadOnly)));
  }
  // Starts the editor on the files made before and returns the window, or null when it does not
  // start. Tests that cannot go on without it assert the result.
  FormMain* start() {
    copy_ = {kbPath_, ontology_, indexTable_};
    if (!startEditor(kind(), 0, dir_.file("External"))) return nullptr;
    tq::test::drainEvents();
    // The object is opened as the user opens it: by its entry in the index list.
    main_->dxTreeList_Trunks()->setFocusedNode(main_->dxTreeList_Trunks()->findNode(objectId_));
    // Focusing the index entry is what opens the object; this confirms it before a test reads the
    // table through t().
    EXPECT_EQ(Program().CurrentNodeTable, kb::NodeTableName(objectId_));
    tree()->fullExpand();
    return main_;
  }
  TreeGrid* tree() const { return main_->dxTreeList_Single(); }
  // The command is triggered just when inherited rows are hidden, so a second call does not hide
  // them again. The tree is expanded afterwards, so that the added rows can be reached.
  void showInherited() {
    if (!Program().ShowInherited) main_->menuItem("MenuItem_ShowInheritedAttributes")->trigger();
    ASSERT_TRUE(Program().ShowInherited);
    tree()->fullExpand();
  }
  DetailsCommands* cmd() const { return main_->detailsCommands(); }
  TreeNode* node(qint64 id) const { return tree()->findNode(id); }
  // The assertion leaves this helper alone, not the calling test. After a missing NodeID the test
  // continues with the earlier focus, so the first failure is the one to read.
  void focus(qint64 id) {
    TreeNode* n = node(id);
    ASSERT_NE(n, nullptr) << id;
    tree()->setFocusedNode(n);
  }
  QString t() const { return Program().CurrentNodeTable; }
  // Counts rows of the open object's table through the window's own connection. The condition goes
  // into the SQL as it stands, and an empty one counts all rows, inherited ones included.
  qint64 count(const QString& where = {}) {
    return main_->connection().scalar("SELECT COUNT(*) FROM [" + t() + "]" + (where.isEmpty() ? "" : " WHERE " + where)).toLongLong();
  }
  // Gives the newest box as "title|text", or an empty string when there was none, so that one
  // comparison covers both parts.
  QString lastBox() const {
    const auto m = dialogs_.messages();
    return m.isEmpty() ? QString() : m.back().title + "|" + m.back().text;
  }
  // Drops a node at the middle of the target's cell and returns whether the tree accepted it. The
  // target has to be expanded into view and scrolled to first, because the drop goes by position:
  // a cell that is not laid out has no usable point. The nodeAt() check tells a wrong position
  // apart from a refused move.
  bool drop(qint64 source, qint64 target) {
    tree()->fullExpand();
    TreeNode* to = node(target);
    const int shown = tree()->columnByFieldName("KBElement")->index();
    tree()->scrollTo(tree()->indexOf(to, shown));
    QCoreApplication::processEvents();
    const QPoint at = tree()->visualRect(tree()->indexOf(to, shown)).center();
    EXPECT_EQ(tree()->nodeAt(at), to) << source << " onto " << target;
    return tree()->dropNode(node(source), at);
  }
  // The inherited rows with their counts, without NodeIDs, and count rows whose row is gone.
  QStringList inheritedState() {
    db::Connection& c = main_->connection();
    QStringList out;
    // The left join keeps an inherited row that has no counts: it shows up with empty cells
    // instead of dropping out of the comparison. B.* takes whatever count columns the kind has.
    const db::Recordset rs = c.query("SELECT A.ParentNodeID, A.Attribute, A.NodeValue, A.Frequency, B.* FROM [" + t() +
                                     "] A LEFT JOIN [" + t() + "_In] B ON B.InheritedNodeID = A.NodeID WHERE A.NodeType = 'inherited'");
    for (const QVariantList& r : rs.rows()) {
      QStringList cells;
      for (int i = 0; i < r.size(); ++i)
        if (rs.fieldNames()[i].compare("InheritedNodeID", Qt::CaseInsensitive) != 0) cells << r[i].toString();
      out << cells.join('|');
    }
    // Rebuilt rows may come in another order, and the query asks for none, so the lines are
    // sorted. The orphan count is added after the sorting and stays last.
    out.sort();
    out << "orphans " + c.scalar("SELECT COUNT(*) FROM [" + t() + "_In] WHERE InheritedNodeID NOT IN (SELECT NodeID FROM [" +
                                 t() + "])").toString();
    return out;
  }
  // The rows and counts equal what a rebuild gives.
  void expectEqualsRebuild(const QString& when) {
    db::Connection& c = main_->connection();
    const QStringList now = inheritedState();
    // The rebuild runs inside a transaction that is rolled back, so the check leaves the stored
    // rows as it found them and can be called between the steps of a test.
    c.beginTransaction();
    db::Connection o(ontology_, db::Connection::Mode::ReadOnly);
    kb::BuildInheritance(c, t(), kind().Kind, kb::Ontology(o));
    const QStringList rebuilt = inheritedState();
    c.rollback();
    EXPECT_EQ(now, rebuilt) << when.toStdString();
  }

  // District = Somewhere under the top node, by the attribute dialog, with the file's first reference.
  FormNewAttribute::AddOutcome addDistrictToTheTop() {
    // The new attribute goes under the focused node, hence the top node is focused before the
    // dialog is created.
    focus(1);
    FormNewAttribute d(*main_);
    // setChecked() does not raise a button's clicked signal, so the handler is called by hand, as
    // a user's click would have done.
    if (d.CheckAttType[0]->isChecked()) {
      d.CheckAttType[0]->setChecked(false);
      d.CheckAttType_Click(0);
    }
    // findText() gives -1 when the list has no such entry; the name is then typed, which leads to
    // the same attribute.
    const int district = d.AttributeCombo->findText("District");
    if (district >= 0) d.AttributeCombo->setCurrentIndex(district);
    else d.AttributeCombo->setEditText("District");
    d.SetupValueDomain();
    EXPECT_TRUE(d.setup().Ok);
    d.Combo_Reference->setCurrentIndex(2);
    d.Combo_Reference_Click();
    d.ValueText[0]->setText("Somewhere");
    d.UserIDText->setText("ab");
    d.ContactInfoText->setText("Survey");
    // The outcome is handed back unchecked, because the callers here expect the addition to fail.
    return d.AddAttribute();
  }

  QString ontology_, kbPath_, indexTable_;
  // Stays 0 until a test has written or chosen its object.
  qint64 objectId_ = 0;
};

// Pastes the branch 3-4-5 twice under the ore body and follows it through a rollback and a failing
// third paste. The object starts with 17 rows of its own, so the counts are 20 and 23 after the
// two passes and 17 again after the rollback. Inherited rows are left out of the count, as they
// change by their own rules, and are compared with a rebuild.
TEST_P(DetailsTest, PasteTwiceWritesTwoCopiesWithTheirInheritedRows) {
  buildObject();
  start();
  const qint64 before = count("NodeType <> 'inherited'");
  focus(3);
  cmd()->CopyNodeCmd();
  EXPECT_EQ(Program().ClipboardNodeID, 3);
  for (int pass = 1; pass <= 2; ++pass) {
    focus(10);
    cmd()->PasteNodeCmd();
    EXPECT_TRUE(dialogs_.messages().isEmpty()) << lastBox().toStdString();
    EXPECT_EQ(count("NodeType <> 'inherited'"), before + 3 * pass);
    // A paste leaves the clipboard as it was; the second pass depends on that, since nothing is
    // copied again.
    EXPECT_EQ(Program().ClipboardNodeID, 3);
    EXPECT_TRUE(Program().CommitNeeded);
    EXPECT_TRUE(main_->toolbarButton("Commit")->isEnabled());
    expectEqualsRebuild("after paste " + QString::number(pass));
  }
  // Two copies under the ore body, each of three levels, new NodeIDs, texts kept, no inherited row copied.
  const db::Recordset copies = main_->connection().query(
      "SELECT NodeID, KBElement, EntBy, OntVerIn, OntVerOut, RefNum FROM [" + t() + "] WHERE ParentNodeID = 10 AND Attribute = 'OreMineral' AND NodeValue = 'chalcopyrite' ORDER BY NodeID");
  ASSERT_EQ(copies.rowCount(), 2);
  for (int r = 0; r < 2; ++r) {
    const qint64 id = copies.value(r, "NodeID").toLongLong();
    // 17 is the highest NodeID of the fixture, so a larger one shows that the copy has a number of
    // its own.
    EXPECT_GT(id, 17);
    EXPECT_EQ(copies.text(r, "KBElement"), "OreMineral - chalcopyrite");
    EXPECT_EQ(copies.text(r, "EntBy"), "AB");
    EXPECT_EQ(copies.value(r, "OntVerIn").toInt(), 2);
    EXPECT_EQ(copies.value(r, "OntVerOut").toInt(), -1);
    EXPECT_EQ(copies.text(r, "RefNum"), "0");
    // Walks down the copy by its new NodeIDs: quartz has to hang below the new chalcopyrite and
    // vein below the new quartz. Children still pointing at the old parents would not be found
    // here.
    const qint64 child = main_->connection().scalar("SELECT NodeID FROM [" + t() + "] WHERE ParentNodeID = ? AND Attribute = 'GangueMineral'", {id}).toLongLong();
    EXPECT_EQ(main_->connection().scalar("SELECT COUNT(*) FROM [" + t() + "] WHERE ParentNodeID = ? AND KBElement = 'OreTexture - vein'", {child}).toInt(), 1);
    ASSERT_NE(node(id), nullptr);
    EXPECT_EQ(node(id)->parent(), node(10));
  }
  // RollBack brings the object back as it was.
  main_->RollBackToCheckPoint();
  EXPECT_EQ(count("NodeType <> 'inherited'"), before);
  expectEqualsRebuild("after rollback");
  // A paste that fails half way undoes itself only: an edit made before it stays pending.
  main_->connection().execute("UPDATE [" + t() + "] SET Comment = 'kept' WHERE NodeID = 2");
  // The SQL above goes past the editor's commands, so the pending state has to be set by hand.
  main_->SetCommitNeeded();
  // OreTexture is the deepest of the three rows, and the other two do not match the condition, so
  // the database refuses part of the branch and not the paste as a whole.
  main_->connection().executeNative("CREATE TRIGGER refuse_paste BEFORE INSERT ON [" + t() +
                                    "] WHEN NEW.Attribute = 'OreTexture' BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
  // Taken after the edit of row 2, so equality later shows both that the paste left nothing behind
  // and that the comment "kept" is still there.
  const QStringList pending = test::DumpTables(kbPath_);
  Program().ClipboardNodeID = 3;
  focus(10);
  cmd()->PasteNodeCmd();
  EXPECT_TRUE(lastBox().startsWith("Copying Error|An unknown error has occured while copying.  The paste has been undone; "
                                    "other pending changes are kept.\r\n\r\nrefused by the test"))
      << lastBox().toStdString();
  EXPECT_TRUE(test::DumpTables(kbPath_) == pending);
  EXPECT_TRUE(Program().CommitNeeded);
}

// Reads the colours from a picture of the painted tree, because they are chosen while painting.
// Four situations are compared: the focused row, a search hit, rows with telling frequencies, and
// the trunk.
TEST_P(DetailsTest, CellColoursOfFocusSearchHitsAndFrequencies) {
  buildObject();
  start();
  // The stored words differ in letter case, such as "ABSENT" and "Present", and are still expected
  // to get their colours.
  main_->connection().execute("UPDATE [" + t() + "] SET Frequency = ? WHERE NodeID = 2", {GetParam() ? "ABSENT" : "Usually"});
  main_->connection().execute("UPDATE [" + t() + "] SET Frequency = ? WHERE NodeID = 13", {GetParam() ? "Present" : "rarely"});
  main_->menuItem("MenuItem_Refresh")->trigger();
  tree()->fullExpand();
  // Searching moves the focus to the first hit, which is node 10. Row 3 is therefore focused after
  // the search; the other way round the focused row and the hit would be the same.
  FindInDetails(tree(), main_->connection(), t(), "Reef", false);
  focus(3);
  QApplication::processEvents();
  const QImage picture = tree()->viewport()->grab().toImage();
  auto colourAt = [&](qint64 id, const QString& field) {
    // The lambda uses the picture taken above, so a change of focus or marks after that would not
    // show in it.
    const QRect r = tree()->visualRect(tree()->indexOf(node(id), tree()->columnByFieldName(field)->index()));
    // The colour most pixels of the cell's middle line have: its background, not its text.
    QHash<QRgb, int> seen;
    // The range is clipped to the picture, since a wide column may reach past the visible area and
    // pixel() needs a valid position.
    for (int x = std::max(r.left(), 0); x < std::min(r.right(), picture.width() - 1); ++x) ++seen[picture.pixel(x, r.center().y())];
    // The start value 0 is no opaque colour, so its count is 0 and the first colour looked at
    // replaces it.
    QRgb best = 0;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
      if (it.value() > seen.value(best)) best = it.key();
    return QColor(best).name();
  };
  EXPECT_EQ(colourAt(3, "KBElement"), "#ddffff");   // the focused row
  // In the Instance run row 3 holds "present", a word with a colour of its own; the focus colour
  // takes precedence over it.
  EXPECT_EQ(colourAt(3, "Frequency"), "#ddffff");
  EXPECT_EQ(colourAt(10, "KBElement"), "#ffff00");  // a search hit
  EXPECT_EQ(colourAt(2, "Frequency"), GetParam() ? "#ff5559" : "#a6f38f");
  EXPECT_EQ(colourAt(13, "Frequency"), GetParam() ? "#69eb43" : "#ffc4f1");
  // The top node's kind word keeps the tree's own background.
  EXPECT_EQ(colourAt(1, "Frequency"), tree()->palette().color(QPalette::Base).name());
}

// One refused action and the box it has to raise. The action receives the fixture as an argument,
// so the cases can be kept in a plain list and run in turn.
struct Refusal {
  const char* name;
  std::function<void(DetailsTest*)> act;
  QString box;  // title|text
};

// Runs each refusal against the same unchanged object. A case passes when exactly one box with the
// exact text appeared, nothing is pending, the window is usable and the tables are as before. The
// cases can share one object because none of them may change it.
TEST_P(DetailsTest, EveryRefusalOfPasteMoveAndDeleteChangesNothing) {
  buildObject();
  start();
  showInherited();
  const QString kindWord = kind().KindWord;
  // Sets the clipboard directly instead of copying, so that a node that cannot be focused, such as
  // the missing 999, can be the source too.
  auto paste = [](qint64 source, qint64 target) {
    return [source, target](DetailsTest* x) {
      Program().ClipboardNodeID = source;
      x->focus(target);
      x->cmd()->PasteNodeCmd();
    };
  };
  auto move = [](qint64 source, qint64 target) {
    return [source, target](DetailsTest* x) { EXPECT_FALSE(x->drop(source, target)); };
  };
  auto del = [](qint64 id) {
    return [id](DetailsTest* x) {
      x->focus(id);
      x->cmd()->DeleteCmd();
    };
  };
  const QString np = "Action Not Permisable|";
  // The numbers follow the tree drawn above the fixture. Node 3 already lies under 1, and 5 lies
  // below 3 by way of 4. The branch of 6 holds the referring nodes 9 and 17. Moving 15 directly
  // under 1 would put its referring child 17, which points at 1, below its own target. Diorite's
  // unit 13 does not take OreMineral.
  const QList<Refusal> cases{
      {"paste of a node no longer there", paste(999, 10), "Action Canceled|The node being copied is no longer valid.  Please try again."},
      {"paste into the same place", paste(3, 1), np + "Node can not be copied into the same place in the Tree."},
      {"paste into itself", paste(3, 3), "Action Not Permiable|A node can not be copied into itself."},
      {"paste below itself", paste(3, 5), np + "Node can not be copied... the target node is a child node of the source node."},
      {"paste of a referring branch", paste(6, 10),
       np + "Node can not be copied due to one or more of the following restrictions:\r\n\r\n1) Node is a referring node.\r\n"
            "2) One or more child nodes are referring nodes.\r\n3) The target entity does not support this type of attribute."},
      {"paste where the ontology refuses", paste(3, 13), np + "The target entity does not support this type of attribute!  Action is canceled."},
      {"move of the top node", move(1, 10), np + "Moving a trunk node is not allowed."},
      {"move of a member", move(7, 10), np + "Moving a composite attribute is not allowed."},
      {"move of a referring node", move(9, 10), np + "Moving a referring attribute is not allowed."},
      {"move into itself", move(3, 3), np + "Moving an attribute into itself or below itself is not allowed."},
      {"move below itself", move(3, 5), np + "Moving an attribute into itself or below itself is not allowed."},
      {"move where the ontology refuses", move(3, 13), np + "The target entity does not support this type of attribute!  Action is canceled."},
      {"move that breaks a referring node", move(15, 1),
       np + "Moving the attribute to this new location will make one or more\r\nreferring attributes invalid.  Action is canceled."},
      {"delete of a member", del(7), "Permission Denied|Deleting a compound member node is not allowed.  You must delete its compound node instead."},
      {"delete answered No", [](DetailsTest* x) {
         // The question itself is the one box counted for this case; answering No ends the command
         // there.
         x->dialogs_.queueAnswer(ui::Answer::No);
         x->focus(3);
         x->cmd()->DeleteCmd();
       }, "Confirmation|Are you sure you want to delete the node \"OreMineral - chalcopyrite\"?"},
  };
  // One snapshot serves all the cases, so a change made by an early case would show in the later
  // ones as well.
  const QStringList before = test::DumpTables(kbPath_);
  for (const Refusal& r : cases) {
    dialogs_.clear();
    r.act(this);
    EXPECT_EQ(lastBox(), r.box) << r.name;
    EXPECT_EQ(dialogs_.messages().size(), 1) << r.name;
    EXPECT_FALSE(Program().CommitNeeded) << r.name;
    // The early return of a refusal must not leave the window disabled.
    EXPECT_TRUE(main_->isEnabled()) << r.name;
    EXPECT_TRUE(test::DumpTables(kbPath_) == before) << r.name;
  }
  // An inherited row cannot move or be deleted.
  const qint64 inherited = main_->connection().scalar("SELECT MIN(NodeID) FROM [" + t() + "] WHERE NodeType = 'inherited'").toLongLong();
  // MIN over no rows gives NULL, which reads as 0, so this stops the test when the fixture has no
  // inherited row to try.
  ASSERT_GT(inherited, 0);
  dialogs_.clear();
  EXPECT_FALSE(drop(inherited, 10));
  EXPECT_EQ(lastBox(), np + "Moving an inherited attribute is not allowed.");
  del(inherited)(this);
  EXPECT_EQ(lastBox(), "Permission Denied|Deleting an inherited node is not allowed.");
  EXPECT_TRUE(test::DumpTables(kbPath_) == before);
  // A referring attribute is never allowed by the ontology test, even where the entity lists it.
  const kb::NodeTree rows = ReadObjectTree(main_->connection(), t());
  // Row 12 already stands under row 10 and is still refused, because it is a referring node. Row
  // 11, an ordinary member at the same place, is allowed.
  EXPECT_FALSE(IsAttributeAllowedAt(ontology_, rows[rows.find(12)], rows[rows.find(10)]));
  EXPECT_TRUE(IsAttributeAllowedAt(ontology_, rows[rows.find(11)], rows[rows.find(10)]));
  Q_UNUSED(kindWord);
}

// Moves chalcopyrite and its branch under the ore body, then tries to move it back while the
// database refuses the update.
TEST_P(DetailsTest, AcceptedMoveWritesTheParentAndBringsInheritedRowsInLine) {
  buildObject();
  start();
  EXPECT_TRUE(drop(3, 10));
  // Lets events posted by the drop run before the database and the tree are read.
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialogs_.messages().isEmpty()) << lastBox().toStdString();
  EXPECT_EQ(main_->connection().scalar("SELECT ParentNodeID FROM [" + t() + "] WHERE NodeID = 3").toLongLong(), 10);
  // The child still names node 3: a move rewrites the parent of the branch's top row, and the rows
  // below follow through it.
  EXPECT_EQ(main_->connection().scalar("SELECT ParentNodeID FROM [" + t() + "] WHERE NodeID = 4").toLongLong(), 3);
  EXPECT_EQ(node(3)->parent(), node(10));
  EXPECT_TRUE(Program().CommitNeeded);
  expectEqualsRebuild("after move");
  // A failing write changes nothing: the database refuses the new parent.
  main_->connection().executeNative("CREATE TRIGGER refuse_move BEFORE UPDATE OF ParentNodeID ON [" + t() +
                                    "] BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
  // The snapshot is taken with the first move already stored, so that move has to survive the
  // failing one.
  const QStringList before = test::DumpTables(kbPath_);
  // Node 3 came from node 1, so nothing in the tree speaks against the way back, and the trigger
  // is what stops it.
  EXPECT_FALSE(drop(3, 1));
  EXPECT_EQ(dialogs_.messages().size(), 1);
  EXPECT_TRUE(lastBox().startsWith("Moving Error|")) << lastBox().toStdString();
  EXPECT_TRUE(lastBox().contains("refused by the test"));
  EXPECT_TRUE(test::DumpTables(kbPath_) == before);
  // The tree must agree with the database after the failure, with the node still under 10 and not
  // where it was dropped.
  EXPECT_EQ(node(3)->parent(), node(10));
}

// Deletes a single branch, a referring pair and a compound node in turn, comparing with a rebuild
// after each. The object goes from 17 rows to 14, 12 and 6; one rollback then brings back all 17.
TEST_P(DetailsTest, DeletesOfSingleCompoundReferringNodesAndRollBack) {
  buildObject();
  start();
  // The answer has to be queued before DeleteCmd(), as the question is asked inside that call.
  // Clearing the list first makes lastBox() speak of this deletion.
  auto yes = [this](qint64 id) {
    dialogs_.clear();
    dialogs_.queueAnswer(ui::Answer::Yes);
    focus(id);
    cmd()->DeleteCmd();
  };
  const qint64 all = count("NodeType <> 'inherited'");
  // A single node with two levels below it.
  yes(3);
  EXPECT_EQ(lastBox(), "Confirmation|Are you sure you want to delete the node \"OreMineral - chalcopyrite\"?");
  EXPECT_EQ(dialogs_.messages().back().icon, ui::Icon::Exclamation);
  EXPECT_EQ(count("NodeType <> 'inherited'"), all - 3);
  EXPECT_EQ(node(3), nullptr);
  // The deleted node's parent gets the focus, so the node commands have a row to refer to.
  EXPECT_EQ(tree()->focusedNode(), node(1));
  EXPECT_TRUE(Program().CommitNeeded);
  EXPECT_EQ(ui::currentStatus(), "Ready.");
  expectEqualsRebuild("after the single node");
  // A referring node takes its inverse along; both ends lose their marker.
  yes(12);
  // A referring row stores the NodeID of its target as its value, which is why the text ends in 6.
  EXPECT_EQ(lastBox(), "Confirmation|Are you sure you want to delete the referring node \"HostedBy - 6\" and its corresponding inverse node?");
  // Rows 9 and 12 are the two halves of one relation: 9 under unit 6 points to 10, and 12 under
  // ore body 10 points to 6. Leaving one half would leave a reference without its inverse.
  EXPECT_EQ(count("NodeID IN (9, 12)"), 0);
  EXPECT_EQ(main_->connection().scalar("SELECT KBElement FROM [" + t() + "] WHERE NodeID = 10").toString(), "OreBody - Reef");
  EXPECT_EQ(main_->connection().scalar("SELECT KBElement FROM [" + t() + "] WHERE NodeID = 6").toString(), "HostRockUnit - Unit B");
  expectEqualsRebuild("after the referring pair");
  // A compound node with its members and the compound below it.
  yes(6);
  EXPECT_EQ(lastBox(), "Confirmation|Are you sure you want to delete the compound node \"HostRockUnit - Unit B\"?");
  // Row 9 is not listed, as it went with the referring pair. The nested Intrusion 15 and its two
  // children go along with the unit above them.
  EXPECT_EQ(count("NodeID IN (6, 7, 8, 15, 16, 17)"), 0);
  EXPECT_EQ(count("NodeType <> 'inherited'"), all - 3 - 2 - 6);
  expectEqualsRebuild("after the compound node");
  // RollBack brings every row back.
  main_->RollBackToCheckPoint();
  EXPECT_EQ(count("NodeType <> 'inherited'"), all);
  expectEqualsRebuild("after rollback");
  // Deleting the target of a pair deletes the inverse under it and the referring node under the other end.
  yes(10);
  // Rows 11 and 12 lie below 10, but row 9 lies under the other end and has to be found through
  // its reference.
  EXPECT_EQ(count("NodeID IN (9, 10, 11, 12)"), 0);
  EXPECT_EQ(main_->connection().scalar("SELECT KBElement FROM [" + t() + "] WHERE NodeID = 6").toString(), "HostRockUnit - Unit B");
  // An injected failure changes nothing and says why.
  main_->connection().executeNative("CREATE TRIGGER refuse_delete BEFORE DELETE ON [" + t() +
                                    "] BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
  // Row 10 and its pair are already deleted at this point; the failing deletion must keep that
  // earlier change.
  const QStringList before = test::DumpTables(kbPath_);
  yes(2);
  EXPECT_TRUE(lastBox().startsWith("Deleting Error|The node \"Commodity - gold\" could not be deleted; nothing was changed."))
      << lastBox().toStdString();
  EXPECT_TRUE(test::DumpTables(kbPath_) == before);
  EXPECT_NE(node(2), nullptr);
}

// Deletes both objects of the file one after the other by their top nodes. An object's deletion
// removes its index entry and tables at once and cannot be rolled back, unlike the deletion of a
// node.
TEST_P(DetailsTest, DeletingTheObjectOpensTheNextEntryWithoutAQuestion) {
  buildObject();
  start();
  // With changes marked as pending, opening the next object must still raise no further question:
  // the list of boxes is expected to hold the confirmation alone.
  main_->SetCommitNeeded();
  const qint64 id = objectId_;
  dialogs_.queueAnswer(ui::Answer::Yes);
  focus(1);
  cmd()->DeleteCmd();
  EXPECT_EQ(dialogs_.messageTexts(),
            QStringList{"This action can not be undone via a rollback!\r\n\r\nAre you sure you want to delete the trunk node \"Test Mine\"?"});
  EXPECT_FALSE(Program().CommitNeeded);
  EXPECT_FALSE(main_->toolbarButton("Commit")->isEnabled());
  EXPECT_EQ(main_->dxTreeList_Trunks()->findNode(id), nullptr);
  EXPECT_EQ(main_->connection().scalar("SELECT COUNT(*) FROM [" + indexTable_ + "] WHERE NodeID = ?", {id}).toInt(), 0);
  // The object's own table, its "_In" table of inherited counts, and the "_BU" copies of both that
  // serve as the checkpoint. One left behind would belong to no entry of the index.
  for (const char* suffix : {"", "_In", "_BU", "_In_BU"})
    EXPECT_FALSE(main_->connection().tableExists(kb::NodeTableName(id) + suffix)) << suffix;
  EXPECT_EQ(t(), kb::NodeTableName(id + 1));
  EXPECT_EQ(tree()->root(0)->text("KBElement"), "Second Mine");
  // The last object: nothing left to open, the node commands go.
  dialogs_.queueAnswer(ui::Answer::Yes);
  // The second object's top node has its own NodeID, so it is taken from the tree.
  focus(tree()->root(0)->key().toLongLong());
  cmd()->DeleteCmd();
  // Without an object the tree has no data source, and the commands that need an open object go
  // off.
  EXPECT_EQ(tree()->dataControl(), nullptr);
  EXPECT_FALSE(main_->menuItem("MenuItem_Delete")->isEnabled());
  EXPECT_FALSE(main_->menuItem("MenuItem_Find")->isEnabled());
}

// Follows one inherited row while its sources are deleted one by one. The row takes the strongest
// frequency still present and keeps a count for each frequency; with the last source gone it has
// to vanish together with its counts.
TEST_P(DetailsTest, CountsFallAsSourcesAreDeleted) {
  // Several units with the same rock type give the top one inherited row counted per frequency.
  tq::test::KnowledgeBaseBuilder b(kbPath_, kind().Kind);
  indexTable_ = b.indexTable();
  const QString top = GetParam() ? "Instance" : "DepositClass";
  objectId_ = b.addObject("Counts", {{"Attribute", top}});
  // One source is built per word. The Model list holds one always, three usually and one
  // sometimes, which gives the starting counts 1 3 1 0.
  const QStringList freqs = GetParam() ? QStringList{"present", "present"} : QStringList{"always", "usually", "usually", "usually", "sometimes"};
  QVector<kb::NodeRow> rows{row(1, 0, "trunk", top, "Counts")};
  for (int i = 0; i < freqs.size(); ++i) {
    // Unit i gets NodeID 10 + 2i and its member the number after it. The third unit (i = 2) is 14
    // with member 15, so deleting 14 removes one "usually".
    rows << row(10 + 2 * i, 1, "multiple", "HostRockUnit", "Unit " + QString::number(i));
    kb::NodeRow r = row(11 + 2 * i, 10 + 2 * i, "member", "RockType", "slate");
    r.Frequency = freqs[i];
    rows << r;
  }
  b.addRows(objectId_, rows);
  b.write();
  {
    // The inner scope closes both connections before the editor opens the same file.
    db::Connection c(kbPath_);
    db::Connection o(ontology_, db::Connection::Mode::ReadOnly);
    kb::BuildInheritance(c, kb::NodeTableName(objectId_), kind().Kind, kb::Ontology(o));
  }
  start();
  // Gives the frequency and the counts in the order of the kind's count columns, such as "always 1
  // 3 1 0", or "gone" when the top node no longer inherits slate.
  auto state = [this] {
    const db::Recordset rs = main_->connection().query("SELECT A.Frequency, B.* FROM [" + t() + "] A JOIN [" + t() +
                                                       "_In] B ON B.InheritedNodeID = A.NodeID WHERE A.ParentNodeID = 1 AND A.NodeValue = 'slate'");
    if (rs.isEmpty()) return QString("gone");
    QStringList cells{rs.text(0, "Frequency")};
    for (const QString& c : kind().inheritedCountColumns()) cells << rs.text(0, c);
    return cells.join(' ');
  };
  auto remove = [this](qint64 id) {
    dialogs_.queueAnswer(ui::Answer::Yes);
    focus(id);
    cmd()->DeleteCmd();
  };
  if (GetParam()) {
    // Two sources give 2, then 1, then no row at all. A count that stopped at 0 with the row still
    // there would fail here.
    EXPECT_EQ(state(), "present 2");
    remove(10);
    EXPECT_EQ(state(), "present 1");
    remove(12);
    EXPECT_EQ(state(), "gone");
    EXPECT_EQ(count("NodeType = 'inherited'"), 0);
  } else {
    // Removing a weaker source lowers its count and leaves the row's word alone. The word changes
    // when the last source of the strongest frequency goes: after unit 10 it reads "usually", and
    // after 14 and 16 "sometimes".
    EXPECT_EQ(state(), "always 1 3 1 0");
    remove(12);  // a usually source of an always row
    EXPECT_EQ(state(), "always 1 2 1 0");
    remove(10);  // the always source: the row steps down
    EXPECT_EQ(state(), "usually 0 2 1 0");
    remove(14);
    remove(16);
    EXPECT_EQ(state(), "sometimes 0 0 1 0");
    remove(18);
    EXPECT_EQ(state(), "gone");
  }
  // Counts are deleted with their rows; no entry may remain for a NodeID that is gone.
  EXPECT_EQ(main_->connection().scalar("SELECT COUNT(*) FROM [" + t() + "_In]").toInt(), 0);
  expectEqualsRebuild("at the end");
}

// Makes 24 edits on a shipped object, pasting, moving and deleting in turn, eight of each. Refused
// steps are welcome, as the ontology turns down many random targets; what counts is that the
// inherited rows match a rebuild after each step.
TEST_P(DetailsTest, RandomEditsOfShippedObjectsStayInLineWithTheRebuild) {
  const test::ShippedCopy copy = test::CopyShipped(kind(), dir_.path());
  kbPath_ = copy.kb;
  ontology_ = copy.ontology;
  indexTable_ = copy.indexTable;
  {
    db::Connection c(kbPath_, db::Connection::Mode::ReadOnly);
    // The shipped object with the lowest NodeID is used, so the choice does not depend on the
    // order of the index.
    objectId_ = c.scalar("SELECT MIN(NodeID) FROM [" + indexTable_ + "] WHERE NodeType = 'trunk'").toLongLong();
  }
  start();
  // The fixed seed gives the same edits on each run, so a failing step can be repeated.
  QRandomGenerator rng(22);
  for (int step = 0; step < 24; ++step) {
    tree()->fullExpand();
    QVector<TreeNode*> singles, targets;
    // The nodes are collected anew for each step, since the step before may have removed or
    // rebuilt them. Sources are single nodes, the type that can be copied, moved and deleted;
    // targets include types that will refuse.
    for (TreeNode* n : tree()->allNodes()) {
      const QString type = n->text("NodeType");
      if (type == "single") singles << n;
      if (type == "single" || type == "trunk" || type == "member" || type == "multiple") targets << n;
    }
    if (singles.isEmpty()) break;
    TreeNode* s = singles[rng.bounded(int(singles.size()))];
    TreeNode* target = targets[rng.bounded(int(targets.size()))];
    // The keys are read before the command runs, while the two node pointers are still known to be
    // valid.
    const qint64 sid = s->key().toLongLong(), tid = target->key().toLongLong();
    dialogs_.clear();
    switch (step % 3) {
      case 0:
        Program().ClipboardNodeID = sid;
        focus(tid);
        cmd()->PasteNodeCmd();
        break;
      case 1:
        // The result is not checked: both an accepted and a refused move are valid here.
        drop(sid, tid);
        QCoreApplication::processEvents();
        break;
      default:
        dialogs_.queueAnswer(ui::Answer::Yes);
        focus(sid);
        cmd()->DeleteCmd();
        break;
    }
    // Refusals carry titles such as "Action Not Permisable" and pass; a title with "Error" means
    // that a write failed.
    for (const auto& m : dialogs_.messages()) EXPECT_FALSE(m.title.contains("Error")) << m.text.toStdString();
    expectEqualsRebuild("step " + QString::number(step));
  }
}

// Checks the table of node types on its own first and then the same answers on a live window, in
// the menu, the popup and the toolbar. After that it covers help, expand and collapse.
TEST_P(DetailsTest, CommandsFollowTheFocusedNodeKind) {
  struct Row {
    QString type;
    bool add, del, copy, paste, graph, edit;
  };
  // Columns in order: add, delete, copy, paste, graph, edit. The words "root" and "other" stand
  // for types that offer nothing.
  const QList<Row> table{{"root", 0, 0, 0, 0, 0, 0},      {"trunk", 1, 1, 0, 1, 1, 1},    {"single", 1, 1, 1, 1, 1, 0},
                         {"multiple", 0, 1, 0, 0, 1, 0},  {"member", 1, 0, 0, 1, 1, 0},   {"referring", 0, 1, 0, 0, 1, 0},
                         {"inherited", 0, 0, 0, 0, 1, 0}, {"other", 0, 0, 0, 0, 0, 0}};
  for (const Row& r : table) {
    const NodeCommandAvailability a = CommandsForNodeType(r.type, true);
    EXPECT_EQ(a.Add, r.add) << r.type.toStdString();
    EXPECT_EQ(a.Delete, r.del) << r.type.toStdString();
    EXPECT_EQ(a.Copy, r.copy) << r.type.toStdString();
    EXPECT_EQ(a.Paste, r.paste) << r.type.toStdString();
    EXPECT_EQ(a.Graph, r.graph) << r.type.toStdString();
    EXPECT_EQ(a.KBElementEditable, r.edit) << r.type.toStdString();
    // With an empty clipboard Paste is off for each type, including those that would accept a
    // paste.
    EXPECT_FALSE(CommandsForNodeType(r.type, false).Paste) << r.type.toStdString();
  }
  buildObject();
  start();
  showInherited();
  struct Focus {
    qint64 id;
    QString type;
  };
  const qint64 inherited = main_->connection().scalar("SELECT MIN(NodeID) FROM [" + t() + "] WHERE NodeType = 'inherited'").toLongLong();
  for (const Focus& fo : QList<Focus>{{1, "trunk"}, {3, "single"}, {6, "multiple"}, {7, "member"}, {9, "referring"}, {inherited, "inherited"}}) {
    for (bool clip : {false, true}) {
      // The clipboard is set before the node is focused, because the commands are worked out when
      // the focus changes. -1 stands for an empty clipboard.
      Program().ClipboardNodeID = clip ? 2 : -1;
      // Going to node 2 first makes the next call a real change of focus; in the second pass the
      // node is the same and just the clipboard differs.
      focus(2);
      focus(fo.id);
      const NodeCommandAvailability a = CommandsForNodeType(fo.type, clip);
      for (const char* p : {"MenuItem_", "ContextMenuItem_"}) {
        const QString prefix(p);
        EXPECT_EQ(main_->menuItem(prefix + "Add")->isEnabled(), a.Add) << fo.type.toStdString();
        EXPECT_EQ(main_->menuItem(prefix + "Delete")->isEnabled(), a.Delete) << fo.type.toStdString();
        EXPECT_EQ(main_->menuItem(prefix + "CopyNode")->isEnabled(), a.Copy) << fo.type.toStdString();
        EXPECT_EQ(main_->menuItem(prefix + "PasteNode")->isEnabled(), a.Paste) << fo.type.toStdString();
        EXPECT_EQ(main_->menuItem(prefix + "DirectedGraph")->isEnabled(), a.Graph) << fo.type.toStdString();
        EXPECT_TRUE(main_->menuItem(prefix + "Find")->isEnabled());
        EXPECT_TRUE(main_->menuItem(prefix + "ResetSearchIndicators")->isEnabled());
        EXPECT_TRUE(main_->menuItem(prefix + "Print")->isEnabled());
      }
      EXPECT_EQ(main_->toolbarButton("Delete")->isEnabled(), a.Delete);
      EXPECT_EQ(main_->toolbarButton("PasteNode")->isEnabled(), a.Paste);
      // The element text can be edited on the trunk alone, so the column's read-only state changes
      // with the focus.
      EXPECT_EQ(!tree()->columnByFieldName("KBElement")->isReadOnly(), a.KBElementEditable);
      // These commands do not depend on the kind of node and must stay on through all the changes
      // of focus.
      for (const char* on : {"MenuItem_Expand", "MenuItem_Collapse", "ContextMenuItem_NodeExpand", "MenuItem_Refresh",
                             "MenuItem_Content", "MenuItem_New", "MenuItem_References"})
        EXPECT_TRUE(main_->menuItem(on)->isEnabled()) << on;
    }
  }
  // Help contents: the editors' topic page of the install's Help folder, opened by the desktop.
  QStringList opened;
  // Takes the place of the desktop's opener and records what would have been opened. Returning
  // true reports success, so no box appears.
  desktop::setStarter([&opened](const desktop::StartRequest& r) {
    opened << r.arguments.join(" ");
    return true;
  });
  QDir().mkpath(dir_.file("Help"));
  const QString helpPage = dir_.file("Help/" + HelpPageName(kHelpEditors));
  { QFile page(helpPage); ASSERT_TRUE(page.open(QIODevice::WriteOnly)); }
  main_->menuItem("MenuItem_Content")->trigger();
  // The starter holds a reference to the local list, so it is taken out as soon as it has served.
  desktop::setStarter(nullptr);
  EXPECT_EQ(opened, QStringList{helpPage});
  EXPECT_TRUE(dialogs_.messages().isEmpty());
  // Expand and collapse, whole tree and the focused branch.
  main_->menuItem("MenuItem_Collapse")->trigger();
  EXPECT_FALSE(node(1)->isExpanded());
  focus(1);
  main_->menuItem("ContextMenuItem_NodeExpand")->trigger();
  // Node 15 lies two levels below node 1, so the command has to open the whole branch and not just
  // the focused row.
  EXPECT_TRUE(node(15)->isExpanded());
  main_->menuItem("ContextMenuItem_NodeCollapse")->trigger();
  EXPECT_FALSE(node(6)->isExpanded());
  main_->menuItem("MenuItem_Expand")->trigger();
  EXPECT_TRUE(node(6)->isExpanded());
}

// Searches the tree with the marks reset between the cases, then checks how marks add up over two
// searches, and last runs the search through its dialog.
TEST_P(DetailsTest, FindMarksHitsAndTellsTheirNumber) {
  buildObject();
  start();
  db::Connection& c = main_->connection();
  // The text holds an apostrophe, a percent sign and an underscore, which have a meaning in SQL
  // and have to be found as plain characters.
  c.execute("UPDATE [" + t() + "] SET KBElement = ? WHERE NodeID = 2", {"Commodity - it's 50% gold_rich"});
  c.execute("UPDATE [" + t() + "] SET KBElement = ? WHERE NodeID = 11", {"gold"});
  c.execute("UPDATE [" + t() + "] SET Comment = ? WHERE NodeID = 14", {"no gold, here"});
  // Inherited rows count but are not shown; none here, so every hit is marked.
  c.execute("DELETE FROM [" + t() + "] WHERE NodeType = 'inherited'");
  main_->menuItem("MenuItem_Refresh")->trigger();
  // The tree starts collapsed, so a hit on node 11 proves that the search opens the branch above
  // it.
  tree()->fullCollapse();
  struct Case {
    QString text;
    bool whole;
    QList<qint64> hits;
  };
  // "GOLD" finds both texts whatever the case. As a whole word "gold" finds just node 11, because
  // in "gold_rich" the underscore counts as part of the word. The comment of node 14 also holds
  // "gold" but is not among the hits, as its column is hidden.
  const QList<Case> cases{{"it's", false, {2}},          {"50%", false, {2}},      {"gold_", false, {2}},
                          {"GOLD", false, {2, 11}},       {"gold", true, {11}},     {"chalco", true, {}},
                          {"x_y", false, {}}};
  for (const Case& k : cases) {
    cmd()->ResetSearchMarks();
    const int n = FindInDetails(tree(), c, t(), k.text, k.whole);
    // The returned number and the marks are compared separately; they could differ, since hits on
    // hidden inherited rows count without a mark.
    EXPECT_EQ(n, k.hits.size()) << k.text.toStdString();
    QList<qint64> marked;
    for (TreeNode* x : tree()->allNodes())
      if (x->searchMark().toBool()) marked << x->key().toLongLong();
    std::sort(marked.begin(), marked.end());
    EXPECT_EQ(marked, k.hits) << k.text.toStdString();
    for (qint64 id : k.hits) EXPECT_TRUE(node(id)->isShown());
    // Without a hit there is no row to move to, so the focus is checked just for the other cases.
    if (!k.hits.isEmpty()) {
      EXPECT_EQ(tree()->focusedNode(), node(k.hits.first())) << k.text.toStdString();
    }
  }
  EXPECT_EQ(FoundItemsText(0), "No items found!");
  EXPECT_EQ(FoundItemsText(1), "Found 1 item.");
  EXPECT_EQ(FoundItemsText(3), "Found 3 items.");
  // A shown column is searched too; marks add up over two searches.
  cmd()->ResetSearchMarks();
  main_->setColumnShown(ColumnFlag::Comment2, true, true, "Comment");
  // The same comment that was passed over before is found now that its column is shown.
  EXPECT_EQ(FindInDetails(tree(), c, t(), "here", true), 1);
  EXPECT_EQ(FindInDetails(tree(), c, t(), "Commodity", false), 1);
  EXPECT_TRUE(node(14)->searchMark().toBool());
  EXPECT_TRUE(node(2)->searchMark().toBool());
  // Through the dialog: Find is off for blanks, the status tells the hits.
  modals_.queue([](QDialog* d) {
    auto* dlg = qobject_cast<EditorFindDialog*>(d);
    dlg->SearchText->setText("   ");
    EXPECT_FALSE(dlg->FindButton->isEnabled());
    EXPECT_EQ(dlg->windowTitle(), "Find");
    EXPECT_EQ(dlg->WholeWordCheck->text(), "Find Whole Word Only");
    dlg->SearchText->setText("Ordovician");
    EXPECT_TRUE(dlg->FindButton->isEnabled());
    dlg->FindButton->click();
  });
  // The dialog runs inside this call, so its script has to be queued beforehand.
  main_->menuItem("MenuItem_Find")->trigger();
  EXPECT_EQ(ui::currentStatus(), "Found 1 item.");
  EXPECT_TRUE(node(8)->searchMark().toBool());
}

// Runs every output of the details tree: printing, the web page, the workbook and the directed
// graph, each followed by its failure cases. Programs are not started on the desktop; a starter
// records the files instead. Clock, screen size and user name are fixed, because the results are
// compared with exact texts.
TEST_P(DetailsTest, PrintWebPageWorkbookAndGraphWriteTheirFiles) {
  buildObject();
  tq::test::ScratchDir data;
  // Output that cannot go beside the program falls back to the user's data folder; pointing the
  // variable at a scratch folder keeps such files out of the real one.
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  QStringList opened;
  desktop::setStarter([&opened](const desktop::StartRequest& r) {
    opened << r.arguments.join(" ");
    return true;
  });
  // The page carries the time it was made, so a fixed time is needed for it to equal the stored
  // fixture byte for byte.
  DetailsCommands::setClock([] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); });
  start();
  db::Connection& c = main_->connection();
  // Ampersand, angle brackets, curly quotes and a double space are characters that HTML has to
  // write in a special way.
  c.execute("UPDATE [" + t() + "] SET KBElement = ? WHERE NodeID = 2", {QString::fromUtf8("Commodity - gold & \u2019silver\u2019  <rich>")});
  main_->menuItem("MenuItem_Refresh")->trigger();
  tree()->fullCollapse();
  // The root and unit 6 are opened and the rest stays closed, which makes the number of printed
  // rows predictable.
  tree()->root(0)->setExpanded(true);
  node(6)->setExpanded(true);

  // Printing: only the shown rows, the statuses up to 99 %, then "Ready.".
  QStringList statuses;
  ui::setStatusSink([&statuses](const QString& text) { statuses << text; });
  const QString pdf = dir_.file("print.pdf");
  dialogs_.queuePrinterPdf(pdf);
  main_->menuItem("MenuItem_Print")->trigger();
  // The sink refers to the local list, so it is removed before the list is read and later
  // destroyed.
  ui::setStatusSink(nullptr);
  EXPECT_TRUE(tq::test::FileBytes(pdf).startsWith("%PDF"));
  // Guards the index size() - 2 below.
  ASSERT_GE(statuses.size(), 3);
  EXPECT_EQ(statuses.first(), "Preparing to print... 0%");
  EXPECT_EQ(statuses[statuses.size() - 2], "Preparing to print... 99%");
  EXPECT_EQ(statuses.last(), "Ready.");
  // The trunk, its five children and the unit's four: ten rows; collapsed branches and the hidden
  // inherited rows are not copied.
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM [tblTempPrint]").toInt(), 10);
  // The print tree has to show the same columns as the details tree; a hidden column must not come
  // out on paper.
  EXPECT_EQ(main_->dxTreeList_Print()->visibleColumns().size(), tree()->visibleColumns().size());
  EXPECT_EQ(main_->dxTreeList_Print()->visibleColumns().first()->caption(), "KBElement");
  // A cancel prints nothing; a table of other columns is made again.
  c.execute("DROP TABLE [tblTempPrint]");
  c.execute("CREATE TABLE [tblTempPrint] (Other INTEGER)");
  const QString cancelled = dir_.file("cancelled.pdf");
  dialogs_.queuePrinterCancel();
  cmd()->PrintDetails();
  EXPECT_FALSE(QFile::exists(cancelled));
  // The table left with a foreign column was replaced by one with the object's columns, even
  // though the printing itself was cancelled.
  EXPECT_EQ(c.columns("tblTempPrint").size(), c.columns(t()).size());
  EXPECT_TRUE(dialogs_.messages().isEmpty()) << lastBox().toStdString();

  // The web page beside the install folder, its pictures beside it, opened once.
  main_->menuItem("MenuItem_PrintViaWebBrowser")->trigger();
  const QString page = dir_.file("HTML/output.htm");
  EXPECT_EQ(cmd()->lastWebPage(), page);
  // The stored page belongs to the Instance editor, so the other run does without this comparison.
  if (GetParam()) {
    EXPECT_EQ(tq::test::FileBytes(page),
              tq::test::FileBytes(QString(TQ_SOURCE_DIR) + "/tests/fixtures/reports/editor_page_mode0.htm"));
  }
  // The first bytes identify the formats, so an empty or damaged picture would not pass.
  EXPECT_TRUE(tq::test::FileBytes(dir_.file("HTML/ZYN_logo.jpg")).startsWith("\xFF\xD8\xFF"));
  EXPECT_TRUE(tq::test::FileBytes(dir_.file("HTML/ZYN_bg.gif")).startsWith("GIF89a"));
  EXPECT_EQ(opened, QStringList{page});
  // The second colour mode is written by calling the report directly, with a title that needs
  // escaping.
  reports::HtmlPageOptions mode1;
  mode1.kind = reports::HtmlPageOptions::Kind::Editor;
  mode1.colourMode = 1;
  mode1.title = "Test Mine <1> & more";
  mode1.generated = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
  const QString page1 = reports::WriteHtmlReport(tree(), mode1, dir_.file("HTML"), "mode1.htm");
  if (GetParam()) {
    EXPECT_EQ(tq::test::FileBytes(page1),
              tq::test::FileBytes(QString(TQ_SOURCE_DIR) + "/tests/fixtures/reports/editor_page_mode1.htm"));
  }
  // An install whose HTML folder cannot be made writes into the user's data folder.
  const QByteArray written = tq::test::FileBytes(page);
  // A plain file takes the folder's name. That makes creating the folder fail for any user,
  // whereas removed permissions would not stop root.
  QDir(dir_.file("HTML")).removeRecursively();
  { QFile blocker(dir_.file("HTML")); ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); }
  cmd()->PrintViaWebBrowser();
  EXPECT_EQ(cmd()->lastWebPage(), data.path() + "/Tessor/HTML/output.htm");
  // The page must not depend on the folder it is written to.
  EXPECT_EQ(tq::test::FileBytes(cmd()->lastWebPage()), written);

  // The workbook.
  main_->menuItem("MenuItem_PrintViaMSExcel")->trigger();
  // The file name is not fixed by the test, so the folder is checked here and the content by its
  // first two bytes, which any zip-based workbook has.
  EXPECT_TRUE(cmd()->lastWorkbook().startsWith(data.path() + "/Tessor/Excel/"));
  EXPECT_TRUE(tq::test::FileBytes(cmd()->lastWorkbook()).startsWith("PK"));

  // The graph with a stand-in dot: the old banner, a 62 x 116 tag, the user's name in a comment.
  reports::setGraphvizCheck([](const QString&) { return QString(); });
  // The expected picture is as wide as this screen and four fifths as high: 768 * 0.8 = 614.4.
  DetailsCommands::setGraphScreen(QSize(1024, 768));
  DetailsCommands::setGraphUserName("tester");
  Program().ContactInfo = "Geo & Co <field>";
  QDir().mkpath(dir_.file("Dot"));
  const QString script = dir_.file("Dot/dot");
  {
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n"
            "cat > \"$3\" <<'EOF'\n"
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
            "<!-- Generated by dot version gviz 1.7.3b (Fri Mar 30 15:25:08 EST 2001)\n"
            "     For user: tester   Title: G -->\n"
            "<svg width=\"62pt\" height=\"116pt\" xmlns=\"http://www.w3.org/2000/svg\">\n"
            "<text>tester\u2019s</text>\n"
            "</svg>\n"
            "EOF\n");
  }
  // The script has to be executable, or the start itself would fail instead of the drawing.
  QFile(script).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // A member is focused, yet the graph shows the object and is named after it.
  focus(7);
  opened.clear();
  main_->menuItem("MenuItem_DirectedGraph")->trigger();
  EXPECT_TRUE(dialogs_.messages().isEmpty()) << lastBox().toStdString();
  const QString svg = dir_.file("SVG/Test Mine.svg");
  EXPECT_EQ(cmd()->lastGraph(), svg);
  // The banner loses its date and gains a line, and the user name in the comment becomes the
  // escaped contact text, while "tester" in the drawing stays. The curly apostrophe turns into a
  // plain one. The old size 62 x 116 moves into the viewBox, so the drawing scales to the new
  // width and height.
  EXPECT_EQ(QString::fromUtf8(tq::test::FileBytes(svg)),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
            "<!-- Generated by Dot version gviz 1.7.3b\r\n     Modified by Tarnwell " +
                kind().EditorTitle +
                " 3.1.3\n"
                "     For user: Geo &amp; Co &lt;field&gt;   Title: G -->\n"
                "<svg width=\"1024\" height=\"614.4\" viewBox=\"0 0 62 116\" xmlns=\"http://www.w3.org/2000/svg\">\n"
                "<text>tester's</text>\n"
                "</svg>\n\r\n");
  EXPECT_EQ(opened, QStringList{svg});
  // A title that would leave the folder stays in it.
  c.execute("UPDATE [" + t() + "] SET NodeValue = '../up' WHERE NodeID = 1");
  main_->menuItem("MenuItem_Refresh")->trigger();
  cmd()->DirectedGraph();
  // The first dot and the slash each become an underscore, so "../up" gives "_._up", one file name
  // inside the SVG folder.
  EXPECT_EQ(cmd()->lastGraph(), dir_.file("SVG/_._up.svg"));
  EXPECT_TRUE(QFile::exists(dir_.file("SVG/_._up.svg")));
  // A failing dot, a missing dot, no viewer.
  {
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Both the exit code and the text on the error output have to reach the box.
    f.write("#!/bin/sh\necho 'syntax error in line 1' >&2\nexit 3\n");
  }
  dialogs_.clear();
  cmd()->DirectedGraph();
  EXPECT_EQ(lastBox(), "Directed Graph|The directed graph could not be drawn.\r\n\r\nThe dot program failed (exit code 3).\r\nsyntax error in line 1");
  // With the script gone the start fails, which is told in other words than a program that ran and
  // failed.
  QFile::remove(script);
  dialogs_.clear();
  cmd()->DirectedGraph();
  EXPECT_TRUE(lastBox().startsWith("Directed Graph|The directed graph could not be drawn.\r\n\r\nThe dot program could not be started")) << lastBox().toStdString();
  // The window is disabled while a graph is drawn and has to come back after both failures.
  EXPECT_TRUE(main_->isEnabled());
  // A text returned by this check means that the tools are missing and becomes the box; the empty
  // string used above lets the drawing go on.
  reports::setGraphvizCheck([](const QString& dot) { return "Graphviz is not installed: " + dot; });
  dialogs_.clear();
  cmd()->DirectedGraph();
  EXPECT_EQ(lastBox(), "Graphviz Not Found|Graphviz is not installed: " + dir_.file("Dot/dot"));
  // Debian's dot draws a picture the SVG renderer reads.
  if (QFile::exists("/usr/bin/dot")) {
    reports::setGraphvizCheck([](const QString&) { return QString(); });
    // The real program takes the place of the script where it is installed; systems without it
    // skip this part.
    QFile::link("/usr/bin/dot", script);
    dialogs_.clear();
    cmd()->DirectedGraph();
    EXPECT_TRUE(dialogs_.messages().isEmpty()) << lastBox().toStdString();
    QSvgRenderer renderer(cmd()->lastGraph());
    EXPECT_TRUE(renderer.isValid());
  }
  // The starter refers to the local list and the variable points to a scratch folder; neither may
  // outlast this test.
  desktop::setStarter(nullptr);
  qunsetenv("XDG_DATA_HOME");
}

// The details tree shows each attribute's own icon from the shipped ontology.
TEST_P(DetailsTest, EachAttributeShowsItsOwnIcon) {
  buildObject();
  start();
  const QHash<QString, int>& keys = main_->attributeImageKeys();
  // The number of attributes that have an icon in the shipped ontology; it changes when attributes
  // are added to that file.
  EXPECT_EQ(keys.size(), 56);
  QSet<int> shown;
  for (TreeNode* n : tree()->allNodes()) {
    const QString attribute = n->value("Attribute").toString();
    // Looking up a missing key would give 0, which could pass for an icon number, so the key is
    // asserted first.
    ASSERT_TRUE(keys.contains(attribute)) << attribute.toStdString();
    EXPECT_EQ(n->imageIndex(), keys.value(attribute)) << attribute.toStdString();
    shown << n->imageIndex();
  }
  // Several different icons must be in use, as the comparison above would also hold if all
  // attributes shared one picture.
  EXPECT_GT(shown.size(), 3);
}

// Where this system has no opener, the web page, the workbook and the graph are written all the
// same and a box names each file; where the opener finds no program, the box comes when it says so.
TEST_P(DetailsTest, AnOutputNoProgramOpensIsNamedInABox) {
  buildObject();
  tq::test::ScratchDir data;
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  // No recording starter here: the outputs have to go through the real way of opening files.
  desktop::setStarter(nullptr);
  // A path that does not exist stands for a system without an opener, whatever is installed on the
  // machine that runs the test.
  desktop::setOpenerProgram(dir_.file("no-opener/xdg-open"));
  reports::setGraphvizCheck([](const QString&) { return QString(); });
  start();
  focus(7);
  // The shared middle of the three boxes. It ends in "The ", so each expected text continues with
  // its own noun and path.
  const QString noOpener =
      " could not be opened: this system has no xdg-open (Debian package xdg-utils), which hands files to the "
      "desktop's programs.\r\n\r\nThe ";
  main_->menuItem("MenuItem_PrintViaWebBrowser")->trigger();
  EXPECT_EQ(lastBox(), "Web Page|The page" + noOpener + "page is saved as:\r\n" + dir_.file("HTML/output.htm"));
  main_->menuItem("MenuItem_PrintViaMSExcel")->trigger();
  // The workbook's path is taken from the command, since its name is not known beforehand; an
  // empty one would make the comparison below pointless.
  ASSERT_FALSE(cmd()->lastWorkbook().isEmpty());
  EXPECT_EQ(lastBox(), "Excel Workbook|The workbook" + noOpener + "workbook is saved as:\r\n" + cmd()->lastWorkbook());
  if (QFile::exists("/usr/bin/dot")) {
    QDir().mkpath(dir_.file("Dot"));
    QFile::link("/usr/bin/dot", dir_.file("Dot/dot"));
    main_->menuItem("MenuItem_DirectedGraph")->trigger();
    ASSERT_FALSE(cmd()->lastGraph().isEmpty());
    EXPECT_EQ(lastBox(), "GraphViz Diagram|The graph" + noOpener + "graph is saved as:\r\n" + cmd()->lastGraph());
  }
  // An opener that finds no program: its box comes once it has said so.
  const QString refusing = dir_.file("refusing-opener");
  {
    QFile f(refusing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // xdg-open documents exit code 3 for a required tool that could not be found; the script gives
    // just that answer.
    f.write("#!/bin/sh\nexit 3\n");
  }
  QFile(refusing).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  desktop::setOpenerProgram(refusing);
  dialogs_.clear();
  main_->menuItem("MenuItem_PrintViaWebBrowser")->trigger();
  // The opener runs beside the editor and its answer comes later, so the test keeps events going
  // until the box has appeared and no opener is left running.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs_.messages().isEmpty() && desktop::openersRunning() == 0; }, 60000));
  EXPECT_EQ(lastBox(), "Web Page|No program on this system could open the page.\r\n\r\nThe page is saved as:\r\n" +
                           dir_.file("HTML/output.htm"));
  desktop::setOpenerProgram({});
  qunsetenv("XDG_DATA_HOME");
}

// A knowledge base this user may not change: one box at the opening says so and why; the commands
// that would write it stay off whatever node is focused, no checkpoint is taken, and looking at it
// (finding, printing, the outputs, the references) works and tells nothing more.
TEST_P(DetailsTest, AKnowledgeBaseThatCannotBeChangedOpensForViewingAfterOneBox) {
  buildObject();
  tq::test::ScratchDir data;
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  // Reports each file as opened without starting a program, so that the outputs raise no box of
  // their own.
  desktop::setStarter([](const desktop::StartRequest&) { return true; });
  // The bytes are compared again at the end, which would show even a write that leaves the rows
  // alike.
  const QByteArray file = tq::test::FileBytes(kbPath_);
  {
    // The protection lasts for the inner block, which also closes the editor; it has to be in
    // place before start(), where the state of the file is found out.
    tq::test::WriteProtected guard(kbPath_);
    ASSERT_TRUE(start());
    ASSERT_EQ(dialogs_.messages().size(), 1);
    const auto box = dialogs_.messages()[0];
    EXPECT_EQ(box.title, "Read-Only Knowledge Base");
    EXPECT_EQ(box.icon, ui::Icon::Information);
    EXPECT_EQ(box.buttons, ui::Buttons::OK);
    EXPECT_EQ(box.text, "The knowledge base\r\n" + kbPath_ +
                            "\r\ncannot be changed: the file is read-only for this user.\r\n\r\nIt is open for viewing "
                            "only: browsing, finding, printing and the outputs work; the commands that would change it "
                            "are disabled.");
    // Copying is among the commands held off, along with the mode switch and both checkpoint
    // commands, in the menu as well as in the popups.
    const QStringList writing{"MenuItem_New",      "ContextMenuItem_New",      "MenuItem_Add",       "ContextMenuItem_Add",
                              "MenuItem_Delete",   "ContextMenuItem_Delete",   "MenuItem_CopyNode",  "ContextMenuItem_CopyNode",
                              "MenuItem_PasteNode", "ContextMenuItem_PasteNode", "MenuItem_Commit", "MenuItem_RollBack",
                              "MenuItem_EditMode"};
    const QStringList viewing{"MenuItem_Refresh", "MenuItem_Print",   "MenuItem_PrintViaMSExcel", "MenuItem_PrintViaWebBrowser",
                              "MenuItem_Find",    "MenuItem_Expand",  "MenuItem_References",      "MenuItem_DirectedGraph",
                              "MenuItem_Columns", "MenuItem_SearchMode", "MenuItem_ShowInheritedAttributes", "MenuItem_Exit"};
    // A filled clipboard would turn Paste on at the trunk, at single nodes and at members, so its
    // being off comes from the read-only state.
    Program().ClipboardNodeID = 3;
    for (qint64 id : {1, 3, 6, 7, 9}) {  // trunk, single, compound, member, referring
      focus(id);
      for (const QString& name : writing) EXPECT_FALSE(main_->menuItem(name)->isEnabled()) << name.toStdString() << " at " << id;
      for (const char* key : {"New", "Add", "Delete", "CopyNode", "PasteNode", "Commit", "EditSearchMode"})
        EXPECT_FALSE(main_->toolbarButton(key)->isEnabled()) << key << " at " << id;
      for (const QString& name : viewing) EXPECT_TRUE(main_->menuItem(name)->isEnabled()) << name.toStdString() << " at " << id;
    }
    // Called directly, past the disabled menu item: the window itself has to refuse the mode.
    main_->setEditMode(true);
    EXPECT_FALSE(main_->EditModeOn());
    EXPECT_FALSE(tree()->isEditingEnabled());
    // No checkpoint, of this object nor of the next one opened.
    EXPECT_FALSE(main_->connection().tableExists(t() + "_BU"));
    TreeGrid* trunks = main_->dxTreeList_Trunks();
    // Opening an object is the moment its checkpoint is taken, so a second one is opened to check
    // that this is left out as well.
    trunks->setFocusedNode(trunks->findNode(objectId_ + 1));
    EXPECT_EQ(tree()->root(0)->text("KBElement"), "Second Mine");
    EXPECT_FALSE(main_->connection().tableExists(t() + "_BU"));
    trunks->setFocusedNode(trunks->findNode(objectId_));
    tree()->fullExpand();

    // At least one hit, as inherited rows holding the same text are counted too.
    EXPECT_GE(FindInDetails(tree(), main_->connection(), t(), "Ordovician", false), 1);
    EXPECT_TRUE(node(8)->searchMark().toBool());
    const QString pdf = dir_.file("print.pdf");
    dialogs_.queuePrinterPdf(pdf);
    main_->menuItem("MenuItem_Print")->trigger();
    EXPECT_TRUE(tq::test::FileBytes(pdf).startsWith("%PDF"));
    main_->menuItem("MenuItem_PrintViaWebBrowser")->trigger();
    EXPECT_TRUE(tq::test::FileBytes(cmd()->lastWebPage()).contains("Test Mine"));
    main_->menuItem("MenuItem_PrintViaMSExcel")->trigger();
    EXPECT_TRUE(tq::test::FileBytes(cmd()->lastWorkbook()).startsWith("PK"));
    {
      // The references dialog can be looked through, while its three changing buttons stay off.
      FormReferences references(*main_);
      references.SetupReferences(kbPath_, {}, true);
      EXPECT_GT(references.dxTree_References()->topLevelItemCount(), 0);
      for (QPushButton* b : {references.ButtonAdd(), references.ButtonUpdate(), references.ButtonDelete()})
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    }
    // The editor closes while the file is still protected, so an attempt to write at that point
    // would add a second box.
    closeEditor();
    EXPECT_EQ(dialogs_.messages().size(), 1) << lastBox().toStdString();
  }
  EXPECT_EQ(tq::test::FileBytes(kbPath_), file);
  desktop::setStarter(nullptr);
  qunsetenv("XDG_DATA_HOME");
}

// A command that keeps the window busy (the directed graph, the reset of the search marks) gives
// back every item as the rules left it: on a knowledge base that cannot be changed, neither the
// mode button nor its drop-down offers Edit Mode afterwards.
TEST_P(DetailsTest, AfterABusyCommandEveryItemIsAsTheRulesLeftIt) {
  buildObject();
  tq::test::ScratchDir data;
  qputenv("XDG_DATA_HOME", data.path().toUtf8());
  desktop::setStarter([](const desktop::StartRequest&) { return true; });
  // The graph is drawn by Debian's dot, as on a user's system.
  QDir().mkpath(dir_.file("Dot"));
  // Unlike the other graph tests this one asserts that the program is installed, because the
  // drawing is the busy command under test.
  ASSERT_TRUE(QFile::link("/usr/bin/dot", dir_.file("Dot/dot")));
  tq::test::WriteProtected guard(kbPath_);
  ASSERT_TRUE(start());
  // Removes the box about the read-only file, so that the list can be expected to be empty at the
  // end.
  dialogs_.clear();
  QToolBar* bar = main_->Toolbar();
  auto* modeButton = qobject_cast<QToolButton*>(bar->widgetForAction(main_->toolbarButton("EditSearchMode")));
  ASSERT_TRUE(modeButton);
  // Every item of the menus, the popups and the toolbar (and the buttons themselves), and the
  // entries of the mode button's drop-down, with their states.
  const auto states = [&] {
    QStringList out;
    QList<QMenu*> menus{main_->findChild<QMenu*>("ContextMenu_Index"), main_->ContextMenu_Details()};
    for (QAction* m : main_->menuBar()->actions()) menus << m->menu();
    for (QMenu* m : menus)
      for (QAction* a : m->actions())
        if (!a->isSeparator()) out << a->objectName() + (a->isEnabled() ? " on" : " off");
    // For the toolbar both the action and its button are noted, as giving the window back acts on
    // widgets and could leave the two at odds.
    for (QAction* a : bar->actions())
      if (!a->isSeparator())
        out << a->objectName() + (a->isEnabled() ? " on" : " off") +
                   (bar->widgetForAction(a)->isEnabled() ? ", button on" : ", button off");
    // The entries of the drop-down are found by the bare key of their command, without a menu
    // prefix.
    for (const char* entry : {"EditMode", "SearchMode"})
      if (QAction* a = main_->findChild<QAction*>(entry)) out << QString(entry) + (a->isEnabled() ? " on" : " off");
    return out.join("\n");
  };
  for (qint64 id : {1, 3}) {
    focus(id);
    const QStringList before = states().split("\n");
    // These three fix the starting point: without them a state that was wrong before and after the
    // command would pass as unchanged.
    EXPECT_TRUE(before.contains("EditSearchMode off, button off"));
    EXPECT_TRUE(before.contains("EditMode off"));
    EXPECT_TRUE(before.contains("SearchMode on"));
    // Each command disables the window and enables it again, and the states are compared as one
    // text, so a failure lists the differing lines.
    for (const char* busy : {"MenuItem_DirectedGraph", "MenuItem_ResetSearchIndicators", "ContextMenuItem_DirectedGraph"}) {
      main_->menuItem(busy)->trigger();
      EXPECT_EQ(states().toStdString(), before.join("\n").toStdString()) << busy << " at " << id;
    }
  }
  EXPECT_TRUE(dialogs_.messages().isEmpty()) << lastBox().toStdString();
  // Shows that the graph command really ran and did not return early.
  EXPECT_TRUE(QFile::exists(cmd()->lastGraph()));
  // Triggers the disabled entry itself, which must not lead into edit mode.
  main_->findChild<QAction*>("EditMode")->trigger();
  EXPECT_FALSE(main_->EditModeOn());
  desktop::setStarter(nullptr);
  qunsetenv("XDG_DATA_HOME");
}

// The folder of an open knowledge base made read-only: every command that writes is refused in
// the system's words, naming the file and why, and the file is left as it was.
TEST_P(DetailsTest, EveryRefusalOfAFileThatCannotBeChangedAnyMoreNamesTheFileAndWhy) {
  buildObject();
  const QString guid = "{6A2C01E4-5B7D-4C1E-9F00-0123456789AB}";
  {
    // The file needs one reference: the dialogs below pick it from their list, and one case tries
    // to delete it.
    db::Connection c(kbPath_);
    c.execute("INSERT INTO tbl_References (RefGUID, Authors, RefYear, Title) VALUES (?, 'Smith', 1990, 'Ores')", {guid});
  }
  ASSERT_TRUE(start());
  // Edit mode and the shown Comment column are set up while writing is still possible, since the
  // cases below depend on them.
  main_->setEditMode(true);
  main_->setColumnShown(ColumnFlag::Comment2, true, true, "Comment");
  dialogs_.clear();
  const QStringList before = test::DumpTables(kbPath_);
  // Protecting the folder is enough to refuse writes, because SQLite has to create its journal
  // beside the file. The file itself keeps its permissions, which gives the message its reason.
  tq::test::WriteProtected guard(dir_.path());
  const QString why = "\r\n\r\nThe file\r\n" + kbPath_ + "\r\ncannot be changed: the folder that holds it is read-only for this user.";
  const QString ckWhy = "\r\n\r\nIt cannot be changed: the folder that holds it is read-only for this user.";
  const QString word = kind().KindWord;
  // Here the expected box is split into title and opening words; the reason that follows is the
  // same for most of the cases.
  struct Refusal {
    QString title, lead;
    std::function<void()> action;
  };
  // A checkpoint's box names the object and the file first, then says why without naming it again.
  const auto checkpoint = [&](const QString& operation, qint64 id) {
    return operation + " failed for the " + word + " \"" + main_->dxTreeList_Trunks()->findNode(id)->text("Title") +
           "\" in the knowledge base\r\n" + kbPath_ + "\r\nNothing was changed." + ckWhy;
  };
  const QList<Refusal> cases{
      {"Checkpoint Error", checkpoint("Commit Changes", objectId_), [this] { main_->UpdateCheckPoint(); }},
      {"Checkpoint Error", checkpoint("RollBack Changes", objectId_),
       [this] {
         // A rollback needs something pending. The mark is taken back by hand afterwards, as the
         // refused rollback leaves it and the following cases should start without it.
         main_->SetCommitNeeded();
         main_->RollBackToCheckPoint();
         Program().CommitNeeded = false;
       }},
      {"Change Not Saved", "The change was not saved.",
       [this] {
         // The edit box writes to the focused node and column, so both are set before the text is
         // handed over.
         focus(3);
         tree()->setFocusedColumn(tree()->columnByFieldName("Comment"));
         main_->EditBoxCompleted(1, "seen in the field");
       }},
      {"Copying Error",
       "An unknown error has occured while copying.  The paste has been undone; other pending changes are kept.",
       [this] {
         Program().ClipboardNodeID = 3;
         focus(10);
         cmd()->PasteNodeCmd();
       }},
      {"Moving Error", "The attribute \"OreMineral - chalcopyrite\" could not be moved; nothing was changed.",
       [this] { EXPECT_FALSE(drop(3, 10)); }},
      {"Deleting Error", "The node \"OreMineral - chalcopyrite\" could not be deleted; nothing was changed.",
       [this] {
         dialogs_.queueAnswer(ui::Answer::Yes);
         focus(3);
         cmd()->DeleteCmd();
       }},
      {"Deleting Error", "The " + word + " \"Test Mine\" could not be deleted; nothing was changed.",
       [this] {
         dialogs_.queueAnswer(ui::Answer::Yes);
         focus(1);
         cmd()->DeleteCmd();
       }},
      {kAttributeDialogTitle, "The attribute \"District\" was not added to \"Test Mine\"; nothing was changed.",
       [this] { EXPECT_EQ(addDistrictToTheTop(), FormNewAttribute::AddOutcome::Failed); }},
      {kAttributeDialogTitle, "The new reference was not written.",
       [this] {
         // Entry 1 of the list opens the fields for a new reference, while entry 2 is the one
         // already in the file.
         focus(1);
         FormNewAttribute d(*main_);
         d.Combo_Reference->setCurrentIndex(1);
         d.Combo_Reference_Click();
         d.RefFields->Text_Authors()->setText("Jones");
         d.ButtonApply_Click();
       }},
      {"Create New " + word, "The new " + word + " \"Hill\" was not created.",
       [this] {
         FormNewTrunk d(*main_);
         d.show();
         d.NameText()->setText("Hill");
         d.Combo_Reference()->setCurrentIndex(2);
         // Setting the index from code does not raise activated(), which Qt keeps for the user's
         // choice, so the signal is sent by hand.
         emit d.Combo_Reference()->activated(2);
         d.CreateButton()->click();
       }},
      {"Apply", "The reference was not written.",
       [this] {
         FormReferences d(*main_);
         d.SetupReferences(kbPath_, {}, true);
         d.ButtonAdd_Click();
         d.Frame_RefDetails()->Text_Authors()->setText("Jones");
         d.ButtonApply_Click();
         // The refused entry is still open in the dialog, so it is cancelled before the dialog
         // goes.
         d.ButtonCancel_Click();
       }},
      {"Delete", "The reference was not deleted.",
       [this, guid] {
         FormReferences d(*main_);
         d.SetupReferences(kbPath_, guid, true);
         // Makes sure the dialog shows the reference to be deleted. A failure leaves this lambda
         // alone, and the missing box is then reported by the loop.
         ASSERT_EQ(d.rowInView(), guid);
         d.ButtonDelete_Click();
       }},
      {"Checkpoint Error", checkpoint("Taking the checkpoint", objectId_ + 1),
       [this] {
         // This case comes last because it opens the other object, while the ones before it focus
         // nodes of the first.
         TreeGrid* trunks = main_->dxTreeList_Trunks();
         trunks->setFocusedNode(trunks->findNode(objectId_ + 1));
       }},
  };
  for (const Refusal& k : cases) {
    SCOPED_TRACE(k.lead.toStdString());
    dialogs_.clear();
    k.action();
    ASSERT_FALSE(dialogs_.messages().isEmpty());
    // The checkpoint texts already include the file and the reason, so the common ending is added
    // just to the others.
    EXPECT_EQ(lastBox(), k.title + "|" + k.lead + (k.title == "Checkpoint Error" ? QString() : why));
    // SQLite's own wording for a refused write must not reach the user in any of the boxes, not
    // just in the last one.
    for (const QString& text : dialogs_.messageTexts()) {
      EXPECT_FALSE(text.contains("readonly", Qt::CaseInsensitive)) << text.toStdString();
      EXPECT_FALSE(text.contains("attempt to write", Qt::CaseInsensitive)) << text.toStdString();
    }
    // Compared after each case with the one snapshot, so the case that changed something is the
    // one named by the trace.
    EXPECT_TRUE(test::DumpTables(kbPath_) == before);
  }
}

// An object whose counter has given the highest number a knowledge base gives a row (an object
// imported with a row numbered so) refuses new rows in words: past it the object could not be
// exported and read back.
TEST_P(DetailsTest, AnObjectWhoseRowNumbersAreUsedUpRefusesNewRowsInWords) {
  buildObject();
  {
    db::Connection c(kbPath_);
    // The attribute dialog chooses the first reference of the file, so there has to be one.
    c.execute("INSERT INTO tbl_References (RefGUID, Authors, RefYear, Title) VALUES (?, 'Smith', 1990, 'Ores')",
              {QString("{6A2C01E4-5B7D-4C1E-9F00-0123456789AB}")});
    // SQLite keeps the last number given to an AUTOINCREMENT table in sqlite_sequence. Setting it
    // to 2147483647, the largest signed 32-bit number, uses up the range without writing that many
    // rows. It is done before the editor opens the file.
    c.executeNative("UPDATE sqlite_sequence SET seq = 2147483647 WHERE name = ?", {kb::NodeTableName(objectId_)});
  }
  ASSERT_TRUE(start());
  main_->setEditMode(true);
  dialogs_.clear();
  const QStringList before = test::DumpTables(kbPath_);
  // The rows stop far below: it is the counter that is at its end, and the box says so.
  ASSERT_LT(db::Connection(kbPath_).scalar("SELECT MAX(NodeID) FROM " + kb::NodeTableName(objectId_)).toLongLong(), 100);
  const QString why = "\r\n\r\nThe counter of the object's rows has reached 2147483647, the highest number a "
                      "knowledge base gives a row, so no row can be added to it.";
  // Adding an attribute and pasting take their new rows from the same counter, so both have to
  // give the same reason, each after its own opening words.
  EXPECT_EQ(addDistrictToTheTop(), FormNewAttribute::AddOutcome::Failed);
  EXPECT_EQ(lastBox(), kAttributeDialogTitle + "|The attribute \"District\" was not added to \"Test Mine\"; nothing was "
                                               "changed." + why);
  EXPECT_TRUE(test::DumpTables(kbPath_) == before);
  dialogs_.clear();
  Program().ClipboardNodeID = 3;
  focus(10);
  cmd()->PasteNodeCmd();
  EXPECT_EQ(lastBox(), "Copying Error|An unknown error has occured while copying.  The paste has been undone; other "
                       "pending changes are kept." + why);
  EXPECT_TRUE(test::DumpTables(kbPath_) == before);
  // Refused additions leave nothing to commit.
  EXPECT_FALSE(Program().CommitNeeded);
}

// The node commands have one rule, read from the focused node: a refresh that rebuilds the tree
// around the same node leaves them as that node's type says, and a tree without a focused node
// offers none.
TEST_P(DetailsTest, ARebuiltTreeKeepsTheRulesOfItsFocusedNode) {
  buildObject();
  ASSERT_TRUE(start());
  // Names the places where a command is on: "menu popup toolbar" when all three agree, and an
  // empty string when none is on. Any other text shows that the places disagree.
  const auto enabled = [this](const QString& key) {
    return QStringList{main_->menuItem("MenuItem_" + key)->isEnabled() ? "menu" : "",
                       main_->menuItem("ContextMenuItem_" + key)->isEnabled() ? "popup" : "",
                       main_->toolbarButton(key)->isEnabled() ? "toolbar" : ""}
        .join(' ')
        .trimmed();
  };
  // The clipboard is emptied, so the expected availability is asked for with false below.
  Program().ClipboardNodeID = -1;
  for (const auto& [id, type] : QList<std::pair<qint64, QString>>{{9, "referring"}, {1, "trunk"}, {7, "member"}, {6, "multiple"}}) {
    SCOPED_TRACE(type.toStdString());
    focus(id);
    const NodeCommandAvailability a = CommandsForNodeType(type, false);
    // As focused; after the rows are read again (the tree keeps its place); after the Refresh command.
    for (int refresh = 0; refresh < 3; ++refresh) {
      // refresh() reads the rows again and makes new nodes, so the focus has to be found anew by
      // its key; the menu command goes the whole way through the window.
      if (refresh == 1) tree()->refresh();
      if (refresh == 2) main_->menuItem("MenuItem_Refresh")->trigger();
      ASSERT_TRUE(tree()->focusedNode());
      // Without this check the states could be right for some other node that took over the focus.
      ASSERT_EQ(tree()->focusedNode()->key().toLongLong(), id);
      const QString all = "menu popup toolbar";
      EXPECT_EQ(enabled("Add"), a.Add ? all : QString()) << "refreshed " << refresh;
      EXPECT_EQ(enabled("Delete"), a.Delete ? all : QString()) << "refreshed " << refresh;
      EXPECT_EQ(main_->menuItem("MenuItem_DirectedGraph")->isEnabled(), a.Graph);
    }
  }
  // Rows but no focused node: nothing to add to or delete.
  tree()->setFocusedNode(nullptr);
  // The tree is built again with no focus to restore, and must not choose a node by itself.
  tree()->rebuild();
  ASSERT_FALSE(tree()->focusedNode());
  // The tree still has rows, so the commands are off for want of a focused node and not for want
  // of an object.
  ASSERT_GT(tree()->rootCount(), 0);
  EXPECT_EQ(enabled("Add"), QString());
  EXPECT_EQ(enabled("Delete"), QString());
}

// Runs each test once per editor kind. The names given here end up in the test's full name, so a
// failure tells which editor it belongs to.
INSTANTIATE_TEST_SUITE_P(BothKinds, DetailsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Instance") : std::string("Model"); });

}  // namespace
}  // namespace tq::editor
