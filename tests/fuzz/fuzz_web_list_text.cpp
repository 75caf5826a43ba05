// The unpacked text of a downloaded description list (any bytes) through what a download and a
// load do with it: decoded from windows-1252, checked, its three sections cut into rowsets by
// text search and loaded into the tables of a navigation database. No crash; a text that passes
// the checks begins with "<?xml" and holds its kind's marker; a section is refused with a
// database error or becomes rows without a counter value of their own, all waiting to be
// inserted; a load inserts every row or none.
#include <QFile>

#include "FuzzSupport.h"
#include "matcher/weblists/NavigationDB.h"
#include "matcher/weblists/WebListText.h"
#include "platform/db/Database.h"

using namespace tq;

namespace {

db::Connection& navigation() {
  // Both kinds' list tables in one database: the fuzzer runs each text as either kind.
  static db::Connection* c = [] {
    const QString path = fuzz::scratch().filePath("navigation.zyn");
    db::createDatabaseFile(path);
    auto* made = new db::Connection(path);
    // Every input rolls its loads back: nothing here needs to reach the disk.
    made->executeNative("PRAGMA journal_mode = MEMORY");
    made->executeNative("PRAGMA synchronous = OFF");
    made->execute(weblists::GetNavigationTableDDL());
    for (const auto& [table, isInstances] : {std::pair{"tbl_0000000001", true}, std::pair{"tbl_0000000002", false}}) {
      made->execute(weblists::GetWebListTableDDL(table, isInstances));
      made->execute(weblists::GetWebListRootInsert(table, isInstances ? "Instances:" : "Models:"));
      made->execute(weblists::GetFilterTableDDL(QString(table) + "F"));
    }
    return made;
  }();
  return *c;
}

qint64 rowsOf(const QString& table) { return navigation().scalar("SELECT COUNT(*) FROM [" + table + "]").toLongLong(); }

void section(const QByteArray& text, weblists::ListSection which, bool isInstances) {
  const QString table = isInstances ? "tbl_0000000001" : "tbl_0000000002";
  const QString target = which == weblists::ListSection::Navigation ? QStringLiteral("tbl_Navigation")
                         : which == weblists::ListSection::Filters  ? table + "F"
                                                                    : table;
  interchange::Rowset rows;
  try {
    rows = weblists::ReadListSection(text, which, isInstances, 1, table, fuzz::scratch().filePath("section.xob"));
  } catch (const db::DbError&) {
    return;
  }
  for (int r = 0; r < rows.rowCount(); ++r) {
    fuzz::check(rows.pending.value(r), "a row of a list section is not waiting to be inserted");
    fuzz::check(rows.value(r, "NodeID").isNull(), "a row of a list section brings its own number");
  }
  db::Connection& c = navigation();
  const qint64 before = rowsOf(target);
  c.beginTransaction();
  int inserted = -1;
  try {
    inserted = interchange::LoadRowset(c, rows);
  } catch (const db::DbError&) {
  }
  const qint64 after = rowsOf(target);
  c.rollback();
  if (inserted < 0) fuzz::check(after == before, "a refused load left rows behind", target);
  else fuzz::check(after == before + inserted && inserted == rows.rowCount(), "a load inserted other rows than its own", target);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ensureApplication();
  navigation();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QByteArray text = weblists::ListTextFromBytes(bytes);
  fuzz::check(text.size() >= bytes.size(), "the decoded text lost characters");
  for (const bool isInstances : {true, false}) {
    if (weblists::CheckListText(text, isInstances) == weblists::ListTextFault::None) {
      fuzz::check(text.startsWith("<?xml"), "a list without its declaration passed");
      fuzz::check(text.contains(isInstances ? "<!-- Type='Ins' -->" : "<!-- Type='Mdl' -->"), "a list of the other kind passed");
    }
    // The sections are cut from any text, also one the checks would have refused.
    for (const auto which : {weblists::ListSection::Navigation, weblists::ListSection::Entries, weblists::ListSection::Filters})
      section(text, which, isInstances);
  }
  QFile::remove(fuzz::scratch().filePath("section.xob"));
  return 0;
}
