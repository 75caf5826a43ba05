#pragma once
// The product and its maker, as every program and report names them.
#include <QString>

namespace tq {

inline const QString kProductName = QStringLiteral("Tessor");
inline const QString kProductVersion = QStringLiteral("v3.1.3");
inline const QString kMakerName = QStringLiteral("Tarnwell");
inline const QString kMakerWebAddress = QStringLiteral("https://www.tarnwell.example/tessor/");
inline const QString kSupportEmail = QStringLiteral("support@tarnwell.example");
inline const QString kCopyrightLine = QStringLiteral("Copyright (c) Tarnwell. All rights reserved.");

}  // namespace tq
