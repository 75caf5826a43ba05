/*
 * Tests the way from a report tree to a picture: Cls_Dot writes the tree as dot text, the dot
 * program draws it, and the SVG is rewritten to fit the screen and opened. The text and the
 * rewriting are compared with stored files and short samples. The GraphRun tests run whole
 * programs, with the desktop's starter and the message boxes replaced by recorders, so nothing
 * appears on the screen. The run against the installed dot is skipped where there is none.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSvgRenderer>

#include "ReportTree.h"
#include "common/reports/Cls_Dot.h"
#include "common/reports/DotGraph.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"

using tq::reports::Cls_Dot;
using tq::reports::GraphError;
using tq::test::ReportTree;

namespace {

// Read as bytes, so that line ends and encoding count in the comparison too.
QByteArray golden(const QString& name) { return tq::test::FileBytes(tq::test::fixturesDir() + "/reports/" + name); }

// An instance with a skipped subtree, value-only and large-font attributes, a root child with
// three children (a level anchor) and one with two (none), referring edges, a quote, a backslash
// and "’".
std::vector<tq::test::ReportRow> fixtureRows() {
  // The number behind a row is its NodeID, given by its position; the parent in front uses the
  // same numbers. A referring row holds such a number as its value: row 7 points to node 9 and row
  // 12 to node 4. The blanks around Absent are part of the test.
  return {
      {0, "trunk", "Instance", "Mt Isa", {}},                                  // 1
      {1, "trunk", "Country", "Australia", "always"},                          // 2 skipped
      {2, "single", "Region", "Queensland", {}},                               // 3 under the skipped one
      {1, "trunk", "Alteration", "Potassic", "always"},                        // 4
      {4, "single", "Mineral", "Biotite", "often"},                            // 5
      {4, "single", "Mineral", "K-feldspar <orthoclase>", " Absent "},         // 6
      {4, "referring", "Host<rock>", "9", {}},                                 // 7
      {1, "trunk", "RockHost", "Granite \"pink\" \\ grey", "sometimes"},       // 8
      {8, "single", "Texture", "Porphyritic", "often"},                        // 9
      {8, "single", "Age", QString::fromUtf8("Devonian’s"), {}},               // 10
      {1, "single", "LATITUDE", "-20.7", {}},                                  // 11 skipped
      {1, "referring", "Similar", "4", {}},                                    // 12
  };
}

}  // namespace

TEST(DotText, FixtureObjectMatchesGolden) {
  ReportTree tree(fixtureRows());
  tq::test::ScratchDir tmp;
  Cls_Dot dot(tmp.path());
  const QString path = dot.ConstructBranch(tree.root(), "Mt Isa", false);
  EXPECT_EQ(path, tmp.file("drctdgr.txt"));
  EXPECT_EQ(tq::test::FileBytes(path), golden("dot_fixture.txt"));
}

TEST(DotText, FrequencyShownWhenAskedAndWhenAbsent) {
  ReportTree tree(fixtureRows());
  // The temporary ScratchDir ends with this statement, so nothing here may count on its folder;
  // the test reads only the text that is returned.
  Cls_Dot dot(tq::test::ScratchDir().path());
  const QString shown = dot.text(tree.root(), true);
  EXPECT_TRUE(shown.contains("\"5\" [label=\"Mineral\\nBiotite\\noften\",fontsize=10];\r\n"));
  // Alteration is a value-only attribute: its label starts with the value, where node 5 above
  // shows the attribute first.
  EXPECT_TRUE(shown.contains("\"4\" [label=\"Potassic\\nalways\",fontsize=24];\r\n"));
  // A root without a frequency still gets its (empty) frequency line.
  EXPECT_TRUE(shown.contains("\"1\" [label=\"Mt Isa\\n\",fontsize=42];\r\n"));
  const QString hidden = dot.text(tree.root(), false);
  // Hiding frequencies takes "often" off the label of node 5, but Absent stays on node 6, blanks
  // included, since without it the picture would claim the opposite.
  EXPECT_TRUE(hidden.contains("\"5\" [label=\"Mineral\\nBiotite\",fontsize=10];\r\n"));
  EXPECT_TRUE(hidden.contains("\\n Absent \",fontsize=10];"));
  EXPECT_TRUE(hidden.endsWith("\r\n}"));
}

TEST(DotText, AttributeListsIgnoreCase) {
  const struct {
    const char* attribute;
    bool valueOnly, skipped;
    int font;
  } cases[] = {{"instance", true, false, 10},      {"ALTERATION", true, false, 24}, {"Mineralisation", true, false, 24},
               {"ZoneIn", true, false, 24},        {"zoneout", true, false, 24},    {"Weathering", false, false, 24},
               {"ROCKHOST", false, false, 24},     {"country", false, true, 10},    {"Longitude", false, true, 10},
               {"Commodity", false, false, 10}};
  for (const auto& c : cases) {
    EXPECT_EQ(Cls_Dot::IsValueOnlyAttribute(c.attribute), c.valueOnly) << c.attribute;
    EXPECT_EQ(Cls_Dot::IsSkippedGraphAttribute(c.attribute), c.skipped) << c.attribute;
    // Instance gives 10 here, although the root of the fixture is drawn at 42: that size does not
    // come from this function.
    EXPECT_EQ(Cls_Dot::GetGraphFontSize(c.attribute), c.font) << c.attribute;
  }
}

TEST(DotText, MissingColumnOrFolderIsAnError) {
  ReportTree tree(fixtureRows());
  // The flag below asks for no frequencies, yet the column is still needed, because Absent is
  // shown in either case.
  tree.grid.removeColumns("Frequency");
  Cls_Dot dot(tq::test::ScratchDir().path());
  EXPECT_THROW(dot.text(tree.root(), false), std::runtime_error);
  // A second, complete tree makes sure that the folder alone causes this failure.
  ReportTree whole(fixtureRows());
  Cls_Dot nowhere("/nonexistent/folder");
  EXPECT_THROW(nowhere.ConstructBranch(whole.root(), "Mt Isa", false), std::runtime_error);
}

TEST(SvgRewrite, FitsTheScreenAndKeepsNamespaces) {
  const QString raw = QString::fromUtf8(golden("dot_raw.svg"));
  // The picture gets the full screen width and 80 percent of the height: 768 gives 614.4.
  const QString out = tq::reports::RewriteDotSvg(raw, QSize(1024, 768), "Tessor v3.1.3");
  EXPECT_EQ(out.toUtf8(), golden("dot_rewritten.svg"));

  // A wider picture moves the height's place; 1200 pixels give 960 without a fraction.
  const QString wide = QString(120, ' ') + "<svg width=\"12345pt\" height=\"7pt\" viewBox=\"0 0 1 1\">";
  // The size in points moves into the viewBox, replacing the old one, so the drawing keeps its
  // proportions while the outer size follows the screen.
  EXPECT_EQ(tq::reports::RewriteDotSvg(wide, QSize(1600, 1200), "x"),
            QString(120, ' ') + "<svg width=\"1600\" height=\"960\" viewBox=\"0 0 12345 7\">");
  // Sizes beyond 16 bits are kept; fractions round half to even.
  const QString big = QString(101, ' ') + "<svg width=\"70000.5pt\" height=\"2.5pt\">";
  // 70000.5 becomes 70000 and 2.5 becomes 2, the even neighbours; ordinary rounding would give
  // 70001 and 3.
  EXPECT_TRUE(tq::reports::RewriteDotSvg(big, QSize(800, 600), "x").endsWith("height=\"480\" viewBox=\"0 0 70000 2\">"));

  // Besides the tag that comes too early, these have the height before the width, no pt unit, a
  // width that is no number, and a tag that is not closed.
  for (const QString& bad : {QString("<svg width=\"1pt\" height=\"1pt\">"),  // before character 101
                             QString(120, ' ') + "<svg height=\"1pt\" width=\"1pt\">",
                             QString(120, ' ') + "<svg width=\"1\" height=\"1\">",
                             QString(120, ' ') + "<svg width=\"apt\" height=\"1pt\">",
                             QString(120, ' ') + "<svg width=\"1pt\" height=\"1pt\""})
    EXPECT_THROW(tq::reports::RewriteDotSvg(bad, QSize(800, 600), "x"), GraphError) << bad.toStdString();
}

TEST(SvgRewrite, FileNameStaysInTheFolder) {
  // Only a leading dot is replaced, so ".." keeps its second one and gives "_..svg" with the
  // extension. Slashes, backslashes and control characters turn into underscores, and an empty
  // title gives a lone underscore.
  const struct {
    const char* title;
    const char* name;
  } cases[] = {{"Mt Isa", "Mt Isa.svg"},   {"../etc/passwd", "_._etc_passwd.svg"}, {".hidden", "_hidden.svg"},
               {"a\\b\tc", "a_b_c.svg"},   {"", "_.svg"},                          {"..", "_..svg"}};
  for (const auto& c : cases)
    EXPECT_EQ(tq::reports::SvgFilePath("/data/SVG", QString::fromUtf8(c.title)), QString("/data/SVG/") + c.name)
        << c.title;
}

// Gives a test two folders, tmp for the dot text and the raw drawing and svg for the finished
// file, and records in starts whatever the code asks the desktop to open. Answering true makes the
// code believe that the start succeeded.
class GraphRun : public ::testing::Test {
 protected:
  void SetUp() override {
    tq::desktop::setStarter([this](const tq::desktop::StartRequest& r) {
      starts << r.program + " " + r.arguments.join(" ");
      return true;
    });
  }
  // The starter captures this fixture, so it must not outlive it.
  void TearDown() override { tq::desktop::setStarter(nullptr); }
  QString dotProgram() const { return tq::test::appDir() + "/Dot/dot"; }

  tq::test::ScratchDir tmp, svg;
  tq::ui::ScriptedDialogs dialogs;
  QStringList starts;
};

TEST_F(GraphRun, RealDotDrawsAPictureQtCanRender) {
  if (!QFile::exists(dotProgram())) GTEST_SKIP() << "no dot in the install folder";
  ReportTree tree(fixtureRows());
  Cls_Dot dot(tmp.path());
  const QString dotFile = dot.ConstructBranch(tree.root(), "Mt Isa", true);
  const QString target = tq::reports::SvgFilePath(svg.path(), "Mt Isa");
  for (int run = 0; run < 2; ++run) {  // the second run replaces the first file
    tq::reports::OutputDotGraph(dotProgram(), dotFile, target, "svg", "Tessor v3.1.3", tmp.path(), QSize(1024, 768));
    const QByteArray text = tq::test::FileBytes(target);
    EXPECT_TRUE(text.contains("<svg width=\"1024\" height=\"614.4\" viewBox=\"0 0 ")) << text.left(600).constData();
    EXPECT_TRUE(text.contains("xmlns=\"http://www.w3.org/2000/svg\""));
    // The fixture's value has a typographic apostrophe; the finished picture must hold the plain
    // one instead.
    EXPECT_TRUE(text.contains("Devonian's"));
    EXPECT_FALSE(text.contains("’"));
    EXPECT_TRUE(text.endsWith("\r\n"));
    QSvgRenderer renderer(text);
    EXPECT_TRUE(renderer.isValid());
    // QSize holds whole numbers, so the height of 614.4 reads as 614.
    EXPECT_EQ(renderer.defaultSize(), QSize(1024, 614));
  }
  EXPECT_EQ(starts, QStringList({"<open> " + target, "<open> " + target}));
}

TEST_F(GraphRun, MissingOrFailingDotLeavesNoFileAndUsesNoStaleDrawing) {
  ReportTree tree(fixtureRows());
  Cls_Dot dot(tmp.path());
  const QString dotFile = dot.ConstructBranch(tree.root(), "Mt Isa", false);
  // A good drawing left over from an earlier run. If it were not cleared first, a program that
  // ends well without drawing, such as /bin/true below, would pass this picture off as its own.
  const QString stale = tmp.file("NoScale.svg");
  QFile::copy(tq::test::fixturesDir() + "/reports/dot_raw.svg", stale);
  const QString target = svg.file("Mt Isa.svg");
  QFile failing(tmp.file("failing-dot"));
  ASSERT_TRUE(failing.open(QIODevice::WriteOnly));
  failing.write("#!/bin/sh\nexit 3\n");
  // Closing writes out the script and is needed before it can run: Linux refuses to execute a file
  // that is still open for writing.
  failing.close();
  failing.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  // The last case expects the message about the format even where no dot is installed, so the
  // format has to be checked before the program is started.
  const struct {
    QString program;
    QString format;
    const char* reason;
  } cases[] = {{tmp.file("no-such-dot"), "svg", "The dot program could not be started"},
               {failing.fileName(), "svg", "The dot program failed (exit code 3)."},
               {"/bin/true", "svg", "The dot program wrote no drawing."},
               {dotProgram(), "svg;rm", "The picture format is not known to dot."}};
  for (const auto& c : cases) {
    try {
      tq::reports::OutputDotGraph(c.program, dotFile, target, c.format, "Tessor v3.1.3", tmp.path(), QSize(1024, 768));
      ADD_FAILURE() << "no error for " << c.program.toStdString();
    } catch (const GraphError& e) {
      // Only the beginning is compared, because the message may go on after the reason.
      EXPECT_TRUE(QString(e.what()).startsWith(c.reason)) << e.what();
      tq::reports::ShowGraphFailure(e.what());
    }
    EXPECT_FALSE(QFile::exists(target)) << c.program.toStdString();
  }
  EXPECT_TRUE(starts.isEmpty());
  const auto boxes = dialogs.messages();
  // Checked with ASSERT because the boxes are indexed next. There is one for each case, so number
  // 1 belongs to the script that exits with 3.
  ASSERT_EQ(boxes.size(), 4);
  EXPECT_EQ(boxes[1].title, "GraphViz Diagram");
  EXPECT_EQ(boxes[1].text, "The graph could not be drawn.\r\n\r\nThe dot program failed (exit code 3).");
  EXPECT_EQ(boxes[1].icon, tq::ui::Icon::Exclamation);
}
