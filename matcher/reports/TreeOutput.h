#pragma once
// The outputs a tree can be given to, one name each: the tree popup's items, the print choice of
// the windows that print (web page, Excel, printer) and the menus' applet page.
namespace tq::reports {

enum class TreeOutput {
  WebPage,  // a static HTML table of the tree, opened in the browser
  Excel,    // a workbook of the visible columns and expanded rows
  Printer,  // the tree's own printing, on the printer the print dialog gives
  Applet,   // the page that hosts the tree-grid applet
  Graph,    // the GraphViz diagram of an object in focus (the tree popup only)
};

}  // namespace tq::reports
