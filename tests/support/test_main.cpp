#include <gtest/gtest.h>

#include <cstring>
#include <memory>

// Tests of the layers below the windows run under a QCoreApplication, so they link no widgets.
#ifdef TQ_TEST_CORE_ONLY
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#else
#include <QApplication>
using TestApplication = QApplication;
#endif

int main(int argc, char** argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0) listing = true;
  }
  ::testing::InitGoogleTest(&argc, argv);
  std::unique_ptr<TestApplication> app;
  if (!listing) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<TestApplication>(argc, argv);
    TestApplication::setApplicationName("Tessor");
  }
  return RUN_ALL_TESTS();
}
