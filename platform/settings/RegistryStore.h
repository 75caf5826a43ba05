#pragma once
// The registry values the programs read, kept read-only in an .ini file: one section per key
// path (as "HKEY_LOCAL_MACHINE\SOFTWARE\..."), one line per value. The file is
// $TQ_REGISTRY_FILE when set, else registry.ini in $XDG_CONFIG_HOME/Tessor/ (~/.config when
// unset). Nothing writes it: keys a program would open for writing are read all the same.
#include <QString>

namespace tq::settings {

QString RegistryFilePath();

// The text of a value; false (and an empty text) when the key or the value is missing.
bool QueryRegistryText(const QString& rootKey, const QString& subKey, const QString& valueName, QString* text);

}  // namespace tq::settings
