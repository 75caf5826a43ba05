/*
 * Turns the declared commands and a layout of keys into actions in the main menus, the two popups,
 * the toolbar and the drop-downs of its buttons. build() checks the layout, fills each place in
 * turn and records every command's action in items_ with the rule that governs it. setEnabled(),
 * setReadOnly() and hideNotBuilt() then walk that list, so they reach only what build() has
 * already made. The hashes filled on the way serve the lookups by name or key.
 */
#include "editor/shell/CommandTable.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace tq::editor {

namespace {

// A command without a run function starts disabled whatever its rule. The rules other than Always
// and CommitPending start off until setEnabled() names them.
bool enabledAtStart(When when, bool hasAction) {
  return hasAction && (when == When::Always || when == When::CommitPending);
}

}  // namespace

QStringList CommandLayoutProblems(const std::vector<EditorCommand>& commands, const CommandLayout& layout) {
  QStringList out;
  QHash<QString, const EditorCommand*> byKey;
  for (const EditorCommand& c : commands) {
    if (byKey.contains(c.key)) out << "The command " + c.key + " is declared twice.";
    // insert() replaces an earlier entry, so with a key declared twice the layout is checked
    // against the later declaration, while find() returns the first one.
    byKey.insert(c.key, &c);
  }
  const auto check = [&](const QStringList& entries, const QString& place, bool toolbar) {
    for (const QString& entry : entries) {
      // "-" and "-Name" both stand for separators and need no command.
      if (entry.startsWith(QLatin1Char('-'))) continue;
      const EditorCommand* c = byKey.value(entry);
      if (!c) out << place + " names " + entry + ", which is no command.";
      else if (toolbar && c->toolbarText.isEmpty()) out << place + " names " + entry + ", which has no button.";
    }
  };
  for (size_t i = 0; i < layout.menus.size(); ++i) check(layout.menus[i], "Menu " + QString::number(i + 1), false);
  check(layout.indexPopup, "The index list's popup", false);
  check(layout.detailsPopup, "The details tree's popup", false);
  check(layout.toolbar, "The toolbar", true);
  // The layout names a button by its command's key, never by its toolbarKey. The entries are
  // checked as menu items, since they need no toolbar text.
  for (const auto& [button, entries] : layout.dropDowns) {
    const EditorCommand* c = byKey.value(button);
    if (!c || c->toolbarText.isEmpty() || !layout.toolbar.contains(button))
      out << "The drop-down of " + button + " has no button on the toolbar.";
    check(entries, "The drop-down of " + button, false);
  }
  return out;
}

void CommandTable::build(std::vector<EditorCommand> commands, const CommandLayout& layout,
                         const std::vector<QMenu*>& menus, QMenu* indexPopup, QMenu* detailsPopup, QToolBar* toolbar,
                         QObject* context) {
  // The check has to come before the move below, which leaves the parameter without its commands.
  problems_ = CommandLayoutProblems(commands, layout);
  // Q_ASSERT_X is compiled out when QT_NO_DEBUG is set; the fill methods then skip the keys that
  // find() does not know.
  Q_ASSERT_X(problems_.isEmpty(), "CommandTable::build", qPrintable(problems_.join(QLatin1Char(' '))));
  commands_ = std::move(commands);
  // The shorter of the two lists sets the limit, so a menu without a layout stays empty.
  for (size_t i = 0; i < menus.size() && i < layout.menus.size(); ++i)
    fillMenu(menus[i], layout.menus[i], QStringLiteral("MenuItem_"), true, false, context);
  fillMenu(indexPopup, layout.indexPopup, QStringLiteral("ContextMenuItem_"), false, true, context);
  fillMenu(detailsPopup, layout.detailsPopup, QStringLiteral("ContextMenuItem_"), false, false, context);
  fillToolbar(toolbar, layout.toolbar, context);
  // Drop-downs come last because fillDropDown() looks its button up among those fillToolbar() has
  // made.
  for (const auto& [button, entries] : layout.dropDowns) fillDropDown(toolbar, button, entries, context);
}

QStringList CommandTable::keys() const {
  QStringList out;
  for (const EditorCommand& c : commands_) out << c.key;
  return out;
}

// The pointer leads into commands_ and holds only as long as that vector is not changed.
const EditorCommand* CommandTable::find(const QString& key) const {
  for (const EditorCommand& c : commands_)
    if (c.key == key) return &c;
  return nullptr;
}

QAction* CommandTable::addItem(QMenu* menu, const EditorCommand& c, const QString& name, const QString& caption,
                               bool shortcut, bool checkable, QObject* context) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  if (shortcut && !c.shortcut.isEmpty()) a->setShortcut(QKeySequence(c.shortcut));
  a->setCheckable(checkable);
  // The lambda keeps its own copy of the run function, so a trigger does not depend on commands_.
  if (c.run) QObject::connect(a, &QAction::triggered, context, [run = c.run, a] { run(a); });
  // Commands whose work is not built are present and unavailable.
  a->setEnabled(enabledAtStart(c.when, static_cast<bool>(c.run)));
  // Drop-down entries pass through here too and count as menu items, so setEnabled() reaches them
  // even when its toolbar argument is false.
  items_.push_back({a, c.when, false, c.writes});
  if (!firstItems_.contains(c.key)) firstItems_.insert(c.key, a);
  return a;
}

void CommandTable::fillMenu(QMenu* menu, const QStringList& layout, const QString& prefix, bool mainMenu,
                            bool indexPopup, QObject* context) {
  for (const QString& entry : layout) {
    if (entry.startsWith(QLatin1Char('-'))) {
      QAction* sep = menu->addSeparator();
      // With the prefix "MenuItem_", the entry "-Reports" becomes a separator named
      // "MenuItem_Reports"; a plain "-" stays nameless and is never hidden.
      if (entry.size() > 1) {
        sep->setObjectName(prefix + entry.mid(1));
        menuItems_.insert(sep->objectName(), sep);
        namedSeparators_ << sep;
      }
      continue;
    }
    const EditorCommand* c = find(entry);
    if (!c) continue;
    QAction* a = nullptr;
    if (mainMenu) {
      a = addItem(menu, *c, prefix + c->key, c->caption, true, c->checkable, context);
    } else {
      // Both popups use the same prefix, so their item names must differ for menuItem() to find
      // both: a later insert under the same name replaces the earlier one.
      const QString name = indexPopup ? c->indexPopup : c->detailsPopup;
      a = addItem(menu, *c, prefix + (name.isEmpty() ? c->key : name), c->popupCaption.isEmpty() ? c->caption : c->popupCaption,
                  false, c->checkable, context);
    }
    menuItems_.insert(a->objectName(), a);
  }
}

void CommandTable::fillToolbar(QToolBar* toolbar, const QStringList& layout, QObject* context) {
  for (const QString& entry : layout) {
    if (entry == QLatin1String("-")) {
      toolbar->addSeparator();
      continue;
    }
    const EditorCommand* c = find(entry);
    if (!c || c->toolbarText.isEmpty()) continue;
    const QString key = c->toolbarKey.isEmpty() ? c->key : c->toolbarKey;
    // A button can follow another rule than the menu items of its command; that rule also decides
    // its state at the start.
    const When when = c->toolbarWhen.value_or(c->when);
    QAction* a = toolbar->addAction(c->toolbarText);
    a->setObjectName(key);
    a->setToolTip(c->toolbarTip);
    a->setCheckable(c->checkable);
    if (c->run) QObject::connect(a, &QAction::triggered, context, [run = c->run, a] { run(a); });
    a->setEnabled(enabledAtStart(when, static_cast<bool>(c->run)));
    items_.push_back({a, when, true, c->writes});
    toolbarButtons_.insert(key, a);
    if (!firstItems_.contains(c->key)) firstItems_.insert(c->key, a);
  }
}

void CommandTable::fillDropDown(QToolBar* toolbar, const QString& button, const QStringList& entries, QObject* context) {
  const EditorCommand* c = find(button);
  if (!c) return;
  // QToolBar makes a QToolButton for a plain action, and the menu has to be hung on that widget.
  // Without it the drop-down is left out.
  auto* tb = qobject_cast<QToolButton*>(toolbar->widgetForAction(toolbarButton(c->toolbarKey.isEmpty() ? c->key : c->toolbarKey)));
  if (!tb) return;
  // The menu goes on the button, not on its item: an item that carries a menu is turned on and off
  // with the menu, and so with the window whenever a busy command disables it, whatever the rules.
  auto* menu = new QMenu(tb);
  for (const QString& key : entries)
    if (const EditorCommand* entry = find(key))
      dropDownItems_.insert(key, addItem(menu, *entry, key, entry->caption, false, false, context));
  tb->setMenu(menu);
  // In this mode a click on the button still runs its own command; only the arrow beside it opens
  // the menu.
  tb->setPopupMode(QToolButton::MenuButtonPopup);
}

// Read-only wins over the rule: a writing command's item is switched off here even when on is
// true.
void CommandTable::setEnabled(When when, bool on, bool toolbar) {
  for (const Item& i : items_)
    if (i.when == when && (toolbar || !i.toolbar)) i.action->setEnabled(on && !(readOnly_ && i.writes));
}

void CommandTable::setReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  // Lifting read-only enables nothing at this point, because the last state of each rule is not
  // stored.
  for (const Item& i : items_)
    if (i.writes && readOnly) i.action->setEnabled(false);
}

void CommandTable::hideNotBuilt() {
  for (const Item& i : items_)
    if (i.when == When::NotBuilt) i.action->setVisible(false);
  for (QAction* sep : namedSeparators_) sep->setVisible(false);
}

}  // namespace tq::editor
