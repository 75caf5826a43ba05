#include "platform/ui/FormRegistry.h"

#include <QMdiSubWindow>
#include <QPointer>

namespace tq::ui {
namespace {
QList<QPointer<QWidget>>& forms() {
  static QList<QPointer<QWidget>> list;
  return list;
}
int g_unloading = 0;
}  // namespace

void RegisterForm(QWidget* form) {
  if (!form) return;
  auto& l = forms();
  l.removeIf([](const QPointer<QWidget>& p) { return p.isNull(); });
  for (const auto& p : l)
    if (p == form) return;
  l.append(form);
}

QList<QWidget*> LoadedForms() {
  QList<QWidget*> out;
  for (const auto& p : forms())
    if (p) out.append(p.data());
  return out;
}

QWidget* GetFormByCaption(const QString& caption) {
  for (QWidget* w : LoadedForms())
    if (w->windowTitle() == caption) return w;
  return nullptr;
}

bool IsFormOpen(const QString& caption) { return GetFormByCaption(caption) != nullptr; }

bool UnloadForm(QWidget* form) {
  if (!form) return true;
  QPointer<QWidget> guard(form);
  ++g_unloading;
  bool closed;
  QPointer<QWidget> outer(form);
  if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()); sub && sub->widget() == form) outer = sub;
  closed = outer->close();
  --g_unloading;
  if (closed) {
    forms().removeAll(guard);
    // An unloaded window lets go of its databases at once, not when it is finally deleted.
    if (guard) emit FormUnloads::instance().formUnloaded(guard.data());
    // Deleted once the running handlers have returned (a window may unload itself).
    if (outer) outer->deleteLater();
  }
  return closed;
}

bool IsUnloadingByProgram() { return g_unloading > 0; }

FormUnloads& FormUnloads::instance() {
  static FormUnloads unloads;
  return unloads;
}

}  // namespace tq::ui
