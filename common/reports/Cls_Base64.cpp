/*
 * Converts bytes or text to Base64 and back. Encode and Decode wrap the byte versions EncodeArr
 * and DecodeArr, with Windows-1252 as the bytes of the text. Long output is broken into lines of
 * 76 characters, and decoding takes out those line breaks and the padding first. Text that is
 * empty after that, or has an impossible length, raises Base64Error.
 */
#include "common/reports/Cls_Base64.h"

#include <array>

#include "common/reports/Windows1252.h"

namespace tq::reports {
namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

const std::array<unsigned char, 256>& decodingTable() {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> t{};
    // Characters outside the alphabet keep the initial 0, so they decode like "A" and raise no
    // error.
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<unsigned char>(i);
    return t;
  }();
  return table;
}
}  // namespace

QString Cls_Base64::Encode(const QString& input) {
  if (input.isEmpty()) return {};
  return EncodeArr(toWindows1252(input));
}

QString Cls_Base64::EncodeArr(const QByteArray& bytes) {
  if (bytes.isEmpty()) return {};
  QByteArray flat;
  flat.reserve((bytes.size() + 2) / 3 * 4);
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  for (qsizetype i = 0; i < n; i += 3) {
    const unsigned b0 = b[i];
    // Bytes past the end count as 0 and their places are filled with "=": "Ma" (77, 97) gives the
    // indexes 19, 22 and 4, so "TWE=".
    const unsigned b1 = i + 1 < n ? b[i + 1] : 0u;
    const unsigned b2 = i + 2 < n ? b[i + 2] : 0u;
    flat.append(kAlphabet[b0 >> 2]);
    flat.append(kAlphabet[((b0 & 3u) << 4) | (b1 >> 4)]);
    flat.append(i + 1 < n ? kAlphabet[((b1 & 15u) << 2) | (b2 >> 6)] : '=');
    flat.append(i + 2 < n ? kAlphabet[b2 & 63u] : '=');
  }
  // Exactly 76 characters, from 55 to 57 bytes, get no line break; in longer output each full line
  // gets one, even the last.
  if (flat.size() <= 76) return QString::fromLatin1(flat);
  QByteArray lines;
  lines.reserve(flat.size() + flat.size() / 76 * 2 + 2);
  for (qsizetype i = 0; i < flat.size(); i += 76) {
    const QByteArray line = flat.mid(i, 76);
    lines.append(line);
    if (line.size() == 76) lines.append("\r\n");
  }
  return QString::fromLatin1(lines);
}

QString Cls_Base64::Decode(const QString& input) {
  // Empty text returns empty here, whereas DecodeArr would throw.
  if (input.isEmpty()) return {};
  return fromWindows1252(DecodeArr(input));
}

QByteArray Cls_Base64::DecodeArr(const QString& input) {
  QString text = input;
  text.remove(QStringLiteral("\r\n"));
  // Padding is not needed, because the length of the last group tells its bytes: two characters
  // give one byte, three give two.
  text.remove(QLatin1Char('='));
  if (text.isEmpty()) throw Base64Error("Base64: no data to decode");
  // One leftover character holds only 6 bits, less than a byte. Refusing it also guarantees that
  // value(i + 1) below stays inside the text.
  if (text.size() % 4 == 1) throw Base64Error("Base64: the text is not whole");
  const auto& table = decodingTable();
  QByteArray out;
  out.reserve(text.size() / 4 * 3 + 2);
  const qsizetype n = text.size();
  auto value = [&](qsizetype i) { return static_cast<unsigned>(table[text.at(i).unicode() & 0xFFu]); };
  for (qsizetype i = 0; i < n; i += 4) {
    const qsizetype left = n - i;
    const unsigned p = value(i);
    const unsigned q = value(i + 1);
    const unsigned r = left > 2 ? value(i + 2) : 0u;
    const unsigned s = left > 3 ? value(i + 3) : 0u;
    // "TWE" has the values 19, 22 and 4: 76 | 1 gives 77, then 96 | 1 gives 97, which is "Ma"
    // again.
    out.append(static_cast<char>(((p << 2) | (q >> 4)) & 0xFFu));
    if (left > 2) out.append(static_cast<char>((((q & 15u) << 4) | (r >> 2)) & 0xFFu));
    if (left > 3) out.append(static_cast<char>((((r & 3u) << 6) | s) & 0xFFu));
  }
  return out;
}

}  // namespace tq::reports
