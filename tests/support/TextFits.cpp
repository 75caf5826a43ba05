/*
 * Measures the widgets of a window against the room they need and reports each misfit as a line of
 * text. TextMisfits compares the size of labels and buttons with that of their text, while
 * LayoutMisfits compares the places of named controls with their parent and siblings. Both read
 * the current geometry, so the layouts must have run before. TextMisfitsAtTwoSizes repeats a given
 * check under a larger application font.
 */
#include "TextFits.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QTabBar>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QRegularExpression>
#include <QToolButton>

#include "test_support.h"

namespace tq::test {
namespace {

// Drops the mnemonic marks, which take no room: "&Save" becomes "Save". Of a doubled mark only the
// second goes, so "A && B" becomes "A & B", as it is drawn.
QString plain(QString text) {
  text.remove(QRegularExpression("&(?!&)"));
  return text;
}

QString line(QWidget* w, const QString& text, QSize needed) {
  return QString("%1 \"%2\" needs %3x%4, has %5x%6")
      .arg(w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName(), text.left(60))
      .arg(needed.width())
      .arg(needed.height())
      .arg(w->width())
      .arg(w->height());
}

// The room a label's text needs: its size hint, or for a wrapping label its height at its width.
QSize neededByLabel(QLabel* l) {
  // A default QSize is -1 by -1, which no widget is smaller than, so an empty label never counts
  // as a misfit.
  if (l->text().isEmpty()) return {};
  // Wrapped text adapts to the width it has, so only the height can fall short; the width of 0
  // always passes.
  if (l->wordWrap()) return QSize(0, l->heightForWidth(l->width()));
  const QFontMetrics fm(l->font());
  // The huge rectangle keeps the text from being limited by it, while line breaks in the text
  // still count.
  const QRect r = fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop, l->text());
  // indent() is negative when unset, hence the max. A frame of 1, a margin of 2 and no indent add
  // 2 + 4 + 0 = 6 to each direction.
  const int frame = 2 * l->frameWidth() + 2 * l->margin() + std::max(0, l->indent());
  return QSize(r.width() + frame, r.height() + frame);
}

QSize neededByButton(QAbstractButton* b) {
  const QString text = plain(b->text());
  if (text.isEmpty()) return {};
  const QFontMetrics fm(b->font());
  // The size hint covers the indicator and its gap beside the text, which the sum below would
  // miss.
  if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) return QSize(b->sizeHint().width(), fm.height());
  // A text 40 wide with a margin of 6 and a 16 wide icon needs 40 + 12 + 16 + 4 = 72.
  int w = fm.horizontalAdvance(text) + 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
  if (!b->icon().isNull()) w += b->iconSize().width() + 4;
  return QSize(w, fm.height());
}

}  // namespace

QStringList TextMisfits(QWidget* root) {
  QStringList out;
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  // findChildren gives only descendants, so the root is added to be measured too.
  widgets.prepend(root);
  for (QWidget* w : widgets) {
    // Asks whether the widget would show if root did, so root itself need not be on the screen.
    if (w != root && !w->isVisibleTo(root)) continue;
    if (auto* l = qobject_cast<QLabel*>(w)) {
      if (!l->pixmap().isNull()) continue;
      const QSize n = neededByLabel(l);
      if (n.width() > l->width() || n.height() > l->height()) out << line(l, l->text(), n);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      if (auto* t = qobject_cast<QToolButton*>(b); t && t->toolButtonStyle() == Qt::ToolButtonIconOnly) continue;
      const QSize n = neededByButton(b);
      if (n.width() > b->width() || n.height() > b->height()) out << line(b, plain(b->text()), n);
    }
  }
  return out;
}

namespace {

bool isControl(const QWidget* w) {
  const QString name = w->objectName();
  // A window of its own is placed on the screen, not in its parent, so its geometry cannot be
  // compared here.
  if (name.isEmpty() || name.startsWith("qt_") || w->isWindow()) return false;
  // The parts of Qt's own composite widgets (a tab bar's scroll buttons) are placed by Qt.
  const QWidget* p = w->parentWidget();
  return !(qobject_cast<const QTabBar*>(p) || qobject_cast<const QComboBox*>(p) ||
           qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QAbstractScrollArea*>(p));
}

// Inside a scroll area's viewport (below root) the content scrolls: its places are not cut.
bool scrolls(const QWidget* w, const QWidget* root) {
  // The walk stops before root, but root may itself be the scroll area: its viewport is still met
  // on the way up.
  for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p) return true;
  return false;
}

}  // namespace

QStringList LayoutMisfits(QWidget* root) {
  QStringList out;
  QList<QWidget*> controls;
  for (QWidget* w : root->findChildren<QWidget*>())
    if (isControl(w) && w->isVisibleTo(root) && !scrolls(w, root)) controls << w;
  for (QWidget* w : controls) {
    const QWidget* p = w->parentWidget();
    // Both rectangles are in the parent's coordinates. In a parent 200 wide, a control at 150 with
    // width 60 reaches 209, past the last pixel 199, and is reported.
    if (!p->rect().contains(w->geometry()))
      out << QString("%1 is cut by %2: %3 in %4")
                 .arg(w->objectName(),
                      p->objectName().isEmpty() ? QString(p->metaObject()->className()) : p->objectName(),
                      RectText(w->geometry()), RectText(p->rect()));
  }
  // Starting at i + 1 reports each clashing pair once.
  for (int i = 0; i < controls.size(); ++i)
    for (int j = i + 1; j < controls.size(); ++j) {
      QWidget* a = controls[i];
      QWidget* b = controls[j];
      // Places can be compared only under the same parent. Controls that merely touch do not
      // intersect: one at 0 with width 50 ends at 49, beside one at 50.
      if (a->parentWidget() != b->parentWidget() || !a->geometry().intersects(b->geometry())) continue;
      // One wholly inside the other is a backdrop (a tab strip under its pages), not a clash.
      if (a->geometry().contains(b->geometry()) || b->geometry().contains(a->geometry())) continue;
      out << QString("%1 lies on %2: %3 and %4")
                 .arg(a->objectName(), b->objectName(), RectText(a->geometry()), RectText(b->geometry()));
    }
  return out;
}

// The application's font must be sized in points, as pointSizeF() gives -1 for one sized in
// pixels. From 10 points, the default runs check at 10 and at 14.
QStringList TextMisfitsAtTwoSizes(const std::function<QStringList()>& check, int larger) {
  const QFont base = QApplication::font();
  QStringList out;
  for (const QString& m : check()) out << QString("at %1 pt: %2").arg(base.pointSizeF()).arg(m);
  QFont big = base;
  big.setPointSizeF(base.pointSizeF() + larger);
  QApplication::setFont(big);
  for (const QString& m : check()) out << QString("at %1 pt: %2").arg(big.pointSizeF()).arg(m);
  // The font is shared by the whole program, so without this later tests would run at the larger
  // size.
  QApplication::setFont(base);
  return out;
}

}  // namespace tq::test
