/*
 * Checks which addresses are opened as web links: a recording starter takes the place of the
 * desktop's, and what it was asked to open is compared with a table of good and refused addresses.
 */
#include <gtest/gtest.h>

#include "common/ReferenceUrl.h"
#include "platform/shell/Shell.h"

using namespace tq;

TEST(ReferenceUrl, OnlyWebAddressesReachTheBrowser) {
  QStringList opened;
  desktop::setStarter([&](const desktop::StartRequest& r) {
    opened << r.arguments.join(u' ');
    return true;
  });
  const struct {
    const char* address;
    const char* opens;  // nullptr: nothing is opened
  } cases[] = {
      {"https://pubs.usgs.gov/", "https://pubs.usgs.gov/"},
      {" www.x.org ", "http://www.x.org"},
      {"HTTP://X.ORG", "HTTP://X.ORG"},
      {"file:///etc/passwd", nullptr},
      {"/usr/bin/xterm", nullptr},
      {"javascript:alert(1)", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    opened.clear();
    OpenReferenceUrl(c.address);
    EXPECT_EQ(opened, c.opens ? QStringList{c.opens} : QStringList{}) << c.address;
  }
  // The starter holds a reference to the local list, so it must be gone before the test returns.
  desktop::setStarter(nullptr);
}
