/*
 * Turns a text file of letter-drawn pictures into .ico bytes and stores them in the ontology.
 * WriteAttributeIcons drives it: ReadIconSource parses the whole source into ARGB pictures, then
 * each one is matched to its attribute row, encoded by IcoFile and written. Faults are thrown as
 * db::DbError, and since parsing ends before the first update, a malformed source changes no row.
 */
#include "data/generator/AttributeIcons.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "platform/db/Database.h"

namespace tq::data {
namespace {

db::DbError fault(const QString& path, int line, const QString& what) {
  return db::DbError(QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(what));
}

// The .ico format stores its numbers low byte first, whatever the byte order of the machine.
void putLe16(QByteArray& b, quint16 v) {
  b.append(static_cast<char>(v & 0xFF));
  b.append(static_cast<char>(v >> 8));
}

void putLe32(QByteArray& b, quint32 v) {
  for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

QList<IconPicture> ReadIconSource(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) throw db::DbError("Cannot read " + path + ".");
  QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();  // after the last line break
  static const QRegularExpression colourLine(QStringLiteral("^colour ([A-Za-z]) ([0-9a-fA-F]{6})(\\s.*)?$"));
  static const QRegularExpression iconLine(QStringLiteral("^icon ([A-Za-z0-9_]+)\\s*$"));
  QHash<QChar, quint32> colours;
  QList<IconPicture> pictures;
  QSet<QString> seen;
  // Also tells the parser's state: below 16 the next line must be a picture row, at 16 it may be a
  // colour, an icon or a comment.
  int row = kIconSize;  // rows read of the current picture
  for (int n = 0; n < lines.size(); ++n) {
    const QString line = lines[n].trimmed();
    const int number = n + 1;
    if (row < kIconSize) {
      // Blank lines and comments are not skipped inside a picture; they fail here.
      if (line.size() != kIconSize) throw fault(path, number, QStringLiteral("a row of a picture has 16 characters"));
      for (int x = 0; x < kIconSize; ++x) {
        const QChar c = line[x];
        // A dot leaves the pixel at 0, which is transparent.
        if (c == QLatin1Char('.')) continue;
        if (!colours.contains(c)) throw fault(path, number, QStringLiteral("no colour is given for \"%1\"").arg(c));
        // The top byte makes the pixel opaque: "336699" is stored as 0xFF336699. Row 2, column 3
        // lands at index 35.
        pictures.last().argb[row * kIconSize + x] = 0xFF000000u | colours.value(c);
      }
      ++row;
      continue;
    }
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    if (const QRegularExpressionMatch m = colourLine.match(line); m.hasMatch()) {
      // Letters are case-sensitive. A letter given again takes the new colour for the rows that
      // follow, while pixels already read keep the old one.
      colours.insert(m.captured(1)[0], m.captured(2).toUInt(nullptr, 16));
    } else if (const QRegularExpressionMatch i = iconLine.match(line); i.hasMatch()) {
      const QString attribute = i.captured(1);
      if (seen.contains(attribute)) throw fault(path, number, attribute + QStringLiteral(" has a second picture"));
      seen.insert(attribute);
      pictures.append(IconPicture{attribute, {}});
      row = 0;
    } else {
      throw fault(path, number, QStringLiteral("neither a colour, an icon nor a comment"));
    }
  }
  // The file ended inside a picture, so the loop had no further line to report.
  if (row < kIconSize) throw fault(path, static_cast<int>(lines.size()), QStringLiteral("the last picture has fewer than 16 rows"));
  return pictures;
}

QByteArray IcoFile(const IconPicture& picture) {
  constexpr quint32 kHeader = 40;
  constexpr quint32 kColours = kIconSize * kIconSize * 4;
  constexpr quint32 kMaskRow = 4;  // 16 bits, padded to 32
  constexpr quint32 kMask = kMaskRow * kIconSize;
  QByteArray b;
  // The directory: one image.
  putLe16(b, 0);
  putLe16(b, 1);
  putLe16(b, 1);
  b.append(static_cast<char>(kIconSize));
  b.append(static_cast<char>(kIconSize));
  b.append('\0');
  b.append('\0');
  putLe16(b, 1);
  putLe16(b, 32);
  // Size of the image data: 40 + 1024 + 64 = 1128 bytes.
  putLe32(b, kHeader + kColours + kMask);
  // Offset of the image data: 6 bytes of file header and 16 of the single directory entry.
  putLe32(b, 22);
  // The image: a bitmap header of twice the height (colours, then the mask), rows from the bottom.
  putLe32(b, kHeader);
  putLe32(b, kIconSize);
  putLe32(b, 2 * kIconSize);
  putLe16(b, 1);
  putLe16(b, 32);
  putLe32(b, 0);
  putLe32(b, kColours + kMask);
  putLe32(b, 0);
  putLe32(b, 0);
  putLe32(b, 0);
  putLe32(b, 0);
  for (int y = kIconSize - 1; y >= 0; --y)
    for (int x = 0; x < kIconSize; ++x) {
      const quint32 p = picture.argb[y * kIconSize + x];
      // Blue, green, red, alpha: 0xFF336699 is written as 99 66 33 FF.
      b.append(static_cast<char>(p & 0xFF));
      b.append(static_cast<char>((p >> 8) & 0xFF));
      b.append(static_cast<char>((p >> 16) & 0xFF));
      b.append(static_cast<char>((p >> 24) & 0xFF));
    }
  // A set mask bit means transparent. Column 0 is the highest bit, and the bytes go out high
  // first, unlike the numbers above; the lower 16 bits are the padding.
  for (int y = kIconSize - 1; y >= 0; --y) {
    quint32 bits = 0;
    for (int x = 0; x < kIconSize; ++x)
      if ((picture.argb[y * kIconSize + x] >> 24) == 0) bits |= 0x80000000u >> x;
    for (int i = 0; i < 4; ++i) b.append(static_cast<char>((bits >> (24 - 8 * i)) & 0xFF));
  }
  return b;
}

void WriteAttributeIcons(db::Connection& ontology, const QString& sourcePath) {
  for (const IconPicture& p : ReadIconSource(sourcePath)) {
    const QVariant known = ontology.scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_AttList WHERE Attribute = ?"), {p.attribute});
    // Refuses a misspelt attribute, for which the update would quietly change nothing, and also
    // one with several rows.
    if (known.toInt() != 1) throw db::DbError(sourcePath + QStringLiteral(": no attribute ") + p.attribute + QStringLiteral(" in tbl_AttList."));
    ontology.execute(QStringLiteral("UPDATE tbl_AttList SET Icon = ? WHERE Attribute = ?"), {IcoFile(p), p.attribute});
  }
}

}  // namespace tq::data
