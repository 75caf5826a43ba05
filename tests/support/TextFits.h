#pragma once
// Whether the texts of a window fit their widgets: every shown label and button of a widget tree
// gets the room its text needs in its font.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace tq::test {

// One line per label or button whose text does not fit: "<object name> \"<text>\" needs WxH, has WxH".
// Empty when every text fits.
QStringList TextMisfits(QWidget* root);

// One line per shown control of a widget tree that its parent cuts ("<name> is cut by <parent>:
// ...") or that lies on a shown sibling ("<name> lies on <other>: ..."). Only named controls count
// (Qt's own parts are unnamed or named "qt_..."); what lies inside a scroll area scrolls and is
// left out, and a control wholly inside another (a page on its tab strip) lies there by design.
// Empty when every control lies whole and alone in its place.
QStringList LayoutMisfits(QWidget* root);

// Runs check at the application's font and at a font `larger` points bigger (the windows are
// built afresh by check each time); returns the misfits of both, each line marked with the size.
QStringList TextMisfitsAtTwoSizes(const std::function<QStringList()>& check, int larger = 4);

}  // namespace tq::test
