/*
 * Runs copy, paste, move and delete of nodes against a small knowledge base in a scratch folder,
 * with no window. The operations get what they need through one context: the connection, table
 * names, clipboard, clock and a host that stands for the window. The host writes down the requests
 * it gets, so a test can compare both the rows left in the file and the order in which the window
 * was asked to act. The fixture builds the file anew for each test.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "KnowledgeBaseBuilder.h"
#include "editor/operations/NodeOperations.h"
#include "kb/Inheritance.h"
#include "kb/KnowledgeBase.h"
#include "kb/Ontology.h"
#include "test_support.h"

namespace tq::editor {
namespace {

// The window's side of the operations, kept as a list of what was asked of it.
class RecordingHost final : public OperationsHost {
 public:
  QStringList calls;
  // The answer Confirm gives; it stays as set until the test changes it.
  bool yes = true;

  void SetCommitNeeded() override { calls << "commit needed"; }
  void RefreshDetailsTree(qint64 id) override { calls << "refresh " + QString::number(id); }
  void ReReadDetailsTree(qint64 id) override { calls << "re-read " + QString::number(id); }
  void DisablePasteCommands() override { calls << "paste off"; }
  // Not written to calls, and neither is SetBusy, so the lists expected below leave both out.
  qint64 NeighbourOfOpenObject() override { return 0; }
  void ObjectDeleted(qint64 id) override { calls << "deleted, open " + QString::number(id); }
  void SetBusy(bool) override {}
  void Tell(const QString& text, BoxIcon icon, const QString& title) override {
    // The title comes before the text, as in "information Title|Text". An icon other than Critical
    // is written as information.
    calls << (icon == BoxIcon::Critical ? "critical " : "information ") + title + "|" + text;
  }
  bool Confirm(const QString& text, const QString& title) override {
    calls << "question " + title + "|" + text;
    return yes;
  }
  void ShowStatus(const QString& text) override { calls << "status " + text; }
};

// 1 trunk Test Mine
// 2   single Commodity gold
// 3   single OreMineral chalcopyrite
// 4     single GangueMineral quartz      (the children's texts out of NodeID order)
// 5     single GangueMineral Calcite
// 6     single GangueMineral barite
// 7   multiple OreBody Reef
class NodeOperationsTest : public ::testing::Test {
 public:
  void SetUp() override {
    ontology_ = dir_.file("TQ_ont.zyn");
    QFile::copy(tq::test::appDir() + "/DB/TQ_ont.zyn", ontology_);
    QFile(ontology_).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString path = dir_.file("Test.zyn");
    tq::test::KnowledgeBaseBuilder b(path, kb::ObjectKind::Instance);
    const qint64 object = b.addObject("Test Mine", {{"Attribute", "Instance"}});
    // The trunk differs from the other rows in passing an empty last argument where they pass
    // "present".
    auto row = [](qint64 id, qint64 parent, const QString& type, const QString& att, const QString& value,
                  const QString& element) {
      kb::NodeRow r = tq::test::Node(id, parent, type, att, value, type == "trunk" ? QString() : "present");
      // KBElement is the text the tests compare. The rows below node 3 carry the bare value, the
      // other attribute rows "attribute - value".
      r.KBElement = element;
      return r;
    };
    b.addRows(object, {row(1, 0, "trunk", "Instance", "Test Mine", "Test Mine"),
                       row(2, 1, "single", "Commodity", "gold", "Commodity - gold"),
                       row(3, 1, "single", "OreMineral", "chalcopyrite", "OreMineral - chalcopyrite"),
                       row(4, 3, "single", "GangueMineral", "quartz", "quartz"),
                       row(5, 3, "single", "GangueMineral", "Calcite", "Calcite"),
                       row(6, 3, "single", "GangueMineral", "barite", "barite"),
                       row(7, 1, "multiple", "OreBody", "Reef", "OreBody - Reef")});
    // The builder writes the file before the connection under test opens it.
    b.write();
    kb_ = std::make_unique<db::Connection>(path);
    // The context holds plain pointers to members of the fixture, so a test can set clipboard_ or
    // read host_ directly and the operations work on the same objects.
    c_.kb = kb_.get();
    c_.nodeTable = kb::NodeTableName(object);
    c_.indexTable = b.indexTable();
    c_.ontologyPath = ontology_;
    c_.kind = kb::ObjectKind::Instance;
    c_.kindWord = "Instance";
    c_.clipboard = &clipboard_;
    c_.host = &host_;
    // A fixed time keeps the result independent of when the test runs.
    c_.clock = [] { return QStringLiteral("2026-01-02 03:04:05"); };
    db::Connection ontology(ontology_, db::Connection::Mode::ReadOnly);
    kb::BuildInheritance(*kb_, c_.nodeTable, c_.kind, kb::InheritanceRules::Load(kb::Ontology(ontology)));
  }
  // Gives the first column of the result as text, one entry per row, in the order of the query.
  QStringList column(const QString& sql, const QVariantList& params = {}) {
    QStringList out;
    const db::Recordset rs = kb_->query(sql, params);
    for (int r = 0; r < rs.rowCount(); ++r) out << rs.value(r, 0).toString();
    return out;
  }
  // Leaves out the inherited rows, so a count before and after an operation compares just the
  // others.
  qint64 own() { return kb_->scalar("SELECT COUNT(*) FROM [" + c_.nodeTable + "] WHERE NodeType <> 'inherited'").toLongLong(); }

  tq::test::ScratchDir dir_;
  QString ontology_;
  std::unique_ptr<db::Connection> kb_;
  qint64 clipboard_ = -1;
  RecordingHost host_;
  OperationsContext c_;
};

// Children sort by text without regard to case: barite, Calcite, quartz. With case, Calcite would
// come first; by NodeID, quartz would. The branch list starts with the node itself and follows
// that order, hence 3, 6, 5, 4. The ancestor list also starts with the node and climbs to the
// trunk: 4, 3, 1.
TEST_F(NodeOperationsTest, TheTreeOfRowsListsChildrenAsTheDetailsTreeShowsThem) {
  const kb::NodeTree tree = ReadObjectTree(*kb_, c_.nodeTable);
  QStringList children;
  for (int child : tree.children(tree.find(3))) children << tree[child].KBElement;
  EXPECT_EQ(children, QStringList({"barite", "Calcite", "quartz"}));
  EXPECT_EQ(GetBranchNodeIDList(tree, tree.find(3)), "3, 6, 5, 4");
  EXPECT_EQ(GetAncestorNodeIDList(tree, tree.find(4)), "4, 3, 1");
  EXPECT_FALSE(BranchHasReferringNode(tree, tree.find(3)));
}

TEST_F(NodeOperationsTest, APasteWritesTheBranchInTheTreesOrderWithoutAWindow) {
  const qint64 before = own();
  CopyNode(c_, 3);
  EXPECT_EQ(clipboard_, 3);
  EXPECT_TRUE(PasteNode(c_, 7));
  // Node 3 and its three children make four new rows.
  EXPECT_EQ(own(), before + 4);
  // Node 7 has no children of type single at the start, so the one found here is the top of the
  // copy.
  const QStringList copy = column("SELECT NodeID FROM [" + c_.nodeTable + "] WHERE ParentNodeID = 7 AND NodeType = 'single'");
  ASSERT_EQ(copy.size(), 1);
  // The new NodeIDs show the order of writing. The source rows 4, 5, 6 are quartz, Calcite,
  // barite; the copy is numbered in the sorted order instead.
  EXPECT_EQ(column("SELECT KBElement FROM [" + c_.nodeTable + "] WHERE ParentNodeID = ? ORDER BY NodeID", {copy[0].toLongLong()}),
            QStringList({"barite", "Calcite", "quartz"}));
  EXPECT_EQ(host_.calls, QStringList({"re-read 7", "commit needed"}));
  // The clipboard still holds the source node after the paste.
  EXPECT_EQ(clipboard_, 3);
}

TEST_F(NodeOperationsTest, RefusalsAreToldThroughTheHostAndWriteNothing) {
  struct Case {
    const char* name;
    // Takes the fixture as an argument because the lambdas capture nothing. They reach its members
    // through a base pointer, which works since those are public; protected members would not
    // compile here.
    std::function<bool(NodeOperationsTest*)> act;
    QString told;
  };
  // The case answered No comes last because it leaves host_.yes false for whatever follows.
  const QList<Case> cases{
      {"paste into itself", [](NodeOperationsTest* x) { x->clipboard_ = 3; return PasteNode(x->c_, 3); },
       "information Action Not Permiable|A node can not be copied into itself."},
      {"paste of a node no longer there", [](NodeOperationsTest* x) { x->clipboard_ = 99; return PasteNode(x->c_, 7); },
       "information Action Canceled|The node being copied is no longer valid.  Please try again."},
      {"move of the trunk", [](NodeOperationsTest* x) { return MoveDraggedNode(x->c_, 1, 7); },
       "information Action Not Permisable|Moving a trunk node is not allowed."},
      {"move below itself", [](NodeOperationsTest* x) { return MoveDraggedNode(x->c_, 3, 4); },
       "information Action Not Permisable|Moving an attribute into itself or below itself is not allowed."},
      {"delete answered No", [](NodeOperationsTest* x) { x->host_.yes = false; return DeleteFocusedNode(x->c_, 3); },
       "question Confirmation|Are you sure you want to delete the node \"OreMineral - chalcopyrite\"?"},
  };
  const qint64 before = own();
  for (const Case& k : cases) {
    host_.calls.clear();
    EXPECT_FALSE(k.act(this)) << k.name;
    // Stops the test before first() would be called on an empty list.
    ASSERT_FALSE(host_.calls.isEmpty()) << k.name;
    EXPECT_EQ(host_.calls.first(), k.told) << k.name;
    EXPECT_EQ(own(), before) << k.name;
  }
  // calls was cleared before the last case, so this covers that one: after No there is the
  // question and nothing more, not even a status text.
  EXPECT_EQ(host_.calls.size(), 1);
}

TEST_F(NodeOperationsTest, AMoveAndADeleteWriteTheFileAndAskTheWindowToShowIt) {
  EXPECT_TRUE(MoveDraggedNode(c_, 3, 7));
  EXPECT_EQ(kb_->scalar("SELECT ParentNodeID FROM [" + c_.nodeTable + "] WHERE NodeID = 3").toLongLong(), 7);
  EXPECT_EQ(host_.calls, QStringList({"commit needed"}));
  // Drops the move's entry so that the list below holds the deletion alone.
  host_.calls.clear();
  const qint64 before = own();
  EXPECT_TRUE(DeleteFocusedNode(c_, 3));
  // The branch was moved whole, so deleting node 3 takes its three children along: four rows.
  EXPECT_EQ(own(), before - 4);
  // The refresh names node 7, the parent since the move, not the trunk where the branch was
  // before.
  EXPECT_EQ(host_.calls, QStringList({"question Confirmation|Are you sure you want to delete the node \"OreMineral - chalcopyrite\"?",
                                      "status Deleting...", "commit needed", "refresh 7", "status Ready."}));
}

}  // namespace
}  // namespace tq::editor
