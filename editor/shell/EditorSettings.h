#pragma once
// The editor's settings file: [Settings] (the column flags and ShowInherited, written when the
// main window unloads) and [User Info] (the identity, written by the identity dialog's OK). It
// lives in the user's configuration folder, as the install folder may be read-only.
#include <QSize>
#include <QString>
#include <array>

#include "editor/shell/EditorKind.h"
#include "editor/shell/EditorState.h"
#include "platform/settings/IniSetting.h"

class QWidget;

namespace tq::editor {

using ColumnFlags = std::array<bool, kColumnFlagCount>;

inline const settings::IniSetting kUserIDSetting{"User Info", "UserID", ""};
inline const settings::IniSetting kOrganizationSetting{"User Info", "Organization", kDefaultContactInfo};

// $XDG_CONFIG_HOME/Tessor/ (~/.config/Tessor/ when unset) + title + ".ini".
QString EditorSettingsFile(const EditorKind& kind);

// Reads the flags, ShowInherited and the identity into the program state and flags.
void ReadSettings(ColumnFlags& flags);
// Writes every [Settings] key of the kind, in order, "1" or "0".
void WriteSettingsSection(const ColumnFlags& flags, bool showInherited);
// Stores the identity (trimmed) in the program state and [User Info].
void WriteUserInfo(const QString& initials, const QString& contactInfo);

// The dialogs that remember their place: centred on the main window at the first opening of the
// run (a negative top or left becomes 0), afterwards where they were last closed.
void PlaceDialog(QWidget* dialog, const QWidget* mainWindow, DialogPlace& place);
void RememberDialogPlace(const QWidget* dialog, DialogPlace& place);

// The client size a dialog has on the work area, the frame the manager draws taken off: the room
// above or below the main window's title and menu bars (the larger) where that holds `leastHeight`,
// else the whole work area. Empty without a screen.
QSize DialogRoom(const QWidget* dialog, int leastHeight);

}  // namespace tq::editor
