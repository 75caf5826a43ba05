#pragma once
// The compressed form of web lists and web descriptions: one zlib stream (RFC 1950), no other
// header. Unpacking checks the stream's Adler-32, refuses a truncated stream or bytes after its
// end, and stops at the size cap its caller gives.
#include <QByteArray>
#include <functional>
#include <optional>

namespace tq::net {

QByteArray Deflate(const QByteArray& data);

// Why bytes did not unpack: they do not begin as a zlib stream (NotPacked), the stream stops
// before its end mark (CutShort), other bytes follow its end (Trailing), its data or its check
// sum is wrong (Damaged), it unpacks to more than the cap (TooLarge), or the caller cancelled.
enum class InflateFault { None, NotPacked, CutShort, Trailing, Damaged, TooLarge, Cancelled };
// The unpacked bytes, or nothing and the fault (unpacking stops at the cap, so no more than cap
// bytes are ever held). cancelled, where given, is asked before each piece of kInflatePiece
// unpacked bytes; once it says yes the unpacking stops (fault Cancelled).
inline constexpr qsizetype kInflatePiece = qsizetype(1) << 20;
std::optional<QByteArray> Inflate(const QByteArray& data, qint64 cap, InflateFault* fault = nullptr,
                                  const std::function<bool()>& cancelled = {});

}  // namespace tq::net
