#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QHeaderView>
#include <QIODevice>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

#include "DrawnTickBox.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/Units.h"
#include "test_support.h"

using namespace tq::treegrid;

namespace {

QString connectionString(const QString& path) {
  return "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";Jet OLEDB:Database Password=";
}

// A knowledge-base-like node table:
//   1 Root
//   +- 2 Alpha          (Frequency always)
//   |  +- 4 A1          (Frequency never)
//   |  +- 5 A2
//   +- 3 Beta
//      +- 6 B1
//         +- 7 B1a
class TreeGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.file("kb.zyn");
    tq::db::createDatabaseFile(path);
    db.open(connectionString(path));
    db.execute(
        "CREATE TABLE tbl_Nodes (NodeID COUNTER, ParentNodeID INTEGER, NodeType VARCHAR(20), Title VARCHAR(20), "
        "Frequency VARCHAR(20), Ref VARCHAR(40))");
    db.execute("CREATE TABLE tbl_References (RefGUID VARCHAR(40), Authors VARCHAR(50), RefYear VARCHAR(10))");
    db.execute("INSERT INTO tbl_References (RefGUID, Authors, RefYear) VALUES ('G1', 'Smith', '1990')");
    const struct {
      int parent;
      const char* type;
      const char* title;
      const char* freq;
    } rows[] = {{0, "root", "Root", nullptr},   {1, "trunk", "Alpha", "always"}, {1, "trunk", "Beta", nullptr},
                {2, "single", "A1", "never"},   {2, "single", "A2", nullptr},    {3, "single", "B1", nullptr},
                {6, "single", "B1a", nullptr}};
    for (const auto& r : rows)
      db.execute("INSERT INTO tbl_Nodes (ParentNodeID, NodeType, Title, Frequency, Ref) VALUES (?, ?, ?, ?, 'G1')",
                 {r.parent, r.type, r.title, r.freq ? QVariant(r.freq) : QVariant()});
  }

  // Binds a grid keyed by NodeID / ParentNodeID to a record source.
  void bind(const QString& recordSource = "tbl_Nodes") {
    control.setConnectionString(connectionString(path));
    control.setRecordSource(recordSource);
    control.refresh();
    grid.setKeyField("NodeID");
    grid.setParentField("ParentNodeID");
    grid.setDataControl(&control);
  }

  QVariant stored(int nodeId, const QString& field) {
    return db.scalar("SELECT [" + field + "] FROM tbl_Nodes WHERE NodeID = ?", {nodeId});
  }

  QStringList titles(const std::vector<TreeNode*>& nodes) {
    QStringList out;
    for (TreeNode* n : nodes) out << n->text("Title");
    return out;
  }

  // Viewport point inside a node's cell of a column.
  QPoint cellPoint(TreeNode* node, const QString& field, int dx = 4) {
    const QRect r = grid.visualRect(grid.indexOf(node, grid.columnByFieldName(field)->index()));
    return QPoint(r.left() + dx, r.center().y());
  }

  tq::test::ScratchDir dir;
  QString path;
  tq::db::Connection db;
  DataControl control;
  TreeGrid grid;
};

TEST(Units, TwipsAndColours) {
  EXPECT_EQ(tq::ui::logicalDpi(), 96);
  EXPECT_DOUBLE_EQ(tq::ui::twipsPerPixel(), 15.0);
  EXPECT_EQ(tq::ui::twipsToPixels(1500), 100);
  EXPECT_EQ(tq::ui::twipsToPixels(6000), 400);
  EXPECT_EQ(tq::ui::pixelsToTwips(20), 300);
  EXPECT_EQ(tq::ui::colorFromBgr(0x0000FFFF), QColor(255, 255, 0));
  EXPECT_EQ(tq::ui::colorFromBgr(0x00FFFFDD), QColor(221, 255, 255));
  EXPECT_EQ(tq::ui::colorFromBgr(0x0033FF61), QColor(97, 255, 51));
  EXPECT_EQ(tq::ui::bgrFromColor(QColor(255, 0, 0)), 0x000000FFu);
}

TEST(RecordSource, BaseTableAndSql) {
  const struct {
    const char* source;
    const char* base;
  } cases[] = {
      {"tbl_Nodes", "tbl_Nodes"},
      {"[tbl_Nodes]", "tbl_Nodes"},
      {"SELECT * FROM tbl_Scores", "tbl_Scores"},
      {"SELECT * \n  FROM [tbl_0000000001] WHERE NodeType <> 'from x'", "tbl_0000000001"},
      {"SELECT A.*, LEFT(B.Authors & ' (' & B.RefYear & '), \"' & B.Title & '\"', 100) AS RefSummary   FROM "
       "[tbl_0000000002] A, tbl_References B  WHERE A.Ref = B.RefGUID ",
       "tbl_0000000002"},
      {"SELECT (SELECT COUNT(*) FROM x) AS n, NodeID FROM t UNION SELECT 1, 2 FROM u", "t"},
  };
  for (const auto& c : cases) EXPECT_EQ(baseTableOf(c.source), c.base) << c.source;
  EXPECT_EQ(recordSourceSql("[tbl_Nodes]"), "SELECT * FROM [tbl_Nodes]");
  EXPECT_EQ(recordSourceSql(" SELECT 1"), " SELECT 1");
}

TEST_F(TreeGridTest, BindingShowsTheTree) {
  bind();
  EXPECT_EQ(grid.nodeCount(), 7);
  ASSERT_EQ(grid.rootCount(), 1);
  TreeNode* root = grid.root(0);
  EXPECT_EQ(root->text("Title"), "Root");
  EXPECT_EQ(root->level(), 0);
  EXPECT_EQ(titles(root->children()), QStringList({"Alpha", "Beta"}));
  TreeNode* b1a = grid.findNode(7);
  ASSERT_NE(b1a, nullptr);
  EXPECT_EQ(b1a->level(), 3);
  EXPECT_EQ(b1a->parent()->key().toInt(), 6);
  EXPECT_EQ(b1a->parent()->parent()->text("Title"), "Beta");
  EXPECT_TRUE(root->isAncestorOf(b1a));
  EXPECT_EQ(grid.findNode(2)->nextSibling(), grid.findNode(3));
  // Columns were made from the fields, captioned by field name, in field order.
  ASSERT_EQ(grid.columnCount(), 6);
  EXPECT_EQ(grid.column(3)->fieldName(), "Title");
  EXPECT_EQ(grid.column(3)->caption(), "Title");
  EXPECT_EQ(grid.findNode(4)->text(3), "A1");
  EXPECT_EQ(grid.findNode(4)->text(grid.columnByFieldName("frequency")->index()), "never");
  EXPECT_EQ(grid.findNode(5)->text("Frequency"), "");
  EXPECT_FALSE(grid.isVisible());  // all of this works on a grid that is never shown
}

TEST_F(TreeGridTest, RecordSourcesAndFlatMode) {
  const struct {
    const char* source;
    bool flat;
    int roots;
  } cases[] = {
      {"[tbl_Nodes]", false, 1},
      {"SELECT * FROM tbl_Nodes WHERE NodeType <> 'root' AND NodeType <> 'trunk'", false, 3},  // A1, A2, B1
      {"SELECT NodeID, Title FROM tbl_Nodes", false, 7},  // no parent field: every row is a root
      {"tbl_Nodes", true, 7},
  };
  for (const auto& c : cases) {
    DataControl dc;
    dc.setConnectionString(connectionString(path));
    dc.setRecordSource(c.source);
    dc.refresh();
    TreeGrid g;
    if (!c.flat) {
      g.setKeyField("NodeID");
      g.setParentField("ParentNodeID");
    }
    g.setDataControl(&dc);
    EXPECT_EQ(g.rootCount(), c.roots) << c.source;
    EXPECT_EQ(g.nodeCount(), 7 - (QString(c.source).contains("<>") ? 3 : 0)) << c.source;
  }
}

TEST_F(TreeGridTest, RefreshOfAMissingTableFailsAndEmptiesTheTree) {
  bind();
  control.setRecordSource("tbl_Missing");
  EXPECT_THROW(control.refresh(), tq::db::DbError);
  EXPECT_FALSE(control.isActive());
  EXPECT_EQ(grid.nodeCount(), 0);
  EXPECT_EQ(control.connection(), nullptr);
}

TEST_F(TreeGridTest, ParkingReleasesTheFile) {
  bind();
  const QString parking = dir.file("park.zyn");
  tq::db::createDatabaseFile(parking);
  {
    tq::db::Connection p(parking);
    p.execute("CREATE TABLE tbl_Dummy (ID COUNTER, Dummy VARCHAR(10))");
  }
  EXPECT_EQ(tq::db::openConnectionCount(path), 2);  // the fixture's and the control's
  control.park(connectionString(parking), "tbl_Dummy");
  EXPECT_EQ(tq::db::openConnectionCount(path), 1);
  EXPECT_EQ(grid.nodeCount(), 0);
  EXPECT_EQ(control.recordSource(), "tbl_Dummy");
}

TEST_F(TreeGridTest, AnUnloadedWindowsControlsLetGoOfTheirFilesAtOnce) {
  QMdiArea area;
  auto* unloaded = new QWidget;
  auto* inner = new QWidget(unloaded);
  QPointer<QMdiSubWindow> sub = area.addSubWindow(unloaded);
  QWidget other;
  QPointer<DataControl> gone = new DataControl(inner);
  auto* stays = new DataControl(&other);
  for (DataControl* c : {gone.data(), stays}) {
    c->setConnectionString(connectionString(path));
    c->setRecordSource("tbl_Nodes");
    c->refresh();
  }
  tq::ui::RegisterForm(unloaded);
  tq::ui::RegisterForm(&other);
  EXPECT_EQ(tq::db::openConnectionCount(path), 3);  // the fixture's and the two controls'

  ASSERT_TRUE(tq::ui::UnloadForm(unloaded));
  // No turn of the event loop yet: the window still exists, its control is closed.
  ASSERT_FALSE(gone.isNull());
  EXPECT_FALSE(gone->isActive());
  EXPECT_EQ(gone->rowCount(), 0);
  EXPECT_TRUE(stays->isActive());
  EXPECT_EQ(stays->rowCount(), 7);
  EXPECT_EQ(tq::db::openConnectionCount(path), 2);

  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(sub.isNull());
  EXPECT_TRUE(gone.isNull());
  EXPECT_TRUE(stays->isActive());
  EXPECT_EQ(tq::ui::LoadedForms(), (QList<QWidget*>{&other}));
}

TEST_F(TreeGridTest, ControlsShareTheirOwnersConnection) {
  {
    DataControl a, b;
    for (DataControl* c : {&a, &b}) {
      c->setConnection(&db);
      c->setRecordSource("tbl_Nodes");
      c->refresh();
    }
    EXPECT_TRUE(a.usesOwnersConnection());
    EXPECT_EQ(a.connection(), &db);
    EXPECT_EQ(a.connectionString(), connectionString(path));
    EXPECT_EQ(tq::db::openConnectionCount(path), 1);

    // Inside the owner's transaction each control sees the other's writes.
    db.beginTransaction();
    ASSERT_TRUE(a.setValue(a.findRow(2), "Title", "Alpha2"));
    const QVariant key = b.addRow({{"ParentNodeID", 1}, {"NodeType", "trunk"}, {"Title", "Gamma"}});
    ASSERT_EQ(key.toInt(), 8);
    b.refresh();
    a.refresh();
    EXPECT_EQ(b.value(b.findRow(2), "Title").toString(), "Alpha2");
    EXPECT_EQ(a.value(a.findRow(8), "Title").toString(), "Gamma");
    db.rollback();
    a.refresh();
    EXPECT_EQ(a.value(a.findRow(2), "Title").toString(), "Alpha");
    EXPECT_EQ(a.findRow(8), -1);

    a.close();
    EXPECT_FALSE(a.isActive());
    EXPECT_TRUE(db.isOpen());
    a.refresh();
    EXPECT_EQ(a.rowCount(), 7);

    // A connection string gives the control its own connection again.
    a.setConnectionString(connectionString(path));
    a.refresh();
    EXPECT_FALSE(a.usesOwnersConnection());
    EXPECT_NE(a.connection(), &db);
    EXPECT_EQ(tq::db::openConnectionCount(path), 2);
  }
  EXPECT_TRUE(db.isOpen());
  EXPECT_EQ(tq::db::openConnectionCount(path), 1);
  EXPECT_EQ(stored(2, "Title").toString(), "Alpha");
}

TEST_F(TreeGridTest, OwnersClosedConnectionFailsTheRefresh) {
  DataControl c;
  c.setConnection(&db);
  c.setRecordSource("tbl_Nodes");
  db.close();
  EXPECT_THROW(c.refresh(), tq::db::DbError);
  EXPECT_FALSE(c.isActive());
  EXPECT_EQ(c.connection(), nullptr);
  EXPECT_EQ(tq::db::openConnectionCount(path), 0);
}

TEST_F(TreeGridTest, SortColumnOrdersSiblings) {
  bind();
  grid.columnByFieldName("Title")->setSortOrder(SortOrder::Descending);
  EXPECT_EQ(titles(grid.root(0)->children()), QStringList({"Beta", "Alpha"}));
  EXPECT_EQ(titles(grid.findNode(2)->children()), QStringList({"A2", "A1"}));
  EXPECT_EQ(grid.sortColumn(), grid.columnByFieldName("Title"));
  grid.columnByFieldName("Title")->setSortOrder(SortOrder::Ascending);
  EXPECT_EQ(titles(grid.root(0)->children()), QStringList({"Alpha", "Beta"}));
  // Sorting survives a refresh.
  control.refresh();
  EXPECT_EQ(titles(grid.findNode(2)->children()), QStringList({"A1", "A2"}));
}

TEST_F(TreeGridTest, ColumnsKeepTheirSettingsAcrossRefreshes) {
  bind();
  TreeColumn* title = grid.columnByFieldName("Title");
  title->setCaption("   Instances");
  title->setWidth(6000);
  title->setDisplayPosition(0);
  title->setReadOnly(true);
  grid.columnByFieldName("NodeID")->setVisible(false);
  grid.columnByFieldName("Frequency")->setMinWidth(300);
  grid.columnByFieldName("Frequency")->setWidth(100);
  control.refresh();
  title = grid.columnByFieldName("Title");
  EXPECT_EQ(title->caption(), "   Instances");
  EXPECT_EQ(title->width(), 6000);
  EXPECT_EQ(grid.header()->sectionSize(title->index()), 400);
  EXPECT_EQ(title->displayPosition(), 0);
  EXPECT_TRUE(title->isReadOnly());
  EXPECT_FALSE(grid.columnByFieldName("NodeID")->isVisible());
  EXPECT_EQ(grid.columnByFieldName("NodeID")->displayPosition(), -1);
  EXPECT_EQ(grid.columnByFieldName("Frequency")->width(), 300);
  QStringList shown;
  for (TreeColumn* c : grid.visibleColumns()) shown << c->fieldName();
  EXPECT_EQ(shown, QStringList({"Title", "ParentNodeID", "NodeType", "Frequency", "Ref"}));
  // The column that carries the tree is the first shown one.
  EXPECT_EQ(grid.treePosition(), title->index());
}

TEST_F(TreeGridTest, ColumnsWithoutFieldsAndRemovalByPattern) {
  bind();
  TreeColumn* extra = grid.addColumn("user_New_Column", "New  Column");
  EXPECT_EQ(extra->caption(), "New  Column");
  EXPECT_EQ(grid.findNode(2)->text(extra->index()), "");
  grid.addColumn("user_Other", "");
  grid.addColumn("User_Kept");
  EXPECT_EQ(grid.columnByFieldName("user_Other")->caption(), "");
  EXPECT_EQ(grid.columnByCaption("New  Column"), extra);
  grid.findNode(2)->setExpanded(true);
  EXPECT_EQ(grid.removeColumns("user_*"), 2);
  EXPECT_EQ(grid.columnCount(), 7);
  EXPECT_NE(grid.columnByFieldName("User_Kept"), nullptr);
  EXPECT_TRUE(grid.findNode(2)->isExpanded());
  // A column made before its field exists fills once the field comes.
  db.execute("ALTER TABLE tbl_Nodes ADD COLUMN Later VARCHAR(10)");
  db.execute("UPDATE tbl_Nodes SET Later = 'x' WHERE NodeID = 2");
  TreeColumn* later = grid.addColumn("Later", "Later on");
  EXPECT_EQ(grid.findNode(2)->text(later->index()), "");
  control.refresh();
  EXPECT_EQ(grid.findNode(2)->text(grid.columnByFieldName("Later")->index()), "x");
  EXPECT_EQ(grid.columnByFieldName("Later")->caption(), "Later on");
  EXPECT_EQ(grid.columnCount(), 8);
  // On request the columns are made again from the fields of the record source.
  control.setRecordSource("SELECT NodeID, ParentNodeID, Title AS Name FROM tbl_Nodes");
  control.refresh();
  EXPECT_EQ(grid.columnCount(), 9);  // a new field gets a column; the others stay
  grid.createColumnsFromFields();
  QStringList fields;
  for (TreeColumn* c : grid.columns()) fields << c->fieldName();
  EXPECT_EQ(fields, QStringList({"NodeID", "ParentNodeID", "Name"}));
  EXPECT_EQ(grid.findNode(7)->text(2), "B1a");
  // Without automatic columns a new field stays out of the grid.
  grid.setAutoCreateColumns(false);
  control.setRecordSource("tbl_Nodes");
  control.refresh();
  EXPECT_EQ(grid.columnCount(), 3);
  EXPECT_EQ(grid.findNode(7)->text(2), "");
}

TEST_F(TreeGridTest, TicksOfThreeStates) {
  bind();
  grid.setStateImages(TreeGrid::checkBoxImages());
  grid.resize(500, 300);
  grid.show();
  grid.fullExpand();
  TreeNode* nodes[] = {grid.findNode(2), grid.findNode(4), grid.findNode(5)};
  for (int s = 0; s < 3; ++s) nodes[s]->setStateIndex(s);
  EXPECT_EQ(grid.findNode(3)->stateIndex(), -1);
  QApplication::processEvents();
  // The tick box is hit-tested as the state image, the rest of the cell as text.
  const HitInfo onBox = grid.hitTest(cellPoint(nodes[1], "NodeID", 6));
  EXPECT_EQ(onBox.area, HitArea::StateImage);
  EXPECT_EQ(onBox.node, nodes[1]);
  EXPECT_EQ(grid.hitTest(cellPoint(nodes[1], "NodeID", 30)).area, HitArea::Text);
  EXPECT_EQ(grid.hitTest(cellPoint(grid.findNode(3), "NodeID", 6)).area, HitArea::Text);  // no state image
  EXPECT_EQ(grid.hitTest(cellPoint(nodes[1], "Title")).area, HitArea::Text);
  EXPECT_EQ(grid.hitTest(QPoint(5, 290)).node, nullptr);
  // Each state shows its own picture.
  const QImage shot = grid.viewport()->grab().toImage();
  QList<QImage> boxes;
  for (TreeNode* n : nodes) {
    const QRect r = grid.visualRect(grid.indexOf(n, 0));
    boxes << shot.copy(QRect(r.left() + 3, r.top() + (r.height() - 16) / 2, 16, 16));
  }
  EXPECT_NE(boxes[0], boxes[1]);
  EXPECT_NE(boxes[1], boxes[2]);
  EXPECT_NE(boxes[0], boxes[2]);
  // A press on the box reaches the owner with the button, after the node under it got the focus.
  QSignalSpy pressed(&grid, &TreeGrid::mousePressed);
  TreeNode* focusedAtPress = nullptr;
  QObject::connect(&grid, &TreeGrid::mousePressed, &grid, [&] { focusedAtPress = grid.focusedNode(); });
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellPoint(nodes[2], "NodeID", 6));
  ASSERT_EQ(pressed.count(), 1);
  EXPECT_EQ(pressed.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
  EXPECT_EQ(focusedAtPress, nodes[2]);
  EXPECT_EQ(grid.hitTest(pressed.at(0).at(2).toPoint()).area, HitArea::StateImage);
}

// A tick box is drawn as a check box of the style beside text of the grid's font: as high as the
// style's indicator, not lower than the text's capitals, and a click anywhere on it hits it.
TEST_F(TreeGridTest, TickBoxesGrowWithTheFont) {
  bind();
  grid.setStateImages(TreeGrid::checkBoxImages());
  grid.resize(700, 500);
  grid.show();
  grid.fullExpand();
  TreeNode* ticked = grid.findNode(4);
  ticked->setStateIndex(1);
  const int indicator = grid.style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, &grid);
  for (const int pixels : {0, 17, 24, 32}) {
    QFont font = QApplication::font();
    if (pixels) font.setPixelSize(pixels);
    grid.setFont(font);
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid.visualRect(grid.indexOf(ticked, 0)).height() >= grid.lineHeight(); }));
    const tq::test::TickBoxSeen box = tq::test::seenTickBox(&grid, ticked);
    SCOPED_TRACE(pixels);
    EXPECT_GE(box.drawn.height(), indicator - 1);
    EXPECT_GE(box.drawn.height(), QFontMetrics(font).capHeight());
    EXPECT_LE(box.drawn.height(), grid.visualRect(grid.indexOf(ticked, 0)).height());
    // The click area covers the box drawn, and not much more.
    EXPECT_LE(box.hitArea.left(), box.drawn.left());
    EXPECT_GE(box.hitArea.right(), box.drawn.right());
    EXPECT_LE(box.hitArea.width(), box.drawn.width() + 8);
    QSignalSpy pressed(&grid, &TreeGrid::mousePressed);
    for (const QPoint& at : {box.drawn.center(), box.drawn.topRight() + QPoint(-1, 1), box.drawn.bottomLeft() + QPoint(1, -1)}) {
      QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
      ASSERT_FALSE(pressed.isEmpty());
      EXPECT_EQ(grid.hitTest(pressed.takeLast().at(2).toPoint()).area, HitArea::StateImage);
    }
  }
}

// A tick box is drawn once over its cell's colour and copied at every paint after: the copy is
// the very box the style draws there, in every state, on a selected row, in a larger font and in
// the palette the program has now, and it stays so from paint to paint.
TEST_F(TreeGridTest, TickBoxesCopiedAtEachPaintAreTheBoxesTheStyleDraws) {
  bind();
  const QList<QIcon> boxes = TreeGrid::checkBoxImages();
  grid.setStateImages(boxes);
  grid.resize(500, 300);
  grid.show();
  grid.fullExpand();
  TreeNode* nodes[] = {grid.findNode(2), grid.findNode(4), grid.findNode(5)};
  for (int s = 0; s < 3; ++s) nodes[s]->setStateIndex(s);
  const QPalette before = QApplication::palette();
  const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
  // The box of each ticked row as the grid painted it, against the style's box drawn there over
  // the cell's colour.
  const auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid.visualRect(grid.indexOf(nodes[0], 0)).height() >= grid.lineHeight(); }));
    for (int paint = 0; paint < 2; ++paint) {
      const QImage shot = grid.viewport()->grab().toImage();
      for (int s = 0; s < 3; ++s) {
        const QRect cell = grid.visualRect(grid.indexOf(nodes[s], 0));
        const int size = grid.imageSize();
        const QRect box(cell.left() + 3, cell.top() + (std::min(cell.height(), grid.lineHeight()) - size) / 2, size, size);
        QImage drawn = shot;
        {
          QPainter p(&drawn);
          p.fillRect(box, shot.pixelColor(cell.left(), cell.center().y()));
          boxes[s].paint(&p, box);
        }
        EXPECT_EQ(shot.copy(box), drawn.copy(box)) << "state " << s << ", paint " << paint;
      }
    }
  };
  check("as shown");
  grid.setFocusedNode(nodes[1]);
  check("with a row selected");
  QFont font = QApplication::font();
  font.setPixelSize(24);
  grid.setFont(font);
  check("in a larger font");
  QPalette dark = before;
  dark.setColor(QPalette::Base, QColor(30, 30, 60));
  dark.setColor(QPalette::Window, QColor(60, 30, 30));
  dark.setColor(QPalette::Text, QColor(250, 250, 200));
  dark.setColor(QPalette::Highlight, QColor(0, 120, 0));
  QApplication::setPalette(dark);
  check("in another palette");
}

TEST_F(TreeGridTest, CellColoursComeFromTheCallback) {
  bind();
  grid.resize(700, 300);
  grid.show();
  grid.fullExpand();
  const QColor focusBack = tq::ui::colorFromBgr(0x00FFFFDD);
  const QColor always = tq::ui::colorFromBgr(0x0043EB69);
  const QColor never = tq::ui::colorFromBgr(0x005955FF);
  QList<CellDrawInfo> seen;
  grid.setCellDrawHandler([&](const CellDrawInfo& info, CellStyle& style) {
    seen << info;
    if (info.focused) {
      style.background = focusBack;
      style.text = Qt::black;
    } else if (info.column->fieldName() == "Frequency") {
      const QString f = info.node->text("Frequency").toUpper();
      if (f == "ALWAYS") style.background = always;
      if (f == "NEVER") style.background = never;
    }
  });
  grid.setFocusedNode(grid.findNode(5));
  const QImage shot = grid.viewport()->grab().toImage();
  const auto colourAt = [&](int id, const QString& field) {
    const QRect r = grid.visualRect(grid.indexOf(grid.findNode(id), grid.columnByFieldName(field)->index()));
    return shot.pixelColor(r.right() - 3, r.center().y());
  };
  EXPECT_EQ(colourAt(2, "Frequency"), always);
  EXPECT_EQ(colourAt(4, "Frequency"), never);
  EXPECT_EQ(colourAt(5, "Frequency"), focusBack);
  EXPECT_EQ(colourAt(5, "Title"), focusBack);  // the whole focused row, nothing painted over it
  EXPECT_EQ(colourAt(3, "Frequency"), grid.palette().color(QPalette::Base));
  bool focusSeen = false;
  for (const CellDrawInfo& i : seen)
    if (i.node == grid.findNode(5) && i.focused && i.selected) focusSeen = true;
  EXPECT_TRUE(focusSeen);
}

// Levels are put in the sort order when they are first shown or walked: what the user sees is
// the same whichever way a level is reached first.
TEST_F(TreeGridTest, LevelsNotYetShownComeInTheSortOrder) {
  // Rows stored in another order than the sort gives.
  db.execute("INSERT INTO tbl_Nodes (ParentNodeID, NodeType, Title) VALUES (2, 'single', 'A0')");  // 8
  db.execute("INSERT INTO tbl_Nodes (ParentNodeID, NodeType, Title) VALUES (6, 'single', 'B1b')");  // 9
  bind();
  QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  grid.resize(500, 400);
  grid.show();
  grid.columnByFieldName("Title")->setSortOrder(SortOrder::Descending);
  auto shown = [this] {
    QStringList out;
    for (const ShownRow& r : grid.shownRows()) out << QString("%1:%2").arg(r.level).arg(r.node->text("Title"));
    return out;
  };
  EXPECT_EQ(shown(), QStringList({"0:Root"}));

  // Focus by key into a level never shown: its position is the sorted one, the path opens.
  grid.setFocusedNode(grid.findNode(4));
  ASSERT_NE(grid.focusedNode(), nullptr);
  EXPECT_EQ(grid.focusedNode()->text("Title"), "A1");
  EXPECT_EQ(grid.findNode(4)->index(), 1);
  EXPECT_EQ(grid.findNode(2)->index(), 1);
  EXPECT_EQ(grid.currentIndex().row(), 1);
  EXPECT_EQ(grid.findNode(8)->nextSibling(), nullptr);
  grid.makeVisible(grid.findNode(4));
  EXPECT_EQ(shown(), QStringList({"0:Root", "1:Beta", "1:Alpha", "2:A2", "2:A1", "2:A0"}));

  // Collapse and expand.
  grid.findNode(2)->setExpanded(false);
  EXPECT_EQ(shown(), QStringList({"0:Root", "1:Beta", "1:Alpha"}));
  grid.findNode(3)->setExpanded(true);
  grid.findNode(6)->setExpanded(true);
  EXPECT_EQ(shown(), QStringList({"0:Root", "1:Beta", "2:B1", "3:B1b", "3:B1a", "1:Alpha"}));
  grid.findNode(3)->setExpanded(false);

  // A walk of the whole tree (find, print) reaches the levels never opened in the same order.
  QStringList all;
  for (TreeNode* n : grid.allNodes()) all << n->text("Title");
  EXPECT_EQ(all, QStringList({"Root", "Beta", "B1", "B1b", "B1a", "Alpha", "A2", "A1", "A0"}));

  // A new sort column reorders the levels shown and those never shown alike; rows equal in it
  // keep the order they had.
  control.refresh();
  grid.findNode(2)->setExpanded(true);
  grid.columnByFieldName("NodeType")->setSortOrder(SortOrder::Ascending);
  EXPECT_EQ(titles(grid.root(0)->children()), QStringList({"Beta", "Alpha"}));
  EXPECT_EQ(titles(grid.findNode(2)->children()), QStringList({"A2", "A1", "A0"}));
  EXPECT_EQ(titles(grid.findNode(6)->children()), QStringList({"B1b", "B1a"}));
  grid.columnByFieldName("Title")->setSortOrder(SortOrder::Ascending);

  // A refresh keeps the expanded levels and the focus, and lays out the others anew.
  grid.findNode(6)->setExpanded(true);
  grid.setFocusedNode(grid.findNode(9));
  control.refresh();
  EXPECT_EQ(shown(), QStringList({"0:Root", "1:Alpha", "2:A0", "2:A1", "2:A2", "1:Beta", "2:B1", "3:B1a", "3:B1b"}));
  ASSERT_NE(grid.focusedNode(), nullptr);
  EXPECT_EQ(grid.focusedNode()->key().toInt(), 9);
  // A row added under a level never shown goes to its sorted place.
  db.execute("INSERT INTO tbl_Nodes (ParentNodeID, NodeType, Title) VALUES (6, 'single', 'B1')");
  grid.findNode(2)->setExpanded(false);
  grid.findNode(3)->setExpanded(false);
  control.refresh();
  control.refresh();
  grid.columnByFieldName("Title")->setSortOrder(SortOrder::Descending);
  EXPECT_EQ(titles(grid.findNode(6)->children()), QStringList({"B1b", "B1a", "B1"}));
}

TEST_F(TreeGridTest, RefreshKeepsExpansionTopAndFocus) {
  // Enough rows under Beta to scroll.
  for (int i = 0; i < 40; ++i)
    db.execute("INSERT INTO tbl_Nodes (ParentNodeID, NodeType, Title) VALUES (3, 'single', ?)",
               {QString("B%1").arg(i + 10)});
  bind();
  grid.resize(400, 200);
  grid.root(0)->setExpanded(true);
  grid.findNode(3)->setExpanded(true);
  grid.findNode(6)->setExpanded(true);
  grid.setTopVisibleNode(grid.findNode(6));
  grid.setFocusedNode(grid.findNode(20));
  grid.setFocusedColumn(grid.columnByFieldName("Title"));
  ASSERT_EQ(grid.topVisibleNode()->key().toInt(), 6);
  TreeNode* before = grid.findNode(20);
  // A row written behind the grid's back shows after the refresh; the user's place stays.
  db.execute("INSERT INTO tbl_Nodes (ParentNodeID, NodeType, Title) VALUES (2, 'single', 'A3')");
  QSignalSpy focusChanged(&grid, &TreeGrid::focusedNodeChanged);
  grid.refresh();
  EXPECT_NE(grid.findNode(48), nullptr);
  EXPECT_TRUE(grid.root(0)->isExpanded());
  EXPECT_TRUE(grid.findNode(3)->isExpanded());
  EXPECT_TRUE(grid.findNode(6)->isExpanded());
  EXPECT_FALSE(grid.findNode(2)->isExpanded());
  ASSERT_NE(grid.topVisibleNode(), nullptr);
  EXPECT_EQ(grid.topVisibleNode()->key().toInt(), 6);
  ASSERT_NE(grid.focusedNode(), nullptr);
  EXPECT_EQ(grid.focusedNode()->key().toInt(), 20);
  EXPECT_EQ(grid.focusedColumn()->fieldName(), "Title");
  EXPECT_EQ(control.currentValue("NodeID").toInt(), 20);  // the current row follows the focus
  EXPECT_GE(focusChanged.count(), 1);
  (void)before;
  // Without keeping, a refresh starts over.
  grid.setKeepViewStateOnRefresh(false);
  grid.refresh();
  EXPECT_EQ(grid.focusedNode(), nullptr);
  EXPECT_FALSE(grid.root(0)->isExpanded());
  // The saved state can be put back by hand.
  grid.setKeepViewStateOnRefresh(true);
  grid.findNode(3)->setExpanded(true);
  grid.setFocusedNode(grid.findNode(7));
  const ViewState state = grid.saveViewState();
  grid.setDataControl(&control);  // re-binding starts a fresh tree
  EXPECT_EQ(grid.focusedNode(), nullptr);
  grid.restoreViewState(state);
  EXPECT_TRUE(grid.findNode(3)->isExpanded());
  EXPECT_EQ(grid.focusedNode()->key().toInt(), 7);
}

TEST_F(TreeGridTest, FocusAndCurrentRowFollowEachOther) {
  bind();
  QSignalSpy changed(&grid, &TreeGrid::focusedNodeChanged);
  grid.setFocusedNode(grid.findNode(4));
  EXPECT_EQ(control.currentValue("Title").toString(), "A1");
  control.setCurrentRow(grid.findNode(3)->row());
  EXPECT_EQ(grid.focusedNode(), grid.findNode(3));
  ASSERT_EQ(changed.count(), 2);
  EXPECT_EQ(changed.at(1).at(0).value<TreeNode*>(), grid.findNode(3));
  EXPECT_EQ(changed.at(1).at(1).value<TreeNode*>(), grid.findNode(4));
}

TEST_F(TreeGridTest, AnEditedCellReachesTheDatabase) {
  bind();
  grid.resize(600, 300);
  grid.show();
  grid.fullExpand();
  grid.setEditingEnabled(true);
  QSignalSpy changed(&control, &DataControl::valuesChanged);
  grid.setFocusedNode(grid.findNode(5));
  grid.setFocusedColumn(grid.columnByFieldName("Title"));
  ASSERT_TRUE(grid.editFocusedCell());
  auto* editor = grid.viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "A2");
  editor->setText("A2 changed");
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(stored(5, "Title").toString(), "A2 changed");
  EXPECT_EQ(grid.findNode(5)->text("Title"), "A2 changed");
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(1).toStringList(), QStringList({"Title"}));
  // An emptied cell stores Null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed editor goes
  ASSERT_EQ(grid.viewport()->findChild<QLineEdit*>(), nullptr);
  ASSERT_TRUE(grid.editFocusedCell());
  editor = grid.viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->clear();
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(stored(5, "Title").isNull());
}

TEST_F(TreeGridTest, EditStartingHookAndReadOnlyColumns) {
  bind();
  grid.setEditingEnabled(true);
  int asked = 0;
  bool allow = false;
  grid.setEditStartingHandler([&](TreeNode* node, TreeColumn* column) {
    ++asked;
    EXPECT_EQ(node, grid.findNode(2));
    EXPECT_EQ(column->fieldName(), "Title");
    return allow;
  });
  grid.setFocusedNode(grid.findNode(2));
  grid.setFocusedColumn(grid.columnByFieldName("Title"));
  EXPECT_FALSE(grid.editFocusedCell());  // the owner opens its own box instead
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(grid.viewport()->findChild<QLineEdit*>(), nullptr);
  grid.columnByFieldName("Title")->setReadOnly(true);
  allow = true;
  EXPECT_FALSE(grid.editFocusedCell());
  EXPECT_EQ(asked, 1);
  grid.columnByFieldName("Title")->setReadOnly(false);
  grid.setEditingEnabled(false);
  EXPECT_FALSE(grid.editFocusedCell());
  grid.setEditingEnabled(true);
  EXPECT_TRUE(grid.editFocusedCell());
  EXPECT_EQ(asked, 2);
}

TEST_F(TreeGridTest, WriteErrorsAreReportedAndChangeNothing) {
  bind();
  QSignalSpy errors(&control, &DataControl::errorOccurred);
  TreeNode* alpha = grid.findNode(2);
  EXPECT_FALSE(alpha->setValue("Title", QString(30, 'x')));  // longer than VARCHAR(20)
  ASSERT_EQ(errors.count(), 1);
  EXPECT_FALSE(errors.at(0).at(0).toString().isEmpty());
  EXPECT_EQ(control.lastError(), errors.at(0).at(0).toString());
  EXPECT_EQ(alpha->text("Title"), "Alpha");
  EXPECT_EQ(stored(2, "Title").toString(), "Alpha");
  EXPECT_FALSE(alpha->setValue("NoSuchField", 1));
  EXPECT_EQ(errors.count(), 2);
  // The row deleted behind the control's back cannot be written either.
  db.execute("DELETE FROM tbl_Nodes WHERE NodeID = 5");
  EXPECT_FALSE(grid.findNode(5)->setValue("Title", "gone"));
  EXPECT_EQ(errors.count(), 3);
}

TEST_F(TreeGridTest, JoinWritesTheBaseTableOnly) {
  bind("SELECT A.*, LEFT(B.Authors & ' (' & B.RefYear & ')', 100) AS RefSummary   FROM [tbl_Nodes] A, "
       "tbl_References B  WHERE A.Ref = B.RefGUID ");
  EXPECT_EQ(control.baseTable(), "tbl_Nodes");
  TreeNode* a1 = grid.findNode(4);
  ASSERT_NE(a1, nullptr);
  EXPECT_EQ(a1->text("RefSummary"), "Smith (1990)");
  EXPECT_TRUE(control.isWritable("Ref"));
  EXPECT_FALSE(control.isWritable("RefSummary"));
  QSignalSpy errors(&control, &DataControl::errorOccurred);
  EXPECT_TRUE(control.setValues(a1->row(), {{"Ref", "G2"}, {"RefSummary", "Jones (2001)"}}));
  EXPECT_EQ(errors.count(), 0);
  EXPECT_EQ(stored(4, "Ref").toString(), "G2");
  EXPECT_EQ(a1->text("RefSummary"), "Jones (2001)");
}

TEST_F(TreeGridTest, AnInsertedRowShowsAtOnce) {
  bind();
  grid.columnByFieldName("Title")->setSortOrder(SortOrder::Ascending);
  grid.findNode(3)->setExpanded(true);
  TreeNode* beta = grid.findNode(3);
  TreeNode* b1 = grid.findNode(6);
  QSignalSpy refreshed(&control, &DataControl::refreshed);
  const QVariant id = control.addRow({{"ParentNodeID", 3}, {"NodeType", "single"}, {"Title", "B0"}});
  ASSERT_TRUE(id.isValid());
  EXPECT_EQ(id.toInt(), 8);
  EXPECT_EQ(refreshed.count(), 0);  // no re-query
  TreeNode* b0 = grid.findNode(8);
  ASSERT_NE(b0, nullptr);
  EXPECT_EQ(b0->parent(), beta);
  EXPECT_EQ(b0->level(), 2);
  EXPECT_EQ(titles(beta->children()), QStringList({"B0", "B1"}));  // sorted in
  EXPECT_EQ(grid.findNode(6), b1);  // the other nodes are the same nodes
  EXPECT_TRUE(beta->isExpanded());
  EXPECT_EQ(db.scalar("SELECT Title FROM tbl_Nodes WHERE NodeID = 8").toString(), "B0");
  // A failed insert reports and adds nothing.
  QSignalSpy errors(&control, &DataControl::errorOccurred);
  EXPECT_FALSE(control.addRow({{"ParentNodeID", 3}, {"Title", QString(40, 'y')}}).isValid());
  EXPECT_EQ(errors.count(), 1);
  EXPECT_EQ(grid.nodeCount(), 8);
}

TEST_F(TreeGridTest, NodesMovedByTheirParentField) {
  bind();
  TreeNode* b1 = grid.findNode(6);
  EXPECT_TRUE(grid.moveNode(b1, grid.findNode(2)));
  EXPECT_EQ(stored(6, "ParentNodeID").toInt(), 2);
  EXPECT_EQ(b1->parent(), grid.findNode(2));
  EXPECT_EQ(grid.findNode(7)->level(), 3);  // the branch moved along
  EXPECT_FALSE(grid.findNode(3)->hasChildren());
  EXPECT_FALSE(grid.moveNode(grid.findNode(2), grid.findNode(7)));  // into its own branch
  EXPECT_EQ(stored(2, "ParentNodeID").toInt(), 1);
}

TEST_F(TreeGridTest, ARefusedDropChangesNothing) {
  bind();
  grid.resize(600, 300);
  grid.show();
  grid.fullExpand();
  grid.setDragDropEnabled(true);
  TreeNode* a2 = grid.findNode(5);
  TreeNode* beta = grid.findNode(3);
  QList<QPair<TreeNode*, TreeNode*>> asked;
  bool accept = false;
  grid.setDropHandler([&](TreeNode* dragged, TreeNode* target) {
    asked << qMakePair(dragged, target);
    return accept;
  });
  EXPECT_FALSE(grid.dropNode(a2, cellPoint(beta, "Title")));
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0].first, a2);
  EXPECT_EQ(asked[0].second, beta);
  EXPECT_EQ(stored(5, "ParentNodeID").toInt(), 2);
  EXPECT_EQ(a2->parent(), grid.findNode(2));
  EXPECT_EQ(titles(grid.findNode(2)->children()), QStringList({"A1", "A2"}));
  // A drop beside the rows asks nothing.
  EXPECT_FALSE(grid.dropNode(a2, QPoint(5, 295)));
  EXPECT_EQ(asked.size(), 1);
  // The drop event of a dragged node, accepted: the node moves and its parent is written.
  accept = true;
  QMimeData* mime = grid.model()->mimeData({grid.indexOf(a2)});
  const QPoint at = cellPoint(beta, "Title");
  const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;  // what the grid's drags offer
  QDragEnterEvent enter(at, actions, mime, Qt::LeftButton, {});
  QApplication::sendEvent(grid.viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDragMoveEvent move(at, actions, mime, Qt::LeftButton, {});
  QApplication::sendEvent(grid.viewport(), &move);
  QDropEvent drop(QPointF(at), actions, mime, Qt::LeftButton, {});
  QApplication::sendEvent(grid.viewport(), &drop);
  delete mime;
  EXPECT_EQ(asked.size(), 2);
  EXPECT_EQ(stored(5, "ParentNodeID").toInt(), 3);
  EXPECT_EQ(a2->parent(), beta);
  EXPECT_EQ(drop.dropAction(), Qt::CopyAction);  // the drag source removes nothing
}

TEST_F(TreeGridTest, KeyAndMouseEvents) {
  bind();
  grid.resize(600, 300);
  grid.show();
  grid.fullExpand();
  QSignalSpy keys(&grid, &TreeGrid::keyPressed);
  QSignalSpy released(&grid, &TreeGrid::mouseReleased);
  QSignalSpy right(&grid, &TreeGrid::rightClicked);
  QSignalSpy doubled(&grid, &TreeGrid::nodeDoubleClicked);
  grid.setFocusedNode(grid.findNode(4));
  QTest::keyClick(&grid, Qt::Key_Return);
  QTest::keyClick(&grid, Qt::Key_Space);
  ASSERT_EQ(keys.count(), 2);
  EXPECT_EQ(keys.at(0).at(0).toInt(), 13);
  EXPECT_EQ(keys.at(1).at(0).toInt(), 32);
  QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, cellPoint(grid.findNode(3), "Title"));
  ASSERT_EQ(released.count(), 1);
  EXPECT_EQ(released.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
  ASSERT_EQ(right.count(), 1);
  EXPECT_EQ(right.at(0).at(0).value<TreeNode*>(), grid.findNode(3));
  EXPECT_EQ(grid.focusedNode(), grid.findNode(3));
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellPoint(grid.findNode(4), "Title"));
  ASSERT_EQ(doubled.count(), 1);
  EXPECT_EQ(doubled.at(0).at(0).value<TreeNode*>(), grid.findNode(4));
}

TEST_F(TreeGridTest, IncrementalSearchIsAnOption) {
  bind();
  grid.resize(600, 300);
  grid.show();
  grid.fullExpand();
  grid.setFocusedNode(grid.root(0));
  grid.setFocusedColumn(grid.columnByFieldName("Title"));
  QTest::keyClicks(&grid, "be");
  EXPECT_EQ(grid.focusedNode(), grid.root(0));
  // No pause needed before the second text: switching the search on starts a new text.
  grid.setIncrementalSearchEnabled(true);
  QTest::keyClicks(&grid, "be");
  EXPECT_EQ(grid.focusedNode(), grid.findNode(3));
}

TEST_F(TreeGridTest, TypingFindsTheNextNodeThroughCollapsedBranches) {
  bind();
  grid.resize(600, 300);
  grid.show();
  grid.setFocusedNode(grid.root(0));
  grid.setFocusedColumn(grid.columnByFieldName("Title"));
  grid.setIncrementalSearchEnabled(true);
  // However slow the machine, the keys of one line make one text.
  grid.setIncrementalSearchInterval(60000);
  ASSERT_FALSE(grid.root(0)->child(1)->isExpanded());
  // A node under collapsed branches is opened to and focused as the text grows.
  QTest::keyClicks(&grid, "b1");
  EXPECT_EQ(grid.focusedNode(), grid.findNode(6));
  EXPECT_TRUE(grid.findNode(3)->isExpanded());
  EXPECT_EQ(grid.focusedColumn(), grid.columnByFieldName("Title"));
  QTest::keyClicks(&grid, "A");
  EXPECT_EQ(grid.focusedNode(), grid.findNode(7));
  EXPECT_EQ(grid.incrementalSearchText(), "b1A");
  QTest::keyClick(&grid, Qt::Key_Backspace);
  EXPECT_EQ(grid.incrementalSearchText(), "b1");
  EXPECT_EQ(grid.focusedNode(), grid.findNode(7));
  // Escape ends the text: the next key begins a new one, looked for past the focused node and
  // round from the top.
  QTest::keyClick(&grid, Qt::Key_Escape);
  EXPECT_EQ(grid.incrementalSearchText(), "");
  QTest::keyClicks(&grid, "a");
  EXPECT_EQ(grid.focusedNode(), grid.findNode(2));
  // The same key again steps to the next node that begins with it.
  QTest::keyClicks(&grid, "a");
  EXPECT_EQ(grid.focusedNode(), grid.findNode(4));
  QTest::keyClicks(&grid, "a");
  EXPECT_EQ(grid.focusedNode(), grid.findNode(5));
  // A text no node begins with leaves the focus where it is.
  QTest::keyClick(&grid, Qt::Key_Escape);
  QTest::keyClicks(&grid, "zz");
  EXPECT_EQ(grid.focusedNode(), grid.findNode(5));
  // Another column searches its own cells.
  QTest::keyClick(&grid, Qt::Key_Escape);
  grid.setFocusedColumn(grid.columnByFieldName("Frequency"));
  QTest::keyClicks(&grid, "nev");
  EXPECT_EQ(grid.focusedNode(), grid.findNode(4));
  // Switched off, keys find nothing and the text is gone.
  grid.setIncrementalSearchEnabled(false);
  EXPECT_EQ(grid.incrementalSearchText(), "");
  grid.setFocusedColumn(grid.columnByFieldName("Title"));
  QTest::keyClicks(&grid, "be");
  EXPECT_EQ(grid.focusedNode(), grid.findNode(4));
}

TEST_F(TreeGridTest, WordWrapGivesTallerRows) {
  db.execute("UPDATE tbl_Nodes SET Title = 'one two three four' WHERE NodeID = 2");
  bind();
  grid.resize(600, 300);
  grid.show();
  grid.fullExpand();
  grid.columnByFieldName("Title")->setWidth(900);
  const int before = grid.visualRect(grid.indexOf(grid.findNode(2))).height();
  grid.setWordWrapEnabled(true);
  grid.setGridLinesShown(true);
  QApplication::processEvents();
  const int wrapped = grid.visualRect(grid.indexOf(grid.findNode(2))).height();
  EXPECT_GT(wrapped, before);
  EXPECT_EQ(grid.visualRect(grid.indexOf(grid.findNode(3))).height(), before);
  grid.setWordWrapEnabled(false);
  QApplication::processEvents();
  EXPECT_EQ(grid.visualRect(grid.indexOf(grid.findNode(2))).height(), before);
}

TEST_F(TreeGridTest, ExpandCollapseAndMakeVisible) {
  bind();
  grid.findNode(7)->makeVisible();
  EXPECT_TRUE(grid.findNode(6)->isExpanded());
  EXPECT_TRUE(grid.findNode(7)->isShown());
  EXPECT_FALSE(grid.findNode(2)->isExpanded());
  EXPECT_FALSE(grid.findNode(4)->isShown());
  grid.root(0)->collapse(true);
  EXPECT_FALSE(grid.findNode(6)->isExpanded());
  EXPECT_FALSE(grid.root(0)->isExpanded());
  grid.findNode(3)->expand(true);
  EXPECT_TRUE(grid.findNode(6)->isExpanded());
  EXPECT_FALSE(grid.root(0)->isExpanded());
  grid.fullExpand();
  EXPECT_TRUE(grid.findNode(2)->isExpanded());
  grid.fullCollapse();
  EXPECT_FALSE(grid.findNode(3)->isExpanded());
}

TEST_F(TreeGridTest, HitTestBestFitAndUnbinding) {
  bind();
  grid.resize(600, 300);
  grid.show();
  grid.root(0)->setExpanded(true);
  TreeNode* alpha = grid.findNode(2);
  const QRect r = grid.visualRect(grid.indexOf(alpha, 0));
  EXPECT_EQ(grid.hitTest(QPoint(r.left() - grid.indentation() / 2, r.center().y())).area, HitArea::Button);
  EXPECT_EQ(grid.hitTest(QPoint(r.left() - grid.indentation() - 2, r.center().y())).area, HitArea::Indent);
  grid.setImages(TreeGrid::checkBoxImages());
  alpha->setImageIndex(2);
  EXPECT_EQ(grid.hitTest(QPoint(r.left() + 6, r.center().y())).area, HitArea::Icon);
  // Fitting a column makes room for its widest text.
  db.execute("UPDATE tbl_Nodes SET Title = 'A much longer title' WHERE NodeID = 5");
  control.refresh();
  TreeColumn* title = grid.columnByFieldName("Title");
  title->setWidth(300);
  title->bestFit();
  const int needed = QFontMetrics(grid.font()).horizontalAdvance("A much longer title");
  EXPECT_GE(tq::ui::twipsToPixels(title->width()), needed);
  EXPECT_LT(tq::ui::twipsToPixels(title->width()), needed + 40);
  // Unbinding empties the tree; the columns stay.
  grid.setDataControl(nullptr);
  EXPECT_EQ(grid.nodeCount(), 0);
  EXPECT_EQ(grid.rootCount(), 0);
  EXPECT_EQ(grid.columnCount(), 6);
  EXPECT_EQ(grid.focusedNode(), nullptr);
  EXPECT_EQ(grid.topVisibleNode(), nullptr);
}

// A paint device that keeps the texts drawn on it, page by page.
class TextRecorder : public QPaintDevice {
 public:
  class Engine : public QPaintEngine {
   public:
    explicit Engine(TextRecorder* owner) : owner_(owner) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++owner_->pixmaps; }
    void drawTextItem(const QPointF&, const QTextItem& item) override { owner_->texts << item.text(); }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }

   private:
    TextRecorder* owner_;
  };
  TextRecorder() : engine_(this) {}
  QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&engine_); }
  QStringList texts;
  int pixmaps = 0;

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return 2480;
      case PdmHeight: return 3508;
      case PdmWidthMM: return 210;
      case PdmHeightMM: return 297;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 300;
      case PdmDepth: return 32;
      case PdmNumColors: return INT_MAX;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  Engine engine_;
};

TEST_F(TreeGridTest, PrintingWritesVisibleColumnsAndExpandedRows) {
  bind();
  grid.setImages({TreeGrid::checkBoxImages().at(1)});
  grid.columnByFieldName("NodeID")->setVisible(false);
  grid.columnByFieldName("ParentNodeID")->setVisible(false);
  grid.columnByFieldName("Ref")->setVisible(false);
  grid.columnByFieldName("Title")->setCaption("Description");
  grid.columnByFieldName("Frequency")->setDisplayPosition(0);
  grid.root(0)->setExpanded(true);
  grid.findNode(2)->setExpanded(true);  // Beta stays collapsed: B1 and B1a are not printed
  for (TreeNode* n : grid.allNodes()) n->setImageIndex(0);

  // The walk that printing and exports share.
  QStringList walk;
  for (const ShownRow& r : grid.shownRows()) walk << QString("%1:%2").arg(r.level).arg(r.node->text("Title"));
  EXPECT_EQ(walk, QStringList({"0:Root", "1:Alpha", "2:A1", "2:A2", "1:Beta"}));
  EXPECT_EQ(grid.shownRows(false).size(), 7);
  QStringList cols;
  for (TreeColumn* c : grid.visibleColumns()) cols << c->caption();
  EXPECT_EQ(cols, QStringList({"Frequency", "NodeType", "Description"}));

  TextRecorder rec;
  QPainter painter(&rec);
  int newPages = 0;
  const int pages = grid.paintPages(painter, QRectF(0, 0, 2480, 3508), [&] { return ++newPages, true; });
  painter.end();
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(newPages, 0);
  EXPECT_EQ(rec.texts.mid(0, 3), QStringList({"Frequency", "NodeType", "Description"}));
  for (const char* t : {"Root", "Alpha", "A1", "A2", "Beta", "always", "never", "trunk"})
    EXPECT_TRUE(rec.texts.contains(t)) << t;
  for (const char* t : {"B1", "B1a", "NodeID", "ParentNodeID", "G1", "Title", "Ref"})
    EXPECT_FALSE(rec.texts.contains(t)) << t;
  EXPECT_EQ(rec.pixmaps, 5);  // one icon per printed row

  // The same through a printer into a PDF file.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = dir.file("tree.pdf");
  printer.setOutputFileName(pdf);
  ASSERT_TRUE(grid.print(&printer));
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(5).startsWith("%PDF"));
  EXPECT_GT(f.size(), 500);
  f.close();
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  if (!pdftotext.isEmpty()) {
    QProcess p;
    p.start(pdftotext, {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Description"));
    EXPECT_TRUE(text.contains("A2"));
    EXPECT_FALSE(text.contains("B1"));
    EXPECT_FALSE(text.contains("NodeID"));
  }
}

TEST_F(TreeGridTest, LongPrintsBreakIntoPagesWithCaptions) {
  for (int i = 0; i < 300; ++i)
    db.execute("INSERT INTO tbl_Nodes (ParentNodeID, NodeType, Title) VALUES (2, 'single', ?)", {QString("N%1").arg(i)});
  bind();
  grid.fullExpand();
  TextRecorder rec;
  QPainter painter(&rec);
  const int pages = grid.paintPages(painter, QRectF(0, 0, 2480, 3508), [] { return true; });
  painter.end();
  EXPECT_GT(pages, 1);
  EXPECT_EQ(rec.texts.count("Title"), pages);
  EXPECT_TRUE(rec.texts.contains("N299"));
}

// Open columns take what their texts need on first display, the last one takes the rest of the
// grid; a width the user drags is kept by refreshes, and the open columns follow new texts.
// A column narrower than a cell's text shows that text whole as the cell's tooltip; a cell with
// room, an empty one and a wrapped one show none. The tree's column counts its indentation.
TEST_F(TreeGridTest, ACutCellShowsItsWholeTextAsATooltip) {
  db.execute("UPDATE tbl_Nodes SET Frequency = 'now and then, warmer' WHERE NodeID = 5");
  db.execute("UPDATE tbl_Nodes SET Title = 'B1a, a long title' WHERE NodeID = 7");
  bind();
  for (const char* f : {"NodeID", "ParentNodeID", "NodeType"}) grid.columnByFieldName(f)->setVisible(false);
  grid.resize(900, 300);
  grid.show();
  grid.fullExpand();
  QCoreApplication::processEvents();
  TreeColumn* freq = grid.columnByFieldName("Frequency");
  TreeColumn* title = grid.columnByFieldName("Title");
  const QFontMetrics fm(grid.font());
  freq->setWidth(tq::ui::pixelsToTwips(fm.horizontalAdvance("always") + 20));
  // Wide enough for the text alone, not for the text three levels in.
  title->setWidth(tq::ui::pixelsToTwips(fm.horizontalAdvance("B1a, a long title") + 10));
  const auto tip = [this](int nodeId, TreeColumn* c) {
    return grid.model()->data(grid.indexOf(grid.findNode(nodeId), c->index()), Qt::ToolTipRole);
  };
  EXPECT_EQ(tip(5, freq), QVariant("now and then, warmer"));
  EXPECT_FALSE(tip(2, freq).isValid()) << "always fits";
  EXPECT_FALSE(tip(6, freq).isValid()) << "an empty cell";
  EXPECT_EQ(tip(7, title), QVariant("B1a, a long title"));
  EXPECT_FALSE(tip(2, title).isValid());
  grid.setWordWrapEnabled(true);
  EXPECT_FALSE(tip(5, freq).isValid()) << "a wrapped cell shows its text whole";
}

TEST_F(TreeGridTest, OpenColumnsFitTheirTextsAndUserWidthsSurviveRefreshes) {
  db.execute("UPDATE tbl_Nodes SET Title = 'A longer B1a title' WHERE NodeID = 7");
  db.execute("UPDATE tbl_Nodes SET Frequency = 'occasionally' WHERE NodeID = 6");
  bind();
  for (const char* f : {"NodeID", "ParentNodeID", "NodeType"}) grid.columnByFieldName(f)->setVisible(false);
  grid.setFitOpenColumns(true);
  grid.resize(900, 300);
  grid.show();
  QCoreApplication::processEvents();
  TreeColumn* title = grid.columnByFieldName("Title");
  TreeColumn* freq = grid.columnByFieldName("Frequency");
  TreeColumn* ref = grid.columnByFieldName("Ref");
  const QFontMetrics fm(grid.font());
  const int indent = grid.indentation();
  // B1a sits on level 3 under Root, Beta and B1; the tree column also holds the branch button.
  const struct {
    TreeColumn* column;
    int needed;
  } cases[] = {{title, fm.horizontalAdvance("A longer B1a title") + 4 * indent},
               {freq, fm.horizontalAdvance("occasionally")},
               {freq, fm.horizontalAdvance("Frequency")}};
  for (const auto& c : cases) {
    EXPECT_TRUE(c.column->isWidthOpen()) << c.column->fieldName().toStdString();
    EXPECT_GE(grid.header()->sectionSize(c.column->index()), c.needed) << c.column->fieldName().toStdString();
  }
  // The last shown column ends at the grid's right edge.
  const int used = grid.header()->sectionSize(title->index()) + grid.header()->sectionSize(freq->index()) +
                   grid.header()->sectionSize(ref->index());
  EXPECT_EQ(used, grid.viewport()->width());
  // The user narrows the title; a refresh with a longer frequency keeps it and refits the others.
  grid.header()->resizeSection(title->index(), 80);
  EXPECT_FALSE(title->isWidthOpen());
  EXPECT_EQ(title->width(), tq::ui::pixelsToTwips(80));
  db.execute("UPDATE tbl_Nodes SET Frequency = 'now and then, warmer' WHERE NodeID = 5");
  control.refresh();
  EXPECT_EQ(grid.header()->sectionSize(title->index()), 80);
  EXPECT_GE(grid.header()->sectionSize(freq->index()), fm.horizontalAdvance("now and then, warmer"));
  // Unbinding and binding again, as a pane's re-query does, keeps it too.
  grid.setDataControl(nullptr);
  grid.setDataControl(&control);
  EXPECT_EQ(grid.header()->sectionSize(title->index()), 80);
  EXPECT_EQ(title->width(), tq::ui::pixelsToTwips(80));
  // A least width is kept by the fit.
  ref->setLeastWidth(6000);
  grid.fitOpenColumns();
  EXPECT_GE(grid.header()->sectionSize(ref->index()), 400);
}

// A column cut to a grid too narrow for it at its first display (a window laid out before it was
// maximised) takes its whole width once the grid grows; a column that gives way shrinks instead
// of pushing the columns beside it out of sight, and takes its width back as the grid grows.
TEST_F(TreeGridTest, OpenColumnsTakeTheirRoomWhenTheGridGrowsAndAGiveWayColumnKeepsTheOthersInView) {
  db.execute("UPDATE tbl_Nodes SET Title = 'A longer B1a title' WHERE NodeID = 7");
  bind();
  for (const char* f : {"NodeID", "ParentNodeID", "NodeType", "Ref"}) grid.columnByFieldName(f)->setVisible(false);
  grid.setFitOpenColumns(true);
  grid.resize(130, 300);
  grid.show();
  QCoreApplication::processEvents();
  TreeColumn* title = grid.columnByFieldName("Title");
  TreeColumn* freq = grid.columnByFieldName("Frequency");
  const int needed = title->contentWidthPx();
  ASSERT_LT(grid.header()->sectionSize(title->index()), needed) << "cut at first";
  grid.resize(needed + 300, 300);
  QCoreApplication::processEvents();
  EXPECT_GE(grid.header()->sectionSize(title->index()), needed);

  // The title gives way: narrowed, the frequency stays in view and the title is cut, whole in its
  // tooltip; widened, the title is whole again.
  grid.setGiveWayField("Title");
  grid.resize(freq->contentWidthPx() + 160, 300);
  QCoreApplication::processEvents();
  const auto rightOf = [this](TreeColumn* c) {
    return grid.header()->sectionViewportPosition(c->index()) + grid.header()->sectionSize(c->index());
  };
  EXPECT_LE(rightOf(freq), grid.viewport()->width());
  EXPECT_LT(grid.header()->sectionSize(title->index()), needed);
  EXPECT_EQ(grid.model()->data(grid.indexOf(grid.findNode(7), title->index()), Qt::ToolTipRole).toString(),
            grid.findNode(7)->text("Title"));
  grid.resize(needed + 300, 300);
  QCoreApplication::processEvents();
  EXPECT_GE(grid.header()->sectionSize(title->index()), needed);
}

}  // namespace

TEST_F(TreeGridTest, ExpandButtonFieldAndTheExpandingHandler) {
  db.execute("ALTER TABLE tbl_Nodes ADD COLUMN HasChild INTEGER");
  db.execute("UPDATE tbl_Nodes SET HasChild = -1 WHERE NodeID IN (3, 4)");
  // Bound values of a record source.
  control.setConnectionString(connectionString(path));
  control.setRecordSource("SELECT * FROM tbl_Nodes WHERE Title <> ?", {"B1a"});
  control.refresh();
  EXPECT_EQ(control.rowCount(), 6);
  EXPECT_EQ(control.recordSourceValues(), QVariantList{"B1a"});
  grid.setKeyField("NodeID");
  grid.setParentField("ParentNodeID");
  grid.setDataControl(&control);
  TreeNode* a1 = grid.findNode(4);
  TreeNode* a2 = grid.findNode(5);
  EXPECT_FALSE(a1->showsExpandButton());
  EXPECT_FALSE(a2->showsExpandButton());
  grid.setExpandButtonField("HasChild");
  EXPECT_TRUE(a1->showsExpandButton());   // no rows, but the field says so
  EXPECT_FALSE(a2->showsExpandButton());
  EXPECT_TRUE(grid.findNode(3)->showsExpandButton());
  // The user's expansions ask the handler; the program's do not.
  QList<int> asked;
  bool allow = false;
  grid.setExpandingHandler([&](TreeNode* n) {
    asked << n->key().toInt();
    return allow;
  });
  grid.findNode(2)->setExpanded(true);
  EXPECT_TRUE(asked.isEmpty());
  grid.expand(grid.indexOf(grid.findNode(3)));
  EXPECT_EQ(asked, QList<int>{3});
  EXPECT_FALSE(grid.findNode(3)->isExpanded());  // refused
  allow = true;
  grid.expand(grid.indexOf(grid.findNode(3)));
  EXPECT_TRUE(grid.findNode(3)->isExpanded());
  // A node without child rows is not opened by the program.
  a1->setExpanded(true);
  EXPECT_FALSE(a1->isExpanded());
}
