/*
 * Reads and edits an INI file, keeping comments, blank lines and line order. Nothing is cached:
 * the methods load the file anew into a Document of lines and section spans, look up or change
 * lines there, and an edit writes the whole back. Names match without regard to case, and the
 * first of several equal sections or keys counts. The spans describe the lines as loaded and are
 * not rebuilt after an edit.
 */
#include "platform/settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QVector>
#include <optional>

namespace tq::settings {

namespace {

// The blanks Windows trims around names and values.
bool isBlank(QChar c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == QChar(0x1a); }

QString trimBlanks(const QString& s) {
  qsizetype from = 0, to = s.size();
  while (from < to && isBlank(s.at(from))) ++from;
  while (to > from && isBlank(s.at(to - 1))) --to;
  return s.mid(from, to - from);
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// save() writes only raw; the other fields serve lookup. A change must therefore update raw, or it
// never reaches the file.
struct Line {
  enum class Kind { Other, Section, Key };
  QByteArray raw;  // as in the file, line ending included
  Kind kind = Kind::Other;
  QString name;    // section name or key
  QString value;
};

// Lines [begin, end) of one section; the lines before the first header form the section "".
struct Span {
  QString name;
  int header = -1;
  int begin = 0;
  int end = 0;
};

struct Document {
  QVector<Line> lines;
  QByteArray eol = "\n";
  QVector<Span> spans;

  // The span "" comes first, so an empty name finds the lines before the first header even if the
  // file also has a [] header.
  const Span* find(const QString& section) const {
    const QString wanted = trimBlanks(section);
    for (const Span& s : spans)
      if (sameName(s.name, wanted)) return &s;
    return nullptr;
  }
  int findKey(const Span& span, const QString& key) const {
    const QString wanted = trimBlanks(key);
    for (int i = span.begin; i < span.end; ++i)
      if (lines[i].kind == Line::Kind::Key && sameName(lines[i].name, wanted)) return i;
    return -1;
  }
};

Line parseLine(QByteArray raw, bool first) {
  Line line;
  line.raw = std::move(raw);
  QByteArray body = line.raw;
  while (body.endsWith('\n') || body.endsWith('\r')) body.chop(1);
  // The byte order mark is dropped only from the parsed text; raw keeps it for saving.
  if (first && body.startsWith("\xEF\xBB\xBF")) body.remove(0, 3);
  const QString text = trimBlanks(QString::fromUtf8(body));
  if (text.startsWith('[')) {
    const qsizetype close = text.lastIndexOf(']');
    if (close > 0) {
      line.kind = Line::Kind::Section;
      line.name = trimBlanks(text.mid(1, close - 1));
    }
    return line;
  }
  if (text.startsWith(';')) return line;
  // The first = splits: a=b=c is key a with value b=c. A semicolon marks a comment only at the
  // start, so k=1 ; x has the value 1 ; x.
  const qsizetype eq = text.indexOf('=');
  if (eq <= 0) return line;
  line.name = trimBlanks(text.left(eq));
  if (line.name.isEmpty()) return line;
  line.kind = Line::Kind::Key;
  line.value = trimBlanks(text.mid(eq + 1));
  return line;
}

// The lines a=1, [S], b=2 give "" over [0, 1) and S with header 1 over [2, 3). The opening span
// exists even without lines, so back() is valid throughout.
void index(Document& doc) {
  doc.spans.clear();
  doc.spans.push_back({QString(""), -1, 0, 0});
  for (int i = 0; i < doc.lines.size(); ++i) {
    if (doc.lines[i].kind != Line::Kind::Section) continue;
    doc.spans.back().end = i;
    doc.spans.push_back({doc.lines[i].name, i, i + 1, i + 1});
  }
  doc.spans.back().end = doc.lines.size();
}

// The document of the file; an empty one when the file is missing, nothing when it cannot be read.
std::optional<Document> load(const QString& path) {
  Document doc;
  QFile f(path);
  if (!f.exists()) {
    index(doc);
    return doc;
  }
  // Kept apart from a missing file: the editing methods stop here instead of writing a nearly
  // empty file over one they could not read.
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray data = f.readAll();
  qsizetype from = 0;
  while (from < data.size()) {
    qsizetype nl = data.indexOf('\n', from);
    const qsizetype to = nl < 0 ? data.size() : nl + 1;
    if (nl >= 0 && doc.lines.isEmpty()) doc.eol = nl > 0 && data.at(nl - 1) == '\r' ? "\r\n" : "\n";
    doc.lines.push_back(parseLine(data.mid(from, to - from), from == 0));
    from = to;
  }
  index(doc);
  return doc;
}

// QSaveFile gathers the bytes in a temporary file and replaces the target in commit(), so a failed
// write leaves the old file as it was.
bool save(const QString& path, const Document& doc) {
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath())) return false;
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  for (const Line& line : doc.lines)
    if (f.write(line.raw) != line.raw.size()) {
      f.cancelWriting();
      return false;
    }
  return f.commit();
}

// A new line at position at; the line before it gets the line ending it may lack.
void insertLine(Document& doc, int at, const QString& text) {
  // Without this, adding b=2 after an unended a=1 would make the single line a=1b=2.
  if (at > 0 && !doc.lines[at - 1].raw.endsWith('\n')) doc.lines[at - 1].raw += doc.eol;
  doc.lines.insert(at, parseLine(text.toUtf8() + doc.eol, false));
}

bool fitsOnOneLine(const QString& s) { return !s.contains('\n') && !s.contains('\r'); }

}  // namespace

// A key with nothing after its = yields an empty text; the default stands for a missing section or
// key and for an unreadable file.
QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const {
  const auto doc = load(path_);
  if (!doc) return defaultValue;
  const Span* span = doc->find(section);
  const int at = span ? doc->findKey(*span, key) : -1;
  return at < 0 ? defaultValue : doc->lines[at].value;
}

QString IniFile::profileString(const QString& section, const QString& key, const QString& defaultValue) const {
  const QString v = value(section, key, defaultValue);
  // Strips one matching pair; the length test spares a lone quote, which is its own first and last
  // character. A quoted defaultValue loses its quotes too.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.mid(1, v.size() - 2);
  return v;
}

bool IniFile::contains(const QString& section, const QString& key) const {
  const auto doc = load(path_);
  const Span* span = doc ? doc->find(section) : nullptr;
  return span && doc->findKey(*span, key) >= 0;
}

QStringList IniFile::sections() const {
  QStringList names;
  const auto doc = load(path_);
  if (!doc) return names;
  for (const Span& s : doc->spans) {
    if (s.header < 0) continue;
    bool seen = false;
    for (const QString& n : names) seen = seen || sameName(n, s.name);
    if (!seen) names << s.name;
  }
  return names;
}

QStringList IniFile::keys(const QString& section) const {
  QStringList names;
  const auto doc = load(path_);
  const Span* span = doc ? doc->find(section) : nullptr;
  if (!span) return names;
  for (int i = span->begin; i < span->end; ++i) {
    const Line& line = doc->lines[i];
    // findKey gives the first line of a repeated key, so later ones differ from i and are left
    // out.
    if (line.kind == Line::Kind::Key && doc->findKey(*span, line.name) == i) names << line.name;
  }
  return names;
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value) const {
  const QString sectionName = trimBlanks(section);
  const QString keyName = trimBlanks(key);
  const QString text = trimBlanks(value);
  // Refuses what would not read back as written: a line break would start a new line, a = in the
  // key would move the split, and a leading ; or [ would hide the key.
  if (!fitsOnOneLine(sectionName) || sectionName.contains(']') || !fitsOnOneLine(keyName) || keyName.isEmpty() ||
      keyName.contains('=') || keyName.startsWith(';') || keyName.startsWith('[') || !fitsOnOneLine(text))
    return false;
  auto doc = load(path_);
  if (!doc) return false;
  if (const Span* span = doc->find(sectionName)) {
    if (const int at = doc->findKey(*span, keyName); at >= 0) {
      Line& line = doc->lines[at];
      if (line.value == text) return true;
      // The line keeps its own ending, which may differ from eol or be absent at the end of the
      // file. The key keeps the file's spelling, but blanks around = go: Key = 1 set to 2 becomes
      // Key=2.
      QByteArray ending = line.raw.endsWith("\r\n") ? "\r\n" : line.raw.endsWith('\n') ? "\n" : "";
      line.raw = (line.name + '=' + text).toUtf8() + ending;
      line.value = text;
      return save(path_, *doc);
    }
    // After the last key, so blank lines and comments that lead into the next section stay there.
    int at = span->header >= 0 ? span->header + 1 : span->end;
    // For [S], a=1, a blank line and [T], the new key goes to index 2, above the blank. A section
    // without keys takes it right under its header; the lines before the first header take it at
    // their end.
    for (int i = span->begin; i < span->end; ++i)
      if (doc->lines[i].kind == Line::Kind::Key) at = i + 1;
    insertLine(*doc, at, keyName + '=' + text);
    return save(path_, *doc);
  }
  // An empty section name never gets here, as find() has the opening span for it.
  insertLine(*doc, doc->lines.size(), '[' + sectionName + ']');
  insertLine(*doc, doc->lines.size(), keyName + '=' + text);
  return save(path_, *doc);
}

bool IniFile::removeKey(const QString& section, const QString& key) const {
  auto doc = load(path_);
  if (!doc) return false;
  const Span* span = doc->find(section);
  const int at = span ? doc->findKey(*span, key) : -1;
  // A key already absent counts as success, and the file is not written.
  if (at < 0) return true;
  doc->lines.remove(at);
  return save(path_, *doc);
}

bool IniFile::removeSection(const QString& section) const {
  auto doc = load(path_);
  if (!doc) return false;
  const Span* span = doc->find(section);
  if (!span) return true;
  if (span->header < 0) {
    // The lines before the first header are no section of their own: only their keys go.
    const int before = doc->lines.size();
    // Runs backwards, so a removal does not shift the indices still to be visited.
    for (int i = span->end - 1; i >= span->begin; --i)
      if (doc->lines[i].kind == Line::Kind::Key) doc->lines.remove(i);
    if (doc->lines.size() == before) return true;
  } else {
    doc->lines.remove(span->header, span->end - span->header);
  }
  return save(path_, *doc);
}

}  // namespace tq::settings
