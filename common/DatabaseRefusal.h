#pragma once
// What a refusal of the database means, in the words the programs show to the user: the engine's
// own message names statements and constraints, which are for the developer.
#include <QString>

namespace tq {

// The sentence the user reads for a failed write or read. Known kinds of failure get the system's
// own sentence; any other keeps the engine's first words without the statement that failed.
QString DatabaseRefusalText(const QString& engineMessage);

}  // namespace tq
