#pragma once
// How a written page, workbook or graph, or a web address, reaches the user: opened with the
// desktop's program for it, or, where this system has none, a box that says so and where the file
// is or what the address is.
#include <QString>

namespace tq::reports {

enum class OutputKind { Page, Workbook, Graph };

// The box's words for a file that no program opened: the reason, then the file's full path.
// `noOpener` when this system has no opener at all, else the opener found no program.
QString FileNotOpenedText(const QString& path, OutputKind kind, bool noOpener);
QString FileNotOpenedTitle(OutputKind kind);

// Hands the file to the desktop. When this system has no opener the box shows at once; when the
// opener later finds no program for the file it shows then.
void OpenWrittenFile(const QString& path, OutputKind kind);

// The same for a web address: the box names the address, for the user to open it by hand.
QString AddressNotOpenedText(const QString& address, bool noOpener);
QString AddressNotOpenedTitle();
void OpenWebAddress(const QString& address);

}  // namespace tq::reports
