#pragma once
// The editor as its About box and splash see it, and the system-information tool.
#include "common/AboutBox.h"

namespace tq::editor {

inline const QString kSystemInfoUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

// Starts the tool the registry names; otherwise the message, titled with the program's title.
void RunSystemInformationTool();

class EditorAboutHost final : public AboutHost {
 public:
  // AboutHost
  QString productName() const override;
  QString productVersion() const override;
  QString appCaption() const override;
  QString dataEngineVersion() const override { return {}; }
  void aboutBoxClosed() override {}
  QString descriptionText() const override;
  bool offersSystemInfo() const override { return true; }
  void systemInfoClicked() override { RunSystemInformationTool(); }
  bool splashHidesButtons() const override { return true; }
};

}  // namespace tq::editor
