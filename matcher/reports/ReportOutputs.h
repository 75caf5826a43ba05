#pragma once
// The report outputs of a tree: an Excel workbook, an HTML table page and the applet page. Every
// window that prints reaches them through this one table, so the outputs can be put in place (or
// replaced in a test) without touching the windows. An entry left empty does nothing.
#include <QString>
#include <functional>

namespace tq::treegrid {
class TreeGrid;
}

namespace tq::reports {

// Colour modes and subtitle kinds of the two browser outputs.
enum ColourMode { NoColours = 0, ColoursByLevel = 1, ColoursByMatchType = 2 };
// Kinds 1 and 2 both put the silence line and the best-viewed line under the title.
enum SubtitleKind { NoSubtitle = 0, RankingSubtitle = 1, MatchResultSubtitle = 2, BestViewedOnly = 3 };

struct ReportOutputs {
  // The visible columns and expanded rows in a new workbook, the title in its page header.
  std::function<void(treegrid::TreeGrid* tree, const QString& title)> PrintTreeViaExcel;
  // A static HTML table of the tree, written under the file title and opened in the browser.
  std::function<void(treegrid::TreeGrid* tree, int colourMode, const QString& title, const QString& fileTitle,
                     int subtitleKind)>
      PrintTreeViaWebBrowser;
  // The page that hosts the tree-grid applet with every row of the tree.
  std::function<void(treegrid::TreeGrid* tree, int colourMode, const QString& title, const QString& fileTitle,
                     int subtitleKind)>
      OutputTreeToWebBrowser;
};

// The table in use. Assign an entry to put an output in place.
ReportOutputs& Outputs();

// Calls through the table; an empty entry does nothing.
void PrintTreeViaExcel(treegrid::TreeGrid* tree, const QString& title);
void PrintTreeViaWebBrowser(treegrid::TreeGrid* tree, int colourMode, const QString& title, const QString& fileTitle,
                            int subtitleKind);
void OutputTreeToWebBrowser(treegrid::TreeGrid* tree, int colourMode, const QString& title, const QString& fileTitle,
                            int subtitleKind);

}  // namespace tq::reports
