/*
 * Finds a help page by topic id or by file name and hands it to the desktop. OpenHelpTopic turns
 * the id into a name with HelpPageName and passes it to OpenHelpPage, which looks for the file
 * before the hand-over. An id without a page and a page that is not there get different boxes, and
 * both return false.
 */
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
void showHelpBox(const QString& text) { ui::MsgBox(text, ui::Buttons::OK, ui::Icon::Exclamation, "Help"); }
}  // namespace

bool OpenHelpPage(const QString& helpFolder, const QString& pageName) {
  const QString page = helpFolder + pageName;
  // isFile is false for a folder too, so a directory with the page's name counts as missing.
  if (pageName.isEmpty() || !QFileInfo(page).isFile()) {
    showHelpBox("The help page is missing from the install folder:\r\n" + (pageName.isEmpty() ? helpFolder : page));
    return false;
  }
  return desktop::OpenOrTell(page, {QStringLiteral("help page"), QStringLiteral("Help"), ui::Icon::Exclamation, {}});
}

bool OpenHelpTopic(const QString& helpFolder, int contextId) {
  const QString name = HelpPageName(contextId);
  // Stopping here keeps an unknown id from being reported as a missing file: 7 gives "There is no
  // help page for topic 7."
  if (name.isEmpty()) {
    ui::MsgBox("There is no help page for topic " + QString::number(contextId) + ".", ui::Buttons::OK,
               ui::Icon::Exclamation, "Help");
    return false;
  }
  return OpenHelpPage(helpFolder, name);
}

}  // namespace tq
