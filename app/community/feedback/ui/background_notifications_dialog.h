#pragma once

#include "community/feedback/ui/push_choice_dialog.h"

namespace orvane::community {

// Explains, on phones that stop apps in the background, that notices only
// arrive when the app may start by itself and keep running: Close answers
// false, Open Settings true (the flow opens the settings, not the dialog).
// A vivo phone gets that maker's step-by-step text.
class BackgroundNotificationsDialog : public PushChoiceDialog {
 public:
  BackgroundNotificationsDialog(bool vivoDevice, const QObject* messagesFrom, QWidget* parent = nullptr);
  bool vivoDevice() const { return vivoDevice_; }

 private:
  bool vivoDevice_;
};

}  // namespace orvane::community
