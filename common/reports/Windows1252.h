#pragma once
// The windows-1252 code page of the report files.
#include <QByteArray>
#include <QString>

namespace tq::reports {

// A character outside the code page becomes "?", or "&#N;" (N its code point) for HTML.
QByteArray toWindows1252(const QString& text, bool htmlReferences = false);
// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, unassigned in the code page, keep their value.
QString fromWindows1252(const QByteArray& bytes);

}  // namespace tq::reports
