/*
 * Looks up registry values as text in an .ini file. The path is worked out again on every lookup,
 * so a change of the environment or the file counts from the next call on.
 */
#include "platform/settings/RegistryStore.h"

#include <QDir>

#include "platform/settings/IniFile.h"

namespace tq::settings {

QString RegistryFilePath() {
  const QString file = qEnvironmentVariable("TQ_REGISTRY_FILE");
  if (!file.isEmpty()) return file;
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty()) config = QDir::homePath() + "/.config";
  return config + "/Tessor/registry.ini";
}

bool QueryRegistryText(const QString& rootKey, const QString& subKey, const QString& valueName, QString* text) {
  const IniFile file(RegistryFilePath());
  const QString section = rootKey + "\\" + subKey;
  // Asked first because the text alone cannot tell a missing value from an empty one.
  if (!file.contains(section, valueName)) {
    if (text) text->clear();
    return false;
  }
  QString value = file.profileString(section, valueName);
  // A stored terminating NUL is not part of the text.
  if (value.endsWith(QChar(0))) value.chop(1);
  if (text) *text = value;
  return true;
}

}  // namespace tq::settings
