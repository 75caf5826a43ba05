#include "common/FailureWords.h"

#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <typeinfo>
#include <variant>

#include "common/DatabaseRefusal.h"

namespace tq {

namespace {

// The runtime's failure in words; empty when the error is not one of the runtime's.
QString runtimeFailure(const std::exception& error, const QString& work) {
  const QString subject = work.isEmpty() ? QStringLiteral("The program") : work;
  // A container asked to grow past what can be held is the same shortage.
  if (dynamic_cast<const std::bad_alloc*>(&error) || dynamic_cast<const std::length_error*>(&error))
    return subject + QStringLiteral(" ran out of memory.");
  if (const auto* refused = dynamic_cast<const std::system_error*>(&error)) {
    QString why = QString::fromStdString(refused->code().message());
    if (!why.endsWith(QLatin1Char('.'))) why += QLatin1Char('.');
    return subject + QStringLiteral(" was refused something it needs from the system: ") + why;
  }
  if (dynamic_cast<const std::bad_cast*>(&error) || dynamic_cast<const std::bad_function_call*>(&error) ||
      dynamic_cast<const std::bad_optional_access*>(&error) || dynamic_cast<const std::bad_variant_access*>(&error) ||
      dynamic_cast<const std::bad_weak_ptr*>(&error))
    return work.isEmpty() ? QStringLiteral("A fault inside the program stopped this work.")
                          : work + QStringLiteral(" was stopped by a fault inside the program.");
  return {};
}

}  // namespace

QString FailureWords(const std::exception& error, const QString& work, const QString& path) {
  const QString runtime = runtimeFailure(error, work);
  return runtime.isEmpty() ? FailureText(error, path) : runtime;
}

}  // namespace tq
