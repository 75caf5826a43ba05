#pragma once
#include <QString>

namespace tq {

// A warning box with an OK button titled "Action Cancelled".
void ShowActionCancelled(const QString& prompt);

}  // namespace tq
