#pragma once

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;

namespace orvane::common::inline widgets {
class CompactSwitch;
}

namespace orvane::home {

// The "Add reminder" switch of the sheet that saves several shots as plans,
// with, while it is on, a drop-down of the standard lead times. Where local
// reminders are not `available` the switch is off-limits, the hint says why
// and no drop-down shows. It keeps no state of its own: each change goes to
// its owner's callback.
class ShotReminderRow : public QWidget {
 public:
  ShotReminderRow(bool enabled, int leadMinutes, std::function<void(bool)> onToggle,
                  std::function<void(int minutes)> onLeadChanged, bool available, QWidget* parent = nullptr);

  common::CompactSwitch* toggle() const { return switch_; }
  QComboBox* leadChoice() const { return lead_; }
  QLabel* hint() const { return hint_; }

 private:
  void setEnabledView(bool enabled);

  bool available_;
  common::CompactSwitch* switch_ = nullptr;
  QWidget* leadBox_ = nullptr;
  QComboBox* lead_ = nullptr;
  QLabel* hint_ = nullptr;
};

}  // namespace orvane::home
