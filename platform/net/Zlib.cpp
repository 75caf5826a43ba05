/*
 * Packs and unpacks single zlib streams held in memory. Deflate does it in one call; Inflate works
 * through chunks of 64 KiB, so that the cap and the cancel question are checked between them, and
 * tells the caller why it gave nothing.
 */
#include "platform/net/Zlib.h"

#include <zlib.h>

namespace tq::net {

QByteArray Deflate(const QByteArray& data) {
  // The worst-case size serves as capacity; compress2 then puts the real length in size. Even
  // empty input packs to a few bytes, so an empty result means failure.
  uLongf size = compressBound(uLong(data.size()));
  QByteArray out(qsizetype(size), Qt::Uninitialized);
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
                uLong(data.size()), Z_BEST_COMPRESSION) != Z_OK)
    return {};
  out.resize(qsizetype(size));
  return out;
}

std::optional<QByteArray> Inflate(const QByteArray& data, qint64 cap, InflateFault* fault,
                                  const std::function<bool()>& cancelled) {
  InflateFault ignored;
  InflateFault& why = fault ? *fault : ignored;
  // The two bytes of the stream's header: deflate as its method, and a check that makes them a
  // multiple of 31.
  const auto byte = [&data](int i) { return unsigned(static_cast<uchar>(data[i])); };
  // The bytes 78 9c (hex) pass: the low four bits of 78 are 8, deflate, and 789c is 30876, or 31
  // times 996.
  if (data.size() < 2 || (byte(0) & 0x0f) != Z_DEFLATED || ((byte(0) << 8) | byte(1)) % 31 != 0) {
    why = InflateFault::NotPacked;
    return std::nullopt;
  }
  why = InflateFault::Damaged;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return std::nullopt;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
  z.avail_in = uInt(data.size());
  QByteArray out;
  char chunk[65536];
  int rc = Z_OK;
  qsizetype nextAsk = 0;
  while (rc == Z_OK) {
    if (cancelled && out.size() >= nextAsk) {
      if (cancelled()) {
        why = InflateFault::Cancelled;
        break;
      }
      // Full chunks hold 65536 bytes, so the next question comes 16 rounds later.
      nextAsk = out.size() + kInflatePiece;
    }
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    rc = inflate(&z, Z_NO_FLUSH);
    const qint64 got = qint64(sizeof chunk - z.avail_out);
    if (rc != Z_OK && rc != Z_STREAM_END) {
      // No progress with every byte taken: the stream stops before its end mark.
      if (rc == Z_BUF_ERROR && z.avail_in == 0) why = InflateFault::CutShort;
      break;
    }
    if (out.size() + got > cap) {
      why = InflateFault::TooLarge;
      // The last chunk may come with Z_STREAM_END; replacing rc keeps the tests below from taking
      // the stream for whole or Trailing.
      rc = Z_MEM_ERROR;
      break;
    }
    out.append(chunk, qsizetype(got));
    // Input of nothing but the two header bytes ends here.
    if (rc == Z_OK && z.avail_in == 0 && got == 0) {
      why = InflateFault::CutShort;
      rc = Z_BUF_ERROR;
      break;
    }
  }
  const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
  if (rc == Z_STREAM_END && z.avail_in != 0) why = InflateFault::Trailing;
  inflateEnd(&z);
  if (!whole) return std::nullopt;
  why = InflateFault::None;
  return out;
}

}  // namespace tq::net
