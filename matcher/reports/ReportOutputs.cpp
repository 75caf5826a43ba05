/*
 * Forwards three kinds of tree output through one table of replaceable functions, shared by the
 * whole program.
 */
#include "matcher/reports/ReportOutputs.h"

namespace tq::reports {

// Built on the first call; the reference lets an assigned entry take effect for later calls.
ReportOutputs& Outputs() {
  static ReportOutputs table;
  return table;
}

void PrintTreeViaExcel(treegrid::TreeGrid* tree, const QString& title) {
  // Calling an empty std::function would throw bad_function_call, hence the test.
  if (Outputs().PrintTreeViaExcel) Outputs().PrintTreeViaExcel(tree, title);
}

void PrintTreeViaWebBrowser(treegrid::TreeGrid* tree, int colourMode, const QString& title, const QString& fileTitle,
                            int subtitleKind) {
  if (Outputs().PrintTreeViaWebBrowser) Outputs().PrintTreeViaWebBrowser(tree, colourMode, title, fileTitle, subtitleKind);
}

void OutputTreeToWebBrowser(treegrid::TreeGrid* tree, int colourMode, const QString& title, const QString& fileTitle,
                            int subtitleKind) {
  if (Outputs().OutputTreeToWebBrowser) Outputs().OutputTreeToWebBrowser(tree, colourMode, title, fileTitle, subtitleKind);
}

}  // namespace tq::reports
