#pragma once

#include <QWidget>
#include <functional>

#include "common/widgets/device/device_buttons.h"

namespace orvane::viewfinder {

// The hint to turn the phone: a dark rounded badge (black at 54 %) with the
// screen-rotation icon (16) and, 8 px after it, the message at 12 px, both in
// white at 70 %. Takes no touches.
class RotatePhoneHint : public QWidget {
 public:
  static constexpr int kIconSize = 16;
  static constexpr int kGap = 8;

  explicit RotatePhoneHint(QWidget* parent);
  const QString& text() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

// The round button that turns the live camera picture: a dark circle (black
// at 45 %) around a white screen-rotation icon of 20 turned by the picture's
// quarter turns; a tap asks for one more quarter turn. The page places it 12
// px from the top and right edges while the live picture is the background.
class RotateFeedButton : public common::InkButton {
 public:
  static constexpr int kSize = 40;
  static constexpr int kIconSize = 20;
  static constexpr int kEdgeInset = 12;

  RotateFeedButton(int quarterTurns, std::function<void()> onTap, QWidget* parent = nullptr);
  int quarterTurns() const { return quarterTurns_; }
  QSize sizeHint() const override { return QSize(kSize, kSize); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int quarterTurns_;
};

}  // namespace orvane::viewfinder
