#include "editor/shell/EditorSettings.h"

#include <QDir>
#include <QWidget>
#include <cmath>

#include "platform/ui/Units.h"

namespace tq::editor {

namespace {

settings::IniFile settingsFile() { return settings::IniFile(EditorSettingsFile(Program().Kind())); }

// A [Settings] value is on when its first character after trimming is "1".
bool isOn(const QString& value) { return value.trimmed().startsWith('1'); }

qint32 twips(int pixels) { return static_cast<qint32>(std::lrint(ui::tw(pixels))); }

}  // namespace

QString EditorSettingsFile(const EditorKind& kind) {
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty()) config = QDir::homePath() + "/.config";
  return config + "/Tessor/" + kind.settingsFileName();
}

void ReadSettings(ColumnFlags& flags) {
  EditorState& s = Program();
  const settings::IniFile file = settingsFile();
  auto read = [&](const QString& key) { return file.profileString("Settings", key, "0"); };
  flags.fill(false);
  flags[static_cast<int>(ColumnFlag::Frequency)] = true;
  for (const SettingsKey& k : s.Kind().SettingsKeys) {
    if (k.key == "Frequency") continue;
    const QString value = read(k.key);
    if (k.showInherited) s.ShowInherited = !value.trimmed().startsWith('0');
    else flags[static_cast<int>(k.flag)] = isOn(value);
  }
  s.UserInitials = file.profileString(kUserIDSetting.section(), kUserIDSetting.key(), kUserIDSetting.defaultValue()).trimmed();
  s.ContactInfo =
      file.profileString(kOrganizationSetting.section(), kOrganizationSetting.key(), kOrganizationSetting.defaultValue())
          .trimmed();
}

void WriteSettingsSection(const ColumnFlags& flags, bool showInherited) {
  const settings::IniFile file = settingsFile();
  for (const SettingsKey& k : Program().Kind().SettingsKeys) {
    const bool on = k.showInherited ? showInherited : flags[static_cast<int>(k.flag)];
    file.setValue("Settings", k.key, on ? "1" : "0");
  }
}

void WriteUserInfo(const QString& initials, const QString& contactInfo) {
  EditorState& s = Program();
  s.UserInitials = initials.trimmed();
  s.ContactInfo = contactInfo.trimmed();
  const settings::IniFile file = settingsFile();
  kUserIDSetting.write(file, s.UserInitials);
  kOrganizationSetting.write(file, s.ContactInfo);
}

void PlaceDialog(QWidget* dialog, const QWidget* mainWindow, DialogPlace& place) {
  if (place.FirstShow || !mainWindow) {
    place.FirstShow = false;
    if (mainWindow) {
      const QRect m = mainWindow->frameGeometry();
      const QSize d = dialog->frameGeometry().size();
      int top = m.top() + (m.height() - d.height()) / 2;
      int left = m.left() + (m.width() - d.width()) / 2;
      dialog->move(std::max(0, left), std::max(0, top));
    }
    return;
  }
  dialog->move(ui::twipsToPixels(place.Left), ui::twipsToPixels(place.Top));
}

void RememberDialogPlace(const QWidget* dialog, DialogPlace& place) {
  place.Top = twips(dialog->y());
  place.Left = twips(dialog->x());
}

}  // namespace tq::editor
