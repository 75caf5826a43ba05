/*
 * Decides whether a path may be overwritten: first by what the file there identifies itself as,
 * then by comparing the path with the files of the User panes and the installed databases. The
 * first hit shows its message and ends the check.
 */
#include "matcher/store/Identify.h"

#include "kb/Identify.h"
#include "kb/KnowledgeBase.h"
#include "matcher/store/InstallPaths.h"
#include "matcher/store/PaneSlots.h"
#include "platform/ui/Dialogs.h"

namespace tq::store {

bool IsOverwriteForbidden(const QString& path) {
  const auto refuse = [](const QString& text) {
    ui::MsgBox(text, ui::Buttons::OK, ui::Icon::Exclamation);
    return true;
  };
  kb::DatabaseIdentity id;
  // DBType counts only when identification succeeds; a file that cannot be identified is still
  // caught by the path comparisons below.
  if (kb::IdentifyDatabase(path, id) &&
      (id.DBType == kb::kSystemModels || id.DBType == kb::kSystemInstances || id.DBType == kb::kWorkingDB || id.DBType == kb::kOntologyDB))
    return refuse("You cannot overwrite a system file.");
  for (int key : {LeftInsUser, LeftMdlUser, RightInsUser, RightMdlUser})
    if (kb::SameFile(path, PaneSlots(key).DBPath)) return refuse("You cannot overwrite a database that is currently open.");
  const InstallPaths& p = paths();
  for (const QString& sys : {p.OntDBPath, p.CompactDBPath, p.SysInstancesDBPath, p.SysModelsDBPath, p.SysDBPath})
    if (kb::SameFile(path, sys)) return refuse("You cannot overwrite a system file.");
  return false;
}

}  // namespace tq::store
