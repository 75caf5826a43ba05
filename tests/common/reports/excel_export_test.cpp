/*
 * Exports small trees to Excel workbooks and reads the files back as zip archives, checking the
 * sheet XML, the shared strings and the styles by regular expressions. The fixture sets columns,
 * widths, captions and a fixed time, so names and layout are predictable; a recording starter
 * stands in for the program that would open the file. Further tests cover column names, file
 * names, and the progress texts, whose counter belongs to the caller and runs on from one export
 * to the next.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "ReportTree.h"
#include "ZipReader.h"
#include "common/reports/ExcelExport.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Status.h"

using tq::reports::ExcelExportOptions;
using tq::test::ReportRow;
using tq::test::ReportTree;

namespace {

// 1 Mt Isa                    5 SEDEX (collapsed)
// +- 2 Galena                 +- 6 Proterozoic (not written)
// |  +- 4 massive (level 2)   7 Other
// +- 3 Shale
std::vector<ReportRow> excelRows() {
  // The rows get the NodeIDs 1 to 7 in this order, two to a line at first. The match types must
  // not turn up in the workbook, as their column stays hidden.
  return {
      {0, "trunk", "Instance", "Mt Isa", {}, "unmatched"},   {1, "single", "Mineral", "Galena & co", "often", "exact"},
      {1, "single", "Host", "Shale", "Absent", "exactEQ"},   {2, "single", "Texture", "massive", "never", "exactAKO"},
      {0, "trunk", "Model", "SEDEX", {}, "mustHave"},        {5, "single", "Age", "Proterozoic", {}, {}},
      {0, "trunk", "Other", QString::fromUtf8("ß €Ω"), "always", "partial"},
  };
}

// Collects the first captured group of each match. A pattern without a group would yield empty
// strings.
QStringList all(const QString& text, const QString& pattern) {
  QStringList out;
  auto it = QRegularExpression(pattern).globalMatch(text);
  while (it.hasNext()) out << it.next().captured(1);
  return out;
}

// Holds a tree with nodes 1 and 2 expanded and 5 left collapsed, so six of its seven nodes are
// shown. The title has an ampersand and a slash because the page header and the file name must
// treat them specially.
class ExcelExport : public ::testing::Test {
 protected:
  ExcelExport() : tree(excelRows()) {
    tree.showColumns({"Attribute", "NodeValue", "Frequency"});
    tree.grid.columnByFieldName("NodeValue")->setWidth(3000);
    tree.grid.columnByFieldName("Frequency")->setWidth(1500);
    tree.grid.columnByFieldName("Attribute")->setCaption("Attribute");
    tree.grid.columnByFieldName("NodeValue")->setCaption("Value");
    tree.grid.columnByFieldName("Frequency")->setCaption("Frequency");
    tree.node(1)->setExpanded(true);
    tree.node(2)->setExpanded(true);
    options.title = "Mt Isa & Co/2";
    // The time goes into the file name; a fixed one also makes two exports in a test compete for
    // the same name.
    options.now = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    tq::desktop::setStarter([this](const tq::desktop::StartRequest& r) {
      opened << r.arguments.join(" ");
      return true;
    });
  }
  // The starter captures this fixture and has to go before it does.
  ~ExcelExport() override { tq::desktop::setStarter(nullptr); }
  // The cell's format as its parts: "bold", "centre", "top", "wrap", "border" (thin on all four edges).
  QStringList formatOf(const QString& path, const QString& cell) {
    const auto zip = tq::test::readZip(path);
    const QString xml = QString::fromUtf8(zip.value("xl/worksheets/sheet1.xml"));
    const QString styles = QString::fromUtf8(zip.value("xl/styles.xml"));
    // The s attribute is optional. Without it the captured text is empty and toInt() gives 0,
    // which is the default format a cell has then.
    const QRegularExpressionMatch c = QRegularExpression("<c r=\"" + cell + "\"(?: s=\"(\\d+)\")?").match(xml);
    if (!c.hasMatch()) return {"no cell"};
    // The style index counts from the start of cellXfs. The styles file can hold other xf elements
    // before it, in cellStyleXfs, and counting those would pick the wrong format.
    const QString cellXfs = styles.mid(styles.indexOf("<cellXfs"));
    // An xf either closes itself or has children. The first part lets a slash pass only when no >
    // follows, so a self-closing element is not joined with the next one, which would shift the
    // index.
    const QStringList xfs = all(cellXfs.left(cellXfs.indexOf("</cellXfs>")), "(<xf (?:[^>/]|/(?!>))*(?:/>|>.*?</xf>))");
    const QString xf = xfs.value(c.captured(1).toInt());
    const QStringList fonts = all(styles, "(<font>.*?</font>)");
    const QStringList borders = all(styles, "(<border>.*?</border>|<border/>)");
    QStringList parts;
    const int font = QRegularExpression("fontId=\"(\\d+)\"").match(xf).captured(1).toInt();
    if (fonts.value(font).contains("<b/>")) parts << "bold";
    if (xf.contains("horizontal=\"center\"")) parts << "centre";
    if (xf.contains("vertical=\"top\"")) parts << "top";
    if (xf.contains("wrapText=\"1\"")) parts << "wrap";
    const QString border = borders.value(QRegularExpression("borderId=\"(\\d+)\"").match(xf).captured(1).toInt());
    // One thin line on each of the four edges; a cell with fewer is reported as having no border.
    if (border.count("style=\"thin\"") == 4) parts << "border";
    return parts;
  }
  QString sheet(const QString& path) { return QString::fromUtf8(tq::test::readZip(path).value("xl/worksheets/sheet1.xml")); }

  ReportTree tree;
  tq::test::ScratchDir out;
  ExcelExportOptions options;
  QStringList opened;
  int counter = 0;
};

}  // namespace

TEST(ExcelNames, ColumnNamesAndProgressArrows) {
  // Names count without a zero digit: after Z (26) comes AA (27), and after ZZ (702) comes AAA
  // (703). 16384 is the last column of an xlsx sheet.
  const std::pair<qint32, const char*> names[] = {{1, "A"},     {26, "Z"},     {27, "AA"},    {52, "AZ"},
                                                  {53, "BA"},   {256, "IV"},   {257, "IW"},   {702, "ZZ"},
                                                  {703, "AAA"}, {16384, "XFD"}, {0, "Out Of Range"},
                                                  {16385, "Out Of Range"}, {-3, "Out Of Range"}};
  for (const auto& [n, name] : names) EXPECT_EQ(tq::reports::ColumnName(n), name) << n;
  EXPECT_EQ(tq::reports::ColumnLetter(0), "");
  EXPECT_EQ(tq::reports::ColumnLetter(26), "Z");
  // The counter goes round from 0 to 9 and is advanced before use: 8 becomes 9 and shows ten
  // arrows, then 0 shows one and 1 shows two.
  int counter = 8;
  EXPECT_EQ(tq::reports::NextProgressArrows(counter), ">>>>>>>>>> ");
  EXPECT_EQ(tq::reports::NextProgressArrows(counter), "> ");
  EXPECT_EQ(tq::reports::NextProgressArrows(counter), ">> ");
  // Outer blanks are trimmed first, which brings the dot to the front, where it is replaced like
  // the characters that file names may not have.
  EXPECT_EQ(tq::reports::ExcelFileName(" .a/b\\c:d*e?f\"g<h>i|j ", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))),
            "_a_b_c_d_e_f_g_h_i_j 2026-01-02 030405.xlsx");
}

TEST_F(ExcelExport, WorkbookLayout) {
  const QString path = tq::reports::PrintTreeViaExcel(&tree.grid, options, out.path(), counter);
  ASSERT_EQ(path, out.file("Mt Isa & Co_2 2026-03-04 050607.xlsx"));
  EXPECT_EQ(opened, QStringList({path}));
  EXPECT_EQ(tq::ui::currentStatus(), " Ready. ");
  const QString xml = sheet(path);
  // Indent columns A to C, the tree area ends in D (fitted to "Texture"), data in E and F.
  EXPECT_EQ(all(xml, "<col (min=\"\\d+\" max=\"\\d+\" width=\"[0-9.]+\")"),
            QStringList({"min=\"1\" max=\"3\" width=\"3.7109375\"", "min=\"4\" max=\"4\" width=\"9.7109375\"",
                         "min=\"5\" max=\"5\" width=\"36.7109375\"", "min=\"6\" max=\"6\" width=\"18.7109375\""}));
  // A node at level n is indented by n + 1 merged columns, and its attribute takes the rest up to
  // D. Galena at level 1 has A3:B3 and C3:D3. Massive at level 2 has A4:C4, and only D4 is left,
  // so nothing is merged there.
  EXPECT_EQ(all(xml, "<mergeCell ref=\"([A-Z0-9:]+)\""),
            QStringList({"A1:D1", "B2:D2", "A3:B3", "C3:D3", "A4:C4", "A5:B5", "C5:D5", "B6:D6", "B7:D7"}));
  // In a page header an ampersand starts a code, as in the &C that centres the text, so one in the
  // title must be doubled before the XML escaping.
  EXPECT_TRUE(xml.contains("<headerFooter><oddHeader>&amp;CMt Isa &amp;&amp; Co/2</oddHeader></headerFooter>"));
  // The caption and the six shown nodes take rows 1 to 7.
  EXPECT_FALSE(xml.contains("<row r=\"8\""));
  const QString strings = QString::fromUtf8(tq::test::readZip(path).value("xl/sharedStrings.xml"));
  for (const char* s : {"Attribute", "Value", "Frequency", "Instance", "Mt Isa", "Galena &amp; co", "Texture", "massive",
                        "SEDEX", "ß €Ω"})
    EXPECT_TRUE(strings.contains(QString::fromUtf8(s))) << s;
  EXPECT_FALSE(strings.contains("Proterozoic"));
  EXPECT_FALSE(strings.contains("unmatched"));  // a hidden column is not written

  // The indent cell A4 has no border, unlike the attribute and data cells. Among the captions,
  // only the data column's wraps.
  const std::pair<const char*, QStringList> formats[] = {
      {"A1", {"bold", "centre", "top"}}, {"E1", {"bold", "centre", "top", "wrap"}}, {"B2", {"top", "border"}},
      {"D4", {"top", "border"}},         {"E4", {"top", "wrap", "border"}},         {"F7", {"top", "wrap", "border"}},
      {"A4", {"top"}}};
  for (const auto& [cell, parts] : formats) EXPECT_EQ(formatOf(path, cell), parts) << cell;
}

TEST_F(ExcelExport, EachExportIsANewWorkbookAndStatusArrowsRunOn) {
  QStringList shown;
  tq::ui::setStatusSink([&](const QString& t) { shown << t; });
  counter = 7;
  const QString first = tq::reports::PrintTreeViaExcel(&tree.grid, options, out.path(), counter);
  const QString second = tq::reports::PrintTreeViaExcel(&tree.grid, options, out.path(), counter);
  // The sink refers to the local list, so it is taken away before the test can end.
  tq::ui::setStatusSink(nullptr);
  // Title and time are the same for both exports; the number keeps the second from overwriting the
  // first.
  EXPECT_EQ(second, out.file("Mt Isa & Co_2 2026-03-04 050607 (2).xlsx"));
  EXPECT_TRUE(QFile::exists(first));
  EXPECT_EQ(opened, QStringList({first, second}));
  const QString p = " Populating Data... Please Be Patient... ";
  // Three roots and six rows: a text per root, per row and per row again while formatting,
  // the arrows running on from the counter and across both exports.
  ASSERT_EQ(shown.size(), 2 * 19);
  // The first three texts do not use the counter. Starting from 7 it then shows nine arrows, ten,
  // and one again.
  EXPECT_EQ(shown.mid(0, 6), QStringList({p, p + "> ", p + ">> ", p + ">>>>>>>>> ", p + ">>>>>>>>>> ", p + "> "}));
  // Fifteen steps (3 + 6 + 6) have led from nine arrows to three, so the second export goes on
  // with four at index 22, after its own three opening texts.
  EXPECT_EQ(shown.value(17), p + ">>> ");
  EXPECT_EQ(shown.value(18), " Ready. ");
  EXPECT_EQ(shown.value(22), p + ">>>> ");
  // Two exports make 30 steps, three full rounds of ten, which brings the counter back to where it
  // began.
  EXPECT_EQ(counter, 7);
}

TEST_F(ExcelExport, EditorVariantAndEmptyTrees) {
  // The editor's export leaves the status line alone, writes no page header, uses narrower indents
  // and covers only the first root's branch.
  options.kind = ExcelExportOptions::Kind::Editor;
  tq::ui::ShowStatus("before");
  const QString path = tq::reports::PrintTreeViaExcel(&tree.grid, options, out.path(), counter);
  EXPECT_EQ(tq::ui::currentStatus(), "before");
  const QString xml = sheet(path);
  EXPECT_TRUE(xml.contains("<col min=\"1\" max=\"3\" width=\"1.7109375\""));
  EXPECT_FALSE(xml.contains("oddHeader"));
  EXPECT_TRUE(xml.contains("<row r=\"5\""));  // the first root's four rows
  EXPECT_FALSE(xml.contains("<row r=\"6\""));

  // One visible column and no rows: the caption alone.
  ReportTree empty({});
  empty.showColumns({"Attribute"});
  // The options are shared within the test, so the kind has to be set back.
  options.kind = ExcelExportOptions::Kind::Matcher;
  const QString bare = tq::reports::PrintTreeViaExcel(&empty.grid, options, out.path(), counter);
  const QString bareXml = sheet(bare);
  EXPECT_TRUE(bareXml.contains("<row r=\"1\""));
  EXPECT_FALSE(bareXml.contains("<row r=\"2\""));
  EXPECT_FALSE(bareXml.contains("mergeCell"));
}
