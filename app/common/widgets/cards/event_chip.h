#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>
#include <functional>

namespace orvane::platform::ui {
class GestureTracker;
}

namespace orvane::common::inline widgets {

// The rounded, tappable frame of an event in the sky cards: its content
// padded, an accent tint while it is pressed (stronger) or hovered or
// focused from the keyboard, a tap action and a long-press action. Enter and
// Space tap it.
class EventChip : public QWidget {
 public:
  struct Actions {
    std::function<void()> onTap{};
    std::function<void()> onLongPress{};
  };
  static constexpr double kCornerRadius = 8;

  EventChip(QWidget* content, Actions actions, QMargins padding = {}, QWidget* parent = nullptr);

  QWidget* content() const { return content_; }
  // Replaces the tap and long-press actions.
  void setActions(Actions actions) { actions_ = std::move(actions); }
  bool isPressed() const { return pressed_; }
  // The tint over the chip now; transparent when none.
  QColor overlayColour() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  class PressWatcher;

  QWidget* content_;
  Actions actions_;
  platform::ui::GestureTracker* gestures_;
  bool pressed_ = false;
  bool hovered_ = false;
  // Focus from the keyboard; a click or a window opening shows no tint.
  bool keyboardFocus_ = false;
};

// The overlay of an event chip: the palette's soft accent at opacity 0.42
// while pressed, at 0.22 while hovered or focused, else none.
QColor eventChipOverlayColour(const QColor& accentSoft, bool pressed, bool hoveredOrFocused);

}  // namespace orvane::common::widgets
