/*
 * Drives the editor's add-attribute dialog, and the database writing behind it, against a copy of
 * a knowledge base and its ontology, once in the instance editor and once in the model editor. A
 * typical test focuses a node in the main window's tree, builds the dialog on it, chooses an
 * attribute so that its value domain is loaded, fills value rows and a reference, and calls the
 * add. Results are then read back by SQL, from the dialog's widgets, or from pixels grabbed off
 * the screen. The tests share the global Program() state, the main window's connection and the
 * record of message boxes, so the order of setting, opening and clearing these matters.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QStyleOptionComboBox>
#include <QToolBar>
#include <algorithm>

#include "EditorFixture.h"
#include "WindowWaits.h"
#include "editor/shell/EditorState.h"
#include "editor/shell/FormMain.h"
#include "editor/shell/FormNewAttribute.h"
#include "editor/shell/ReferenceFields.h"
#include "kb/Inheritance.h"
#include "kb/KnowledgeBase.h"
#include "kb/Ontology.h"
#include "platform/treegrid/DataCombo.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Units.h"

namespace tq::editor {
namespace {

using treegrid::TreeNode;

// The editor on a copy of the shipped knowledge base of the kind, opened on an object that has
// an ore body and a host-rock unit.
class AttributeDialogTest : public ::testing::TestWithParam<bool>, protected test::EditorStarter {
 protected:
  // The test parameter picks the editor: true is the instance editor, false the model editor.
  // Expectations that differ between the two branch on kind().isInstance() instead of on the
  // parameter.
  const EditorKind& kind() const { return GetParam() ? InstanceEditor() : ModelEditor(); }
  void SetUp() override {
    ASSERT_TRUE(startOnShippedCopy(kind()));
    modals_.stop();
    // The initials and contact are set before any dialog opens. Later checks rely on these very
    // values: "ab" comes back in EntBy and "Survey" in ResponsibleAuthority.
    Program().UserInitials = "ab";
    Program().ContactInfo = "Survey";
    openObjectWithOreBody();
  }
  void TearDown() override { closeAndReset(); }
  db::Connection& kbc() { return main_->connection(); }
  // Asks Program() anew at each call, so it names the table of the object open now. It is of use
  // once openObjectWithOreBody has opened one; that method works with its own candidate name until
  // then.
  QString table() const { return Program().CurrentNodeTable; }

  // Goes through the trunk objects in ascending id and opens the first whose node table exists and
  // holds both attributes the tests need. It then keeps the ids of the ore body and of the
  // object's own trunk node. A failure here is fatal within SetUp, so googletest does not run the
  // test body.
  void openObjectWithOreBody() {
    const db::Recordset objects = kbc().query("SELECT NodeID FROM [" + copy_.indexTable + "] WHERE NodeType = 'trunk' ORDER BY NodeID");
    for (int r = 0; r < objects.rowCount(); ++r) {
      const qint64 id = objects.value(r, 0).toLongLong();
      const QString t = kb::NodeTableName(id);
      if (!kbc().tableExists(t)) continue;
      const qint64 ore = kbc().scalar("SELECT MIN(NodeID) FROM [" + t + "] WHERE Attribute = 'OreBody'").toLongLong();
      const qint64 unit = kbc().scalar("SELECT MIN(NodeID) FROM [" + t + "] WHERE Attribute = 'HostRockUnit'").toLongLong();
      // MIN over no rows gives Null, which toLongLong turns into 0, so "greater than 0" means that
      // the attribute is present.
      if (ore > 0 && unit > 0) {
        main_->OpenTrunk(id);
        oreBody_ = ore;
        trunk_ = kbc().scalar("SELECT NodeID FROM [" + t + "] WHERE NodeType = 'trunk'").toLongLong();
        return;
      }
    }
    FAIL() << "no object with an ore body and a host-rock unit";
  }
  // The dialog's constructor gets just the main window and no node id, so the node to add to must
  // be focused in the tree beforehand. The assertion ends this helper alone, not the test that
  // called it.
  void focus(qint64 nodeId) {
    TreeNode* n = main_->dxTreeList_Single()->findNode(nodeId);
    ASSERT_NE(n, nullptr) << nodeId;
    main_->dxTreeList_Single()->setFocusedNode(n);
  }
  // Returns the dialog unshown and owned by the caller. Tests that need real painting, widths or
  // visibility call show() themselves, and those that need a fresh dialog reset the pointer and
  // open again.
  std::unique_ptr<FormNewAttribute> open(qint64 nodeId) {
    focus(nodeId);
    auto d = std::make_unique<FormNewAttribute>(*main_);
    EXPECT_TRUE(d->loaded());
    return d;
  }
  // Filter box 0 starts ticked and hides part of the attributes, so it is cleared first to make
  // the whole list available. setChecked does not emit clicked, which is why the handler is called
  // by hand. An attribute still not in the list is typed as text, and SetupValueDomain then loads
  // the domain for whichever way the name got there.
  static void choose(FormNewAttribute& d, const QString& attribute, bool primaryOnly = false) {
    if (!primaryOnly && d.CheckAttType[0]->isChecked()) {
      d.CheckAttType[0]->setChecked(false);
      d.CheckAttType_Click(0);
    }
    const int at = d.AttributeCombo->findText(attribute);
    if (at >= 0) d.AttributeCombo->setCurrentIndex(at);
    else d.AttributeCombo->setEditText(attribute);
    d.SetupValueDomain();
  }
  static QStringList listed(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
  }
  // Entry 0 stands for no reference and entry 1 starts a new one, so entry 2 is the first stored
  // reference. Hence the list must hold more than two entries.
  static void pickReference(FormNewAttribute& d) {
    ASSERT_GT(d.Combo_Reference->count(), 2);
    d.Combo_Reference->setCurrentIndex(2);
    d.Combo_Reference_Click();
  }
  QString defaultCode() const { return kind().isInstance() ? "Pr" : "S"; }
  QString defaultWord() const { return kind().isInstance() ? "present" : "sometimes"; }

  // The object's inherited rows and counts by content, as they stand and as a rebuild gives them.
  QStringList inheritedRows() {
    // Turns each inherited row into one string without its node id, for example
    // "12|RockType|shale|sometimes", so that two states can be compared although their ids differ.
    QStringList out;
    const db::Recordset rs = kbc().query("SELECT ParentNodeID, Attribute, NodeValue, Frequency FROM [" + table() +
                                         "] WHERE NodeType = 'inherited'");
    for (const QVariantList& r : rs.rows()) out << r[0].toString() + "|" + r[1].toString() + "|" + r[2].toString() + "|" + r[3].toString();
    const db::Recordset counts = kbc().query("SELECT * FROM [" + table() + "_In]");
    for (int r = 0; r < counts.rowCount(); ++r) {
      // The count row stands by its node's content, since a rebuild numbers nodes anew.
      const qint64 id = counts.value(r, 0).toLongLong();
      const db::Recordset n = kbc().query("SELECT ParentNodeID, Attribute, NodeValue FROM [" + table() + "] WHERE NodeID = ?", {id});
      QStringList cells;
      if (!n.isEmpty()) cells << n.value(0, 0).toString() << n.value(0, 1).toString() << n.value(0, 2).toString();
      // Field 0 is the node id, already replaced by the node's content above, so the copying of
      // the counts starts at field 1.
      for (int f = 1; f < counts.fieldCount(); ++f) cells << counts.value(r, f).toString();
      out << "count " + cells.join("|");
    }
    // The queries have no ORDER BY, so the rows are sorted here to make the comparison independent
    // of storage order.
    out.sort();
    return out;
  }
  // Gives the rows a full rebuild would produce, to hold against what the dialog's add left
  // behind. The rebuild runs inside a savepoint, and the return value is built before the locals
  // are destroyed, so the rows are read while the rebuild stands and the table is back as it was
  // when the caller gets them.
  QStringList rebuiltRows() {
    db::Connection onto(copy_.ontology, db::Connection::Mode::ReadOnly);
    db::Savepoint trial(kbc());
    kb::BuildInheritance(kbc(), table(), kind().Kind, kb::Ontology(onto));
    return inheritedRows();  // the trial is rolled back as it goes
  }

  // The nodes the tests add to: the ore body for value lists and references to other nodes, the
  // trunk for typed values. Both stay -1 if no fitting object is found.
  qint64 oreBody_ = -1;
  qint64 trunk_ = -1;
};

// Checks the state of the dialog before anything is entered. On the ore body the first filter
// lists 7 attributes and the second 3, and with neither ticked all 7 + 3 = 10 are listed.
TEST_P(AttributeDialogTest, OpensOnACompositeNodeWithItsAttributesFiltersAndComments) {
  EXPECT_TRUE(main_->menuItem("MenuItem_Add")->isEnabled());
  EXPECT_TRUE(main_->menuItem("ContextMenuItem_Add")->isEnabled());
  EXPECT_TRUE(main_->toolbarButton("Add")->isEnabled());
  auto d = open(oreBody_);
  EXPECT_EQ(d->windowTitle(), "Add Attribute & Value...");
  EXPECT_EQ(d->EntityText->text(), "OreBody");
  EXPECT_EQ(d->TextEntityComment->text(), "A body of mineralized rock: its minerals, textures, form and controls.");
  EXPECT_TRUE(d->CheckAttType[0]->isChecked());
  EXPECT_EQ(listed(d->AttributeCombo),
            (QStringList{"GangueMineral", "HostedBy", "OreBodyForm", "OreControl", "OreMineral", "OreTexture", "RelatedIntrusion"}));
  EXPECT_EQ(d->AttributeCombo->currentText(), "<select an attribute>");
  d->CheckAttType[1]->setChecked(true);
  d->CheckAttType_Click(1);
  // Ticking the second filter must untick the first, and changing a filter must drop the chosen
  // attribute, which in turn disables the value rows and Add.
  EXPECT_FALSE(d->CheckAttType[0]->isChecked());
  EXPECT_EQ(listed(d->AttributeCombo), (QStringList{"HostRock", "HostRockAge", "IntrusiveRock"}));
  EXPECT_EQ(d->AttributeCombo->currentText(), "<select an attribute>");
  EXPECT_FALSE(d->ValueCombo[0]->isEnabled());
  EXPECT_FALSE(d->AddButton->isEnabled());
  d->CheckAttType[1]->setChecked(false);
  d->CheckAttType_Click(1);
  EXPECT_EQ(d->AttributeCombo->count(), 10);
  // The legend and frequency codes of the kind.
  EXPECT_EQ(listed(d->FreqCombo[3]), FrequencyCodesOffered(kind().Kind));
  EXPECT_EQ(d->FreqCombo[3]->currentText(), defaultCode());
  EXPECT_EQ(d->LegendLabels[1]->text(), kind().isInstance() ? "Pr - Present" : "U - Usually");
  // The instance editor has two codes against the model editor's five. Its first code takes label
  // 1, so label 0 has nothing to show there and is hidden.
  EXPECT_EQ(d->LegendLabels[0]->isHidden(), kind().isInstance());
  choose(*d, "HostedBy");
  EXPECT_EQ(d->TextAttributeComment->text(), "The rock unit that hosts this ore body.");
  EXPECT_EQ(d->TextLinkComment->text(), "The rock unit in which the ore body lies.");
  // Referring, root and inherited nodes get no dialog.
  ui::ScriptedDialogs none;
  const qint64 inherited = kbc().scalar("SELECT MIN(NodeID) FROM [" + table() + "] WHERE NodeType = 'referring'").toLongLong();
  // The lowest referring node is used. An object without one yields Null and so 0, and the step is
  // skipped.
  if (inherited > 0) {
    focus(inherited);
    ShowAttributeDialog(*main_);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

TEST_P(AttributeDialogTest, AChainedAttributeListsOnlyItsIncludedValuesAndThePseudoRows) {
  auto d = open(oreBody_);
  // HostRockAge has no value table of its own name: its domain leads on to GeologicAge, so the
  // values come from tblGeologicAge while the column HostRockAgeInc decides which of them are
  // offered.
  choose(*d, "HostRockAge");
  ASSERT_TRUE(d->setup().Ok) << d->setup().DatabaseMessage.toStdString();
  EXPECT_EQ(d->setup().CurrentValueDomain, "GeologicAge");
  EXPECT_EQ(d->windowTitle(), "Add Attribute & Value...");
  db::Connection onto(copy_.ontology, db::Connection::Mode::ReadOnly);
  const db::Recordset inc = onto.query("SELECT GeologicAge FROM tblGeologicAge WHERE HostRockAgeInc <> 0");
  // A Null mark counts as not included, the same as 0. Together the two queries cover the whole
  // table, so each value is checked as either counted or absent.
  const db::Recordset exc = onto.query("SELECT GeologicAge FROM tblGeologicAge WHERE HostRockAgeInc = 0 OR HostRockAgeInc IS NULL");
  const QStringList items = listed(d->ValueCombo[0]);
  // The list starts with rows that are not in the ontology table: "<other values>" in both
  // editors, preceded by "<any value>" in the model editor. With 30 included values the list would
  // hold 31 or 32 items.
  const int pseudo = kind().isInstance() ? 1 : 2;
  EXPECT_EQ(items.size(), inc.rowCount() + pseudo);
  if (kind().isInstance()) EXPECT_EQ(items.mid(0, 1), QStringList{"<other values>"});
  else EXPECT_EQ(items.mid(0, 2), (QStringList{"<any value>", "<other values>"}));
  for (int r = 0; r < exc.rowCount(); ++r) EXPECT_FALSE(items.contains(exc.value(r, 0).toString())) << exc.value(r, 0).toString().toStdString();
  EXPECT_TRUE(d->ValueCombo[0]->isEnabled());
  EXPECT_TRUE(d->HierarchyButton->isEnabled());
  // Row 0 is ready for entry and shows the colour of its default frequency, while row 1 is not in
  // use yet and stays in the window's background.
  EXPECT_EQ(d->rowColour(0), *FrequencyColourOfCode(defaultCode()));
  EXPECT_EQ(d->rowColour(1), kWindowBackground);
}

// Follows one add from the making of its reference to its rollback: the rows written, the state
// left in the dialog, the inherited rows, the tree, and the preselected reference of the next
// dialog.
TEST_P(AttributeDialogTest, ThreeValuesAndANewReferenceWriteThreeSingleRows) {
  auto d = open(oreBody_);
  choose(*d, "GangueMineral");
  ASSERT_TRUE(d->setup().Ok);
  // A new reference, made in the dialog and selected at once.
  d->Combo_Reference->setCurrentIndex(1);
  d->Combo_Reference_Click();
  EXPECT_FALSE(d->MainFrame->isEnabled());
  EXPECT_EQ(d->Frame_RefDetails->title(), "New Reference:");
  EXPECT_EQ(d->ButtonApply->text(), "Create");
  EXPECT_EQ(d->ButtonCancel->text(), "Cancel Action");
  // Applying with empty fields must be refused with a message and leave the details open, so that
  // the fields can be filled and Create pressed again.
  d->ButtonApply_Click();
  ASSERT_EQ(dialogs_.messages().size(), 1);
  EXPECT_EQ(dialogs_.messages()[0].text, "Authors is a required field.");
  EXPECT_EQ(dialogs_.messages()[0].title, "Missing Authors");
  d->RefFields->Text_Authors()->setText("Zyx, Q.");
  d->RefFields->Text_Year()->setText("1999");
  d->RefFields->Text_Title()->setPlainText("Veins");
  d->ButtonApply_Click();
  EXPECT_TRUE(d->MainFrame->isEnabled());
  EXPECT_EQ(d->Combo_Reference->currentText(), "Zyx, Q. (1999), \"Veins\"");
  // Kept to prove below that each new row points to the reference just created and not to one that
  // was there before.
  const QString guid = Program().LastReferenceGUID;
  ASSERT_FALSE(guid.isEmpty());

  // The pseudo rows begin with "<", so keeping the items that start with a lower-case letter
  // leaves real values of the ontology.
  const QStringList values = listed(d->ValueCombo[0]).filter(QRegularExpression("^[a-z]"));
  ASSERT_GE(values.size(), 3);
  const QStringList codes = FrequencyCodesOffered(kind().Kind);
  for (int i = 0; i < 3; ++i) {
    // The modulus keeps the index within the kind's codes: the model editor's rows take A, U and
    // S, while the instance editor, with two codes, takes Pr, Ab and Pr.
    d->FreqCombo[static_cast<size_t>(i)]->setCurrentIndex(i % codes.size());
    d->FreqCombo_Click(i);
    // Rows are filled from the top because giving a row its value is what enables the next one.
    // After rows 0 to 2, row 3 is open for entry and row 4 still disabled.
    d->ValueCombo[static_cast<size_t>(i)]->setCurrentIndex(d->ValueCombo[static_cast<size_t>(i)]->findText(values[i]));
  }
  EXPECT_TRUE(d->AddButton->isEnabled());
  // Pictures are saved just when TQ_SHOTS_DIR is set. No expectation depends on them.
  if (const char* shots = getenv("TQ_SHOTS_DIR")) {
    d->show();
    d->grab().save(QString(shots) + "/attribute_dialog_values_" + kind().KindWord.toLower() + ".png");
  }
  EXPECT_TRUE(d->ValueCombo[3]->isEnabled());
  EXPECT_FALSE(d->ValueCombo[4]->isEnabled());
  // The blanks around the text are there on purpose: the stored comment must be trimmed, while the
  // box keeps what was typed.
  d->CommentText->setPlainText("  seen in drill core  ");
  // New nodes get ids above the present maximum, so "NodeID > before" selects exactly what the add
  // wrote. The type must be given too, since an add can also write inherited rows.
  const qint64 before = kbc().scalar("SELECT MAX(NodeID) FROM [" + table() + "]").toLongLong();
  EXPECT_EQ(d->AddAttribute(), FormNewAttribute::AddOutcome::Added);
  const db::Recordset rs = kbc().query(
      "SELECT ParentNodeID, NodeType, Attribute, NodeValue, Frequency, KBElement, EntBy, Ref, RefNum, Comment, "
      "ResponsibleAuthority, OntVerIn, OntVerOut, DateAdded FROM [" + table() + "] WHERE NodeID > ? AND NodeType = 'single' ORDER BY NodeID",
      {before});
  ASSERT_EQ(rs.rowCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rs.value(i, 0).toLongLong(), oreBody_);
    EXPECT_EQ(rs.value(i, 1).toString(), "single");
    EXPECT_EQ(rs.value(i, 2).toString(), "GangueMineral");
    EXPECT_EQ(rs.value(i, 3).toString(), values[i]);
    // The dialog offers codes but the table holds words, so the code chosen for the row is
    // translated before comparing.
    EXPECT_EQ(rs.value(i, 4).toString(), FrequencyWordOfCode(codes[i % codes.size()]));
    EXPECT_EQ(rs.value(i, 5).toString(), "GangueMineral - " + values[i]);
    EXPECT_EQ(rs.value(i, 6).toString(), "ab");
    EXPECT_EQ(rs.value(i, 7).toString(), guid);
    EXPECT_EQ(rs.value(i, 8).toInt(), 0);
    EXPECT_EQ(rs.value(i, 9).toString(), "seen in drill core");
    EXPECT_EQ(rs.value(i, 10).toString(), "Survey");
    EXPECT_EQ(rs.value(i, 11).toInt(), 2);
    EXPECT_EQ(rs.value(i, 12).toInt(), -1);
    EXPECT_FALSE(rs.value(i, 13).isNull());
  }
  EXPECT_TRUE(main_->toolbarButton("Commit")->isEnabled());
  EXPECT_TRUE(Program().CommitNeeded);
  // The rows are empty for the next values of the same attribute; the rest stays.
  EXPECT_EQ(d->AttributeCombo->currentText(), "GangueMineral");
  EXPECT_EQ(d->ValueCombo[0]->currentText(), "");
  EXPECT_FALSE(d->ValueCombo[1]->isEnabled());
  EXPECT_FALSE(d->AddButton->isEnabled());
  EXPECT_EQ(d->CommentText->toPlainText(), "  seen in drill core  ");
  EXPECT_EQ(d->Combo_Reference->currentText(), "Zyx, Q. (1999), \"Veins\"");
  // The add brings the inherited rows up to date as part of its work. They must equal what
  // building them from nothing would give, or the two ways have drifted apart.
  EXPECT_EQ(inheritedRows(), rebuiltRows());
  // The details tree shows the new rows with the dialog's node focused.
  ASSERT_NE(main_->dxTreeList_Single()->focusedNode(), nullptr);
  EXPECT_EQ(main_->dxTreeList_Single()->focusedNode()->value("NodeID").toLongLong(), oreBody_);
  // The first new row takes the id right after the old maximum, so finding before + 1 shows that
  // the tree was filled again after the add.
  EXPECT_NE(main_->dxTreeList_Single()->findNode(before + 1), nullptr);
  // A reified attribute's present values are no longer offered... a plain one offers them again.
  choose(*d, "GangueMineral");
  EXPECT_TRUE(listed(d->ValueCombo[0]).contains(values[0]));
  // The new reference is preselected next time.
  d.reset();
  auto again = open(oreBody_);
  EXPECT_EQ(again->Combo_Reference->currentText(), "Zyx, Q. (1999), \"Veins\"");
  // RollBack takes the add away.
  main_->RollBackToCheckPoint();
  // Counts rows of every type above the old maximum, so inherited rows written along with the
  // values must be gone as well.
  EXPECT_EQ(kbc().scalar("SELECT COUNT(*) FROM [" + table() + "] WHERE NodeID > ?", {before}).toLongLong(), 0);
}

// Prepares its own target so that the outcome does not depend on the units the copy happens to
// hold: first a named unit under the trunk, then a rock type under that unit, and last the link
// from the ore body. Each dialog is gone before the next one opens.
TEST_P(AttributeDialogTest, AReferringValueLinksBothWaysAndInheritsAsARebuild) {
  // A new host-rock unit (a typed value) on the object, then the ore body refers to it.
  {
    auto d = open(trunk_);
    choose(*d, "HostRockUnit");
    ASSERT_TRUE(d->setup().Ok);
    // The dialog has not been shown, so isVisible() is false for its children whatever their
    // state. isHidden() tells whether the field itself was hidden, which is what matters here.
    EXPECT_TRUE(d->ValueText[0]->isVisible() || !d->ValueText[0]->isHidden());
    EXPECT_FALSE(d->HierarchyButton->isEnabled());
    pickReference(*d);
    d->ValueText[0]->setText("Test shale");
    EXPECT_TRUE(d->AddButton->isEnabled());
    if (const char* shots = getenv("TQ_SHOTS_DIR")) {
      d->show();
      d->grab().save(QString(shots) + "/attribute_dialog_typed_" + kind().KindWord.toLower() + ".png");
    }
    // With text in row 0, row 1 becomes the next row to fill and takes the entry colour.
    EXPECT_EQ(d->rowColour(1), kEntryRowColour);
    ASSERT_EQ(d->AddAttribute(), FormNewAttribute::AddOutcome::Added);
  }
  const qint64 unit = kbc().scalar("SELECT NodeID FROM [" + table() + "] WHERE Attribute = 'HostRockUnit' AND NodeValue = 'Test shale'").toLongLong();
  ASSERT_GT(unit, 0);
  // The unit gets a rock type, a fact the ore body can inherit across the link.
  {
    auto d = open(unit);
    choose(*d, "RockType");
    ASSERT_TRUE(d->setup().Ok);
    pickReference(*d);
    d->ValueCombo[0]->setCurrentIndex(d->ValueCombo[0]->findText("shale"));
    // findText gives -1 if the list has no "shale". The last item is then taken, since any rock
    // type will do as a fact to inherit.
    if (d->ValueCombo[0]->currentIndex() < 0) d->ValueCombo[0]->setCurrentIndex(d->ValueCombo[0]->count() - 1);
    ASSERT_EQ(d->AddAttribute(), FormNewAttribute::AddOutcome::Added);
  }
  auto d = open(oreBody_);
  choose(*d, "HostedBy");
  ASSERT_TRUE(d->setup().Ok);
  EXPECT_EQ(d->setup().Kind, DomainKind::Referring);
  // Candidates: every host-rock unit but those already referred to.
  QStringList expected;
  // A referring row keeps the id of its target as text in NodeValue, hence the cast. Units the ore
  // body already refers to through HostedBy are left out of the expected candidates.
  const db::Recordset units = kbc().query("SELECT NodeID FROM [" + table() + "] WHERE Attribute = 'HostRockUnit' AND NodeID NOT IN "
                                          "(SELECT CAST(NodeValue AS INTEGER) FROM [" + table() + "] WHERE Attribute = 'HostedBy' AND ParentNodeID = ?)",
                                          {oreBody_});
  for (int r = 0; r < units.rowCount(); ++r) expected << units.value(r, 0).toString();
  QStringList bound;
  // Each item carries the id of its node as text. Both lists are sorted as strings, so "10" comes
  // before "9" in both and the comparison holds.
  for (const ValueItem& i : d->setup().Items) bound << i.Bound;
  expected.sort();
  bound.sort();
  EXPECT_EQ(bound, expected);
  EXPECT_TRUE(bound.contains(QString::number(unit)));
  EXPECT_FALSE(bound.contains(QString::number(oreBody_)));
  EXPECT_FALSE(bound.contains(QString::number(trunk_)));
  // The referring view: the object's own nodes, choosable exactly where the row's list offers them.
  d->show();
  d->HierarchyButton_Click();
  QStringList choosable;
  int shownNodes = 0;
  for (TreeNode* n : d->dxTreeListHierarchy->allNodes()) {
    ++shownNodes;
    // IsValid is -1 for a node that can be chosen and 0 for one shown just for its place in the
    // tree. Comparing the two whole lists catches a node too many as well as one missing.
    if (n->value("IsValid").toInt() == -1) choosable << n->value("NodeID").toString();
  }
  choosable.sort();
  EXPECT_EQ(choosable, bound);
  EXPECT_EQ(shownNodes, kbc().scalar("SELECT COUNT(*) FROM [" + table() + "] WHERE NodeType <> 'inherited'").toInt());
  d->FindText->setText("shale");
  d->FindButton_Click();
  ASSERT_NE(d->dxTreeListHierarchy->findNode(unit), nullptr);
  EXPECT_TRUE(d->dxTreeListHierarchy->findNode(unit)->hasSearchMark());
  if (const char* shots = getenv("TQ_SHOTS_DIR"))
    d->grab().save(QString(shots) + "/attribute_dialog_referring_" + kind().KindWord.toLower() + ".png");
  d->HierarchyButton_Click();
  pickReference(*d);
  // Chosen by node id and not by text, since different units could show the same text.
  ASSERT_TRUE(d->ValueCombo[0]->selectBound(QString::number(unit)));
  EXPECT_EQ(d->GetRowTargetNodeID(0), QString::number(unit));
  // Two rows naming the same target are refused and write nothing.
  ASSERT_TRUE(d->ValueCombo[1]->isEnabled());
  // The list of row 1 still offers the target already taken by row 0, so the duplicate can be
  // entered and has to be caught when adding.
  d->ValueCombo[1]->selectBound(QString::number(unit));
  const qint64 before = kbc().scalar("SELECT MAX(NodeID) FROM [" + table() + "]").toLongLong();
  EXPECT_EQ(d->AddAttribute(), FormNewAttribute::AddOutcome::Duplicate);
  ASSERT_FALSE(dialogs_.messages().isEmpty());
  EXPECT_EQ(dialogs_.messages().last().text, "Referring attributes can not refer to the same attribute twice.");
  EXPECT_EQ(dialogs_.messages().last().title, "Duplicate Attribute");
  EXPECT_EQ(kbc().scalar("SELECT MAX(NodeID) FROM [" + table() + "]").toLongLong(), before);
  // Emptying the second row leaves a single target, and the same dialog must then add without
  // being set up again.
  d->ValueCombo[1]->clearChoice();
  EXPECT_EQ(d->AddAttribute(), FormNewAttribute::AddOutcome::Added);
  // One value gives two rows, the forward one first: HostedBy under the ore body holding the
  // unit's id, and Hosts under the unit holding the ore body's id. The KBElement text names the
  // other end by its value, as in " HostedBy - Test shale -->", and not by its id.
  const db::Recordset pair = kbc().query("SELECT ParentNodeID, NodeType, Attribute, NodeValue, KBElement FROM [" + table() +
                                         "] WHERE NodeID > ? AND NodeType = 'referring' ORDER BY NodeID", {before});
  ASSERT_EQ(pair.rowCount(), 2);
  const QString oreValue = kbc().scalar("SELECT NodeValue FROM [" + table() + "] WHERE NodeID = ?", {oreBody_}).toString();
  EXPECT_EQ(pair.value(0, 0).toLongLong(), oreBody_);
  EXPECT_EQ(pair.value(0, 2).toString(), "HostedBy");
  EXPECT_EQ(pair.value(0, 3).toString(), QString::number(unit));
  EXPECT_EQ(pair.value(0, 4).toString(), " HostedBy - Test shale -->");
  EXPECT_EQ(pair.value(1, 0).toLongLong(), unit);
  EXPECT_EQ(pair.value(1, 2).toString(), "Hosts");
  EXPECT_EQ(pair.value(1, 3).toString(), QString::number(oreBody_));
  EXPECT_EQ(pair.value(1, 4).toString(), " Hosts - " + oreValue + " -->");
  // Both ends are now referred to, and the text of each must say so by ending in " <--".
  for (qint64 id : {oreBody_, unit})
    EXPECT_TRUE(kbc().scalar("SELECT KBElement FROM [" + table() + "] WHERE NodeID = ?", {id}).toString().endsWith(" <--"));
  EXPECT_EQ(inheritedRows(), rebuiltRows());
  // The target is no longer offered to the same attribute.
  for (const ValueItem& i : d->setup().Items) EXPECT_NE(i.Bound, QString::number(unit));
}

// Calls the writing function directly, because the dialog has no way to ask for an inverse name
// this long. The forward row's own data is valid, so what fails is the inverse, and nothing of the
// request may remain.
TEST_P(AttributeDialogTest, AFailureBeforeTheInverseNodeLeavesTheFileUnchanged) {
  const qint64 unit = kbc().scalar("SELECT MIN(NodeID) FROM [" + table() + "] WHERE Attribute = 'HostRockUnit'").toLongLong();
  const QStringList before = test::DumpTables(copy_.kb);
  AddRequest q;
  q.FocusedNodeID = oreBody_;
  q.Attribute = "HostedBy";
  q.Referring = true;
  q.InverseAttribute = QString(60, QLatin1Char('x'));  // longer than the Attribute column takes
  // A referring request leaves the value text empty and names its target by node id.
  q.Rows = {{QString(), unit, defaultCode()}};
  q.EntBy = "ab";
  q.Ref = kb::kVoidReferenceGUID;
  q.ResponsibleAuthority = "Survey";
  db::Connection onto(copy_.ontology, db::Connection::Mode::ReadOnly);
  EXPECT_THROW(AddAttributeValues(kbc(), table(), kind().Kind, kb::InheritanceRules::Load(kb::Ontology(onto)), q), db::DbError);
  // The exception must not leave a transaction open on the shared connection, or later writes
  // would silently become part of it. The dump then shows that the tables are as they were.
  EXPECT_FALSE(kbc().inTransaction());
  EXPECT_EQ(test::DumpTables(copy_.kb), before);
}

TEST_P(AttributeDialogTest, ARefusedAddShowsTheDatabasesMessageAndKeepsTheRows) {
  // The WHEN clause limits the trigger to District rows, so other inserts into the table go
  // through and the failure comes from the add under test.
  kbc().execute("CREATE TRIGGER refuse_district BEFORE INSERT ON [" + table() +
                "] WHEN NEW.Attribute = 'District' BEGIN SELECT RAISE(ABORT, 'injected refusal'); END");
  auto d = open(trunk_);
  choose(*d, "District");
  ASSERT_TRUE(d->setup().Ok);
  pickReference(*d);
  d->ValueText[0]->setText("Somewhere");
  // Dumped after the trigger is made and the dialog filled, so any difference found later comes
  // from the add alone.
  const QStringList before = test::DumpTables(copy_.kb);
  EXPECT_EQ(d->AddAttribute(), FormNewAttribute::AddOutcome::Failed);
  ASSERT_EQ(dialogs_.messages().size(), 1);
  EXPECT_TRUE(dialogs_.messages()[0].text.contains("injected refusal")) << dialogs_.messages()[0].text.toStdString();
  EXPECT_EQ(dialogs_.messages()[0].title, "Add Attribute & Value...");
  EXPECT_EQ(d->ValueText[0]->text(), "Somewhere");
  EXPECT_TRUE(d->AddButton->isEnabled());
  EXPECT_FALSE(kbc().inTransaction());
  EXPECT_EQ(test::DumpTables(copy_.kb), before);
  // Nothing was written, so there must be nothing to commit either. The typed row and an enabled
  // Add let the user try again.
  EXPECT_FALSE(Program().CommitNeeded);
}

TEST_P(AttributeDialogTest, AnOntologyThatCannotBeReadIsToldAndTheDialogNotShown) {
  // The path is changed after the editor has started, so just the dialog meets the missing
  // ontology. The dialog is built here without open(), which expects loading to succeed.
  Program().OntologyDBPath = dir_.file("missing/TQ_ont.zyn");
  focus(oreBody_);
  FormNewAttribute d(*main_);
  EXPECT_FALSE(d.loaded());
  ASSERT_EQ(dialogs_.messages().size(), 1);
  EXPECT_TRUE(dialogs_.messages()[0].text.startsWith("The ontology could not be read."));
  EXPECT_EQ(dialogs_.messages()[0].title, "Add Attribute & Value...");
  // The ordinary way into the dialog must also give up on a failed load and return with no modal
  // window left.
  ShowAttributeDialog(*main_);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_P(AttributeDialogTest, NumericRowsTakeTheirKeysAndRowsCloseUp) {
  auto d = open(trunk_);
  choose(*d, "Latitude");
  ASSERT_TRUE(d->setup().Ok);
  EXPECT_EQ(d->setup().Kind, DomainKind::FreeNumeric);
  QLineEdit* t = d->ValueText[0];
  // The letter and the second point are dropped, and a point with no digit before it gets a zero:
  // "<a -.5." ends as "< -0.5".
  QTest::keyClicks(t, "<a -.5.");
  EXPECT_EQ(t->text(), "< -0.5");
  if (const char* shots = getenv("TQ_SHOTS_DIR")) {
    d->show();
    d->grab().save(QString(shots) + "/attribute_dialog_numeric_" + kind().KindWord.toLower() + ".png");
  }
  // A paste of text in another form is not taken; one of the typed form is.
  t->clear();
  // insert() puts the text in as one piece, as a paste does. It is taken whole or not at all:
  // "12abc" leaves the field empty and not "12".
  t->insert("12abc");
  EXPECT_EQ(t->text(), "");
  t->insert("-1.5");
  EXPECT_EQ(t->text(), "-1.5");
  EXPECT_TRUE(d->AddButton->isEnabled());
  // The text stored in KBElement is the attribute, " - " and the value, and it has to fit in 255
  // characters. "Latitude" takes 8 and the separator 3, which leaves 255 - 11 = 244 for the value.
  EXPECT_EQ(d->ValueText[1]->maxLength(), 255 - (8 + 3));
  // Typed rows: emptying row 0 while row 1 holds a value keeps Add; leaving it closes the rows up.
  d->ValueText[1]->setText("7");
  t->clear();
  EXPECT_TRUE(d->AddButton->isEnabled());
  // Typed rows close up when the field loses the focus and not at each key, so a value can be
  // cleared and retyped in place. The event is sent straight to the field, so the step does not
  // depend on which window is active.
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(t, &out);
  EXPECT_EQ(d->ValueText[0]->text(), "7");
  EXPECT_EQ(d->ValueText[1]->text(), "");
  // A FreeText row takes every key.
  choose(*d, "District");
  QTest::keyClicks(d->ValueText[0], "a,+/");
  EXPECT_EQ(d->ValueText[0]->text(), "a,+/");
}

TEST_P(AttributeDialogTest, ValueRowsFillCloseUpAndTheHierarchyPlacesIntoTheEntryRow) {
  auto d = open(oreBody_);
  choose(*d, "OreMineral");
  ASSERT_TRUE(d->setup().Ok);
  const QStringList values = listed(d->ValueCombo[0]).filter(QRegularExpression("^[a-z]"));
  // Twelve values fill all the rows, and a thirteenth is needed to refill row 11 after the rows
  // have closed up.
  ASSERT_GE(values.size(), 13);
  // The frequency colours a row.
  d->FreqCombo[0]->setCurrentIndex(d->FreqCombo[0]->count() - 1);  // "Ab" or "N"
  d->FreqCombo_Click(0);
  EXPECT_EQ(d->rowColour(0), 0x005955FFu);
  for (int i = 0; i < 5; ++i) d->ValueCombo[static_cast<size_t>(i)]->setCurrentIndex(d->ValueCombo[0]->findText(values[i]));
  EXPECT_EQ(d->rowColour(1), *FrequencyColourOfCode(defaultCode()));
  // Value lists close up at once when a choice is cleared. Rows 0 to 4 held values 0 to 4; without
  // value 2, row 2 takes value 3, row 3 takes value 4, and row 4 is the empty row to fill next.
  d->ValueCombo[2]->clearChoice();
  EXPECT_EQ(d->ValueCombo[2]->currentText(), values[3]);
  EXPECT_EQ(d->ValueCombo[3]->currentText(), values[4]);
  EXPECT_EQ(d->ValueCombo[4]->currentText(), "");
  EXPECT_TRUE(d->ValueCombo[4]->isEnabled());
  EXPECT_FALSE(d->ValueCombo[5]->isEnabled());
  // All twelve filled, then row 5 emptied: row 11 becomes an empty entry row.
  for (int i = 0; i < 12; ++i) d->ValueCombo[static_cast<size_t>(i)]->setCurrentIndex(d->ValueCombo[0]->findText(values[i]));
  EXPECT_TRUE(d->ValueCombo[11]->isEnabled());
  d->ValueCombo[5]->clearChoice();
  // Rows 5 to 10 have each taken the value of the row below, so row 10 now holds values[11].
  EXPECT_EQ(d->ValueCombo[10]->currentText(), values[11]);
  EXPECT_EQ(d->ValueCombo[11]->currentText(), "");
  EXPECT_TRUE(d->ValueCombo[11]->isEnabled());
  EXPECT_EQ(d->rowColour(11), kEntryRowColour);
  // Puts all twelve rows in use again, which the double-click further down depends on.
  d->ValueCombo[11]->setCurrentIndex(d->ValueCombo[0]->findText(values[12]));

  // The hierarchy view: choosable and grey rows, searches that add marks, a quote in the text.
  d->show();
  // Measured with the dialog shown and the tree closed. Hiding the tree at the end must bring back
  // exactly this width.
  const int closedWidth = d->width();
  d->HierarchyButton_Click();
  EXPECT_TRUE(d->hierarchyShown());
  EXPECT_EQ(d->HierarchyButton->text(), "Hide &Hierarchy");
  EXPECT_FALSE(d->AttributeCombo->isEnabled());
  EXPECT_GT(d->width(), closedWidth);
  treegrid::TreeGrid* tree = d->dxTreeListHierarchy;
  db::Connection onto(copy_.ontology, db::Connection::Mode::ReadOnly);
  // Null and 0 differ here: a mineral with a Null mark is not in the tree at all, while one marked
  // 0 is shown grey and cannot be chosen.
  EXPECT_EQ(tree->nodeCount(), onto.scalar("SELECT COUNT(*) FROM tblMineral WHERE OreMineralInc IS NOT NULL").toInt());
  int grey = 0;
  for (TreeNode* n : tree->allNodes()) grey += n->value("IsValid").toInt() == 0;
  EXPECT_EQ(grey, onto.scalar("SELECT COUNT(*) FROM tblMineral WHERE OreMineralInc = 0").toInt());
  d->FindText->setText("pyr");
  d->FindButton_Click();
  d->FindText->setText("gal");
  d->FindButton_Click();
  // The quote must reach the search without breaking it, so no message may appear. Nor may it add
  // marks, as the expected count covers the first two searches alone.
  d->FindText->setText("o'q");
  d->FindButton_Click();
  EXPECT_TRUE(dialogs_.messages().isEmpty());
  QStringList marked;
  for (TreeNode* n : tree->allNodes())
    if (n->hasSearchMark()) marked << n->text("Mineral");
  // Each search keeps the marks of the one before, hence the OR over both words. A match in the
  // comment column counts like one in the name, and a mineral matching twice is counted once.
  const int expectedMarks = onto.scalar("SELECT COUNT(*) FROM tblMineral WHERE OreMineralInc IS NOT NULL AND "
                                        "(Mineral LIKE '%pyr%' OR OreMineralCom LIKE '%pyr%' OR Mineral LIKE '%gal%' OR OreMineralCom LIKE '%gal%')").toInt();
  EXPECT_EQ(marked.size(), expectedMarks);
  // Colours of the cells.
  TreeNode* chosen = nullptr;
  for (TreeNode* n : tree->allNodes())
    if (n->value("IsValid").toInt() == -1 && n->text("Mineral") == values[0]) chosen = n;
  ASSERT_NE(chosen, nullptr);
  // A double-click with all rows in use replaces row 11.
  tree->makeVisible(chosen);
  // The press below needs the real position of the row. The layout is therefore forced, and the
  // test waits until the centre of the cell lies inside the viewport.
  tree->doItemsLayout();
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return tree->viewport()->rect().contains(tree->visualRect(tree->indexOf(chosen, tree->columnByFieldName("Mineral")->index())).center());
  }, test::kPatienceMs));
  // A real mouse press makes the row the focused node. The double-click handler gets no node as an
  // argument, so the focus must be on the chosen row before it is called.
  QMouseEvent press(QEvent::MouseButtonPress, tree->visualRect(tree->indexOf(chosen, tree->columnByFieldName("Mineral")->index())).center(), tree->viewport()->mapToGlobal(tree->visualRect(tree->indexOf(chosen, tree->columnByFieldName("Mineral")->index())).center()),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(tree->viewport(), &press);
  ASSERT_EQ(tree->focusedNode(), chosen) << tree->visualRect(tree->indexOf(chosen, tree->columnByFieldName("Mineral")->index())).y() << " " << tree->isVisible() << " " << tree->height();
  d->hierarchyDoubleClick();
  // Row 11 held values[12] and now holds values[0]. Row 0 has that same value, which does not stop
  // it from being placed.
  EXPECT_EQ(d->ValueCombo[11]->currentText(), values[0]);
  if (const char* shots = getenv("TQ_SHOTS_DIR"))
    d->grab().save(QString(shots) + "/attribute_dialog_hierarchy_" + kind().KindWord.toLower() + ".png");
  d->HierarchyButton_Click();
  EXPECT_FALSE(d->hierarchyShown());
  EXPECT_EQ(d->width(), closedWidth);
  EXPECT_TRUE(d->AttributeCombo->isEnabled());
}

TEST_P(AttributeDialogTest, AfterAnAddTheRowsNotInUseLookAsBeforeAnyEntry) {
  auto d = open(oreBody_);
  d->show();
  choose(*d, "OreMineral");
  pickReference(*d);
  const QStringList values = listed(d->ValueCombo[0]).filter(QRegularExpression("^[a-z]"));
  ASSERT_GE(values.size(), 3);
  // The colour a box shows, inside its frame and left of any text.
  auto shown = [](QWidget* w) {
    QCoreApplication::processEvents();
    const QImage image = w->grab().toImage();
    return image.pixelColor(4, image.height() / 2);
  };
  // Both samples are taken before any value is entered: row 11 gives the look of a row not in use,
  // row 0 that of the row to fill next.
  const QColor untouched = shown(d->ValueCombo[11]);
  const QColor entry = shown(d->ValueCombo[0]);
  for (int i = 0; i < 3; ++i) d->ValueCombo[static_cast<size_t>(i)]->setCurrentIndex(d->ValueCombo[0]->findText(values[i]));
  // Rows in use show the colour of their frequency.
  ASSERT_NE(shown(d->ValueCombo[1]), untouched);
  ASSERT_NE(shown(d->ValueCombo[3]), untouched);
  ASSERT_EQ(d->AddAttribute(), FormNewAttribute::AddOutcome::Added);
  // The entry row keeps the colour of its frequency; every other row is disabled and shows so.
  EXPECT_TRUE(d->ValueCombo[0]->isEnabled());
  EXPECT_EQ(shown(d->ValueCombo[0]), entry);
  for (int i = 1; i < 12; ++i) {
    EXPECT_FALSE(d->ValueCombo[static_cast<size_t>(i)]->isEnabled()) << i;
    // Both the colour recorded for the row and the pixels on screen are checked, since a box can
    // keep its old paint while its record is already reset.
    EXPECT_EQ(d->rowColour(i), kWindowBackground) << i;
    EXPECT_EQ(shown(d->ValueCombo[static_cast<size_t>(i)]), untouched) << i;
  }
}

// The frequency colours the value box of a row, not the list of values it opens: the list shows
// its rows in the window's own colours.
TEST_P(AttributeDialogTest, TheListOfValuesOpensInItsOwnColours) {
  auto d = open(oreBody_);
  d->show();
  choose(*d, "OreMineral");
  ASSERT_TRUE(d->setup().Ok);
  treegrid::DataCombo* values = d->ValueCombo[0];
  ASSERT_GE(values->count(), 3);
  // The first frequency of either editor colours the row green.
  d->FreqCombo[0]->setCurrentIndex(0);
  d->FreqCombo_Click(0);
  QCoreApplication::processEvents();
  // The box itself shows the row's green (shaded by the style).
  const QImage field = values->grab().toImage();
  const QColor inField = field.pixelColor(4, field.height() / 2);
  // The style shades the colour, so no exact value is expected: green has to lead red and blue by
  // more than 40 each.
  EXPECT_TRUE(inField.green() > inField.red() + 40 && inField.green() > inField.blue() + 40) << inField.name().toStdString();
  // What a list shows right of the text of a row, beside the current one.
  const auto besideText = [](QComboBox* c, int row) {
    c->showPopup();
    QAbstractItemView* list = c->view();
    EXPECT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, test::kPatienceMs));
    tq::test::drainEvents();
    const QImage shown = list->viewport()->grab().toImage();
    const QRect r = list->visualRect(list->model()->index(row, 0));
    // A row can be wider than the part of the list in view, so the right edge is held within the
    // picture. With the edge at 250 and a picture 200 wide, the pixel read is 199 - 2 = 197.
    const QColor colour = shown.pixelColor(std::min(r.right(), shown.width() - 1) - 2, r.center().y());
    c->hidePopup();
    return colour;
  };
  // The reference list is a list of the window's own colours.
  ASSERT_GE(d->Combo_Reference->count(), 3);
  // The current row is painted as a selection, so whichever of rows 1 and 2 is not current is
  // sampled.
  const QColor own = besideText(d->Combo_Reference, d->Combo_Reference->currentIndex() == 1 ? 2 : 1);
  for (int row : {1, 2}) {
    // At most one of the two rows can be the current one, so at least one comparison takes place.
    if (row == values->currentIndex()) continue;
    const QColor c = besideText(values, row);
    EXPECT_EQ(c.name().toStdString(), own.name().toStdString()) << "row " << row;
    EXPECT_FALSE(c.green() > c.red() + 40 && c.green() > c.blue() + 40) << "row " << row << ": " << c.name().toStdString();
  }
}

// The list of values of the model editor's Commodity (a row the frequency paints white) opened and
// "gold" typed: the current row, "gold", shows its text, in the window's own colours of a current
// row as the reference list shows its own; Return picks it. So in the instance editor, whose row
// is green.
TEST_P(AttributeDialogTest, TheCurrentRowOfTheListOfValuesShowsItsText) {
  auto d = open(trunk_);
  d->show();
  choose(*d, "Commodity");
  ASSERT_TRUE(d->setup().Ok);
  treegrid::DataCombo* values = d->ValueCombo[0];
  ASSERT_TRUE(values->isEnabled());
  ASSERT_GE(values->findText("gold"), 0);
  // The current row of a list opened and typed into, as drawn: its text, the colour beside its
  // text, and how many of its pixels stand out from that colour (its letters).
  struct Row {
    QString text;
    QColor background;
    int letters = 0;
  };
  // Opens the list and types into it, so that the list's own keyboard search moves the current
  // row. The list is left open: the caller either hides it or goes on to press Return in it.
  const auto currentRow = [](QComboBox* c, const QString& typed) {
    Row row;
    c->setFocus();
    c->showPopup();
    QAbstractItemView* list = c->view();
    EXPECT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, test::kPatienceMs));
    QTest::keyClicks(list, typed);
    tq::test::drainEvents();
    const QModelIndex current = list->currentIndex();
    row.text = current.data().toString();
    const QImage shown = list->viewport()->grab().toImage();
    const QRect r = list->visualRect(current) & shown.rect();
    // A current row outside the picture leaves letters at 0, which the checks on the count then
    // report.
    if (r.isEmpty()) return row;
    row.background = shown.pixelColor(r.right() - 3, r.center().y());
    // Inside whatever frame the row is drawn with.
    const QRect inside = r.adjusted(3, 3, -3, -3);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      for (int x = inside.left(); x <= inside.right(); ++x) {
        const QColor p = shown.pixelColor(x, y);
        const QColor& b = row.background;
        // Adds up the differences of the three colour channels. Black on white gives 765 and
        // counts as a letter, while a light shade such as 240 on 255 gives 45 and does not.
        if (std::abs(p.red() - b.red()) + std::abs(p.green() - b.green()) + std::abs(p.blue() - b.blue()) > 150) ++row.letters;
      }
    return row;
  };
  // "<N" is enough to tell "<New Reference>" from "<Select Reference>".
  const Row reference = currentRow(d->Combo_Reference, "<N");
  d->Combo_Reference->hidePopup();
  // The reference list serves as the measure, so it must itself show readable text before the
  // values are compared with it.
  ASSERT_EQ(reference.text, "<New Reference>");
  ASSERT_GT(reference.letters, 20);

  const Row gold = currentRow(values, "gold");
  EXPECT_EQ(gold.text, "gold");
  EXPECT_GT(gold.letters, 20) << "the current row shows no text";
  EXPECT_EQ(gold.background.name().toStdString(), reference.background.name().toStdString());
  // Return goes to the list still open from currentRow, and must both close it and carry the
  // current row into the box.
  QTest::keyClick(values->view(), Qt::Key_Return);
  EXPECT_TRUE(QTest::qWaitFor([values] { return !values->view()->isVisible(); }, test::kPatienceMs));
  EXPECT_EQ(values->currentText(), "gold");
}

TEST_P(AttributeDialogTest, FrequencyReferenceAndContactBoxesShowTheirLongestTexts) {
  // A long contact, set before the dialog is built because the box takes its text when the dialog
  // opens.
  Program().ContactInfo = "Geological Survey of Western Australia, Perth";
  auto d = open(oreBody_);
  d->show();
  QCoreApplication::processEvents();
  // The room a list gives its text, between its frame and its arrow.
  auto room = [](QComboBox* c) {
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.rect = c->rect();
    return c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
  };
  auto widest = [](QComboBox* c) {
    int w = 0;
    for (int i = 0; i < c->count(); ++i) w = std::max(w, c->fontMetrics().horizontalAdvance(c->itemText(i)));
    return w;
  };
  for (QComboBox* f : d->FreqCombo) EXPECT_GE(room(f), widest(f)) << f->objectName().toStdString();
  EXPECT_EQ(listed(d->FreqCombo[0]), kind().isInstance() ? QStringList({"Pr", "Ab"}) : QStringList({"A", "U", "S", "R", "N"}));
  ASSERT_GT(d->Combo_Reference->count(), 2);
  EXPECT_GE(room(d->Combo_Reference), widest(d->Combo_Reference));
  QLineEdit* contact = d->ContactInfoText;
  EXPECT_EQ(contact->text(), Program().ContactInfo);
  // The 4 pixels allow for the small margin QLineEdit keeps on either side of its text.
  EXPECT_GE(contact->contentsRect().width() - 4, contact->fontMetrics().horizontalAdvance(contact->text()));
  // The value rows keep their room beside the wider frequency boxes.
  EXPECT_GE(d->ValueCombo[0]->width(), ui::twipsToPixels(2000, d.get()));
  EXPECT_LE(d->FreqCombo[0]->geometry().right(), d->ValueCombo[0]->geometry().left());
  // Frame 6 stands to the right of frame 0, so wider boxes in the left column must not run into
  // the right one.
  EXPECT_LE(d->ValueFrame[0]->geometry().right(), d->ValueFrame[6]->geometry().left());
  // The reference details show the same summaries whole.
  d->ShowReferenceFrame(2);
  QCoreApplication::processEvents();
  EXPECT_GE(room(d->Combo_Reference2), widest(d->Combo_Reference2));
  d->ShowReferenceFrame(0);
}

TEST_P(AttributeDialogTest, RefusalsErrorsAndClosing) {
  {
    // A reified attribute with a value table ("r" counts as "R").
    db::Connection onto(copy_.ontology);
    // Changed before the dialog opens, and in a block of its own, so that this connection is
    // closed by the time the dialog reads the ontology.
    onto.execute("UPDATE tbl_AttList SET Type = 'r' WHERE Attribute = 'OreMineral'");
  }
  auto d = open(oreBody_);
  // An attribute that is not in the ontology.
  d->AttributeCombo->setEditText("NoSuchThing");
  // An unknown name must reset the choice and be told in the caption instead of a message box. The
  // valid choice that follows has to clear that caption again.
  d->SetupValueDomain();
  EXPECT_EQ(d->windowTitle(), "Add Attribute & Value... - Error: Ontology DB Incorrect!");
  EXPECT_EQ(d->AttributeCombo->currentText(), "<select an attribute>");
  EXPECT_FALSE(d->ValueCombo[0]->isEnabled());
  choose(*d, "OreMineral");
  EXPECT_EQ(d->windowTitle(), "Add Attribute & Value...");
  d->ValueCombo[0]->setCurrentIndex(d->ValueCombo[0]->count() - 1);
  // Each case breaks one requirement and meets the others, so the message received belongs to that
  // requirement. The initials of the first case are two blanks, which must count as empty.
  const struct {
    const char* initials;
    const char* contact;
    bool reference;
    const char* text;
    const char* title;
  } refusals[] = {
      {"  ", "Survey", true, "User Initials can not be blank.", "User Initials Required"},
      {"ab", " ", true, "Contact Info can not be blank.", "Contact Info Required"},
      {"ab", "Survey", false, "A reference is required.", "Reference Required"},
  };
  const qint64 before = kbc().scalar("SELECT MAX(NodeID) FROM [" + table() + "]").toLongLong();
  for (const auto& r : refusals) {
    dialogs_.clear();
    d->UserIDText->setText(r.initials);
    d->ContactInfoText->setText(r.contact);
    if (r.reference) pickReference(*d);
    else {
      d->Combo_Reference->setCurrentIndex(0);
      d->Combo_Reference_Click();
    }
    EXPECT_EQ(d->AddAttribute(), FormNewAttribute::AddOutcome::Refused);
    ASSERT_EQ(dialogs_.messages().size(), 1);
    EXPECT_EQ(dialogs_.messages()[0].text, r.text);
    EXPECT_EQ(dialogs_.messages()[0].title, r.title);
    EXPECT_EQ(dialogs_.messages()[0].icon, ui::Icon::Information);
  }
  EXPECT_EQ(kbc().scalar("SELECT MAX(NodeID) FROM [" + table() + "]").toLongLong(), before);
  // The blank key is dropped from the initials.
  d->UserIDText->clear();
  QTest::keyClicks(d->UserIDText, "a b");
  EXPECT_EQ(d->UserIDText->text(), "ab");
  // Done, Yes with "<Select Reference>": the refusal shows and the dialog stays.
  d->show();
  dialogs_.clear();
  // The question is asked and answered inside the click, so the answer must be queued beforehand.
  // The last refusal left no reference selected, so Yes runs into the missing reference and the
  // dialog stays open.
  dialogs_.queueAnswer(ui::Answer::Yes);
  d->DoneButton_Click();
  ASSERT_EQ(dialogs_.messages().size(), 2);
  EXPECT_EQ(dialogs_.messages()[0].text, "Would you like to add the currently specified attribute before closing this form?");
  EXPECT_EQ(dialogs_.messages()[0].buttons, ui::Buttons::YesNoCancel);
  EXPECT_EQ(dialogs_.messages()[1].text, "A reference is required.");
  EXPECT_TRUE(d->isVisible());
  // Alt+F4 the same way; Cancel keeps it too.
  dialogs_.queueAnswer(ui::Answer::Cancel);
  // close() returns false when the close event is refused, so the window's own way of closing must
  // ask the same question as Done.
  EXPECT_FALSE(d->close());
  EXPECT_TRUE(d->isVisible());
  // Duplicates of a reified value-table attribute keep it open from Done.
  pickReference(*d);
  // Row 1 takes the same item as row 0. With a reference now picked, the duplicate is what is left
  // to stop the add.
  d->ValueCombo[1]->setCurrentIndex(d->ValueCombo[0]->currentIndex());
  dialogs_.clear();
  dialogs_.queueAnswer(ui::Answer::Yes);
  d->DoneButton_Click();
  EXPECT_TRUE(d->isVisible());
  // No closes without adding.
  dialogs_.queueAnswer(ui::Answer::No);
  d->DoneButton_Click();
  EXPECT_FALSE(d->isVisible());
  // Compared with the maximum taken before the refusals, so this covers the closing attempts too:
  // nothing was written in the whole test.
  EXPECT_EQ(kbc().scalar("SELECT MAX(NodeID) FROM [" + table() + "]").toLongLong(), before);
}

TEST_P(AttributeDialogTest, ALoopOrANullValueDomainIsAnError) {
  {
    db::Connection onto(copy_.ontology);
    // The two domains now name each other: HostRockAge leads to IntrusionAge and that leads back.
    // Following the chain must come to an end, and it is reported in the same words as a Null
    // domain.
    onto.execute("UPDATE tbl_AttList SET ValueDomain = 'IntrusionAge' WHERE Attribute = 'HostRockAge'");
    onto.execute("UPDATE tbl_AttList SET ValueDomain = 'HostRockAge' WHERE Attribute = 'IntrusionAge'");
  }
  auto d = open(oreBody_);
  choose(*d, "HostRockAge");
  EXPECT_EQ(d->windowTitle(), "Add Attribute & Value... - Error: ValueDomain is NULL");
  EXPECT_EQ(d->AttributeCombo->currentText(), "<select an attribute>");
  // A Null domain fails at the same stage; a good choice clears the caption.
  choose(*d, "OreMineral");
  EXPECT_EQ(d->windowTitle(), "Add Attribute & Value...");
  // The first dialog is destroyed before the table is replaced, and a new one is opened to read
  // the changed ontology.
  d.reset();
  {
    db::Connection onto(copy_.ontology);
    db::Transaction t(onto);
    // A table made by CREATE TABLE AS SELECT takes over the columns and rows but no constraints,
    // so ValueDomain can be set to Null in the copy. The transaction makes the swap of the tables
    // one step.
    onto.execute("CREATE TABLE AttCopy AS SELECT * FROM tbl_AttList");
    onto.execute("DROP TABLE tbl_AttList");
    onto.execute("ALTER TABLE AttCopy RENAME TO tbl_AttList");
    onto.execute("UPDATE tbl_AttList SET ValueDomain = NULL WHERE Attribute = 'OreTexture'");
    t.commit();
  }
  d = open(oreBody_);
  choose(*d, "OreTexture");
  EXPECT_EQ(d->windowTitle(), "Add Attribute & Value... - Error: ValueDomain is NULL");
  // With no domain there is nothing to browse and nothing to add, so both buttons must be off
  // after the error.
  EXPECT_FALSE(d->HierarchyButton->isEnabled());
  EXPECT_FALSE(d->AddButton->isEnabled());
}

// Runs each test once for either editor and ends its name in "Instance" or "Model" instead of an
// index.
INSTANTIATE_TEST_SUITE_P(BothKinds, AttributeDialogTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Instance" : "Model"); });

}  // namespace
}  // namespace tq::editor
