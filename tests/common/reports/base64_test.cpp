/*
 * Pins down the Base64 coder and the Windows-1252 conversion that the reports use, by fixed texts
 * and by round trips of generated bytes. The texts pass through the code page on their way to and
 * from bytes, so both halves are tested together. Several expectations fix how malformed input is
 * decoded, not only how good input is.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "common/reports/Cls_Base64.h"
#include "common/reports/Windows1252.h"
#include "test_support.h"

using tq::reports::Base64Error;
using tq::reports::Cls_Base64;

namespace {
QByteArray bytesOf(int n) {
  QByteArray b;
  // The cast keeps the low eight bits: i = 36 gives 255 and i = 37 gives 6, so the longer samples
  // also hold bytes above 127.
  for (int i = 0; i < n; ++i) b.append(static_cast<char>(i * 7 + 3));
  return b;
}
}  // namespace

TEST(Base64, EncodesWithPaddingAndMimeLines) {
  EXPECT_EQ(Cls_Base64::Encode(""), "");
  EXPECT_EQ(Cls_Base64::EncodeArr({}), "");
  EXPECT_EQ(Cls_Base64::Encode("Man"), "TWFu");
  EXPECT_EQ(Cls_Base64::Encode("Ma"), "TWE=");
  EXPECT_EQ(Cls_Base64::Encode("M"), "TQ==");
  EXPECT_EQ(Cls_Base64::EncodeArr(QByteArray("\xFB\xFF", 2)), "+/8=");
  // "ß" is one byte 0xDF in the code page.
  EXPECT_EQ(Cls_Base64::Encode(QString::fromUtf8("ß")), "3w==");

  const struct {
    int bytes;
    QList<int> lineLengths;  // lengths of the pieces between CR LF
    // 57 bytes fill one line of 76 characters and get no break after it. 114 bytes fill two lines
    // and do end with a break, which split() shows as a last piece of length 0.
    bool endsWithCrLf;
  } cases[] = {{57, {76}, false}, {58, {76, 4}, false}, {114, {76, 76, 0}, true}, {1, {4}, false}};
  for (const auto& c : cases) {
    const QString text = Cls_Base64::EncodeArr(bytesOf(c.bytes));
    QList<int> lengths;
    for (const QString& piece : text.split("\r\n")) lengths << static_cast<int>(piece.size());
    EXPECT_EQ(lengths, c.lineLengths) << c.bytes;
    EXPECT_EQ(text.endsWith("\r\n"), c.endsWithCrLf) << c.bytes;
    EXPECT_FALSE(text.contains(QRegularExpression("[^\r]\n"))) << c.bytes;
    EXPECT_EQ(Cls_Base64::DecodeArr(text), bytesOf(c.bytes)) << c.bytes;
  }
}

TEST(Base64, DecodesTheWayTheReportsNeed) {
  EXPECT_EQ(Cls_Base64::Decode(""), "");
  EXPECT_EQ(Cls_Base64::Decode("TWFu"), "Man");
  EXPECT_EQ(Cls_Base64::Decode("TWE="), "Ma");
  EXPECT_EQ(Cls_Base64::Decode("TQ=="), "M");
  EXPECT_EQ(Cls_Base64::Decode("3w=="), QString::fromUtf8("ß"));
  EXPECT_EQ(Cls_Base64::Decode("gA=="), QString::fromUtf8("€"));

  // CR LF pairs go; a lone LF counts as a value 0 and shifts everything after it.
  const QByteArray bytes = bytesOf(58);
  const QString flat = Cls_Base64::EncodeArr(bytes).remove("\r\n");
  EXPECT_EQ(Cls_Base64::DecodeArr(flat.left(76) + "\r\n" + flat.mid(76)), bytes);
  EXPECT_NE(Cls_Base64::DecodeArr(flat.left(76) + "\n" + flat.mid(76)), bytes);

  // A blank is not skipped: it counts as "A" (0).
  EXPECT_EQ(Cls_Base64::DecodeArr("TW u"), QByteArray("M`."));
  // T, W, A and u stand for 19, 22, 0 and 46, which join to the bytes 77, 96 and 46, the text M`.
  // of both expectations.
  EXPECT_EQ(Cls_Base64::DecodeArr("TWAu"), QByteArray("M`."));
  // Characters above 255 count by their low eight bits: U+0141 has 0x41 ("A").
  EXPECT_EQ(Cls_Base64::DecodeArr(QString::fromUtf8("TWFu\u0141AAA")), Cls_Base64::DecodeArr("TWFuAAAA"));
}

TEST(Base64, RefusesTextWithNothingOrALoneValueLeft) {
  // Padding and CR LF are dropped first, so the first three texts have no value left. The last two
  // leave a single value of six bits, too few for a byte.
  for (const QString& bad : {QString("=="), QString("\r\n"), QString("=\r\n="), QString("TWFuT"), QString("T")})
    EXPECT_THROW(Cls_Base64::DecodeArr(bad), Base64Error) << bad.toStdString();
  // Two values are enough without padding: twelve bits give the byte 77 (M), and the four bits
  // left over are dropped.
  EXPECT_NO_THROW(Cls_Base64::DecodeArr("TW"));
  EXPECT_EQ(Cls_Base64::DecodeArr("TW"), QByteArray("M"));
}

TEST(Windows1252, CodePageBothWays) {
  EXPECT_EQ(tq::reports::toWindows1252(QString::fromUtf8("Aß€’")), QByteArray("A\xDF\x80\x92"));
  EXPECT_EQ(tq::reports::toWindows1252(QString::fromUtf8("Ωx")), QByteArray("?x"));
  // With the flag set, a character outside the code page becomes a decimal reference instead of a
  // question mark. The emoji is two UTF-16 units but must give one reference.
  EXPECT_EQ(tq::reports::toWindows1252(QString::fromUtf8("Ω😀"), true), QByteArray("&#937;&#128512;"));
  EXPECT_EQ(tq::reports::fromWindows1252(QByteArray("\xDF\x80\x81\x9F", 4)), QString::fromUtf8("ß€\u0081Ÿ"));
}
