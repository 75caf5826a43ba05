#include "common/reports/OpenOutput.h"

#include <QFileInfo>

#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"

namespace tq::reports {
namespace {
QString noun(OutputKind kind) {
  switch (kind) {
    case OutputKind::Page: return QStringLiteral("page");
    case OutputKind::Workbook: return QStringLiteral("workbook");
    case OutputKind::Graph: return QStringLiteral("graph");
  }
  return {};
}

void showNotOpened(const QString& path, OutputKind kind, bool noOpener) {
  ui::MsgBox(FileNotOpenedText(path, kind, noOpener), ui::Buttons::OK, ui::Icon::Information, FileNotOpenedTitle(kind));
}

void showAddressNotOpened(const QString& address, bool noOpener) {
  ui::MsgBox(AddressNotOpenedText(address, noOpener), ui::Buttons::OK, ui::Icon::Information, AddressNotOpenedTitle());
}
}  // namespace

QString NotOpenedReason(const QString& what, bool noOpener) {
  return noOpener ? QStringLiteral("The ") + what +
                        QStringLiteral(" could not be opened: this system has no xdg-open (Debian package xdg-utils), "
                                       "which hands files to the desktop's programs.")
                  : QStringLiteral("No program on this system could open the ") + what + QStringLiteral(".");
}

bool OpenFileOrTell(const QString& path, std::function<void(bool noOpener)> tell) {
  const bool started = desktop::openFile(path, [tell] { tell(false); });
  if (!started) tell(desktop::openerPath().isEmpty());
  return started;
}

QString FileNotOpenedText(const QString& path, OutputKind kind, bool noOpener) {
  const QString what = noun(kind);
  return NotOpenedReason(what, noOpener) + QStringLiteral("\r\n\r\nThe ") + what + QStringLiteral(" is saved as:\r\n") +
         QFileInfo(path).absoluteFilePath();
}

QString AddressNotOpenedText(const QString& address, bool noOpener) {
  return NotOpenedReason(noun(OutputKind::Page), noOpener) + QStringLiteral("\r\n\r\nIts address is:\r\n") + address;
}

QString AddressNotOpenedTitle() { return FileNotOpenedTitle(OutputKind::Page); }

QString FileNotOpenedTitle(OutputKind kind) {
  switch (kind) {
    case OutputKind::Page: return QStringLiteral("Web Page");
    case OutputKind::Workbook: return QStringLiteral("Excel Workbook");
    case OutputKind::Graph: return QStringLiteral("GraphViz Diagram");
  }
  return {};
}

void OpenWrittenFile(const QString& path, OutputKind kind) {
  OpenFileOrTell(path, [path, kind](bool noOpener) { showNotOpened(path, kind, noOpener); });
}

void OpenWebAddress(const QString& address) {
  const bool started = desktop::openUrl(address, [address] { showAddressNotOpened(address, false); });
  if (!started) showAddressNotOpened(address, desktop::openerPath().isEmpty());
}

}  // namespace tq::reports
