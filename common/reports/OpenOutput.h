#pragma once
// How a written page, workbook or graph, or a web address, reaches the user: opened with the
// desktop's program for it, or, where this system has none, a box that says so and where the file
// is or what the address is.
#include <QString>
#include <functional>

namespace tq::reports {

enum class OutputKind { Page, Workbook, Graph };

// Why nothing opened a file or address, named by what ("page", "help page"): this system has no
// opener (`noOpener`), or its opener found no program for it.
QString NotOpenedReason(const QString& what, bool noOpener);

// Hands the file to the desktop; when nothing opens it, tell(noOpener) runs: at once when the
// opener is missing or cannot start, later when it reports that no program took the file. True
// when the opener has it.
bool OpenFileOrTell(const QString& path, std::function<void(bool noOpener)> tell);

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
