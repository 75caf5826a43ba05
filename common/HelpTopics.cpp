#include "common/HelpTopics.h"

#include <QFileInfo>

#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"

namespace tq {

QString HelpPageName(int contextId) {
  switch (contextId) {
    case kHelpContents: return QStringLiteral("contents.htm");
    case kHelpMainWindow: return QStringLiteral("main_window.htm");
    case kHelpResultsWindow: return QStringLiteral("results_window.htm");
    case kHelpAdviceWindow: return QStringLiteral("advice_window.htm");
    case kHelpEditors: return QStringLiteral("editors.htm");
    case kHelpAttributeDialog: return QStringLiteral("attribute_dialog.htm");
    default: return {};
  }
}

QString QuickStartPageName() { return QStringLiteral("quick_start.htm"); }

namespace {
void showNotOpened(const QString& where) {
  ui::MsgBox("The help page could not be opened:\r\n" + where, ui::Buttons::OK, ui::Icon::Exclamation, "Help");
}
}  // namespace

bool OpenHelpPage(const QString& helpFolder, const QString& pageName) {
  const QString page = helpFolder + pageName;
  // A browser that fails to start tells nobody; the user gets a box either way, also when the
  // desktop's opener finds no browser later on.
  if (!pageName.isEmpty() && QFileInfo(page).isFile() && desktop::openFile(page, [page] { showNotOpened(page); }))
    return true;
  showNotOpened(pageName.isEmpty() ? helpFolder : page);
  return false;
}

bool OpenHelpTopic(const QString& helpFolder, int contextId) {
  const QString name = HelpPageName(contextId);
  if (name.isEmpty()) {
    ui::MsgBox("There is no help page for topic " + QString::number(contextId) + ".", ui::Buttons::OK,
               ui::Icon::Exclamation, "Help");
    return false;
  }
  return OpenHelpPage(helpFolder, name);
}

}  // namespace tq
