#pragma once
// The static HTML page of a tree grid: the captions of its visible columns and the rows of its
// roots and expanded branches in one bordered table, under the maker's header band and above a
// footer with the generation date. The matcher's page and the editors' page differ in a few
// places, chosen by the page kind. The page is windows-1252; other characters become &#N;.
#include <QDateTime>
#include <QString>
#include <functional>
#include <stdexcept>
#include <vector>

namespace tq::treegrid {
class TreeGrid;
class TreeNode;
class TreeColumn;
}  // namespace tq::treegrid

namespace tq::reports {

class HtmlPageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct HtmlPageOptions {
  enum class Kind {
    Matcher,  // pictures under images/, heading with subtitles, colours by level or match type
    Editor    // pictures beside the page, no heading, colours by level, absent frequencies marked
  };
  Kind kind = Kind::Matcher;
  int colourMode = 0;  // 0 none, 1 by level, 2 by match type (matcher only)
  QString title;
  int subtitleKind = 0;  // 1, 2: silence and best-viewed lines; 3: best-viewed line
  bool silenceImpliesAbsence = false;
  QDateTime generated;  // invalid: now
};

// The visible columns in the order the grid shows them.
std::vector<treegrid::TreeColumn*> CollectPrintedColumns(treegrid::TreeGrid* tree);
// The deepest level among the roots and the rows of expanded branches.
int DeepestShownLevel(treegrid::TreeGrid* tree);
// "&", "<" and ">" as entities, a pair of blanks as " &nbsp;".
QString EscapeHtmlText(const QString& text);
// " bgcolor=\"#RRGGBB\"" or empty. Throws HtmlPageError for colour mode 2 without a MatchType column.
QString HtmlRowColour(treegrid::TreeNode* node, int colourMode);
// The colour digits of a node by level (mode 1) or match type (mode 2, a parent coloured by its
// descendants' matches); empty in any other mode.
QString NodeColour(treegrid::TreeNode* node, int colourMode);
QString LevelColour(int level);            // "FF9999" for level 0
QString MatchTypeColour(const QString& matchType);  // "FFFFFF" for a type not in the table

// The three parts of the page as written: the header (with the heading), the table with the
// footer, and both. The table throws HtmlPageError when a row cannot be read.
QString HtmlPageHeader(const HtmlPageOptions& options);
QString HtmlPageTable(treegrid::TreeGrid* tree, const HtmlPageOptions& options);

// "A.B. list" -> "A B  list.htm": every "." a blank, trimmed; "/", "\" and control characters
// become "_" and an empty name "_", so the page stays in its folder.
QString HtmlFileName(const QString& fileTitle);

// Writes the page (and its pictures) into `folder` and opens it. With no visible column nothing
// is written; a table that cannot be written leaves the partial page and shows "Printing Error";
// other failures end quietly. Returns the page's path, or empty when nothing was opened.
QString WriteHtmlReport(treegrid::TreeGrid* tree, const HtmlPageOptions& options, const QString& folder,
                        const QString& fileName);

// Writes a report page: the head, then the body (whose failure leaves the partial page and shows
// "Printing Error"), then the pictures into picturesFolder, and opens the page. A head that
// cannot be made or written ends quietly. Returns the page's path, or empty when nothing opened.
QString WriteReportPage(const QString& folder, const QString& fileName, const std::function<QString()>& head,
                        const std::function<QString()>& body, const QString& picturesFolder);

// The matcher's output: the page in $XDG_DATA_HOME/Tessor/HTML/, its pictures in HTML/images/.
QString WriteTreeWebPage(treegrid::TreeGrid* tree, int colourMode, const QString& title,
                               const QString& fileTitle, int subtitleKind, bool silenceImpliesAbsence,
                               const QDateTime& generated = {});

// Writes the three pictures into `folder`; false when one cannot be written.
bool WriteReportPictures(const QString& folder);

// The printing error box of the report pages.
void ShowPrintingError();

}  // namespace tq::reports
