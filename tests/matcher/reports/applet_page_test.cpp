/*
 * Checks the applet page of a tree, from the text helpers up to the file on disk. The helper tests
 * run on plain strings; the others share a fixture that builds a six-row tree, steers the data
 * folder into a scratch folder and catches the request to open the page. The page is then compared
 * as a whole with a stored file, or searched for single parameters after a column has been taken
 * out of the tree.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "../../common/reports/ReportTree.h"
#include "common/reports/Windows1252.h"
#include "matcher/reports/AppletPage.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"

using tq::test::ReportRow;
using tq::test::ReportTree;

namespace {

// 1 Mt Isa (unmatched; descendants exact)  4 SEDEX (collapsed, mustHave)
// +- 2 a linked reference (exact)          +- 5 www. address after a blank
// +- 3 "Shale" & Co (exactEQ, Absent)      6 ß <b> (partial)
std::vector<ReportRow> appletRows() {
  // The first value is the number of the parent row, counted from 1, with 0 for a root. The fifth
  // row names 4 and so hangs under SEDEX.
  return {
      {0, "trunk", "Instance", "Mt Isa", "Present", "unmatched"},
      {1, "single", "Reference", "Smith 1990 &http://ex.org/a?b=1&c=\"2\" more", "usually", "exact"},
      {1, "single", "Host", "\"Shale\" & Co", " Absent ", "exactEQ"},
      {0, "trunk", "Model", "SEDEX", "sometimes", "mustHave"},
      {4, "single", "Source", "see www.usgs.gov/x here", "rare", {}},
      {0, "trunk", "", QString::fromUtf8("ß <b>"), "", "partial"},
  };
}

}  // namespace

TEST(AppletPage, FindCellLinkCases) {
  const struct {
    const char* text;
    const char* shown;
    const char* link;
  } cases[] = {
      {"http://a.org/x y", "http://a.org/x y", "http://a.org/x"},
      {" HTTPS://A.org", "HTTPS://A.org", "HTTPS://A.org"},  // an address after a blank
      {"&http://a.org/x", "Link", "http://a.org/x"},
      {"&HTTPS://a.org", "Link", "HTTPS://a.org"},
      {"www.a.org b", "www.a.org b", "http://www.a.org"},
      {"&www.a.org", "Link", "http://www.a.org"},
      {"Smith 1990 &http://a.org/p q", "Smith 1990", "http://a.org/p"},
      {" &https://a.org", "Link", "https://a.org"},
      {"word &www.a.org other", "word", "http://www.a.org"},
      {"see http://a.org now", "see http://a.org now", "http://a.org"},
      {"see https://a.org", "see https://a.org", "https://a.org"},
      {"see www.a.org now", "see www.a.org now", "http://www.a.org"},
      {"  plain text ", "plain text", "-"},
      {"", "", "-"},
  };
  for (const auto& c : cases) {
    const tq::reports::CellLink got = tq::reports::FindCellLink(c.text);
    EXPECT_EQ(got.text, c.shown) << c.text;
    EXPECT_EQ(got.link, c.link) << c.text;
  }
}

TEST(AppletPage, EscapesAndColours) {
  // In a title the blanks become non-breaking ones as well, which the cell text in the next check
  // does not do.
  EXPECT_EQ(tq::reports::EscapeAppletTitle("A & <B> \"c\""), "A&nbsp;&amp;&nbsp;&lt;B&gt;&nbsp;&#34;c&#34;");
  // The sharp s parts the columns in the applet's parameters, so one inside a text is turned into
  // B. Angle brackets are escaped twice, their own ampersand once more, while a lone ampersand and
  // a quote are escaped once.
  EXPECT_EQ(tq::reports::EscapeAppletText(QString::fromUtf8("ß & <b> \"c\"")), "B &amp; &amp;lt;b&amp;gt; &#34;c&#34;");
  EXPECT_EQ(tq::reports::DashIfEmpty(""), "-");
  // Case and surrounding blanks do not matter, but the whole word does: "rarely" has a colour,
  // while "rare" gives an empty string, as an empty word does.
  const std::pair<const char*, const char*> words[] = {{"ALWAYS", "#43EB69"}, {" present ", "#43EB69"},
                                                       {"Usually", "#8FF3A6"}, {"sometimes", "#FFFFFF"},
                                                       {"rarely", "#F1C4FF"},  {"Never", "#5955FF"},
                                                       {"absent", "#5955FF"},  {"rare", ""},
                                                       {"", ""}};
  for (const auto& [word, colour] : words) EXPECT_EQ(tq::reports::FrequencyColour(word), colour) << word;
}

class AppletOutput : public ::testing::Test {
 protected:
  AppletOutput() : tree(appletRows()) {
    tree.showColumns({"Attribute", "NodeValue", "Frequency"});
    // This caption carries the column separator and the Frequency caption is empty, so that the
    // header check meets both special cases.
    tree.grid.columnByFieldName("Attribute")->setCaption(QString::fromUtf8("Attributeß"));
    tree.grid.columnByFieldName("Frequency")->setCaption("");
  }
  void SetUp() override {
    // Pages are written below this folder, so it must be set before a test writes one.
    qputenv("XDG_DATA_HOME", data.path().toUtf8());
    // Keeps the arguments of each start request instead of launching a browser, and answers true
    // as if the start had worked.
    tq::desktop::setStarter([this](const tq::desktop::StartRequest& r) {
      opened << r.arguments.join(" ");
      return true;
    });
  }
  void TearDown() override {
    // The starter holds a pointer to this fixture, so it must be gone before the fixture is. The
    // environment variable belongs to the whole process and would otherwise reach later tests.
    tq::desktop::setStarter(nullptr);
    qunsetenv("XDG_DATA_HOME");
  }
  QString html(const QString& name) const { return data.path() + "/Tessor/HTML/" + name; }

  ReportTree tree;
  tq::test::ScratchDir data;
  tq::ui::ScriptedDialogs dialogs;
  QStringList opened;
};

TEST_F(AppletOutput, PageMatchesGoldenAndOpens) {
  const QString path = tq::reports::WriteAppletPage(&tree.grid, 2, "Mt Isa & \"Co\"", "Match Results 7", "http://desc.example:8080");
  EXPECT_EQ(path, html("Match Results 7.htm"));
  // Compared byte by byte, so line ends and encoding count as well as the text.
  EXPECT_EQ(tq::test::FileBytes(path), tq::test::FileBytes(tq::test::fixturesDir() + "/reports/applet_mode2.htm"));
  EXPECT_EQ(opened, QStringList({path}));
  // The background picture has to lie in the images folder beside the page; its signature shows
  // that real content was written.
  EXPECT_TRUE(tq::test::FileBytes(html("images/ZYN_bg.gif")).startsWith("GIF89a"));
}

TEST_F(AppletOutput, ItemsWithoutNodeIdAndWithoutColours) {
  // Without this column the items take their running number as value, counted from 0: six rows
  // give ITEM0 to ITEM5, and ITEM6 must not appear.
  tree.grid.removeColumns("NodeID");
  const QString body = tq::reports::AppletPageBody(&tree.grid, 0, "http://h");
  // Every node, collapsed branches too, numbered in depth-first order.
  for (int n = 0; n < 6; ++n)
    EXPECT_TRUE(body.contains(QString("<param name=ITEM%1 value=\"%1\"><param name=LEVEL").arg(n))) << n;
  EXPECT_FALSE(body.contains("ITEM6"));
  // Colour mode 0 leaves the cells white. The doubled separator stands between the three columns
  // here, and likewise in the alignments and the header.
  EXPECT_TRUE(body.contains(QString::fromUtf8("<param name=BGCOLOR3 value=\"#FFFFFFßß#FFFFFFßß#FFFFFF\">")));
  EXPECT_TRUE(body.contains(QString::fromUtf8("<param name=\"HOR_ALIGNS\" value=\"lßßlßßl\"> ")));
  // The sharp s of the first caption has become B, so it cannot pass for a column border, and the
  // empty caption is shown as a dash.
  EXPECT_TRUE(body.contains(QString::fromUtf8("<param name=\"HEADER\" value=\"AttributeBßßNodeValueßß-\"> ")));
}

TEST_F(AppletOutput, MatchColoursNeedTheMatchTypeColumn) {
  tree.grid.removeColumns("MatchType");
  // Mode 2 colours by match type and cannot do without that column: the result is an empty path,
  // one message box is shown and no page is opened.
  EXPECT_EQ(tq::reports::WriteAppletPage(&tree.grid, 2, "T", "Match Results 8", "http://h"), "");
  ASSERT_EQ(dialogs.messages().size(), 1);
  EXPECT_EQ(dialogs.messages()[0].title, "Printing Error");
  EXPECT_TRUE(opened.isEmpty());
  // The file stays on disk as far as it had been written. The expected ending pins the place where
  // writing stops, just after the search table.
  EXPECT_TRUE(
      tq::test::FileBytes(html("Match Results 8.htm"))
          .endsWith("      <table align=\"center\" border=\"0\" cellpadding=\"0\" cellspacing=\"4\" width=\"96%\"> \r\n"
                    "        <tr> \r\n          <td align=left> \r\n"
                    "            <!-- OBJECT classid=CLSID:8BD21D30-EC42-11CE-9E0D-00AA006002F3 id=cmbAttributes "
                    "height=25 width=150> \r\n"
                    "            </OBJECT --> \r\n          </td> \r\n          <td align=right> \r\n"
                    "            <!-- INPUT id=txtSearchText type=text style=\"WIDTH: 415\" maxlength=255 --> \r\n"
                    "          </td> \r\n          <td align=left width=1> \r\n"
                    "            <!-- INPUT id=cmdSearch type=button value=\"   Search   \" --> \r\n"
                    "          </td> \r\n        </tr> \r\n      </table> \r\n    </td> \r\n  </tr> \r\n\r\n\r\n\r\n"));
}
