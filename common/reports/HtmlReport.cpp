/*
 * Writes the shown rows of a tree grid as an HTML page in windows-1252, puts its pictures beside
 * it and opens it. WriteTreeWebPage gathers the options and the folder, WriteHtmlReport checks the
 * grid, and WriteReportPage does the file work, calling back for the head and the body. The head
 * is made before the file is opened and the body after, so a failing head leaves an earlier page
 * untouched, while a failing body leaves a partial page and shows a message. The page is opened
 * only when the pictures are written too.
 */
#include "common/reports/HtmlReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include "common/ProductInfo.h"
#include "common/reports/Cls_Base64.h"
#include "common/reports/ReportFolders.h"
#include "common/reports/ReportPictures.h"
#include "common/reports/Windows1252.h"
#include "common/reports/OpenOutput.h"
#include "platform/treegrid/DataControl.h"
#include "platform/treegrid/TreeGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Status.h"

namespace tq::reports {
namespace {
using treegrid::TreeColumn;
using treegrid::TreeGrid;
using treegrid::TreeNode;

// Colours by level, used in a cycle by LevelColour; the 18 there has to follow the number of
// entries here.
const char* const kLevelPalette[18] = {"FF9999", "FF99CC", "FFCCCC", "FFCC99", "FFFFCC", "FFFF99",
                                       "CCFF99", "CCFFCC", "99FF99", "99FFCC", "CCFFFF", "AEFFFF",
                                       "88D9FF", "CCCCFF", "99CCFF", "FFCCFF", "CC99FF", "FF99FF"};

// Indent cells differ only in which side borders they leave out, so that a run of them looks like
// one empty cell. A row of level 0 uses this one alone; a row of level 3 uses open right, open
// both twice and open left.
const QString kIndentLeft = QStringLiteral(
    "      <td width=\"25\" style=\"border-top-style: none; border-bottom-style: none\">&nbsp;</td> ");
const QString kIndentOpenRight = QStringLiteral(
    "      <td width=\"25\" style=\"border-right-style: none; border-top-style: none; border-bottom-style: "
    "none\">&nbsp;</td> ");
const QString kIndentOpenBoth = QStringLiteral(
    "      <td width=\"25\" style=\"border-left-style: none; border-right-style: none; border-top-style: none; "
    "border-bottom-style: none\">&nbsp;</td> ");
const QString kIndentOpenLeft = QStringLiteral(
    "      <td width=\"25\" style=\"border-left-style: none; border-top-style: none; border-bottom-style: "
    "none\">&nbsp;</td> ");

QString matchTypeOf(TreeNode* node, int column) { return node->text(column); }

// Throws rather than returning -1, so a match colouring of a grid without this column ends the
// page instead of reading a wrong cell.
int matchTypeColumn(TreeGrid* grid) {
  TreeColumn* c = grid ? grid->columnByFieldName(QStringLiteral("MatchType")) : nullptr;
  if (c == nullptr) throw HtmlPageError("The tree has no MatchType column.");
  return c->index();
}

// Every descendant's match type holds "exact"; true for a node without children.
bool allDescendantsExact(TreeNode* node, int column) {
  for (TreeNode* child : node->children()) {
    // A substring test, so types such as referringexact and AKOAttexactEQ pass as well. The first
    // child that fails ends the walk.
    if (!matchTypeOf(child, column).contains(QLatin1String("exact"), Qt::CaseInsensitive)) return false;
    if (!allDescendantsExact(child, column)) return false;
  }
  return true;
}

// Any text in the match type counts, whatever it says; only an empty one is passed over. The whole
// subtree is searched, not just the direct children.
bool anyDescendantMatched(TreeNode* node, int column) {
  for (TreeNode* child : node->children()) {
    if (!matchTypeOf(child, column).isEmpty()) return true;
    if (anyDescendantMatched(child, column)) return true;
  }
  return false;
}

QString bgcolor(const QString& colour) { return QStringLiteral(" bgcolor=\"#") + colour + QLatin1Char('"'); }

// The prefix has to agree with the pictures folder that WriteHtmlReport hands on, or the page
// would point to files that are not there.
QString pictureName(const HtmlPageOptions& o, const char* file) {
  return (o.kind == HtmlPageOptions::Kind::Matcher ? QStringLiteral("images/") : QString()) + QLatin1String(file);
}

QString lines(const QStringList& l) { return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }
}  // namespace

// The order matters to HtmlPageTable: the first column is drawn as the tree column with the
// indents, the others as plain cells. No tree gives an empty list.
std::vector<TreeColumn*> CollectPrintedColumns(TreeGrid* tree) {
  std::vector<TreeColumn*> out;
  if (tree == nullptr) return out;
  for (TreeColumn* c : tree->visibleColumns()) out.push_back(c);
  return out;
}

// Reads the same rows as HtmlPageTable, so no printed level is above the result and the colspan of
// a tree cell is at least 1. Without rows it is 0.
int DeepestShownLevel(TreeGrid* tree) {
  int deepest = 0;
  if (tree == nullptr) return deepest;
  for (const treegrid::ShownRow& r : tree->shownRows(true)) deepest = std::max(deepest, r.node->level());
  return deepest;
}

QString EscapeHtmlText(const QString& text) {
  QString out = text;
  // The ampersand goes first, otherwise the ones brought in by the next replacements would be
  // escaped again and &lt; would show as text.
  out.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
  out.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
  out.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
  // Browsers fold a run of blanks into one, so the second blank of a pair is made non-breaking;
  // four blanks become two such pairs, which still lets the line wrap.
  out.replace(QStringLiteral("  "), QStringLiteral(" &nbsp;"));
  return out;
}

// In C++ the remainder of a negative number is negative, so 18 is added before the second one:
// level 18 gives entry 0 and -1 gives entry 17.
QString LevelColour(int level) { return QLatin1String(kLevelPalette[((level % 18) + 18) % 18]); }

// Compares whole names with their case, unlike the looser test for descendants. A type in none of
// the lists, an empty one included, comes out white.
QString MatchTypeColour(const QString& t) {
  static const QStringList exact = {"exact",   "referringexact", "referringexactAKO", "exactAKO",  "maAKOca",
                                    "caAKOma", "exactEQ",        "AKOAttexactEQ",     "exactComp"};
  static const QStringList partial = {"partial", "maybeAKO", "referringmaybeAKO", "related"};
  static const QStringList red = {"freq",        "freqAKO",        "AKOAttfreq",          "misMatchNumeric",
                                  "mismatchExtra", "mustExclude",  "mustExcludeAKO",      "maybeAKOMustExclude",
                                  "mustHave",      "mustHaveAKO",  "maybeAKOMustHave"};
  if (exact.contains(t)) return QStringLiteral("33FF61");
  if (partial.contains(t)) return QStringLiteral("99CCFF");
  if (t == QLatin1String("unmatched")) return QStringLiteral("FFCC99");
  if (red.contains(t)) return QStringLiteral("FF0000");
  return QStringLiteral("FFFFFF");
}

// An empty colour leaves the attribute out altogether, so the cell shows the page's background.
QString HtmlRowColour(TreeNode* node, int colourMode) {
  const QString colour = NodeColour(node, colourMode);
  return colour.isEmpty() ? QString() : bgcolor(colour);
}

// Mode 1 colours by level, mode 2 by match type, and other modes give an empty string.
QString NodeColour(TreeNode* node, int colourMode) {
  if (colourMode == 1) return LevelColour(node->level());
  if (colourMode != 2) return {};
  const int column = matchTypeColumn(node->grid());
  QString colour = MatchTypeColour(matchTypeOf(node, column));
  // Descendants overrule a parent's own type: a freq parent is red by itself, green when its whole
  // subtree is exact, and blue when the subtree holds exact and partial nodes. It keeps its own
  // colour when none of them has a match type. Expansion is not looked at, so collapsed children
  // count too.
  if (node->hasChildren()) {
    if (allDescendantsExact(node, column))
      colour = QStringLiteral("33FF61");
    else if (anyDescendantMatched(node, column))
      colour = QStringLiteral("99CCFF");
  }
  return colour;
}

// Builds the page down to where the table starts, with the body tag left open for HtmlPageTable to
// close. The charset named here has to match the conversion in WriteReportPage, or letters beyond
// ASCII would show wrongly.
QString HtmlPageHeader(const HtmlPageOptions& o) {
  const bool matcher = o.kind == HtmlPageOptions::Kind::Matcher;
  QStringList l = {
      QStringLiteral("<html> "),
      QStringLiteral("<head> "),
      QStringLiteral("  <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"> "),
      QStringLiteral("  <title>") + EscapeHtmlText(o.title) + QStringLiteral(" - ") + kMakerName +
          QStringLiteral("</title> "),
      QStringLiteral("</head> "),
      QString(),
      QStringLiteral("<body background=\"") + pictureName(o, "ZYN_bg.gif") +
          QStringLiteral("\" topmargin=\"0\" leftmargin=\"0\"> "),
      QString(),
      QStringLiteral("<table border=\"0\" cellpadding=\"0\" width=\"100%\" height=\"82\" style=\"border-collapse: "
                     "collapse\" cellspacing=\"0\" background=\"") +
          pictureName(o, "ZYN_header.jpg") + QStringLiteral("\"> "),
      QStringLiteral("  <tr> "),
      QStringLiteral("    <td width=\"188\" height=\"82\" align=\"left\" valign=\"top\"> "),
      QStringLiteral("      <p align=\"center\"><a href=\"") + kMakerWebAddress + QStringLiteral("\"> "),
      QStringLiteral("      <img border=\"0\" src=\"") + pictureName(o, "ZYN_logo.jpg") +
          QStringLiteral("\" width=\"188\" height=\"80\"></a></p> "),
      QStringLiteral("    </td> "),
      QStringLiteral("    <td height=\"82\" width=\"1\" align=\"right\" valign=\"bottom\"> "),
      QStringLiteral("      <p></p> "),
      QStringLiteral("    </td> "),
      QStringLiteral("    <td height=\"82\" width=\"100%\" align=\"right\" valign=\"bottom\"> "),
      QStringLiteral("      <p><font size=\"6\" face=\"Verdana\"><strong>") + kMakerName +
          QStringLiteral("&nbsp;</strong></font></p> "),
      QStringLiteral("    </td> "),
      QStringLiteral("  </tr> "),
      QStringLiteral("</table> "),
      QString(),
      QStringLiteral("<hr> "),
      QString(),
  };
  // The other kind of page ends its head here, without a visible title or subtitle lines.
  if (!matcher) {
    l << QString();
    return lines(l);
  }
  l << QStringLiteral("<p align=\"center\"><b><font size=\"5\">") + EscapeHtmlText(o.title) +
           QStringLiteral("</font></b><br> ");
  // Kinds 1 and 2 get the silence line and the browser hint, kind 3 the hint alone, and other
  // values neither.
  if (o.subtitleKind == 1 || o.subtitleKind == 2)
    l << (o.silenceImpliesAbsence ? QStringLiteral("Silence Implied Absence.") : QStringLiteral("Silence Did Not Imply Absence.")) +
             QStringLiteral("<br> ");
  if (o.subtitleKind >= 1 && o.subtitleKind <= 3)
    l << QStringLiteral("&lt;Best viewed with browser text size set to smallest&gt;<br> ");
  return lines(l);
}

// Builds the table, the footer and the closing tags, so its text has to follow that of
// HtmlPageHeader directly.
QString HtmlPageTable(TreeGrid* tree, const HtmlPageOptions& o) {
  const bool matcher = o.kind == HtmlPageOptions::Kind::Matcher;
  // Outside the Matcher only colouring by level is let through; mode 2 becomes 0, so such a page
  // never needs a MatchType column.
  const int colourMode = matcher || o.colourMode == 1 ? o.colourMode : 0;
  const std::vector<TreeColumn*> columns = CollectPrintedColumns(tree);
  if (columns.empty()) throw HtmlPageError("The tree shows no column.");
  const int deepest = DeepestShownLevel(tree);
  QStringList l = {
      QStringLiteral("<center> "),
      QStringLiteral("  <table border=\"1\" cellpadding=\"0\" width=\"95%\" style=\"border-collapse: collapse\" "
                     "bordercolor=\"#111111\" cellspacing=\"0\"> "),
      QString(),
      QStringLiteral("    <tr bgcolor=\"#C0C0C0\"> "),
      QStringLiteral("      <td colspan=\"%1\"><b><center>").arg(deepest + 2) + EscapeHtmlText(columns[0]->caption()) +
          QStringLiteral("&nbsp;</center></b></td> "),
  };
  for (size_t i = 1; i < columns.size(); ++i)
    l << QStringLiteral("      <td><b><center>") + EscapeHtmlText(columns[i]->caption()) +
             QStringLiteral("&nbsp;</center></b></td> ");
  l << QStringLiteral("    </tr> ") << QString();

  for (const treegrid::ShownRow& r : tree->shownRows(true)) {
    TreeNode* node = r.node;
    const int level = node->level();
    const QString c = HtmlRowColour(node, colourMode);
    l << QStringLiteral("    <tr> ");
    // A row of level n gets n + 1 indent cells: one for level 0, an open right and an open left
    // for level 1, and one more open both for each further level.
    if (level == 0) {
      l << kIndentLeft;
    } else {
      l << kIndentOpenRight;
      for (int i = 1; i < level; ++i) l << kIndentOpenBoth;
      l << kIndentOpenLeft;
    }
    // Fills up what the indents leave of the tree area. With a deepest level of 2 the area has 4
    // cells: level 0 takes 1 + 3, level 1 takes 2 + 2 and level 2 takes 3 + 1. A change to the
    // indents has to change this sum and the caption's colspan together.
    l << QStringLiteral("      <td colspan=\"%1\"").arg(deepest - level + 1) + c + QStringLiteral(">&nbsp;") +
             EscapeHtmlText(node->text(columns[0]->index())) + QStringLiteral("&nbsp;</td> ");
    for (size_t i = 1; i < columns.size(); ++i) {
      const QString text = node->text(columns[i]->index());
      QString ci = c;
      // Marks just the Frequency cell, over the row's own colour; the other cells keep c. The case
      // of the text does not matter.
      if (!matcher && columns[i]->fieldName() == QLatin1String("Frequency") &&
          (text.toLower() == QLatin1String("absent") || text.toLower() == QLatin1String("never")))
        ci = bgcolor(QStringLiteral("FF9999"));
      l << QStringLiteral("      <td") + ci + QStringLiteral(">&nbsp;") + EscapeHtmlText(text) +
               QStringLiteral("&nbsp;</td> ");
    }
    l << QStringLiteral("    </tr> ") << QString();
  }

  // The caller's time wins when it is valid. It is printed to the second for the Matcher and as a
  // date alone otherwise.
  const QDateTime when = o.generated.isValid() ? o.generated : QDateTime::currentDateTime();
  l << QStringLiteral("  </table> ") << QStringLiteral("</center> ") << QString() << QStringLiteral("<hr> ") << QString()
    << QStringLiteral("<table border=\"0\" cellpadding=\"0\" width=\"100%\" style=\"border-collapse: collapse\" "
                      "cellspacing=\"0\"> ")
    << QStringLiteral("  <tr> ") << QStringLiteral("    <td> ")
    << QStringLiteral("      <p align=\"right\"><small><small>Questions or problems regarding this web page should "
                      "be directed to <br> ")
    << QStringLiteral("        <a href=\"mailto:") + kSupportEmail +
           QStringLiteral("\"><span style=\"font-size: 8pt\">") + kSupportEmail + QStringLiteral("</span></a>.<br> ");
  if (matcher) l << QStringLiteral("        ") + kCopyrightLine + QStringLiteral("<br> ");
  l << QStringLiteral("        Date Generated: ") +
           when.toString(matcher ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".</small></small></p> ")
    << QStringLiteral("      <p></p> ") << QStringLiteral("    </td> ") << QStringLiteral("  </tr> ")
    << QStringLiteral("</table> ") << QString() << QStringLiteral("</body> ") << QString() << QStringLiteral("</html> ");
  return lines(l);
}

QString HtmlFileName(const QString& fileTitle) {
  QString name = fileTitle;
  // Dots become blanks before the trim, so the one dot in the result is that of the extension:
  // v1.2/a gives "v1 2_a.htm", and a title of dots alone gives "_.htm".
  name.replace(QLatin1Char('.'), QLatin1Char(' '));
  name = name.trimmed();
  for (QChar& c : name)
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
      c = QLatin1Char('_');
  if (name.isEmpty()) name = QStringLiteral("_");
  return name + QStringLiteral(".htm");
}

// The folder has to exist already. Stops at the first failure and leaves the pictures written so
// far. DecodeArr may throw for damaged text, which is why WriteReportPage calls this inside a try.
// The names have to match those used in HtmlPageHeader.
bool WriteReportPictures(const QString& folder) {
  const struct {
    const char* name;
    QString (*text)();
  } pictures[] = {{"ZYN_logo.jpg", logoPictureText}, {"ZYN_header.jpg", headerPictureText}, {"ZYN_bg.gif", backgroundPictureText}};
  for (const auto& p : pictures) {
    QFile f(QDir(folder).filePath(QLatin1String(p.name)));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = Cls_Base64::DecodeArr(p.text());
    if (f.write(bytes) != bytes.size()) return false;
  }
  return true;
}

void ShowPrintingError() {
  ui::MsgBox(QStringLiteral("An unexpected error has occurred while printing. \r\nPlease try again. "), ui::Buttons::OK,
             ui::Icon::Information, QStringLiteral("Printing Error"));
}

QString WriteReportPage(const QString& folder, const QString& fileName, const std::function<QString()>& head,
                        const std::function<QString()>& body, const QString& picturesFolder) {
  if (folder.isEmpty()) return {};
  const QString path = QDir(folder).filePath(fileName);
  QByteArray headBytes;
  try {
    headBytes = toWindows1252(head(), true);
  } catch (const std::exception&) {
    return {};
  }
  QFile page(path);
  if (!page.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
  // The head goes to the file before the body is built, so a body that throws leaves a page with
  // the head alone.
  if (page.write(headBytes) != headBytes.size()) return {};
  try {
    const QByteArray bytes = toWindows1252(body(), true);
    if (page.write(bytes) != bytes.size()) throw HtmlPageError("The page could not be written.");
  } catch (const std::exception&) {
    // Closed before the message, so the file is not held open while the box waits for the user.
    page.close();
    ShowPrintingError();
    return {};
  }
  page.close();
  try {
    // A failure here returns empty and opens nothing, though the page itself is complete on disk;
    // unlike a failing body it brings no message.
    if (!QDir().mkpath(picturesFolder) || !WriteReportPictures(picturesFolder)) return {};
  } catch (const std::exception&) {
    return {};
  }
  OpenWrittenFile(path, OutputKind::Page);
  return path;
}

QString WriteHtmlReport(TreeGrid* tree, const HtmlPageOptions& options, const QString& folder, const QString& fileName) {
  ui::BusyPointer hourglass;
  // Checked before a file is touched, so a tree with nothing to print leaves an earlier page of
  // that name in place.
  if (tree == nullptr || CollectPrintedColumns(tree).empty()) return {};
  const bool matcher = options.kind == HtmlPageOptions::Kind::Matcher;
  // The callbacks hold references to options and tree, which is sound because WriteReportPage runs
  // them before it returns.
  return WriteReportPage(
      folder, fileName, [&] { return HtmlPageHeader(options); }, [&] { return HtmlPageTable(tree, options); },
      matcher ? QDir(folder).filePath(QStringLiteral("images")) : folder);
}

QString WriteTreeWebPage(TreeGrid* tree, int colourMode, const QString& title, const QString& fileTitle,
                               int subtitleKind, bool silenceImpliesAbsence, const QDateTime& generated) {
  HtmlPageOptions o;
  o.colourMode = colourMode;
  o.title = title;
  o.subtitleKind = subtitleKind;
  o.silenceImpliesAbsence = silenceImpliesAbsence;
  o.generated = generated;
  const QString folder = outputFolder(QStringLiteral("HTML"));
  if (folder.isEmpty()) return {};
  // Lets pending repaints through before the long work starts. Clicks and keys are held back, so
  // they cannot change the tree or start a second report in between.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  return WriteHtmlReport(tree, o, folder, HtmlFileName(fileTitle));
}

}  // namespace tq::reports
