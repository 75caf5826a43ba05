#pragma once
// Registration of the sixteen tree panes into PaneSlots at start-up.
#include <QObject>
#include <QWidget>

namespace tq::matcher {

// Fills PaneSlots(tabKey) with the pane's controls, keys and flags; DBOpen, CheckedCount and
// WordWrap start again; FocusSourceTable, FocusSourceDB, DBPath and TableName keep their values.
// A key outside 0..15 throws std::out_of_range.
void RegisterPaneControls(int tabKey, QWidget* topTab, QWidget* bottomTab, QWidget* paneFrame, QWidget* pathLabel,
                          QWidget* pathText, QWidget* descriptionText, QWidget* navButton, QWidget* navPicture,
                          QWidget* navTree, QObject* navAdodc, QWidget* filterFrame, QWidget* optNone,
                          QWidget* optSource, QWidget* optCommodity, QWidget* optCountry, QWidget* filterCombo,
                          QWidget* tree, QObject* adodc, int userKey, int focusKey, bool isWeb, bool isInstances,
                          bool isList);

}  // namespace tq::matcher
