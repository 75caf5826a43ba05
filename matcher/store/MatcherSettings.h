#pragma once
// The matcher's own settings file, Tessor.ini in $XDG_CONFIG_HOME/Tessor/ (~/.config/Tessor/
// when unset), its [Web] settings: the description server and the account its lists and
// descriptions are fetched with, and the folder of results files last used.
#include <QString>

#include "platform/settings/IniSetting.h"

namespace tq::store {

inline const settings::IniSetting kDescriptionServerSetting{"Web", "DescriptionServer", "https://tqref.tarnwell.example"};
inline const settings::IniSetting kWebUserNameSetting{"Web", "UserName", "tqbrowse"};
inline const settings::IniSetting kWebPasswordSetting{"Web", "Password", "tessor4&2"};

inline const settings::IniSetting kResultsFolderSetting{"Results", "Folder", ""};

QString MatcherSettingsPath();
settings::IniFile MatcherSettingsFile();

// Scheme and host[:port] of the description server, without a trailing "/"; the default when
// the setting is no http or https address.
QString DescriptionServer();

// The folder Save Results and Open Results start in: the folder of the results file last saved or
// opened, else $XDG_DATA_HOME/Tessor/Results (~/.local/share when unset), made when missing.
QString ResultsFolder();
// Remembers the folder of a results file the user chose.
void RememberResultsFolder(const QString& resultsFile);

}  // namespace tq::store
