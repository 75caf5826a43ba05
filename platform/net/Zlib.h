#pragma once
// The compressed form of web lists and web descriptions: one zlib stream (RFC 1950), no other
// header. Unpacking checks the stream's Adler-32, refuses a truncated stream or bytes after its
// end, and stops at a size cap.
#include <QByteArray>
#include <optional>

namespace tq::net {

inline constexpr qint64 kMaxInflatedBytes = qint64(256) << 20;

QByteArray Deflate(const QByteArray& data);
// The unpacked bytes, or nothing when the stream is damaged, incomplete, followed by other
// bytes, or unpacks to more than cap bytes.
std::optional<QByteArray> Inflate(const QByteArray& data, qint64 cap = kMaxInflatedBytes);

}  // namespace tq::net
