#pragma once

#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <functional>

namespace orvane::common::inline widgets {

// A button that runs its action once when pressed and again every interval
// (0.5 s) while it is held, enabled and shown; releasing it, disabling or
// hiding it stops the repeat.
class HoldRepeatButton : public QPushButton {
 public:
  static constexpr std::chrono::milliseconds kRepeatInterval{500};

  HoldRepeatButton(const QString& text, std::function<void()> action, QWidget* parent = nullptr,
                   std::chrono::milliseconds interval = kRepeatInterval);

  // Cancels the pending repeat, if any.
  void stopHoldRepeat();
  bool isRepeating() const { return repeat_.isActive(); }

 protected:
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void repeatOnce();

  std::function<void()> action_;
  QTimer repeat_;
};

}  // namespace orvane::common::widgets
