#include "TextFits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QRegularExpression>
#include <QToolButton>

namespace tq::test {
namespace {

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
  if (l->text().isEmpty()) return {};
  if (l->wordWrap()) return QSize(0, l->heightForWidth(l->width()));
  const QFontMetrics fm(l->font());
  const QRect r = fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop, l->text());
  const int frame = 2 * l->frameWidth() + 2 * l->margin() + std::max(0, l->indent());
  return QSize(r.width() + frame, r.height() + frame);
}

QSize neededByButton(QAbstractButton* b) {
  const QString text = plain(b->text());
  if (text.isEmpty()) return {};
  const QFontMetrics fm(b->font());
  if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) return QSize(b->sizeHint().width(), fm.height());
  int w = fm.horizontalAdvance(text) + 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
  if (!b->icon().isNull()) w += b->iconSize().width() + 4;
  return QSize(w, fm.height());
}

}  // namespace

QStringList TextMisfits(QWidget* root) {
  QStringList out;
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* w : widgets) {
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

QStringList TextMisfitsAtTwoSizes(const std::function<QStringList()>& check, int larger) {
  const QFont base = QApplication::font();
  QStringList out;
  for (const QString& m : check()) out << QString("at %1 pt: %2").arg(base.pointSizeF()).arg(m);
  QFont big = base;
  big.setPointSizeF(base.pointSizeF() + larger);
  QApplication::setFont(big);
  for (const QString& m : check()) out << QString("at %1 pt: %2").arg(big.pointSizeF()).arg(m);
  QApplication::setFont(base);
  return out;
}

}  // namespace tq::test
