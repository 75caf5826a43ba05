/*
 * Gives the test programs scratch folders, write-protected paths, deliberately damaged database
 * pages and text forms of rows and rectangles. WriteProtected clears a path's write bits and also
 * drops this thread's file-mode capabilities, since root would otherwise ignore those bits; a
 * counter shared by its objects decides when the capabilities change.
 */
#include "test_support.h"

#include <QFile>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/db/Database.h"

namespace tq::test {

namespace {

// Takes the rights to pass over file modes out of (or back into) this thread's effective set;
// they stay permitted, so they can come back. Nesting protections keep them out until the last.
void overrideFileModes(bool allowed) {
  static int protections = 0;
  protections += allowed ? -1 : 1;
  // Only the first protection (0 to 1) and the last release (1 to 0) go on; a second protection
  // makes 2 and returns here.
  if (protections != (allowed ? 0 : 1)) return;
  __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct caps[_LINUX_CAPABILITY_U32S_3] = {};
  if (::syscall(SYS_capget, &head, caps) != 0) return;
  const __u32 rights = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
  // Both capability numbers are below 32, so the first data word holds them. Giving back is
  // limited to what is still permitted, so an ordinary user gains nothing.
  caps[0].effective = allowed ? (caps[0].effective | (caps[0].permitted & rights)) : (caps[0].effective & ~rights);
  ::syscall(SYS_capset, &head, caps);
}

}  // namespace

WriteProtected::WriteProtected(const QString& path) : path_(path) {
  struct stat st {};
  const QByteArray name = QFile::encodeName(path);
  if (::stat(name.constData(), &st) == 0) mode_ = st.st_mode & 07777;
  ::chmod(name.constData(), mode_ & ~0222u);
  overrideFileModes(false);
}

WriteProtected::~WriteProtected() {
  overrideFileModes(true);
  ::chmod(QFile::encodeName(path_).constData(), mode_);
}

ScratchDir::ScratchDir() : dir_(QDir::tempPath() + "/tq-test-XXXXXX") {}

QString appDir() {
  const QString fromEnv = qEnvironmentVariable("TQ_APP_DIR");
  return fromEnv.isEmpty() ? QStringLiteral(TQ_APP_DIR) : fromEnv;
}

QString fixturesDir() { return QStringLiteral(TQ_FIXTURES_DIR); }

bool DamageFirstPageOf(const QString& databasePath, const QString& table) {
  qint64 root = 0, pageSize = 0;
  {
    // This connection closes at the end of the block, before the file is overwritten underneath
    // it.
    db::Connection c(databasePath);
    root = c.scalar("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?", {table}).toLongLong();
    pageSize = c.scalar("PRAGMA page_size").toLongLong();
  }
  QFile f(databasePath);
  // SQLite counts pages from 1, so root 3 with 4096-byte pages starts at byte 8192. A root of 0
  // would seek before the file and is refused.
  if (root < 1 || pageSize < 512 || !f.open(QIODevice::ReadWrite) || !f.seek((root - 1) * pageSize)) return false;
  return f.write(QByteArray(pageSize, '\xA5')) == pageSize;
}

QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList RowTexts(db::Connection& c, const QString& sql, const QVariantList& values) {
  QStringList out;
  const db::Recordset rs = c.query(sql, values);
  for (const QVariantList& r : rs.rows()) {
    QStringList cells;
    for (const QVariant& v : r) cells << (v.isNull() ? "<null>" : v.toString());
    out << cells.join("|");
  }
  return out;
}

QString RectText(const QRect& r) { return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

}  // namespace tq::test
