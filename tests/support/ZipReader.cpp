/*
 * Loads a whole ZIP file and returns its members unpacked, by name: readZip finds the end record,
 * walks the central directory it points to, and passes compressed data to inflateRaw.
 */
#include "ZipReader.h"

#include <zlib.h>

#include <QFile>

namespace tq::test {
namespace {
// Little-endian: bytes 34 12 give 0x1234. The quint8 cast stops bytes from 0x80 up being
// sign-extended.
quint32 u16(const QByteArray& b, qsizetype at) {
  return static_cast<quint8>(b[at]) | static_cast<quint32>(static_cast<quint8>(b[at + 1])) << 8;
}
quint32 u32(const QByteArray& b, qsizetype at) { return u16(b, at) | u16(b, at + 2) << 16; }

QByteArray inflateRaw(const QByteArray& in, quint32 size) {
  QByteArray out(static_cast<qsizetype>(size), '\0');
  z_stream z{};
  // Negative window bits select raw deflate, since ZIP members carry no zlib header.
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return {};
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = inflate(&z, Z_FINISH);
  inflateEnd(&z);
  // Data that is corrupt or does not end within `size` bytes yields an empty array.
  return rc == Z_STREAM_END ? out : QByteArray();
}
}  // namespace

QMap<QString, QByteArray> readZip(const QString& path) {
  QMap<QString, QByteArray> members;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return members;
  const QByteArray z = f.readAll();
  // The end record takes at least 22 bytes and a comment may follow it, hence the backward search.
  qsizetype end = z.size() - 22;
  while (end >= 0 && u32(z, end) != 0x06054b50u) --end;
  if (end < 0) return members;
  const quint32 count = u16(z, end + 10);
  qsizetype at = u32(z, end + 16);
  for (quint32 i = 0; i < count && at + 46 <= z.size() && u32(z, at) == 0x02014b50u; ++i) {
    const quint32 method = u16(z, at + 10), packed = u32(z, at + 20), size = u32(z, at + 24);
    const quint32 nameLen = u16(z, at + 28), extraLen = u16(z, at + 30), commentLen = u16(z, at + 32);
    const qsizetype local = u32(z, at + 42);
    const QString name = QString::fromUtf8(z.mid(at + 46, nameLen));
    // The local header's extra field can differ in length from the directory's, so its own lengths
    // are read.
    const qsizetype data = local + 30 + u16(z, local + 26) + u16(z, local + 28);
    const QByteArray raw = z.mid(data, packed);
    members.insert(name, method == 0 ? raw : inflateRaw(raw, size));
    at += 46 + nameLen + extraLen + commentLen;
  }
  return members;
}

}  // namespace tq::test
