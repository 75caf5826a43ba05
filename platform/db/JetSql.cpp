/*
 * Rewrites one Jet SQL statement as SQLite text. translateJetSql first tries patterns for whole
 * statements (tables, indexes, column changes, TOP) and builds those from their captured parts;
 * anything else goes through translateExpression. That path cuts the text into tokens, groups them
 * into operands and separators, and joins them again, turning chains of & into concatenations on
 * the way. Column definitions and constraints use the same path for what follows the type. The
 * functions share no state apart from regular expressions compiled once.
 */
#include "platform/db/JetSql.h"

#include <QDateTime>
#include <QRegularExpression>
#include <vector>

namespace tq::db {
namespace {

// Quoted kinds hold the bare content without its delimiters, so renderToken can put SQLite's
// quotes around it; the other kinds hold the source text as it stood.
struct Tok {
  enum Kind { Space, Word, Ident, Str, DqStr, Num, Punct, LPar, RPar };
  Kind kind;
  QString text;
};

// Blanks are kept as tokens, so the statement can be put together again with its own spacing.
// Being cut here first is also what keeps an & or a bracket inside a quoted text from being
// translated.
std::vector<Tok> tokenize(const QString& s) {
  std::vector<Tok> out;
  const int n = s.size();
  int i = 0;
  while (i < n) {
    const QChar c = s[i];
    if (c.isSpace()) {
      int j = i;
      while (j < n && s[j].isSpace()) ++j;
      out.push_back({Tok::Space, s.mid(i, j - i)});
      i = j;
    } else if (c == '\'' || c == '"') {
      // Quoted text; a doubled quote stands for one quote.
      int j = i + 1;
      QString body;
      while (j < n) {
        if (s[j] == c) {
          if (j + 1 < n && s[j + 1] == c) {
            body += c;
            j += 2;
            continue;
          }
          break;
        }
        body += s[j++];
      }
      out.push_back({c == '\'' ? Tok::Str : Tok::DqStr, body});
      // A quote that is never closed takes the rest of the text; the limit keeps i from passing n.
      // The bracket and backtick branches do the same.
      i = qMin(j + 1, n);
    } else if (c == '[') {
      int j = s.indexOf(']', i + 1);
      if (j < 0) j = n;
      out.push_back({Tok::Ident, s.mid(i + 1, j - i - 1)});
      i = qMin(j + 1, n);
    } else if (c == '`') {
      int j = s.indexOf('`', i + 1);
      if (j < 0) j = n;
      out.push_back({Tok::Ident, s.mid(i + 1, j - i - 1)});
      i = qMin(j + 1, n);
    } else if (c.isDigit() || (c == '.' && i + 1 < n && s[i + 1].isDigit())) {
      int j = i;
      while (j < n && (s[j].isDigit() || s[j] == '.' || s[j] == 'e' || s[j] == 'E')) ++j;
      // A signed exponent is cut in three: 1e-5 becomes 1e, - and 5. The pieces are written side
      // by side again, so the number comes out unchanged.
      out.push_back({Tok::Num, s.mid(i, j - i)});
      i = j;
    } else if (c.isLetter() || c == '_' || c == '@' || c.unicode() > 127) {
      int j = i;
      while (j < n && (s[j].isLetterOrNumber() || s[j] == '_' || s[j] == '@' || s[j].unicode() > 127)) ++j;
      out.push_back({Tok::Word, s.mid(i, j - i)});
      i = j;
    } else if (c == '(') {
      out.push_back({Tok::LPar, "("});
      ++i;
    } else if (c == ')') {
      out.push_back({Tok::RPar, ")"});
      ++i;
    } else {
      // Two-character operators stay together.
      if (i + 1 < n) {
        const QString two = s.mid(i, 2);
        if (two == "<>" || two == "<=" || two == ">=" || two == "||" || two == "!=" || two == "==") {
          out.push_back({Tok::Punct, two});
          i += 2;
          continue;
        }
      }
      out.push_back({Tok::Punct, QString(c)});
      ++i;
    }
  }
  return out;
}

QString quoteText(const QString& text) {
  QString q = text;
  q.replace('\'', "''");
  return '\'' + q + '\'';
}

QString renderToken(const Tok& t) {
  switch (t.kind) {
    case Tok::Ident:
      return QuoteIdentifier(t.text);
    case Tok::Str:
    case Tok::DqStr:
      return quoteText(t.text);
    case Tok::Word:
      // Only the bare word is a boolean. A column written [True] arrives as Ident and stays a
      // quoted name.
      if (t.text.compare("True", Qt::CaseInsensitive) == 0) return "-1";
      if (t.text.compare("False", Qt::CaseInsensitive) == 0) return "0";
      return t.text;
    default:
      return t.text;
  }
}

// One rendered stretch of a statement, as joinPieces sees it. primary marks an operand that may
// stand beside an &, amp marks the & itself, and space marks blanks that may lie between the two.
struct Piece {
  QString text;
  bool primary = false;
  bool amp = false;
  bool space = false;
};

// Declared ahead because renderRange and renderPrimary call each other, one level deeper for each
// parenthesis.
QString renderRange(const std::vector<Tok>& t, size_t& i, bool untilParen);

// One primary expression starting at t[i]: a name chain (a.b."c"), optionally followed by an
// argument list, a literal, or a parenthesised group.
QString renderPrimary(const std::vector<Tok>& t, size_t& i) {
  QString out;
  if (t[i].kind == Tok::LPar) {
    ++i;
    out = "(" + renderRange(t, i, true) + ")";
    return out;
  }
  out = renderToken(t[i]);
  const bool name = t[i].kind == Tok::Word || t[i].kind == Tok::Ident;
  ++i;
  if (!name) return out;
  // Folding the whole chain into one operand makes a.[b] & c wrap a."b" as a unit. The dot must
  // touch both names.
  while (i + 1 < t.size() && t[i].kind == Tok::Punct && t[i].text == "." &&
         (t[i + 1].kind == Tok::Word || t[i + 1].kind == Tok::Ident || (t[i + 1].kind == Tok::Punct && t[i + 1].text == "*"))) {
    out += "." + renderToken(t[i + 1]);
    i += 2;
  }
  // Only a parenthesis that directly follows the name is taken as its argument list. After a blank
  // it becomes an operand of its own, and LEFT followed by JOIN keeps its meaning as a keyword.
  if (i < t.size() && t[i].kind == Tok::LPar) {
    // LEFT and RIGHT are join keywords in SQLite; the functions go by other names.
    if (out.compare("LEFT", Qt::CaseInsensitive) == 0) out = "JET_LEFT";
    else if (out.compare("RIGHT", Qt::CaseInsensitive) == 0) out = "JET_RIGHT";
    ++i;
    out += "(" + renderRange(t, i, true) + ")";
  }
  return out;
}

// Jet's & treats NULL as empty text, while SQLite's || gives NULL if either side is NULL, hence
// the IFNULL around each operand. For example, a & b & 'x' becomes
// (IFNULL(a,'')||IFNULL(b,'')||IFNULL('x','')).
QString joinPieces(std::vector<Piece>& pieces) {
  // Chains P & P & ... become a NULL-safe concatenation.
  QString out;
  size_t k = 0;
  while (k < pieces.size()) {
    if (!pieces[k].primary) {
      out += pieces[k].text;
      ++k;
      continue;
    }
    std::vector<QString> chain{pieces[k].text};
    size_t j = k + 1;
    // end moves only when a further operand has joined the chain. Blanks looked past without
    // finding an & and an operand are therefore still written by the outer loop.
    size_t end = k + 1;
    while (true) {
      size_t a = j;
      while (a < pieces.size() && pieces[a].space) ++a;
      if (a >= pieces.size() || !pieces[a].amp) break;
      size_t b = a + 1;
      while (b < pieces.size() && pieces[b].space) ++b;
      if (b >= pieces.size() || !pieces[b].primary) break;
      chain.push_back(pieces[b].text);
      j = b + 1;
      end = j;
    }
    if (chain.size() == 1) {
      out += pieces[k].text;
    } else {
      QStringList parts;
      for (const auto& c : chain) parts << "IFNULL(" + c + ",'')";
      out += "(" + parts.join("||") + ")";
    }
    k = end;
  }
  return out;
}

// Collects pieces from t[i] on and leaves i behind the last token used. With untilParen the
// closing parenthesis is consumed but not returned, since the caller writes both; a group left
// open is thus closed at the end of the text.
QString renderRange(const std::vector<Tok>& t, size_t& i, bool untilParen) {
  std::vector<Piece> pieces;
  while (i < t.size()) {
    const Tok& tok = t[i];
    if (tok.kind == Tok::RPar) {
      if (untilParen) {
        ++i;
        break;
      }
      // At the top level no group is waiting for this parenthesis, so it is passed on as plain
      // text.
      pieces.push_back({")"});
      ++i;
      continue;
    }
    if (tok.kind == Tok::Space) {
      pieces.push_back({tok.text, false, false, true});
      ++i;
    } else if (tok.kind == Tok::Punct) {
      pieces.push_back({tok.text, false, tok.text == "&", false});
      ++i;
    } else {
      Piece p;
      p.text = renderPrimary(t, i);
      p.primary = true;
      pieces.push_back(p);
    }
  }
  return joinPieces(pieces);
}

QString translateExpression(const QString& jet) {
  auto toks = tokenize(jet);
  size_t i = 0;
  QString out;
  while (i < toks.size()) out += renderRange(toks, i, false);
  return out;
}

// Splits a column list at top-level commas.
QStringList splitTopLevel(const QString& s) {
  QStringList parts;
  int depth = 0;
  QChar quote;
  int start = 0;
  for (int i = 0; i < s.size(); ++i) {
    const QChar c = s[i];
    // Inside quotes or brackets, commas and parentheses do not count. A doubled quote closes the
    // text and opens it again at once, so 'a'',b' stays in one part. Outside them, the comma in
    // DECIMAL(10,2) is protected by depth.
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == '\'' || c == '"') quote = c;
    else if (c == '[') quote = ']';
    else if (c == '(') ++depth;
    else if (c == ')') --depth;
    else if (c == ',' && depth == 0) {
      parts << s.mid(start, i - start).trimmed();
      start = i + 1;
    }
  }
  // The last part is added even when it is empty, so callers must expect an empty entry after a
  // trailing comma or for an empty list.
  parts << s.mid(start).trimmed();
  return parts;
}

QString unbracket(QString name) {
  name = name.trimmed();
  if ((name.startsWith('[') && name.endsWith(']')) || (name.startsWith('"') && name.endsWith('"')) ||
      (name.startsWith('`') && name.endsWith('`')))
    return name.mid(1, name.size() - 2);
  return name;
}

// Splits "name rest" where name may be bracketed.
void splitName(const QString& def, QString& name, QString& rest) {
  const QString d = def.trimmed();
  if (d.startsWith('[') || d.startsWith('"') || d.startsWith('`')) {
    const QChar close = d.startsWith('[') ? QChar(']') : d[0];
    const int e = d.indexOf(close, 1);
    name = d.mid(1, e - 1);
    rest = d.mid(e + 1).trimmed();
  } else {
    static const QRegularExpression space("\\s");
    const int e = d.indexOf(space);
    name = e < 0 ? d : d.left(e);
    rest = e < 0 ? QString() : d.mid(e + 1).trimmed();
  }
}

// Turns one Jet column definition into SQLite's: name, then type, then what is left. [Code]
// VARCHAR(10) NOT NULL becomes "Code" VARCHAR(10) COLLATE NOCASE CHECK(length("Code") <= 10) NOT
// NULL.
QString columnDef(const QString& def, bool* isCounter = nullptr) {
  QString name, rest;
  splitName(def, name, rest);
  // The type is one word with an optional size, so whatever follows it, such as NOT NULL or
  // DEFAULT, stays in the tail.
  static const QRegularExpression typeRe(R"(^([A-Za-z]+)\s*(\(\s*\d+\s*(,\s*\d+\s*)?\))?)");
  const auto m = typeRe.match(rest);
  QString type = m.hasMatch() ? m.captured(0) : QString();
  QString tail = m.hasMatch() ? rest.mid(m.capturedLength()) : rest;
  // Compiled once: a new object's tables are statements of their own names, which the cache of
  // translations never holds, and compiling these took a quarter of an import's time.
  static const QRegularExpression compression(R"(\bWITH\s+COMP(RESSION)?\b)", QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression keyWords(R"(\bNOT\s+NULL\b|\bPRIMARY\s+KEY\b)", QRegularExpression::CaseInsensitiveOption);
  tail.replace(compression, "");
  const QString upper = type.toUpper();
  const bool counter = upper.startsWith("COUNTER") || upper.startsWith("AUTOINCREMENT");
  if (isCounter) *isCounter = counter;
  if (counter) {
    // The key of the table; PRIMARY KEY/NOT NULL on it add nothing.
    tail.replace(keyWords, "");
  }
  QString out = QuoteIdentifier(name) + " " + sqliteColumnType(name, type);
  // The tail goes through the expression path so that DEFAULT "x" becomes DEFAULT 'x' and DEFAULT
  // True becomes DEFAULT -1.
  const QString t = translateExpression(tail.simplified());
  if (!t.isEmpty()) out += " " + t;
  return out;
}

// Works in two passes: the COUNTER columns must be known before any constraint is judged, wherever
// it stands in the list. With ID COUNTER, a later PRIMARY KEY (ID) is dropped, because the column
// is already declared as the key and SQLite refuses a table with two primary keys. A key over
// several columns does not match pkRe and is kept.
QString createTable(const QString& table, const QString& body) {
  QStringList defs;
  QStringList counters;
  const QStringList parts = splitTopLevel(body);
  for (const QString& part : parts) {
    QString name, rest;
    splitName(part, name, rest);
    static const QRegularExpression counterRe(R"(^(COUNTER|AUTOINCREMENT)\b)", QRegularExpression::CaseInsensitiveOption);
    if (counterRe.match(rest).hasMatch()) counters << name.toLower();
  }
  // A primary key on the COUNTER column is already the table's key.
  static const QRegularExpression pkRe(R"(^PRIMARY\s+KEY\s*\(\s*\[?([^\],)]+?)\]?\s*\)$)", QRegularExpression::CaseInsensitiveOption);
  for (const QString& part : parts) {
    if (part.isEmpty()) continue;
    static const QRegularExpression cons(R"(^CONSTRAINT\s+(\[[^\]]*\]|\S+)\s+(.*)$)", QRegularExpression::CaseInsensitiveOption);
    const auto m = cons.match(part);
    if (m.hasMatch()) {
      const auto pk = pkRe.match(m.captured(2).trimmed());
      if (pk.hasMatch() && counters.contains(pk.captured(1).trimmed().toLower())) continue;
      // Only the constraint's body is written; its Jet name is not carried over.
      defs << translateExpression(m.captured(2));
      continue;
    }
    static const QRegularExpression bare(R"(^(PRIMARY\s+KEY|UNIQUE|FOREIGN\s+KEY)\b)", QRegularExpression::CaseInsensitiveOption);
    // Table constraints without a name must be caught before columnDef, which would take their
    // first word for a column name.
    if (bare.match(part).hasMatch()) {
      const auto pk = pkRe.match(part);
      if (pk.hasMatch() && counters.contains(pk.captured(1).trimmed().toLower())) continue;
      defs << translateExpression(part);
      continue;
    }
    defs << columnDef(part);
  }
  return "CREATE TABLE " + QuoteIdentifier(unbracket(table)) + " (" + defs.join(", ") + ")";
}

}  // namespace

// Index names are unique across a whole SQLite database, so an index Code on tables A and B
// becomes A_Code and B_Code. Creating and dropping must both go through here, or a drop would not
// find its index.
QString indexName(const QString& table, const QString& name) { return table + "_" + name; }

// With the parts running from year to second at fixed width, comparing these texts also compares
// the dates. NOW in JetFunctions.cpp writes the same form.
QString dateText(const QDateTime& when) { return when.toString("yyyy-MM-dd HH:mm:ss"); }

// Matches the Jet word without regard to case and with its size split off. TEXT is the word whose
// meaning depends on the size: TEXT(50) is limited like VARCHAR(50), while plain TEXT is unlimited
// like MEMO.
QString sqliteColumnType(const QString& column, const QString& jetType) {
  static const QRegularExpression re(R"(^\s*([A-Za-z]+)\s*(?:\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))?\s*$)");
  const auto m = re.match(jetType);
  const QString base = m.hasMatch() ? m.captured(1).toUpper() : jetType.trimmed().toUpper();
  const QString size = m.hasMatch() ? m.captured(2) : QString();
  if (base == "COUNTER" || base == "AUTOINCREMENT" || base == "IDENTITY") return "INTEGER PRIMARY KEY AUTOINCREMENT";
  if (base == "VARCHAR" || base == "CHAR" || base == "NVARCHAR" || base == "NCHAR" || base == "CHARACTER" ||
      (base == "TEXT" && !size.isEmpty()) || base == "STRING") {
    const QString n = size.isEmpty() ? QStringLiteral("255") : size;
    // SQLite does not enforce a declared length, so the CHECK does; a NULL value still passes it.
    // Both values go into one arg call, so a percent sign in the column name is not taken for a
    // placeholder.
    return QString("VARCHAR(%1) COLLATE NOCASE CHECK(length(%2) <= %1)").arg(n, QuoteIdentifier(column));
  }
  if (base == "MEMO" || base == "TEXT" || base == "LONGTEXT" || base == "NOTE" || base == "LONGCHAR")
    return "TEXT COLLATE NOCASE";
  if (base == "INTEGER" || base == "INT" || base == "LONG" || base == "INTEGER4") return "INTEGER";
  if (base == "SMALLINT" || base == "SHORT" || base == "INTEGER2") return "SMALLINT";
  if (base == "BYTE" || base == "TINYINT" || base == "INTEGER1") return "TINYINT";
  if (base == "BIT" || base == "YESNO" || base == "LOGICAL" || base == "LOGICAL1" || base == "BOOLEAN")
    return "BIT DEFAULT 0";
  if (base == "DATE" || base == "DATETIME" || base == "TIME" || base == "TIMESTAMP") return "DATETIME";
  if (base == "DOUBLE" || base == "FLOAT" || base == "FLOAT8" || base == "NUMBER") return "DOUBLE";
  if (base == "SINGLE" || base == "REAL" || base == "FLOAT4") return "FLOAT";
  if (base == "CURRENCY" || base == "MONEY") return "CURRENCY";
  if (base == "DECIMAL" || base == "NUMERIC") return "DECIMAL";
  if (base == "LONGBINARY" || base == "BINARY" || base == "VARBINARY" || base == "IMAGE" || base == "OLEOBJECT") return "BLOB";
  // A type not listed above is passed to SQLite as written.
  return jetType.trimmed();
}

QString translateJetSql(const QString& jet) {
  const QString s = jet.trimmed();
  static const QRegularExpression createTableRe(
      R"(^CREATE\s+TABLE\s+(\[[^\]]+\]|"[^"]+"|\S+?)\s*\((.*)\)\s*;?$)",
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  // The body is matched greedily up to the last parenthesis, so the inner ones of VARCHAR(50) do
  // not end it early.
  if (auto m = createTableRe.match(s); m.hasMatch()) return createTable(m.captured(1), m.captured(2));

  // A closing WITH clause, as in WITH PRIMARY, is matched so that it does not block the pattern,
  // but it is left out of the result.
  static const QRegularExpression createIndexRe(
      R"(^CREATE\s+(UNIQUE\s+)?INDEX\s+(\[[^\]]+\]|\S+)\s+ON\s+(\[[^\]]+\]|\S+?)\s*\((.*)\)\s*(WITH\s+\w+(\s+\w+)*)?\s*;?$)",
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  if (auto m = createIndexRe.match(s); m.hasMatch()) {
    const QString table = unbracket(m.captured(3));
    QStringList cols;
    for (const QString& c : splitTopLevel(m.captured(4))) {
      QString name, rest;
      splitName(c, name, rest);
      // What follows the column name, such as DESC, is kept as its sort order.
      cols << (QuoteIdentifier(name) + (rest.isEmpty() ? QString() : " " + rest));
    }
    return QString("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(m.captured(1).isEmpty() ? QString() : QStringLiteral("UNIQUE "),
             QuoteIdentifier(indexName(table, unbracket(m.captured(2)))), QuoteIdentifier(table), cols.join(", "));
  }

  static const QRegularExpression dropIndexRe(R"(^DROP\s+INDEX\s+(\[[^\]]+\]|\S+)\s+ON\s+(\[[^\]]+\]|\S+?)\s*;?$)",
                                              QRegularExpression::CaseInsensitiveOption);
  // The table is the second capture and the index the first. IF EXISTS makes dropping an index
  // that is not there succeed quietly.
  if (auto m = dropIndexRe.match(s); m.hasMatch())
    return "DROP INDEX IF EXISTS " + QuoteIdentifier(indexName(unbracket(m.captured(2)), unbracket(m.captured(1))));

  static const QRegularExpression alterColumnRe(R"(^ALTER\s+TABLE\s+\S+\s+ALTER\s+COLUMN\b)",
                                                QRegularExpression::CaseInsensitiveOption);
  // SQLite keeps any text in any column; a change of a column's Jet type has nothing to do.
  if (alterColumnRe.match(s).hasMatch()) return QString();

  static const QRegularExpression addColumnRe(
      R"(^ALTER\s+TABLE\s+(\[[^\]]+\]|\S+)\s+ADD\s+(?:COLUMN\s+)?(.*?)\s*;?$)",
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  if (auto m = addColumnRe.match(s); m.hasMatch()) {
    bool counter = false;
    const QString def = columnDef(m.captured(2), &counter);
    return "ALTER TABLE " + QuoteIdentifier(unbracket(m.captured(1))) + " ADD COLUMN " + def;
  }

  // TOP is recognised only at the head of the statement, and the closing semicolon is left out of
  // the capture so that LIMIT can follow. SELECT DISTINCT TOP 5 a FROM t ORDER BY a; becomes
  // SELECT DISTINCT a FROM t ORDER BY a LIMIT 5.
  static const QRegularExpression topRe(R"(^SELECT\s+(DISTINCT\s+)?TOP\s+(\d+)\s+(.*?)\s*;?$)",
                                        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  if (auto m = topRe.match(s); m.hasMatch())
    return translateExpression("SELECT " + m.captured(1) + m.captured(3)) + " LIMIT " + m.captured(2);

  QString out = translateExpression(s);
  while (out.endsWith(';')) out.chop(1);
  return out;
}

QString QuoteIdentifier(const QString& name) {
  QString q = name;
  q.replace('"', "\"\"");
  return '"' + q + '"';
}

}  // namespace tq::db
