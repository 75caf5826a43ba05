#pragma once
// The matcher's own settings file, Tessor.ini in $XDG_CONFIG_HOME/Tessor/ (~/.config/Tessor/
// when unset), and its [Web] settings: the description server and the account its lists and
// descriptions are fetched with.
#include <QString>

#include "platform/settings/IniSetting.h"

namespace tq::store {

inline const settings::IniSetting kDescriptionServerSetting{"Web", "DescriptionServer", "https://tqref.tarnwell.example"};
inline const settings::IniSetting kWebUserNameSetting{"Web", "UserName", "tqbrowse"};
inline const settings::IniSetting kWebPasswordSetting{"Web", "Password", "tessor4&2"};

QString MatcherSettingsPath();
settings::IniFile MatcherSettingsFile();

// Scheme and host[:port] of the description server, without a trailing "/"; the default when
// the setting is no http or https address.
QString DescriptionServer();

}  // namespace tq::store
