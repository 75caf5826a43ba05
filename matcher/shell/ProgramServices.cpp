#include "matcher/shell/ProgramServices.h"

#include "matcher/shell/PutInFocus.h"
#include "platform/ui/Dialogs.h"

namespace tq::matcher {

void ProgramWebLists::showDownloadError() {
  ui::MsgBox(WebDownloadErrorText(), ui::Buttons::OK, ui::Icon::Information, "Failed To Download From Web");
}

}  // namespace tq::matcher
