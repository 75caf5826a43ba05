// Texts through the SQL dialect translator: a quoted literal, single or double quoted, comes back
// as the same text, both in the translated statement and from SQLite; any statement translates
// without a crash.
#include <QFile>

#include "FuzzSupport.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"

using namespace tq;

namespace {

QString doubled(QString text, QChar quote) { return text.replace(quote, QString(2, quote)); }

// Kept open for the life of the process (see FuzzSupport.h).
db::Connection& connection() {
  static db::Connection* c = [] {
    const QString path = fuzz::scratch().filePath("jet.db");
    db::createDatabaseFile(path);
    return new db::Connection(path);
  }();
  return *c;
}

void checkLiteral(const QString& text, const QString& statement) {
  const QString translated = db::translateJetSql(statement);
  const QString expected = "'" + doubled(text, '\'') + "'";
  fuzz::check(translated.contains(expected), "a literal changed in translation", statement + " -> " + translated);
  // SQLite ends a statement's text at a NUL, so such a literal cannot reach it whole.
  if (text.contains(QChar(0))) return;
  QVariant v;
  try {
    v = connection().scalar(statement);
  } catch (const std::exception& e) {
    fuzz::fail("a literal statement failed", statement + ": " + e.what());
  }
  // SQLite reads the noncharacters U+FFFE and U+FFFF back as the replacement character.
  QString back = text;
  back.replace(QChar(0xFFFE), QChar::ReplacementCharacter).replace(QChar(0xFFFF), QChar::ReplacementCharacter);
  fuzz::check(v.toString() == back, "a literal came back changed from SQLite", statement + " -> " + v.toString());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ensureApplication();
  connection();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  db::translateJetSql(text);
  checkLiteral(text, "SELECT '" + doubled(text, '\'') + "'");
  checkLiteral(text, "SELECT \"" + doubled(text, '"') + "\"");
  checkLiteral(text, "SELECT TOP 1 [x] FROM (SELECT '" + doubled(text, '\'') + "' AS x) WHERE True");
  return 0;
}
