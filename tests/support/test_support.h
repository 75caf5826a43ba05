#pragma once
// Helpers shared by the test programs: scratch folders and the install folder.
#include <QString>
#include <QDir>
#include <QRect>
#include <QTemporaryDir>
#include <QVariantList>

namespace tq::db {
class Connection;
}

namespace tq::test {

// A fresh scratch folder that is removed when the object goes.
class ScratchDir {
 public:
  ScratchDir();
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return dir_.filePath(name); }

 private:
  QTemporaryDir dir_;
};

// While it lives, the file or folder at path cannot be written by this program, whether it runs
// as root or not: its write bits are off, and root's right to write whatever it likes is set
// aside on this thread (file modes bind it as they bind any user). Both come back when it goes.
class WriteProtected {
 public:
  explicit WriteProtected(const QString& path);
  ~WriteProtected();
  WriteProtected(const WriteProtected&) = delete;
  WriteProtected& operator=(const WriteProtected&) = delete;

 private:
  QString path_;
  unsigned mode_ = 0;
};

// Overwrites the first page of the table (its root) with garbage, as a failing disk would: the
// header, the catalog and every other table stay whole. False when the table is not there.
bool DamageFirstPageOf(const QString& databasePath, const QString& table);

// The install folder the build wrote (build/app).
QString appDir();
// tests/fixtures.
QString fixturesDir();

// A file's bytes; empty where it cannot be read.
QByteArray FileBytes(const QString& path);
// A rectangle as the tests' messages give it: "x,y wxh".
QString RectText(const QRect& r);
// Each row a query gives, its cells joined by "|", a Null as "<null>".
QStringList RowTexts(db::Connection& c, const QString& sql, const QVariantList& values = {});

}  // namespace tq::test

// Readable failure messages for Qt texts.
#include <QStringList>
#include <ostream>
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << "{";
  for (int i = 0; i < l.size(); ++i) *os << (i ? ", " : "") << '"' << l[i].toStdString() << '"';
  *os << "}";
}
