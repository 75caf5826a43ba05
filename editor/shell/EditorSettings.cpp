#include "editor/shell/EditorSettings.h"

#include <QDir>
#include <QWidget>
#include <cmath>

#include "platform/ui/Placement.h"
#include "platform/ui/Units.h"
#include "platform/ui/WindowRule.h"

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

QSize DialogRoom(const QWidget* dialog, int leastHeight) {
  const QRect work = ui::workAreaOf(dialog);
  if (work.isEmpty()) return {};
  // Qt may hold a frame that lags behind the manager's while the dialog changes its size: the main
  // window's, which the manager draws alike, is the surer measure.
  QSize extra = ui::frameExtra(dialog);
  if (const QWidget* main = ui::mainWindow(); main && main->isVisible()) extra = extra.expandedTo(ui::frameExtra(main));
  QSize room = work.size() - extra;
  // The window layer keeps a dialog clear of the bars where it fits beside them, and never shrinks
  // it: a dialog that is to be clear of them must be no taller than that room.
  if (const QRect bars = ui::mainWindowBars() & work; !bars.isEmpty()) {
    const int beside = std::max(bars.top() - work.top(), work.bottom() - bars.bottom()) - extra.height();
    if (beside >= leastHeight) room.setHeight(beside);
  }
  return room;
}

}  // namespace tq::editor
