/*
 * Tells the user of a cancelled action, passing the caller's text on unchanged.
 */
#include "common/Messages.h"

#include "platform/ui/Dialogs.h"

namespace tq {

void ShowActionCancelled(const QString& prompt) {
  ui::MsgBox(prompt, ui::Buttons::OK, ui::Icon::Exclamation, "Action Cancelled");
}

}  // namespace tq
