#pragma once
// The matcher as its About box and splashes see it.
#include "common/AboutBox.h"

namespace tq::matcher {

class MatcherAboutHost final : public AboutHost {
 public:
  // AboutHost
  QString productName() const override;
  QString productVersion() const override;
  QString appCaption() const override;
  QString dataEngineVersion() const override;
  void aboutBoxClosed() override;
};

}  // namespace tq::matcher
