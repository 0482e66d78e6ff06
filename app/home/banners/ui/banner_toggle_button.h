#pragma once

#include <QAbstractButton>
#include <functional>

#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::home {

// The banner strip's toggle: a 46 × 22 pill outlined in the caution colour
// holding two down chevrons that turn half a revolution (180 ms) while the
// card is open, 4 px of room above it; its tooltip "net_offline_why". A
// press calls `onPressed`.
class BannerToggleButton : public QAbstractButton {
 public:
  static constexpr int kWidth = 46;
  static constexpr int kHeight = 22;
  static constexpr int kTopGap = 4;
  static constexpr int kChevronSize = 18;

  BannerToggleButton(bool open, std::function<void()> onPressed, QWidget* parent = nullptr);

  // Turns the chevrons toward the new state.
  void setOpen(bool open);
  bool isOpen() const { return open_; }
  // The chevrons' turn, 0 (pointing down) to 1 (half a revolution).
  double turn() const { return turn_.value(); }
  QSize sizeHint() const override { return {kWidth, kHeight + kTopGap}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void readTexts();

  bool open_;
  platform::ui::Animation turn_;
  platform::ListenerHandle repaint_;
};

}  // namespace orvane::home
