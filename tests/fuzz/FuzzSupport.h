#pragma once
// Shared pieces of the libFuzzer targets: one Qt application for the life of the process, a
// private scratch folder, and a check that aborts with a message (libFuzzer keeps the input).
#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace tq::fuzz {

// The application and the scratch folder are never destroyed: libFuzzer leaves through exit(),
// and objects of Qt destroyed among the static destructors would outlive what they need.
inline void ensureApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "tq_fuzz";
  static char* argv[] = {name, nullptr};
  new QCoreApplication(argc, argv);
}

inline const QTemporaryDir& scratch() {
  static QTemporaryDir* dir = [] {
    auto* d = new QTemporaryDir;
    std::atexit([] { QDir(scratch().path()).removeRecursively(); });
    return d;
  }();
  return *dir;
}

[[noreturn]] inline void fail(const char* what, const QString& detail = {}) {
  std::fprintf(stderr, "property broken: %s %s\n", what, detail.toUtf8().constData());
  std::abort();
}

inline void check(bool condition, const char* what, const QString& detail = {}) {
  if (!condition) fail(what, detail);
}

}  // namespace tq::fuzz
