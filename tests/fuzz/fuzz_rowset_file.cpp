// A persisted-rowset file of any bytes through the reader and the loader: no crash and no hang;
// a rowset that opens has a value for every field of every row and a pending mark for every row;
// a load writes only into the table of the file that the rowset names, all of its pending rows or
// none, and makes or drops no table.
#include <QFile>
#include <QHash>

#include "FuzzSupport.h"
#include "kb/KnowledgeBase.h"
#include "matcher/interchange/RowsetFile.h"
#include "platform/db/Database.h"

using namespace tq;

namespace {

// A file with the node table the stored seeds load into.
const QByteArray& emptyDatabase() {
  static QByteArray bytes;
  if (bytes.isEmpty()) {
    const QString path = fuzz::scratch().filePath("empty.zyn");
    kb::CreateKnowledgeBase(path, "tbl_UserInstances", kb::kUserInstances);
    {
      db::Connection c(path);
      kb::CreateNodeTable(c, "tbl_0000000031");
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) fuzz::fail("cannot read the empty database");
    bytes = f.readAll();
  }
  return bytes;
}

qint64 rowsOf(db::Connection& c, const QString& table) {
  return c.scalar("SELECT COUNT(*) FROM \"" + table + "\"").toLongLong();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ensureApplication();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString path = fuzz::scratch().filePath("candidate.xob");
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) fuzz::fail("cannot write the candidate file");
    f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  interchange::Rowset rows;
  try {
    rows = interchange::OpenRowsetFile(path);
  } catch (const interchange::RowsetFileError& e) {
    fuzz::check(!e.detail().isEmpty(), "a refusal without words");
    return 0;
  }
  fuzz::check(rows.pending.size() == rows.rows.size(), "a row without its pending mark");
  int pending = 0;
  for (int r = 0; r < rows.rowCount(); ++r) {
    fuzz::check(rows.rows[r].size() == rows.fields.size(), "a row without a value for every field");
    if (rows.pending[r]) ++pending;
  }

  const QString target = fuzz::scratch().filePath("target.zyn");
  QFile::remove(target + "-journal");
  {
    QFile f(target);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) fuzz::fail("cannot write the target");
    f.write(emptyDatabase());
  }
  db::Connection c(target);
  const QStringList tables = c.tables();
  QHash<QString, qint64> before;
  for (const QString& t : tables) before.insert(t, rowsOf(c, t));
  QString baseTable;
  for (const interchange::RowsetField& f : rows.fields)
    if (!f.baseColumn.isEmpty() && baseTable.isEmpty()) baseTable = f.baseTable;
  bool loaded = false;
  int inserted = 0;
  {
    db::Transaction unit(c);
    try {
      inserted = interchange::LoadRowset(c, rows);
      loaded = true;
    } catch (const db::DbError&) {
    }
    unit.commit();
  }
  fuzz::check(c.tables() == tables, "a load changed the tables of the file");
  if (loaded) fuzz::check(inserted == pending, "a load wrote some of its rows", QString::number(inserted));
  for (const QString& t : tables) {
    const qint64 added = rowsOf(c, t) - before.value(t);
    if (loaded && inserted > 0 && t.compare(baseTable, Qt::CaseInsensitive) == 0)
      fuzz::check(added == inserted, "the base table did not get the rows", t);
    else
      fuzz::check(added == 0, "a load reached a table the rowset does not name, or left rows after failing", t);
  }
  const QString integrity = c.scalar("PRAGMA integrity_check").toString();
  fuzz::check(integrity == "ok", "the file is damaged", integrity);
  return 0;
}
