/*
 * Gives SQLite the Jet functions that translated statements call, as plain callbacks bound to a
 * connection by registerJetFunctions. Arguments are read as text through argText and text goes
 * back through resultText, so lengths and positions count QString's UTF-16 units, not bytes. A
 * NULL argument makes the result NULL, except in IIF, NZ, ISNULL and VAL, which each give it a
 * meaning of their own. No state is kept between calls.
 */
#include "platform/db/JetFunctions.h"

#include <QDateTime>
#include <QString>
#include <sqlite3.h>

#include <cmath>

namespace tq::db {
namespace {

// The text must be fetched before its size: sqlite3_value_text may convert the value to UTF-8, and
// sqlite3_value_bytes then gives the length of that converted form. NULL comes back as a null
// QString.
QString argText(sqlite3_value* v) {
  // Taken by its length in bytes: a text may hold NUL characters.
  const unsigned char* t = sqlite3_value_text(v);
  return t ? QString::fromUtf8(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s) {
  const QByteArray b = s.toUtf8();
  // SQLITE_TRANSIENT makes SQLite take its own copy at once, which is needed because b dies when
  // this function returns.
  sqlite3_result_text(ctx, b.constData(), b.size(), SQLITE_TRANSIENT);
}

bool anyNull(int argc, sqlite3_value** argv, int upto) {
  for (int i = 0; i < argc && i < upto; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
  return false;
}

void fnLeft(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv, 2)) return sqlite3_result_null(ctx);
  resultText(ctx, argText(argv[0]).left(qMax(0, sqlite3_value_int(argv[1]))));
}

void fnRight(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv, 2)) return sqlite3_result_null(ctx);
  resultText(ctx, argText(argv[0]).right(qMax(0, sqlite3_value_int(argv[1]))));
}

void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (anyNull(argc, argv, argc)) return sqlite3_result_null(ctx);
  const QString s = argText(argv[0]);
  const int start = qMax(1, sqlite3_value_int(argv[1]));
  // A length of -1 makes QString::mid run to the end of the text, which is what the two-argument
  // form means. MID('abcdef', 2, 3) becomes mid(1, 3) and gives 'bcd'; a start below 1 counts as
  // 1.
  const int len = argc > 2 ? qMax(0, sqlite3_value_int(argv[2])) : -1;
  resultText(ctx, s.mid(start - 1, len));
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  sqlite3_result_int(ctx, argText(argv[0]).size());
}

void fnNow(sqlite3_context* ctx, int, sqlite3_value**) {
  resultText(ctx, QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss"));
}

void fnDate(sqlite3_context* ctx, int, sqlite3_value**) {
  resultText(ctx, QDateTime::currentDateTime().toString("yyyy-MM-dd 00:00:00"));
}

void fnUcase(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  resultText(ctx, argText(argv[0]).toUpper());
}

void fnLcase(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  resultText(ctx, argText(argv[0]).toLower());
}

// A NULL condition counts as false and picks the third argument. SQLite has evaluated both
// branches before the call, so an error in the branch not chosen still fails the statement.
void fnIif(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const bool cond = sqlite3_value_type(argv[0]) != SQLITE_NULL && sqlite3_value_double(argv[0]) != 0.0;
  sqlite3_result_value(ctx, cond ? argv[1] : argv[2]);
}

void fnNz(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) != SQLITE_NULL) return sqlite3_result_value(ctx, argv[0]);
  if (argc > 1) return sqlite3_result_value(ctx, argv[1]);
  resultText(ctx, QString());
}

void fnIsNull(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // True is -1 here because translateJetSql writes the word True as -1, so ISNULL(x) = True
  // compares equal.
  sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? -1 : 0);
}

void fnCstr(sqlite3_context* ctx, int, sqlite3_value** argv) {
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
      return sqlite3_result_null(ctx);
    case SQLITE_FLOAT:
      // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives '0.3', not
      // '0.30000000000000004'.
      return resultText(ctx, QString::number(sqlite3_value_double(argv[0]), 'g', 15));
    default:
      return resultText(ctx, argText(argv[0]));
  }
}

void fnCint(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  bool ok = true;
  // Text must be a number as a whole once trimmed, so ' 12 ' gives 12 while '12abc' and an empty
  // text raise the error below. Other types take SQLite's own conversion.
  const double d = sqlite3_value_type(argv[0]) == SQLITE_TEXT ? argText(argv[0]).trimmed().toDouble(&ok)
                                                              : sqlite3_value_double(argv[0]);
  if (!ok) return sqlite3_result_error(ctx, "Type mismatch", -1);
  sqlite3_result_int64(ctx, roundHalfEven(d));
}

// Never fails: NULL, an empty text or a lone sign give 0. '12 34abc' gives 1234, and '1e3' gives 1
// because exponents are not read.
void fnVal(sqlite3_context* ctx, int, sqlite3_value** argv) {
  // Leading number of a text; blanks are skipped, the rest is ignored.
  const QString s = argText(argv[0]).remove(' ');
  int i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  while (i < s.size() && s[i].isDigit()) ++i;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i].isDigit()) ++i;
  }
  sqlite3_result_double(ctx, s.left(i).toDouble());
}

void add(sqlite3* h, const char* name, int nargs, void (*fn)(sqlite3_context*, int, sqlite3_value**),
         bool deterministic = true) {
  // The deterministic flag lets SQLite reuse a result for equal arguments, so functions that read
  // the clock must be added without it.
  const int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
  sqlite3_create_function_v2(h, name, nargs, flags, nullptr, fn, nullptr, nullptr, nullptr);
}

}  // namespace

// nearbyint follows the current floating-point rounding mode, which by default sends halves to the
// even neighbour: 2.5 gives 2 and 3.5 gives 4.
long long roundHalfEven(double value) { return static_cast<long long>(std::nearbyint(value)); }

void registerJetFunctions(sqlite3* h) {
  // This name and JET_RIGHT must match the ones renderPrimary writes in JetSql.cpp.
  add(h, "JET_LEFT", 2, fnLeft);
  add(h, "JET_RIGHT", 2, fnRight);
  // SQLite chooses a function by name and argument count, so each accepted count needs its own
  // registration.
  add(h, "MID", 2, fnMid);
  add(h, "MID", 3, fnMid);
  add(h, "LEN", 1, fnLen);
  add(h, "NOW", 0, fnNow, false);
  add(h, "DATE", 0, fnDate, false);
  add(h, "UCASE", 1, fnUcase);
  add(h, "LCASE", 1, fnLcase);
  add(h, "IIF", 3, fnIif);
  add(h, "NZ", 1, fnNz);
  add(h, "NZ", 2, fnNz);
  add(h, "ISNULL", 1, fnIsNull);
  add(h, "CSTR", 1, fnCstr);
  add(h, "CINT", 1, fnCint);
  add(h, "CLNG", 1, fnCint);
  add(h, "VAL", 1, fnVal);
}

}  // namespace tq::db
