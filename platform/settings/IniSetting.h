#pragma once
// One setting of an .ini file declared once, with its section, key and default, so readers and
// writers of the setting cannot disagree about any of them:
//   inline const IniSetting kUserID{"User Info", "UserID", ""};
//   const QString initials = kUserID.read(file);
#include <QString>

#include "platform/settings/IniFile.h"

namespace tq::settings {

class IniSetting {
 public:
  IniSetting(QString section, QString key, QString defaultValue = {})
      : section_(std::move(section)), key_(std::move(key)), default_(std::move(defaultValue)) {}

  const QString& section() const { return section_; }
  const QString& key() const { return key_; }
  const QString& defaultValue() const { return default_; }

  QString read(const IniFile& file) const { return file.value(section_, key_, default_); }
  bool write(const IniFile& file, const QString& value) const { return file.setValue(section_, key_, value); }
  bool remove(const IniFile& file) const { return file.removeKey(section_, key_); }

 private:
  QString section_;
  QString key_;
  QString default_;
};

}  // namespace tq::settings
