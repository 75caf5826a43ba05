/*
 * Converts text to and from windows-1252 with one table for bytes 0x80 to 0x9F; the other bytes
 * equal their code points.
 */
#include "common/reports/Windows1252.h"

#include <QList>

namespace tq::reports {
namespace {
// Code points of bytes 0x80 to 0x9F.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Gives the byte of a code point, or -1 when the page has none: 0x20AC is entry 0 and gives 0x80,
// while code point 0x80 itself gives -1.
int byteOf(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return 0x80 + i;
  return -1;
}
}  // namespace

QByteArray toWindows1252(const QString& text, bool htmlReferences) {
  QByteArray out;
  out.reserve(text.size());
  // UCS-4 joins surrogate pairs, so a character beyond 0xFFFF yields one reference, not two.
  for (const char32_t c : text.toUcs4()) {
    const int b = byteOf(c);
    if (b >= 0)
      out.append(static_cast<char>(b));
    else if (htmlReferences)
      out.append("&#" + QByteArray::number(static_cast<quint32>(c)) + ";");
    else
      out.append('?');
  }
  return out;
}

QString fromWindows1252(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    out.append(b >= 0x80 && b < 0xA0 ? QChar(kHigh[b - 0x80]) : QChar(b));
  }
  return out;
}

}  // namespace tq::reports
