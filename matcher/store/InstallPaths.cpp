/*
 * Derives every path from one program folder and keeps the set in the program state, so
 * SetInstallPaths must run before paths() or BackupFileName is used.
 */
#include "matcher/store/InstallPaths.h"

#include <QCoreApplication>

#include "matcher/store/MatcherState.h"

namespace tq::store {
const InstallPaths& paths() { return matcher::Program().paths; }

void SetInstallPaths() { SetInstallPaths(QCoreApplication::applicationDirPath()); }

void SetInstallPaths(const QString& programFolder) {
  InstallPaths p;
  // The names below are appended directly, so the slash is needed: "/opt/tq" becomes "/opt/tq/"
  // and gives "/opt/tq/DB/TQ_sys.zyn".
  p.AppFolder = programFolder.endsWith('/') ? programFolder : programFolder + '/';
  p.SysDBPath = p.AppFolder + "DB/TQ_sys.zyn";
  p.SysInstancesDBPath = p.AppFolder + "DB/TQ_sys_instances.zyn";
  p.SysModelsDBPath = p.AppFolder + "DB/TQ_sys_models.zyn";
  p.OntDBPath = p.AppFolder + "DB/TQ_ont.zyn";
  p.CompactDBPath = p.AppFolder + "DB/TQ_compact.zyn";
  p.BackupFolder = p.AppFolder + "DB/BU/";
  p.InstanceEditorPath = p.AppFolder + "External/TQ_InstanceModule";
  p.ModelEditorPath = p.AppFolder + "External/TQ_ModelModule";
  p.CompactorPath = p.AppFolder + "External/Compactor";
  p.TutorialPath = p.AppFolder + "Help/Wendrel";
  matcher::Program().paths = p;
}

QString BackupFileName(const QString& rest) { return paths().BackupFolder + kBackupPrefix + rest; }

}  // namespace tq::store
