#pragma once
// How a written page, workbook or graph, or a web address, reaches the user: handed to the desktop
// (platform/shell's OpenOrTell), with the words of the box that says so and where the file is or
// what the address is when nothing opens it.
#include <QString>

namespace tq::reports {

enum class OutputKind { Page, Workbook, Graph };

// Hands the file to the desktop; the box, when nothing opens it, gives the file's full path.
void OpenWrittenFile(const QString& path, OutputKind kind);

// The same for a web address ("Web Page"): the box names the address, for the user to open it by
// hand.
void OpenWebAddress(const QString& address);

}  // namespace tq::reports
