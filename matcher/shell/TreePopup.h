#pragma once
// MenuTVEdit, the popup menu shared by the sixteen pane trees, and its commands. Its items are
// entries of the command table (CommandTable.h). Every command acts on the pane ActiveTabKey;
// tests call them directly.
#include <QPoint>
#include <QString>
#include <functional>

#include "matcher/shell/PaneInterchange.h"

class QAction;
class QMenu;

namespace tq::matcher {

// The menu (created with the main window as its parent at the first call).
QMenu* MenuTVEdit();
// The item of that name ("MenuTVEdit_Find", "SeparatorTV2", ...).
QAction* MenuTVEditItem(const QString& name);
// Shows, hides, enables and captions the items for the pane ActiveTabKey.
void MenuTVEdit_SetupMenuItems();
// The right-click: the pane becomes ActiveTabKey, the items are set up, the menu pops up.
void ShowTreePopup(int tabKey, const QPoint& globalPos);

// The commands.
void MenuTVEdit_EditMines_Click();
// Copy to User through the interchange's copy.
void MenuTVEdit_CopyToUser_Click();
// Copy to User with the copy given for each ticked object.
void CopyCheckedObjectsToUser(const std::function<bool(const CopyObjectRequest&)>& copy);
void MenuTVEdit_Import_Click();
void MenuTVEdit_Export_Click();
void MenuTVEdit_Refresh_Click();
void MenuTVEdit_FullExpand_Click();
void MenuTVEdit_FullCollapse_Click();
void MenuTVEdit_WordWrap_Click();
void MenuTVEdit_AddRemoveColumns_Click();
void MenuTVEdit_Find_Click();
void MenuTVEdit_ResetFind_Click();
void MenuTVEdit_TopLevelReference_Click();
void MenuTVEdit_CurrentRecordReference_Click();
void MenuTVEdit_ViewDetails_Click();

// The status text that ends Copy to User: how many objects went into which user knowledge base
// ("2 instances copied into the user instances of My_Instances.zyn.", "1 model duplicated in
// My_Models.zyn.", "No models copied.").
QString CopyToUserOutcome(int copied, bool models, bool duplicate, const QString& userDatabase);

}  // namespace tq::matcher
