#pragma once
// The outputs a tree can be given to, one name each: the tree popup's items, the print choice of
// the windows that print (web page, Excel, printer) and the menus' applet page; and how the two
// browser outputs dress a tree.
namespace tq::reports {

enum class TreeOutput {
  WebPage,  // a static HTML table of the tree, opened in the browser
  Excel,    // a workbook of the visible columns and expanded rows
  Printer,  // the tree's own printing, on the printer the print dialog gives
  Applet,   // the page that hosts the tree-grid applet
  Graph,    // the GraphViz diagram of an object in focus (the tree popup only)
};

// How the browser outputs colour the rows; the numbers are the HTML writer's.
enum class ColourMode { None = 0, ByLevel = 1, ByMatchType = 2 };

// The lines under the browser outputs' title: Ranking and MatchResult both put the silence line
// and the best-viewed line there.
enum class SubtitleKind { None = 0, Ranking = 1, MatchResult = 2, BestViewedOnly = 3 };

}  // namespace tq::reports
