#pragma once
// The guard against writing a new knowledge base over a file in use.
#include <QString>

namespace tq::store {

// True, after telling the user why, when a new knowledge base must not be written at path:
// a system file, or a knowledge base open in one of the User panes.
bool IsOverwriteForbidden(const QString& path);

}  // namespace tq::store
