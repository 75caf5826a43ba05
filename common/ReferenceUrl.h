#pragma once
// The URL box of a reference opens only web addresses: a stored reference is data from a
// knowledge base someone else may have written, and must not start programs or open local files.
#include <QString>

namespace tq {

// True for http://, https:// or an address starting "www." (blanks around it ignored).
bool IsOpenableReferenceUrl(const QString& address);

// Opens such an address in the browser ("www." as http), or says in a box that nothing could and
// what the address is; anything else is left alone.
void OpenReferenceUrl(const QString& address);

}  // namespace tq
