/*
 * Builds the words for the box that appears when nothing opens a written file or an address, then
 * hands both to the desktop's OpenOrTell.
 */
#include "common/reports/OpenOutput.h"

#include "platform/shell/Shell.h"

namespace tq::reports {
namespace {
QString noun(OutputKind kind) {
  switch (kind) {
    case OutputKind::Page: return QStringLiteral("page");
    case OutputKind::Workbook: return QStringLiteral("workbook");
    case OutputKind::Graph: return QStringLiteral("graph");
  }
  // Reached only by a value outside the enum.
  return {};
}

// The title of the box that says nothing opened it.
QString title(OutputKind kind) {
  switch (kind) {
    case OutputKind::Page: return QStringLiteral("Web Page");
    case OutputKind::Workbook: return QStringLiteral("Excel Workbook");
    case OutputKind::Graph: return QStringLiteral("GraphViz Diagram");
  }
  return {};
}
}  // namespace

void OpenWrittenFile(const QString& path, OutputKind kind) {
  // For a workbook the last text reads "The workbook is saved as:".
  desktop::OpenOrTell(path, {noun(kind), title(kind), ui::Icon::Information,
                             QStringLiteral("The ") + noun(kind) + QStringLiteral(" is saved as:")});
}

void OpenWebAddress(const QString& address) {
  // The last field stays empty because an address has not been saved anywhere.
  desktop::OpenOrTell(address, {noun(OutputKind::Page), title(OutputKind::Page), ui::Icon::Information, {}});
}

}  // namespace tq::reports
