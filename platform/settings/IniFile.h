#pragma once
// Private-profile .ini files as Windows reads and writes them: "[section]" lines, "key=value"
// lines, sections and keys matched without regard to case, the first of duplicates wins.
// A value is everything after the first '=' with the blanks around it trimmed; commas,
// semicolons, quotes and further '=' belong to it. A write changes only the line of its key
// (or adds one), so every other line of the file keeps its bytes, and goes through a temporary
// file renamed over the old one. Every call reads the file afresh, as the platform functions did,
// so two objects (or two programs) on one file see each other's writes.
#include <QString>
#include <QStringList>
#include <utility>

namespace tq::settings {

class IniFile {
 public:
  explicit IniFile(QString path) : path_(std::move(path)) {}
  const QString& path() const { return path_; }

  // The value of key in section; defaultValue when the file, the section or the key is missing.
  // A key present with nothing after '=' reads as an empty text, not as the default.
  QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
  bool contains(const QString& section, const QString& key) const;
  // value() as GetPrivateProfileString hands it to a program: one pair of double or single
  // quotes around the whole value is dropped.
  QString profileString(const QString& section, const QString& key, const QString& defaultValue = {}) const;

  // Section names and the keys of a section, in file order, spelled as first written.
  // Keys before the first section header belong to the section named "".
  QStringList sections() const;
  QStringList keys(const QString& section) const;

  // Writes key=value: in place when the key exists (keeping its spelling), else at the end of
  // its section, else in a new section at the end of the file. Makes the file and its folder
  // when missing. False when the file cannot be read or written, or when a name or the value
  // would not fit on one line (line breaks, '=' in a key, ']' in a section name).
  bool setValue(const QString& section, const QString& key, const QString& value) const;
  // Deletes the line of the key; deletes a section header with every line up to the next one.
  // Nothing to delete is no error.
  bool removeKey(const QString& section, const QString& key) const;
  bool removeSection(const QString& section) const;

 private:
  QString path_;
};

}  // namespace tq::settings
