#pragma once
// Why work failed, for a box that leads with its own sentence, whatever the failure. The standard
// library names the runtime's failures by its own types ("std::bad_alloc"), which tell the user
// nothing; a box says what ran short instead. Made in DatabaseRefusal.cpp, beside the words of
// every database refusal.
#include <QString>
#include <exception>

namespace tq {

// An error's text for a box. A lack of memory, a resource the system refused and a fault inside
// the program are said in plain words, with work as the sentence's subject when given ("The
// matching of ..." gives "The matching of ... ran out of memory."); a database's refusal as
// DatabaseRefusalMessage says it after its first sentence (naming the file at path when given);
// any other error is one of the system's own and keeps its text.
QString FailureWords(const std::exception& error, const QString& work = {}, const QString& path = {});

}  // namespace tq
