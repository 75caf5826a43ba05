#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "common/FailureWords.h"
#include "platform/db/Database.h"
#include "test_support.h"

namespace tq {
namespace {

// The runtime's failures reach a box in plain words, said of the work when it is named; the
// system's own errors keep their words, and a database's refusal is worded as every refusal is.
TEST(FailureWords, TheRuntimesFailuresAreSaidInPlainWords) {
  const QString work = "The matching of the model \"Porphyry Cu\"";
  std::optional<int> none;
  std::function<void()> empty;
  const struct {
    const char* name;
    std::function<void()> fail;
    QString withWork, alone;
  } cases[] = {
      {"no memory", [] { throw std::bad_alloc(); }, work + " ran out of memory.", "The program ran out of memory."},
      {"a container past its size", [] { throw std::length_error("vector::reserve"); },
       work + " ran out of memory.", "The program ran out of memory."},
      {"a resource the system refused",
       [] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again), "thread"); },
       work + " was refused something it needs from the system: Resource temporarily unavailable.",
       "The program was refused something it needs from the system: Resource temporarily unavailable."},
      {"a fault of the program", [&] { (void)none.value(); }, work + " was stopped by a fault inside the program.",
       "A fault inside the program stopped this work."},
      {"a fault of the program", [&] { empty(); }, work + " was stopped by a fault inside the program.",
       "A fault inside the program stopped this work."},
      {"the system's own", [] { throw std::runtime_error("The tree shows no column."); }, "The tree shows no column.",
       "The tree shows no column."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.fail();
      ADD_FAILURE() << "nothing thrown";
    } catch (const std::exception& e) {
      EXPECT_EQ(FailureWords(e, work), c.withWork);
      EXPECT_EQ(FailureWords(e), c.alone);
    }
  }
  // A database's refusal: worded by the refusal's rules.
  const db::DbError locked("database is locked", "UPDATE x SET y = 1", 5);
  EXPECT_EQ(FailureWords(locked, work), "The knowledge base is in use by another program. Try again when it is free.");
}

}  // namespace
}  // namespace tq
