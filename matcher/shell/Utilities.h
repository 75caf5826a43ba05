#pragma once
// Small shared routines of the matcher: the start-up's one-second wait, shell opening of
// documents and addresses, and the help pages.
#include <QString>

#include "common/ProductInfo.h"

namespace tq::matcher {

// Returns once at least one second has passed, letting events run meanwhile.
void WaitOneSecond();

// The shell's "open" of an address (a web page) and of a file (the tutorial), with a box that says
// why and gives the address or path when nothing opens it.
void ShellOpenUrl(const QString& address);
void ShellOpenFile(const QString& path);

// The help page of a context id under AppFolder/Help.
void OpenHelpTopic(int contextId);

// The maker's web address opened by Help > Visit Our Website.
using tq::kMakerWebAddress;

}  // namespace tq::matcher
