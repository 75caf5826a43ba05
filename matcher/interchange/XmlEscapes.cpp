/*
 * Carries characters that XML refuses through a document and back. Escape runs on text before it
 * is written and Unescape on text after it is parsed; RepairCharacterReferences works on the raw
 * bytes before a parser sees them, and writes the same escape so that Unescape undoes both. The
 * functions share no state.
 */
#include "matcher/interchange/XmlEscapes.h"

namespace tq::interchange {

namespace {

constexpr char16_t kEscape = 0xE000;
const char kHex[] = "0123456789ABCDEF";

void appendEscape(QString& out, uint code) {
  out += QChar(kEscape);
  // Highest digit first and always four of them, so 0x0C gives 000C and the reader can take a
  // fixed length.
  for (int shift = 12; shift >= 0; shift -= 4) out += QLatin1Char(kHex[(code >> shift) & 0xF]);
}

int upperHexDigit(QChar c) {
  if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.unicode() - '0';
  if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) return c.unicode() - 'A' + 10;
  return -1;
}

}  // namespace

bool IsXmlIllegalCharacter(uint code) {
  return (code < 0x20 && code != 0x9 && code != 0xA && code != 0xD) || (code >= 0xD800 && code <= 0xDFFF) ||
         code == 0xFFFE || code == 0xFFFF || code > 0x10FFFF;
}

QString EscapeXmlIllegalCharacters(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // A valid pair is copied as a unit; taken singly, each half would count as a lone surrogate
    // and be escaped.
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      out += c;
      out += text.at(++i);
    } else if (c.unicode() == kEscape || IsXmlIllegalCharacter(c.unicode())) {
      appendEscape(out, c.unicode());
    } else {
      out += c;
    }
  }
  return out;
}

QString UnescapeXmlIllegalCharacters(const QString& text) {
  if (!text.contains(QChar(kEscape))) return text;
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.at(i).unicode() == kEscape && i + 4 < text.size()) {
      uint code = 0;
      bool digits = true;
      for (int k = 1; k <= 4 && digits; ++k) {
        const int d = upperHexDigit(text.at(i + k));
        digits = d >= 0;
        code = code * 16 + uint(d);
      }
      if (digits) {
        out += QChar(char16_t(code));
        i += 4;
        continue;
      }
    }
    out += text.at(i);
  }
  return out;
}

QByteArray RepairCharacterReferences(const QByteArray& document) {
  if (!document.contains("&#")) return document;
  QByteArray out;
  out.reserve(document.size());
  qsizetype i = 0;
  while (i < document.size()) {
    const qsizetype at = document.indexOf("&#", i);
    if (at < 0) break;
    out.append(document.constData() + i, at - i);
    qsizetype p = at + 2;
    const bool hex = p < document.size() && (document.at(p) == 'x' || document.at(p) == 'X');
    if (hex) ++p;
    const qsizetype first = p;
    quint64 code = 0;
    // At most 12 digits are taken, so code stays below 16^12 and cannot overflow 64 bits.
    while (p < document.size() && p - first < 12) {
      const char c = document.at(p);
      int d = -1;
      if (c >= '0' && c <= '9') d = c - '0';
      else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
      else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
      if (d < 0) break;
      code = code * (hex ? 16 : 10) + quint64(d);
      ++p;
    }
    const bool whole = p > first && p < document.size() && document.at(p) == ';';
    // The range test comes before the cast to uint, which would cut 0x100000041 down to a legal
    // 0x41.
    if (whole && (code > 0x10FFFF || IsXmlIllegalCharacter(uint(code)))) {
      // Four hex digits hold no more than FFFF: code 12 becomes U+E000 followed by 000C, while a
      // code past Unicode has no escape.
      if (code <= 0xFFFF) {
        out += "&#57344;";
        for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xF];
      } else {
        out += "&#65533;";
      }
      i = p + 1;
    } else {
      out += "&#";
      // Steps past these two characters alone; what follows is copied by the next round or the
      // final append.
      i = at + 2;
    }
  }
  out.append(document.constData() + i, document.size() - i);
  return out;
}

}  // namespace tq::interchange
