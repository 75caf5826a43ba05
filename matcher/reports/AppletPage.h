#pragma once
// The page that hosts the tree-grid applet with every node of a tree (collapsed branches too) as
// applet parameters: texts, links and cell colours. The browser loads the applet from the
// description server; the page only names it.
#include <QDateTime>
#include <QString>

namespace tq::treegrid {
class TreeGrid;
}

namespace tq::reports {

struct CellLink {
  QString text;
  QString link;  // "-" for none
};

CellLink FindCellLink(const QString& text);
QString EscapeAppletTitle(const QString& text);
QString EscapeAppletText(const QString& text);
QString DashIfEmpty(const QString& text);
// "#RRGGBB" of a frequency word, or empty for a word not in the table.
QString FrequencyColour(const QString& text);

// The page's three parts. appletHost is the scheme and host the codebase starts with.
QString AppletPageHead(const QString& title);
// Blocks B and C with the item lines; throws when a column or a colour cannot be read.
QString AppletPageBody(treegrid::TreeGrid* tree, int colourMode, const QString& appletHost);

// Writes the page under the file title into $XDG_DATA_HOME/Tessor/HTML/ and opens it; failures
// as the HTML report page. Returns the page's path, or empty when nothing was opened.
QString WriteAppletPage(treegrid::TreeGrid* tree, int colourMode, const QString& title, const QString& fileTitle,
                        const QString& appletHost);

// The scheme and host of the description server (the DescriptionServer setting), where the
// applet's archive lies; setAppletHost puts another in its place (empty: the setting again).
QString AppletHost();
void setAppletHost(const QString& host);

}  // namespace tq::reports
