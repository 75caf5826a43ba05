#pragma once
// The three pictures of the report pages, kept as base64 text (MIME lines joined by CR LF): the
// maker's logo (JPEG, 188 x 80), the header band (JPEG) and the page background (GIF).
#include <QString>

namespace tq::reports {

QString logoPictureText();
QString headerPictureText();
QString backgroundPictureText();

}  // namespace tq::reports
