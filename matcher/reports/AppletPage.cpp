/*
 * Writes a tree grid as a web page that hands its rows to a Java tree-grid applet as numbered
 * parameters. WriteAppletPage checks the tree and the output folder, then passes the head and body
 * builders to the report writer. The body builder finds the columns, writes the captions, and lets
 * writeItem walk the nodes depth first, with one running number shared by the whole walk. Cell
 * texts are split into visible text and link, then escaped for the applet. Head and body belong
 * together: the head opens the page's outer table, and the body closes it.
 */
#include "matcher/reports/AppletPage.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <optional>
#include <stdexcept>

#include "common/ProductInfo.h"
#include "common/reports/HtmlReport.h"
#include "common/reports/ReportFolders.h"
#include "kb/Frequency.h"
#include "matcher/store/MatcherSettings.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Status.h"

namespace tq::reports {
namespace {
using treegrid::TreeColumn;
using treegrid::TreeGrid;
using treegrid::TreeNode;

// Stands between the column values inside one parameter. The applet is told of the ß through
// DELIM, so cell text must not contain it; EscapeAppletText sees to that.
const QString kJoin = QString::fromUtf8("ßß");

// Ends the last line with a line break too, so head and body can be put one after the other.
QString lines(const QStringList& l) { return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

// The applet reads values between double quotes: an "&" or quote of the data would end or bend them.
QString escapeValue(const QString& text) {
  // The ampersand goes first; done later, it would escape the "&" of the "&#34;" just written.
  QString out = text;
  out.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
  out.replace(QLatin1Char('"'), QStringLiteral("&#34;"));
  return out;
}

// Empty: the description server of the settings.
QString& appletHostValue() {
  static QString host;
  return host;
}

// Column indexes of one tree, looked up once for the whole walk; -1 means the tree has no such
// column.
struct Columns {
  std::vector<TreeColumn*> printed;
  int nodeId = -1;
  int mRefUrl = -1;
  int qRefUrl = -1;
};

Columns collect(TreeGrid* tree) {
  Columns c;
  c.printed = CollectPrintedColumns(tree);
  // Searches all columns and not just the printed ones, so the id and the reference addresses are
  // found even when they are not printed.
  for (TreeColumn* col : tree->columns()) {
    if (col->fieldName() == QLatin1String("NodeID")) c.nodeId = col->index();
    if (col->fieldName() == QLatin1String("MRefURL")) c.mRefUrl = col->index();
    if (col->fieldName() == QLatin1String("QRefURL")) c.qRefUrl = col->index();
  }
  return c;
}

// Splits a cell into text and link. The MFreq and QFreq columns show their own text but take the
// link from the row's MRefURL or QRefURL column.
CellLink cellOf(TreeNode* node, TreeColumn* column, const Columns& c) {
  const QString field = column->fieldName();
  const QString own = node->text(column->index());
  if (field == QLatin1String("MFreq") || field == QLatin1String("QFreq")) {
    const int urlColumn = field == QLatin1String("MFreq") ? c.mRefUrl : c.qRefUrl;
    // Reached only when a frequency column is printed and its address column does not exist; the
    // exception ends the building of the page.
    if (urlColumn < 0) throw std::runtime_error("The tree has no reference address column.");
    return {FindCellLink(own).text, FindCellLink(node->text(urlColumn)).link};
  }
  return FindCellLink(own);
}

// Writes a node and then its subtree. The tree's shape lies in the order and the LEVEL values: a
// root, its child, that child's child and a second root get the numbers 0, 1, 2 and 3.
void writeItem(TreeNode* node, int colourMode, const Columns& c, int& n, QStringList& out) {
  const QString number = QString::number(n);
  // The number is part of the parameter's name, as in ITEM0 or TEXT0, and ties the parameters of
  // one row together. Values must arrive escaped, as they go between the quotes unchanged.
  auto param = [&](const char* name, const QString& value) {
    return QStringLiteral("<param name=") + QLatin1String(name) + number + QStringLiteral(" value=\"") + value +
           QStringLiteral("\">");
  };
  QStringList texts, links, dashes, backgrounds, textColours;
  const QString nodeColour = NodeColour(node, colourMode);
  const QString rowColour = nodeColour.isEmpty() ? QStringLiteral("#FFFFFF") : QLatin1Char('#') + nodeColour;
  for (TreeColumn* column : c.printed) {
    const CellLink cell = cellOf(node, column, c);
    // FindCellLink gives "-" for a cell without a link.
    const bool linked = cell.link != QLatin1String("-");
    const QString text = DashIfEmpty(EscapeAppletText(cell.text));
    // The underline tags are added after escaping; the other way round they would be escaped as
    // data.
    texts << (linked ? QStringLiteral("<u>") + text + QStringLiteral("</u>") : text);
    links << escapeValue(cell.link);
    dashes << QStringLiteral("-");
    // The Frequency column is coloured by its own word, the other columns by the row's colour.
    backgrounds << (column->fieldName() == QLatin1String("Frequency") ? FrequencyColour(node->text(column->index()))
                                                                      : rowColour);
    textColours << (linked ? QStringLiteral("#0000FF") : QStringLiteral("#000000"));
  }
  QString line = QString(14, QLatin1Char(' '));
  // Without a NodeID column the running number serves as the row's id.
  line += param("ITEM", c.nodeId >= 0 ? escapeValue(node->text(c.nodeId)) : number);
  line += param("LEVEL", QString::number(node->level()));
  line += param("TEXT", texts.join(kJoin));
  const QString linkValue = links.join(kJoin);
  // Compares lengths instead of testing each cell: three cells without links give "-ßß-ßß-", 7
  // characters, and one real link makes the text longer. LINK and TEXTCOLOR are written only then.
  const bool anyLink = linkValue.size() > dashes.join(kJoin).size();
  if (anyLink) line += param("LINK", linkValue);
  line += param("BGCOLOR", backgrounds.join(kJoin));
  if (anyLink) line += param("TEXTCOLOR", textColours.join(kJoin));
  out << line;
  // Must advance before the children are written, or the first child would reuse this row's
  // number.
  ++n;
  for (TreeNode* child : node->children()) writeItem(child, colourMode, c, n, out);
}
}  // namespace

// The settings are asked at each call while no host is set, so a change there takes effect at
// once; setting an empty host returns to them.
QString AppletHost() { return appletHostValue().isEmpty() ? store::DescriptionServer() : appletHostValue(); }
void setAppletHost(const QString& host) { appletHostValue() = host; }

// Looks for an address first at the start of the text, then after " &", then after a plain blank.
// The search runs on a lower-case copy while text and link are cut from the original, so their
// case is kept. An ampersand before the address hides it from the visible text.
CellLink FindCellLink(const QString& text) {
  const QString lower = text.toLower();
  auto linkFrom = [&](qsizetype start, bool prefix) {
    const qsizetype blank = text.indexOf(QLatin1Char(' '), start);
    const QString link = blank < 0 ? text.mid(start) : text.mid(start, blank - start);
    return prefix ? QStringLiteral("http://") + link : link;
  };
  auto before = [&](qsizetype marker) {
    // The cut includes the marker's blank, which the trim removes; when nothing is left, the cell
    // shows "Link".
    const QString t = text.left(marker + 1).trimmed();
    return t.isEmpty() ? QStringLiteral("Link") : t;
  };
  // Here the whole text stays visible, even words after the address, while the link stops at the
  // first blank.
  if (lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://")))
    return {text.trimmed(), linkFrom(0, false)};
  if (lower.startsWith(QLatin1String("&http://")) || lower.startsWith(QLatin1String("&https://")))
    return {QStringLiteral("Link"), linkFrom(1, false)};
  if (lower.startsWith(QLatin1String("www."))) return {text.trimmed(), linkFrom(0, true)};
  if (lower.startsWith(QLatin1String("&www."))) return {QStringLiteral("Link"), linkFrom(1, true)};
  const struct {
    const char* marker;
    bool prefix;
  } amp[] = {{" &http://", false}, {" &https://", false}, {" &www.", true}};
  for (const auto& m : amp) {
    const qsizetype at = lower.indexOf(QLatin1String(m.marker));
    if (at >= 0) return {before(at), linkFrom(at + 2, m.prefix)};
  }
  const struct {
    const char* marker;
    bool prefix;
  } plain[] = {{" http://", false}, {" https://", false}, {" www.", true}};
  for (const auto& m : plain) {
    const qsizetype at = lower.indexOf(QLatin1String(m.marker));
    // Without an ampersand the address stays in the visible text; the link starts one past the
    // marker's blank.
    if (at >= 0) return {text.trimmed(), linkFrom(at + 1, m.prefix)};
  }
  return {text.trimmed(), QStringLiteral("-")};
}

// For text that the browser itself shows, in the title and the page heading. The ampersand must be
// replaced first, or the entities written after it would be escaped again. Non-breaking blanks
// keep the heading on one line and runs of blanks intact.
QString EscapeAppletTitle(const QString& text) {
  QString out = text;
  out.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
  out.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
  out.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
  out.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
  out.replace(QLatin1Char('"'), QStringLiteral("&#34;"));
  return out;
}

// For text inside a parameter value, which the browser decodes once before the applet gets it.
// Angle brackets are therefore escaped twice: "a<b" is written as "a&amp;lt;b" and reaches the
// applet as "a&lt;b", so it cannot be taken for a tag like the underline tags of links.
QString EscapeAppletText(const QString& text) {
  QString out = text;
  out.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
  out.replace(QLatin1Char('<'), QStringLiteral("&amp;lt;"));
  out.replace(QLatin1Char('>'), QStringLiteral("&amp;gt;"));
  // A ß in the data would be read as the column separator and shift the cells after it.
  out.replace(QChar(0xDF), QLatin1Char('B'));
  out.replace(QLatin1Char('"'), QStringLiteral("&#34;"));
  return out;
}

// Keeps a cell from being empty between two separators.
QString DashIfEmpty(const QString& text) { return text.isEmpty() ? QStringLiteral("-") : text; }

// The page writes the colour value's six digits as they stand.
QString FrequencyColour(const QString& text) {
  // Padded with zeros to six digits: the value 255 becomes "#0000FF". A word without a colour
  // gives an empty text.
  const std::optional<quint32> bgr = kb::FrequencyColour(text.trimmed());
  return bgr ? QStringLiteral("#%1").arg(*bgr, 6, 16, QLatin1Char('0')).toUpper() : QString();
}

// Ends with the outer table, body and html elements still open, which AppletPageBody closes. The
// search controls stand inside HTML comments, so a browser does not show them.
QString AppletPageHead(const QString& title) {
  const QString t = EscapeAppletTitle(title);
  return lines({
      "<html> ", "", "<head> ", "  <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"> ",
      "  <title>" + t + " - " + kMakerName + "</title> ", "</head> ", "",
      "<body background=\"images/ZYN_bg.gif\" topmargin=\"0\" leftmargin=\"0\"> ", "",
      "<table border=\"0\" width=\"100%\" height=\"100%\" cellpadding=\"0\" cellspacing=\"0\"> ", "", "",
      "  <tr height=1> ", "    <td> ",
      "      <table border=\"0\" width=\"100%\" height=\"82\" cellpadding=\"0\" cellspacing=\"0\" "
      "background=\"images/ZYN_header.jpg\"> ",
      "        <tr> ", "          <td width=\"188\" height=\"82\" align=\"left\" valign=\"top\"> ",
      "            <p align=\"center\"><a href=\"" + kMakerWebAddress + "\"> ",
      "            <img border=\"0\" src=\"images/ZYN_logo.jpg\" width=\"188\" height=\"80\"></a></p> ",
      "          </td> ", "          <td height=\"82\" width=\"1\" align=\"right\" valign=\"bottom\"> ",
      "            <p></p> ", "          </td> ",
      "          <td height=\"82\" width=\"100%\" align=\"right\" valign=\"bottom\"> ",
      "            <p><font size=\"6\" face=\"Verdana\"><strong>" + t + "&nbsp;</strong></font></p> ",
      "          </td> ", "        </tr> ", "      </table> ", "      <hr> ", "    </td> ", "  </tr> ", "", "",
      "  <tr height=1> ", "    <td> ",
      "      <table align=\"center\" border=\"0\" cellpadding=\"0\" cellspacing=\"4\" width=\"96%\"> ", "        <tr> ",
      "          <td align=left> ",
      "            <!-- OBJECT classid=CLSID:8BD21D30-EC42-11CE-9E0D-00AA006002F3 id=cmbAttributes height=25 "
      "width=150> ",
      "            </OBJECT --> ", "          </td> ", "          <td align=right> ",
      "            <!-- INPUT id=txtSearchText type=text style=\"WIDTH: 415\" maxlength=255 --> ", "          </td> ",
      "          <td align=left width=1> ",
      "            <!-- INPUT id=cmdSearch type=button value=\"   Search   \" --> ", "          </td> ", "        </tr> ",
      "      </table> ", "    </td> ", "  </tr> ", "", "", ""});
}

QString AppletPageBody(TreeGrid* tree, int colourMode, const QString& appletHost) {
  const Columns c = collect(tree);
  // WriteAppletPage returns before this can happen; it guards direct callers, who must also pass a
  // tree that is not null.
  if (c.printed.empty()) throw std::runtime_error("The tree shows no column.");
  QStringList captions, aligns;
  for (TreeColumn* column : c.printed) {
    captions << DashIfEmpty(EscapeAppletText(column->caption()));
    // One entry per printed column, so that HOR_ALIGNS has as many values as HEADER.
    aligns << QStringLiteral("l");
  }
  QStringList l = {
      "  <tr> ", "    <td> ", "      <table align=\"center\" border=\"0\" cellpadding=\"0\" width=\"96%\" height=\"100%\"> ",
      "        <tr> ", "          <td align=center> ",
      "            <applet width=\"100%\" height=\"100%\" codebase=\"" + appletHost + "/Brindle/bin\" ",
      "                    archive=\"treetable.jar\" code=\"com.scand.treetable.JTreeGridApplet.class\" ",
      "                    name=\"MyGrid\" MAYSCRIPT> ", "              <param name=\"SORT_UP\" value=\"icons/up.gif\"> ",
      "              <param name=\"SORT_DOWN\" value=\"icons/down.gif\"> ",
      "              <param name=\"EXPANDROOT\" value=\"1\"> ", "              <param name=\"TREELINES\" value=\"2\"> ",
      "              <param name=\"DRAW_GRID\" value=\"1\"> ", "              <param name=\"LINK_FRAME\" value=\"ZYN\"> ",
      "              <param name=\"JUSTIFY\" value=\"1\"> ", "              <param name=\"OFFSCREENBUFFER\" value=\"0\"> ",
      QString::fromUtf8("              <param name=\"DELIM\" value=\"ß\"> "),
      "              <param name=\"ICON0\" value=\"icons/item_root1.gif\"> ",
      "              <param name=\"ICON1\" value=\"icons/item_open1.gif\"> ",
      "              <param name=\"ICON2\" value=\"icons/item_closed.gif\"> ",
      "              <param name=\"ICON3\" value=\"icons/item_node.gif\"> ",
      "              <param name=\"HEADER\" value=\"" + captions.join(kJoin) + "\"> ",
      "              <param name=\"HOR_ALIGNS\" value=\"" + aligns.join(kJoin) + "\"> ", ""};
  // Starts at 0 and is raised by writeItem for each row, so after the loop it holds the number of
  // rows that the fallback text names.
  int n = 0;
  // The rows are appended to the same list, inside the applet element opened above; the closing
  // tag follows after the fallback text.
  for (TreeNode* root : tree->roots()) writeItem(root, colourMode, c, n, l);
  // What a browser that runs no applets shows in the applet's place.
  l << "              <p>This page holds a tree of " + QString::number(n) + (n == 1 ? " row" : " rows") + " in " +
           QString::number(c.printed.size()) + (c.printed.size() == 1 ? " column" : " columns") +
           " for a Java applet, the tree-grid applet, which this browser does not run.</p> "
    << "              <p>To see the tree in any browser, choose &quot;Print Tree Via Web Browser...&quot; in the menu "
       "you chose this page from: it writes the same tree as a plain web page.</p> "
    << "            </applet> " << "          </td> " << "        </tr> " << "      </table> " << "    </td> "
    << "  </tr> " << "" << "" << "" << "  <tr height=1> " << "    <td> " << "      <hr> "
    << "      <table align=\"center\" border=\"0\" cellpadding=\"0\" width=\"96%\"> " << "        <tr> "
    << "          <td width=350> " << "            <table border=\"0\" cellpadding=\"0\" cellspacing=\"4\" width=\"100%\"> "
    << "              <tr> " << "                <td width=110> "
    << "                  <!-- INPUT id=cmdFullExpand type=button value=\"Full Expand\" style=\"WIDTH: 100%\" --> "
    << "                </td> " << "                <td width=130> "
    << "                  <!-- INPUT id=cmdWordwrap type=button value=\"Toggle Wordwrap\" style=\"WIDTH: 100%\" --> "
    << "                </td> " << "                <td width=110> "
    << "                  <!-- INPUT id=cmdPrintPreview type=button value=\"Print Preview\" style=\"WIDTH: 100%\" --> "
    << "                </td> " << "              </tr> " << "              <tr> " << "                <td width=110> "
    << "                  <!-- INPUT id=cmdFullCollapse type=button value=\"Full Collapse\" style=\"WIDTH: 100%\" --> "
    << "                </td> " << "                <td width=130> "
    << "                  <!-- INPUT id=cmdGridlines type=button value=\"Toggle Gridlines\" style=\"WIDTH: 100%\" --> "
    << "                </td> " << "                <td width=110> "
    << "                  <!-- INPUT id=cmdClearSearch type=button value=\"Clear Search\" style=\"WIDTH: 100%\" --> "
    << "                </td> " << "              </tr> " << "            </table> " << "          </td> "
    << "          <td> "
    << "            <p align=\"right\"><small><small>Questions or problems regarding this web page should be directed to "
    << QString(14, QLatin1Char(' ')) + "<a href=\"mailto:" + kSupportEmail + "\"><span style=\"font-size: 8pt\">" +
           kSupportEmail + "</span></a>.<br> "
    << QString(14, QLatin1Char(' ')) + kCopyrightLine + "</small></small></p> " << "          </td> " << "        </tr> "
    << "      </table> " << "    </td> " << "  </tr> " << "" << "" << "</table> " << "" << "</body> " << ""
    << "</html> ";
  return lines(l);
}

// Returns an empty text when there is no tree, no printed column or no output folder; otherwise
// the result of the report writer. The busy pointer lasts until the function returns.
QString WriteAppletPage(TreeGrid* tree, int colourMode, const QString& title, const QString& fileTitle,
                        const QString& appletHost) {
  ui::BusyPointer hourglass;
  if (tree == nullptr || CollectPrintedColumns(tree).empty()) return {};
  const QString folder = outputFolder(QStringLiteral("HTML"));
  if (folder.isEmpty()) return {};
  // Lets pending repaints through before the long work starts. User input is held back, so no
  // command can change the tree or start a second page in the middle of this call.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // The builders are handed over as functions and refer to this call's arguments, so they must not
  // be kept after it returns.
  return WriteReportPage(
      folder, HtmlFileName(fileTitle), [&] { return AppletPageHead(title); },
      [&] { return AppletPageBody(tree, colourMode, appletHost); }, QDir(folder).filePath(QStringLiteral("images")));
}

}  // namespace tq::reports
