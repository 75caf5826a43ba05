// The results-tree helpers on a small two-sided table of their own.
#include <gtest/gtest.h>

#include "matcher/matching/MatchObjectList.h"
#include "matcher/results/ResultsTreeHelpers.h"
#include "kb/WorkingDatabase.h"
#include "platform/db/Database.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "test_support.h"

using namespace tq;
using namespace tq::results;
using treegrid::TreeNode;

namespace {

class ResultsTree : public ::testing::Test {
 protected:
  void SetUp() override {
    path = scratch.file("work.zyn");
    db::createDatabaseFile(path);
    c = std::make_unique<db::Connection>(path);
    c->execute(kb::GetResultsTableDDL());
    // The query (1, trunk) with Commodity paired with the match's (-12), an unmatched query row
    // (3) under it, an inherited query row (4) paired with -14, and an unpaired match row (-13).
    row(1, "Model", "trunk", {}, 1, 0, 0, 0, 0);
    row(2, "Commodity", "single", "exact", 2, 1, 12, 11, 0);
    row(3, "OreMineral", "single", "unmatched", 3, 2, 0, 0, 0);
    row(4, "TectonicSetting", "inherited", "freq", 4, 1, 14, 11, 0, "Inherited", "Primary");
    row(-11, "Instance", "trunk", {}, 0, 0, 11, 0, 0);
    row(-12, "Commodity", "single", "exact", 2, 1, 12, 11, 0);
    row(-13, "HostRock", "single", {}, 0, 0, 13, 11, 0);
    row(-14, "TectonicSetting", "single", "freq", 4, 1, 14, 11, 0, "Inherited");
    control.setConnectionString(path);
    control.setKeyField("NodeID");
    tree.setKeyField("NodeID");
    tree.setParentField("ParentNodeID");
  }
  void row(qint64 id, const QString& att, const QString& type, const QVariant& matchType, qint64 qnid, qint64 qpnid,
           qint64 mnid, qint64 mpnid, qint64 parent, const QString& qComment = {}, const QString& mComment = {}) {
    c->execute("INSERT INTO tbl_Results (NodeID, ParentNodeID, Attribute, NodeType, MatchType, QNID, QPNID, MNID, MPNID, "
               "QAtt, MAtt, QComment, MComment) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)",
               {id, parent, att, type, matchType, qnid, qpnid, mnid, mpnid, att, att,
                qComment.isEmpty() ? QVariant() : QVariant(qComment), mComment.isEmpty() ? QVariant() : QVariant(mComment)});
  }
  QList<qint64> shownKeys() {
    QList<qint64> keys;
    for (TreeNode* n : tree.allNodes()) keys << n->key().toLongLong();
    std::sort(keys.begin(), keys.end());
    return keys;
  }
  void requery(const ResultsViewOptions& o) { RequeryResultsTree("tbl_Results", *c, &tree, &control, o); }

  test::ScratchDir scratch;
  QString path;
  std::unique_ptr<db::Connection> c;
  treegrid::DataControl control;
  treegrid::TreeGrid tree;
};

}  // namespace

TEST(ResultsRecordSource, PiecesAndPrecedence) {
  // View 4 with both filters: the empty filter comes before the unmatched one.
  EXPECT_EQ(ResultsRecordSource("tbl_Results", {true, false, false, false, true, true}),
            " SELECT * FROM tbl_Results  WHERE NodeType <> 'inherited'    AND (QComment is NULL OR QComment <> "
            "'Inherited')    AND (MComment is NULL OR MComment <> 'Inherited')    AND NodeType <> 'root'     AND "
            "NodeType <> 'trunk'    AND         ((     NodeID < 0 AND (QNID = 0 OR QNID IS NULL))            OR  "
            "NodeID > 0  )  AND MatchType IS NOT NULL  AND (MatchType <> 'unmatched' OR MatchType IS NULL) ORDER BY "
            "Attribute, QAtt");
  // View 1 with the match object on the left.
  EXPECT_EQ(ResultsRecordSource("tbl_Results2", {false, true, false, false, false, false}),
            "   SELECT * FROM tbl_Results2    WHERE NodeType <> 'root'       AND NodeType <> 'trunk'      AND         "
            "  ( NodeID > 0 AND (MNID = 0 OR MNID IS NULL)         OR  NodeID < 0  )  ORDER BY Attribute, MAtt");
  // The first inheritance option that is set wins.
  EXPECT_EQ(ResultsRecordSource("T", {true, true, true, true, false, false}),
            ResultsRecordSource("T", {true, true, false, false, false, false}));
  EXPECT_EQ(ResultsRecordSource("T", {true, false, true, true, false, false}),
            ResultsRecordSource("T", {true, false, true, false, false, false}));
  EXPECT_TRUE(ResultsRecordSource("T", {true, false, false, true, false, false})
                  .startsWith(" SELECT * FROM T  WHERE     (        NodeType <> 'inherited'      OR NOT (QComment = "
                              "'Inherited' AND MComment = 'Inherited'))    AND NodeType <> 'root' "));
}

TEST_F(ResultsTree, ViewsAndFilters) {
  // Query on the left: each pair once as its query row, unpaired match rows too; no trunks.
  requery({true, false, false, true, false, false});
  EXPECT_EQ(shownKeys(), QList<qint64>({-13, 2, 3, 4}));
  // The paired match row hangs under its query row's parent; the unmatched row is under 2.
  EXPECT_EQ(tree.findNode(3)->parent(), tree.findNode(2));
  // Matched branches are expanded.
  EXPECT_TRUE(tree.findNode(2)->isExpanded());
  // Without inherited rows.
  requery({true, false, false, false, false, false});
  EXPECT_EQ(shownKeys(), QList<qint64>({-13, 2, 3}));
  // All inherited rows.
  requery({true, true, false, false, false, false});
  EXPECT_EQ(shownKeys(), QList<qint64>({-13, 2, 3, 4}));
  // Matched inherited rows only: the inherited query row is paired, so it stays.
  requery({true, false, true, false, false, false});
  EXPECT_EQ(shownKeys(), QList<qint64>({-13, 2, 3, 4}));
  // Filters: a row without a type survives the unmatched filter, not the empty one.
  requery({true, true, false, false, true, false});
  EXPECT_EQ(shownKeys(), QList<qint64>({-13, 2, 4}));
  requery({true, true, false, false, true, true});
  EXPECT_EQ(shownKeys(), QList<qint64>({2, 4}));
  // The match object on the left: roles swap.
  requery({false, true, false, false, false, false});
  EXPECT_EQ(shownKeys(), QList<qint64>({-14, -13, -12, 3}));
  EXPECT_EQ(control.recordSource(), ResultsRecordSource("tbl_Results", {false, true, false, false, false, false}));
}

TEST_F(ResultsTree, ColoursBranchesAndColumns) {
  requery({true, true, false, false, false, false});
  TreeNode* n2 = tree.findNode(2);
  TreeNode* n3 = tree.findNode(3);
  auto colour = [&](TreeNode* n, const QString& field, bool focused) {
    QColor bg(Qt::white), fg(Qt::black);
    ColourResultNode(n, tree.columnByFieldName(field), focused, bg, fg);
    return std::make_pair(bg, fg);
  };
  EXPECT_EQ(colour(n2, "QAtt", false), std::make_pair(QColor(97, 255, 51), QColor(Qt::black)));
  EXPECT_EQ(colour(n3, "QAtt", false), std::make_pair(QColor(255, 204, 153), QColor(Qt::black)));
  EXPECT_EQ(colour(tree.findNode(4), "QAtt", false), std::make_pair(QColor(255, 0, 0), QColor(Qt::white)));
  EXPECT_EQ(colour(tree.findNode(-13), "QAtt", false), std::make_pair(QColor(Qt::white), QColor(Qt::black)));
  // The focused row, and the cell of the last search hit.
  EXPECT_EQ(colour(n2, "QAtt", true), std::make_pair(QColor(221, 255, 255), QColor(Qt::black)));
  n2->setSearchMark(QString("MAtt"));
  EXPECT_EQ(colour(n2, "MAtt", false), std::make_pair(QColor(255, 255, 0), QColor(Qt::black)));
  EXPECT_EQ(colour(n2, "MAtt", true), std::make_pair(QColor(255, 255, 0), QColor(Qt::black)));
  ResetSearchMarks(n2);
  EXPECT_EQ(colour(n2, "MAtt", false).first, QColor(97, 255, 51));

  // Branch tests.
  EXPECT_FALSE(AllChildrenExact(n2));  // 3 is unmatched
  EXPECT_TRUE(AllChildrenExact(n3));   // no children
  EXPECT_TRUE(AnyChildMatched(n2));
  EXPECT_FALSE(AnyChildMatched(n3));

  // Captions and column order.
  matching::CurrentRun().QObjIsIns = false;
  matching::CurrentRun().MObjIsIns = true;
  SetResultsColumnCaptions(&tree, "Q", "M");
  EXPECT_EQ(tree.columnByFieldName("MFreq")->caption(), "M: Present or Absent");
  EXPECT_EQ(tree.columnByFieldName("QEntBy")->caption(), "Entered By");
  EXPECT_EQ(tree.columnByFieldName("QFreq")->caption(), "Q: Expected Frequency");
  EXPECT_EQ(tree.columnByFieldName("MKBElement")->caption(), "M's Value");
  EXPECT_EQ(FieldNameForCaption("Q: Attribute", &tree), "QAtt");
  EXPECT_EQ(FieldNameForCaption("q: attribute", &tree), "");
  EXPECT_TRUE(ColumnCaptionExists(&tree, "Match Type"));
  EXPECT_FALSE(ColumnCaptionExists(&tree, "Nothing"));
  ShowMatchObjectOnLeft(&tree);
  const QStringList order{"MAtt", "MKBElement", "MFreq", "QAtt", "QKBElement", "QFreq", "MatchType"};
  for (int i = 0; i < order.size(); ++i) EXPECT_EQ(tree.columnByFieldName(order[i])->displayPosition(), i) << i;
  EXPECT_FALSE(tree.columnByFieldName("MValue")->isVisible());
  // The match side's value caption names two columns: the one shown is the one searched.
  ASSERT_EQ(tree.columnByFieldName("MValue")->caption(), "M's Value");
  ASSERT_LT(tree.columnByFieldName("MValue")->index(), tree.columnByFieldName("MKBElement")->index());
  EXPECT_EQ(FieldNameForCaption("M's Value", &tree), "MKBElement");
  tree.columnByFieldName("MKBElement")->setVisible(false);
  EXPECT_EQ(FieldNameForCaption("M's Value", &tree), "MValue") << "both hidden: the first";
  tree.columnByFieldName("MValue")->setVisible(true);
  EXPECT_EQ(FieldNameForCaption("M's Value", &tree), "MValue");
  ShowMatchObjectOnLeft(&tree);
  ShowResultsColumns(&tree);
  EXPECT_FALSE(tree.columnByFieldName("NodeID")->isVisible());
  EXPECT_TRUE(tree.columnByFieldName("QComment")->isVisible());
  EXPECT_TRUE(tree.columnByFieldName("QAtt")->isReadOnly());
}

TEST(CutTextToolTip, TheWholeTextOnlyWhereTheBoxCutsIt) {
  const QFontMetrics fm(QFont("DejaVu Sans", 9));
  const QString name = "Porphyry Cu-Au-Mo of the Andean belt, supergene enriched";
  const int needs = fm.horizontalAdvance(name);
  const struct {
    QString text;
    int room;
    QString tip;
  } cases[] = {{name, needs, QString()},  // exactly room enough
               {name, needs - 1, name},   // one pixel short
               {name, 40, name},
               {QString(), 0, QString()},
               {"Skarn", 400, QString()}};
  for (const auto& c : cases) EXPECT_EQ(CutTextToolTip(c.text, fm, c.room), c.tip) << c.room;
}
