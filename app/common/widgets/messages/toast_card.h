#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/animation.h"

class QLabel;
class QScrollArea;

namespace orvane::common::inline widgets {

// The button a transient message may carry: its label, colour (invalid: the
// theme's accent) and what pressing it does.
struct SnackAction {
  QString label;
  QColor color{};
  std::function<void()> onPressed;
};

// The colours of a toast, from the theme's palette.
struct ToastPalette {
  QColor surface;
  QColor text;
  QColor border;
};
ToastPalette toastPaletteOf(const QWidget* context);

// The look of every transient message: a surface-coloured card with corners
// of 12, a one-pixel border and a soft shadow, holding the content (a text or
// any view, scrolled vertically when taller than the card may grow) and,
// after an 8-pixel gap, the action as a text button. Inside margins of 16
// left, 8 above and below and 16 right (8 with an action), content and action
// stand in a row from 180 px of room, else in a column, the action under the
// content. Pressing
// the action calls onDismiss first (the message goes) and then the action.
// As a toast it fades in over 180 ms while rising 12 pixels; it stays as wide
// as the room it is given.
class ToastCard : public QWidget {
 public:
  static constexpr int kRise = 12;       // logical pixels risen while fading in
  static constexpr int kFadeInMs = 180;
  static constexpr int kCornerRadius = 12;
  static constexpr int kMinRoom = 48;    // below this width or height nothing is drawn
  static constexpr int kSideBySideWidth = 180;
  static constexpr int kMarginLeft = 16;
  static constexpr int kMarginVertical = 8;
  static constexpr int kMarginRight = 16;
  static constexpr int kMarginRightWithAction = 8;
  // Room the painted card leaves for its shadow: at the sides, above, below.
  static constexpr int kShadowSide = 3;
  static constexpr int kShadowTop = 1;
  static constexpr int kShadowBottom = 4;

  ToastCard(QWidget* content, std::optional<SnackAction> action, std::function<void()> onDismiss,
            bool animateIn, QWidget* parent = nullptr);
  // A card showing `text` in the theme's text colour.
  ToastCard(const QString& text, std::optional<SnackAction> action, std::function<void()> onDismiss,
            bool animateIn, QWidget* parent = nullptr);

  // The text shown, when the content is a text.
  QString text() const;
  // The action button, or nullptr.
  QWidget* actionButton() const { return actionButton_; }
  // The scroller around the content.
  QScrollArea* contentScroll() const { return scroll_; }
  // The width inside the card's margins, and whether the action sits beside
  // the content there.
  int contentRoom() const;
  bool isSideBySide() const;
  // Hides the card (not the layer) when the room is too small.
  void setRoomTooSmall(bool tooSmall);

  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeCard();

  QWidget* card_;
  QScrollArea* scroll_ = nullptr;
  QLabel* label_ = nullptr;
  QWidget* actionButton_ = nullptr;
  std::unique_ptr<platform::ui::Animation> entrance_;
  platform::ListenerHandle entranceListener_;
};

}  // namespace orvane::common::widgets
