#pragma once
// The tree outputs that need the program's state: the Excel workbook (its status arrows run on
// from one export to the next), the HTML table page (it carries the run's silence line) and the
// applet page (it names the applet's host). The program hands its implementation to each window
// that prints when it makes the window; a window without one offers only the tree's own printing.
#include <QString>

#include "matcher/reports/TreeOutput.h"

namespace tq::treegrid {
class TreeGrid;
}

namespace tq::reports {

class TreeOutputHost {
 public:
  virtual ~TreeOutputHost() = default;
  // The visible columns and expanded rows in a new workbook, the title in its page header.
  virtual void printTreeViaExcel(treegrid::TreeGrid* tree, const QString& title) = 0;
  // A static HTML table of the tree, written under the file title and opened in the browser.
  virtual void printTreeViaWebBrowser(treegrid::TreeGrid* tree, ColourMode colours, const QString& title,
                                      const QString& fileTitle, SubtitleKind subtitle) = 0;
  // The page that hosts the tree-grid applet with every row of the tree.
  virtual void outputTreeToWebBrowser(treegrid::TreeGrid* tree, ColourMode colours, const QString& title,
                                      const QString& fileTitle, SubtitleKind subtitle) = 0;
};

}  // namespace tq::reports
