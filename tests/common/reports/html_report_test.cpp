/*
 * Tests the web page report at three depths: the text helpers alone, the header and table built in
 * memory, and the whole output with its file, pictures and message boxes. HtmlPage holds a tree
 * whose first branch is open and compares pages byte by byte with stored ones. HtmlOutput adds a
 * scratch data folder and recorders for the desktop and the dialogs, so a test can see what a user
 * would get, in success and in failure.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "ReportTree.h"
#include "common/reports/HtmlReport.h"
#include "common/reports/Windows1252.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"

using tq::reports::HtmlPageOptions;
using tq::test::ReportRow;
using tq::test::ReportTree;

namespace {

QString fixture(const QString& name) { return tq::test::fixturesDir() + "/reports/" + name; }

// 1 Mt Isa (unmatched, every descendant exact)     5 SEDEX (mustHave, collapsed)
// +- 2 Galena (exact)                              +- 6 Proterozoic (not shown)
// |  +- 4 massive (exactAKO)                       7 ß €Ω (partial)
// +- 3 Shale (exactEQ, Absent)
std::vector<ReportRow> htmlRows() {
  // The Galena value has a double blank, markup, an ampersand and quotes to exercise the escaping.
  // The last value has an Omega, which Windows-1252 lacks, so it must reach the page as a numeric
  // reference.
  return {
      {0, "trunk", "Instance", "Mt Isa", {}, "unmatched"},
      {1, "single", "Mineral", "Galena  <PbS> & \"co\"", "often", "exact"},
      {1, "single", "Host", "Shale", "Absent", "exactEQ"},
      {2, "single", "Texture", "massive", "never", "exactAKO"},
      {0, "trunk", "Model", "SEDEX", {}, "mustHave"},
      {5, "single", "Age", "Proterozoic", {}, {}},
      {0, "trunk", "Other", QString::fromUtf8("ß €Ω"), "always", "partial"},
  };
}

class HtmlPage : public ::testing::Test {
 protected:
  HtmlPage() : tree(htmlRows()) {
    tree.showColumns({"Attribute", "NodeValue", "Frequency"});
    // Node 5 stays collapsed, so its child 6 must be missing from the pages.
    tree.node(1)->setExpanded(true);
    tree.node(2)->setExpanded(true);
    options.generated = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
  }
  // Builds the page from header and table and converts it to the code page, with references for
  // characters that do not fit, so the result can be compared with a file's bytes.
  QByteArray page(const HtmlPageOptions& o) {
    return tq::reports::toWindows1252(tq::reports::HtmlPageHeader(o) + tq::reports::HtmlPageTable(&tree.grid, o), true);
  }
  ReportTree tree;
  HtmlPageOptions options;
};

}  // namespace

TEST_F(HtmlPage, ColourModesAndSubtitlesMatchGolden) {
  const struct {
    HtmlPageOptions::Kind kind;
    int colourMode, subtitleKind;
    bool silence;
    const char* golden;
  } cases[] = {{HtmlPageOptions::Kind::Matcher, 0, 0, false, "html_mode0.htm"},
               {HtmlPageOptions::Kind::Matcher, 1, 1, true, "html_mode1_silence.htm"},
               {HtmlPageOptions::Kind::Matcher, 2, 2, false, "html_mode2_no_silence.htm"},
               {HtmlPageOptions::Kind::Matcher, 0, 3, false, "html_best_viewed.htm"},
               {HtmlPageOptions::Kind::Editor, 1, 0, false, "html_editor_mode1.htm"}};
  // The options object is used again for each case, so a field that varies in the table must be
  // set here, or it would keep the value of the case before.
  for (const auto& c : cases) {
    options.kind = c.kind;
    options.colourMode = c.colourMode;
    options.subtitleKind = c.subtitleKind;
    options.silenceImpliesAbsence = c.silence;
    options.title = "Mt Isa <list> & more";
    EXPECT_EQ(page(options), tq::test::FileBytes(fixture(c.golden))) << c.golden;
  }
}

TEST_F(HtmlPage, SubtitleKindsShareLines) {
  auto header = [this](int kind) {
    options.subtitleKind = kind;
    options.title = "T";
    return tq::reports::HtmlPageHeader(options);
  };
  // Kinds 1 and 2 give the same header, with the silence line and the hint on text size. Kind 3
  // has the hint alone, and 0 and 4 have neither.
  EXPECT_EQ(header(1), header(2));
  EXPECT_EQ(header(0), header(4));
  EXPECT_TRUE(header(0).endsWith("<hr> \r\n\r\n<p align=\"center\"><b><font size=\"5\">T</font></b><br> \r\n"));
  EXPECT_TRUE(header(3).endsWith("</font></b><br> \r\n&lt;Best viewed with browser text size set to smallest&gt;<br> \r\n"));
  EXPECT_TRUE(header(1).endsWith("<br> \r\nSilence Did Not Imply Absence.<br> \r\n&lt;Best viewed with browser text size set to smallest&gt;<br> \r\n"));
}

TEST(HtmlText, EscapesColoursAndFileNames) {
  // Of two blanks the second becomes &nbsp;, so that a browser does not merge them: three blanks
  // give a blank, &nbsp; and a blank. Double quotes stay as they are.
  EXPECT_EQ(tq::reports::EscapeHtmlText("a  <b>&c   d \"e\""), "a &nbsp;&lt;b&gt;&amp;c &nbsp; d \"e\"");
  // An entity already in the text is escaped again, so a text must pass through here only once.
  EXPECT_EQ(tq::reports::EscapeHtmlText("&lt;"), "&amp;lt;");
  // The colours repeat after 18 levels: 18 gets the colour of 0, and 19 that of 1.
  const std::pair<int, const char*> levels[] = {{0, "FF9999"}, {1, "FF99CC"}, {14, "99CCFF"}, {17, "FF99FF"},
                                                {18, "FF9999"}, {19, "FF99CC"}};
  for (const auto& [level, colour] : levels) EXPECT_EQ(tq::reports::LevelColour(level), colour) << level;
  // Types are compared whole and with their case: exactNumeric, AKOAttexact and Exact fall to
  // white although they contain or resemble "exact", as does an empty type.
  const std::pair<const char*, const char*> types[] = {
      {"exact", "33FF61"},       {"maAKOca", "33FF61"},   {"exactComp", "33FF61"},     {"partial", "99CCFF"},
      {"referringmaybeAKO", "99CCFF"}, {"unmatched", "FFCC99"}, {"misMatchNumeric", "FF0000"},
      {"maybeAKOMustHave", "FF0000"}, {"AKOAttexact", "FFFFFF"}, {"exactNumeric", "FFFFFF"}, {"Exact", "FFFFFF"},
      {"", "FFFFFF"}};
  for (const auto& [type, colour] : types) EXPECT_EQ(tq::reports::MatchTypeColour(type), colour) << type;
  // Dots become blanks before the ends are trimmed, and slashes become underscores: "../../etc/x"
  // loses its leading blanks and keeps the two in the middle. A title of dots alone is empty after
  // trimming and gets an underscore.
  const std::pair<const char*, const char*> names[] = {{"Match Results 4711", "Match Results 4711.htm"},
                                                       {" A.B. list ", "A B  list.htm"},
                                                       {"../../etc/x", "_  _etc_x.htm"},
                                                       {"...", "_.htm"}};
  for (const auto& [title, name] : names) EXPECT_EQ(tq::reports::HtmlFileName(title), name) << title;
}

TEST_F(HtmlPage, RowsFollowTheExpandedBranches) {
  const QString table = tq::reports::HtmlPageTable(&tree.grid, options);
  EXPECT_FALSE(table.contains("Proterozoic"));
  // The shown tree goes down to level 2, which makes three indent columns and one for the
  // attribute, so the caption spans 4.
  EXPECT_TRUE(table.contains("<td colspan=\"4\"><b><center>Attribute&nbsp;</center></b></td> "));
  // Node 4 at level 2 of a tree two levels deep: three indent cells and a span of 1.
  EXPECT_TRUE(table.contains(
      "    <tr> \r\n"
      "      <td width=\"25\" style=\"border-right-style: none; border-top-style: none; border-bottom-style: none\">&nbsp;</td> \r\n"
      "      <td width=\"25\" style=\"border-left-style: none; border-right-style: none; border-top-style: none; border-bottom-style: none\">&nbsp;</td> \r\n"
      "      <td width=\"25\" style=\"border-left-style: none; border-top-style: none; border-bottom-style: none\">&nbsp;</td> \r\n"
      "      <td colspan=\"1\">&nbsp;Texture&nbsp;</td> \r\n"));
  // Only the three roots are left, so the table is rebuilt for a depth of 0: one indent column,
  // and a caption that spans 2.
  tree.node(1)->setExpanded(false);
  const QString collapsed = tq::reports::HtmlPageTable(&tree.grid, options);
  EXPECT_TRUE(collapsed.contains("<td colspan=\"2\"><b><center>Attribute"));
  // One indent cell for each of the three roots.
  EXPECT_EQ(collapsed.count("<td width=\"25\""), 3);
  // Mt Isa has no frequency; its cell still gets the two hard blanks that surround a value.
  EXPECT_TRUE(collapsed.contains("      <td colspan=\"1\">&nbsp;Instance&nbsp;</td> \r\n      <td>&nbsp;Mt Isa&nbsp;</td> \r\n      <td>&nbsp;&nbsp;</td> \r\n"));
}

// Runs the complete output. The data folder is redirected to a scratch folder through
// XDG_DATA_HOME, so the pages of the user running the tests are not touched.
class HtmlOutput : public HtmlPage {
 protected:
  void SetUp() override {
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    tq::desktop::setStarter([this](const tq::desktop::StartRequest& r) {
      opened << r.arguments.join(" ");
      return true;
    });
  }
  void TearDown() override {
    // Both settings are global to the process: the starter captures this fixture, and the variable
    // would send later tests to a folder that belongs to this one.
    tq::desktop::setStarter(nullptr);
    qunsetenv("XDG_DATA_HOME");
  }
  QString html(const QString& name) const { return data.path() + "/Tessor/HTML/" + name; }

  tq::test::ScratchDir data;
  tq::ui::ScriptedDialogs dialogs;
  QStringList opened;
};

TEST_F(HtmlOutput, WritesPagePicturesAndOpensIt) {
  const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
  // Both runs must return the same name: a page replaces the one before it, unlike a workbook,
  // which gets a number.
  for (int run = 0; run < 2; ++run)
    EXPECT_EQ(tq::reports::WriteTreeWebPage(&tree.grid, 0, "Mt Isa <list> & more", "A.B. list", 0, false, when),
              html("A B  list.htm"));
  options.title = "Mt Isa <list> & more";
  // The file must equal the stored page that the in-memory test uses for the same title and colour
  // mode.
  EXPECT_EQ(tq::test::FileBytes(html("A B  list.htm")), tq::test::FileBytes(fixture("html_mode0.htm")));
  EXPECT_EQ(opened, QStringList({html("A B  list.htm"), html("A B  list.htm")}));
  // The pictures are recognised by their first bytes, the usual signatures of JPEG and GIF files.
  EXPECT_TRUE(tq::test::FileBytes(html("images/ZYN_logo.jpg")).startsWith("\xFF\xD8\xFF"));
  EXPECT_TRUE(tq::test::FileBytes(html("images/ZYN_header.jpg")).startsWith("\xFF\xD8\xFF"));
  EXPECT_TRUE(tq::test::FileBytes(html("images/ZYN_bg.gif")).startsWith("GIF89a"));
  EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(HtmlOutput, FailuresAsTheUserSeesThem) {
  // Colour by match type on a tree without MatchType: the partial page stays, nothing opens.
  tree.grid.removeColumns("MatchType");
  EXPECT_EQ(tq::reports::WriteTreeWebPage(&tree.grid, 2, "T", "Match Results 1", 2, false), "");
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].text, "An unexpected error has occurred while printing. \r\nPlease try again. ");
  EXPECT_EQ(dialogs.messages()[0].title, "Printing Error");
  EXPECT_EQ(dialogs.messages()[0].icon, tq::ui::Icon::Information);
  // The header is written before the table is built, so the file ends with the header's last line
  // when the table fails.
  EXPECT_TRUE(tq::test::FileBytes(html("Match Results 1.htm"))
                  .endsWith("<hr> \r\n\r\n<p align=\"center\"><b><font size=\"5\">T</font></b><br> \r\n"
                            "Silence Did Not Imply Absence.<br> \r\n"
                            "&lt;Best viewed with browser text size set to smallest&gt;<br> \r\n"));
  // The pictures come after the table, so a failure there leaves them unwritten.
  EXPECT_FALSE(QFile::exists(html("images/ZYN_logo.jpg")));
  // No visible column: nothing written, nothing said.
  tree.showColumns({});
  // Colour mode 0 does not ask for the removed column, so the lack of visible columns is what this
  // call meets.
  EXPECT_EQ(tq::reports::WriteTreeWebPage(&tree.grid, 0, "T", "Empty", 0, false), "");
  EXPECT_FALSE(QFile::exists(html("Empty.htm")));
  // Still the one box from the first half of the test: this call added none.
  EXPECT_EQ(dialogs.messages().size(), 1);
  EXPECT_TRUE(opened.isEmpty());
}
