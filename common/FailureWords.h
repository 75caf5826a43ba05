#pragma once
// Failures of the runtime itself in the system's words. The standard library names them by its own
// types ("std::bad_alloc"), which tell the user nothing; a box says what ran short instead.
#include <QString>
#include <exception>

namespace tq {

// An error's text for a box. A lack of memory, a resource the system refused and a fault inside
// the program are said in plain words, with work as the sentence's subject when given ("The
// matching of ..." gives "The matching of ... ran out of memory."); a database's refusal as
// FailureText says it (naming the file at path when given); any other error is one of the
// system's own and keeps its text.
QString FailureWords(const std::exception& error, const QString& work = {}, const QString& path = {});

}  // namespace tq
