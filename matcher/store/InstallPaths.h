#pragma once
// The install folder and the fixed places of every file the matcher uses below it.
#include <QString>

namespace tq::store {

struct InstallPaths {
  QString AppFolder;           // ends in "/"
  QString SysDBPath;           // DB/TQ_sys.zyn: the working database
  QString SysInstancesDBPath;  // DB/TQ_sys_instances.zyn
  QString SysModelsDBPath;     // DB/TQ_sys_models.zyn
  QString OntDBPath;           // DB/TQ_ont.zyn: the ontology
  QString CompactDBPath;       // DB/TQ_compact.zyn: the parking database
  QString BackupFolder;        // DB/BU/: scratch files
  QString InstanceEditorPath;  // External/TQ_InstanceModule
  QString ModelEditorPath;     // External/TQ_ModelModule
  QString CompactorPath;       // External/Compactor
  QString TutorialPath;        // Help/Wendrel
};

// The paths as set at start-up.
const InstallPaths& paths();

// Sets the paths from the running program's folder.
void SetInstallPaths();
// Sets the paths from a given program folder ("/" is appended unless it ends in one).
void SetInstallPaths(const QString& programFolder);

// Scratch files in BackupFolder begin with this.
inline const QString kBackupPrefix = QStringLiteral("\u00dfackup ");
// A scratch file name: BackupFolder + "ßackup " + rest.
QString BackupFileName(const QString& rest);

}  // namespace tq::store
