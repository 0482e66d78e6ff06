#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <chrono>
#include <memory>

#include "platform/core/listener_handle.h"

namespace orvane::platform::ui {
class Animation;
}

namespace orvane::common::inline widgets {

// The hover tooltip's bubble: the message on a rounded (4) background with
// padding 8 × 4, at least 24 high, in the theme's tooltip colours (a dark
// theme: white with black 12-px text; a light one: grey 700 with white text),
// the background at 90 % opacity. Fades in over 150 ms once shown.
class TooltipBubble : public QWidget {
 public:
  static constexpr int kRadius = 4;
  static constexpr int kPaddingX = 8;
  static constexpr int kPaddingY = 4;
  static constexpr int kMinHeight = 24;
  static constexpr double kTextPixels = 12;
  static constexpr std::chrono::milliseconds kFadeIn{150};

  explicit TooltipBubble(QString message, QWidget* parent = nullptr);
  ~TooltipBubble() override;

  const QString& message() const { return message_; }
  // Undecorated: no background, the text in the palette's text colour.
  void setDecorated(bool decorated);
  bool decorated() const { return decorated_; }
  // The fade, 0 (transparent) to 1 (opaque).
  double opacity() const;
  QColor backgroundColor() const;
  QColor textColor() const;

  QSize sizeHint() const override;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont textFont() const;

  QString message_;
  bool decorated_ = true;
  std::unique_ptr<platform::ui::Animation> fade_;
  platform::ListenerHandle fadeListener_;
};

// Where the bubble of size `bubble` goes for a target rectangle in an overlay
// of size `overlay`: centred under the target's centre, 24 px below it, or
// above when it does not fit below; kept 10 px inside the overlay's sides.
QPoint tooltipBubbleLayout(QSize overlay, QRect target, QSize bubble);

// The overlay layer that holds a bubble: fills the overlay, lets every
// pointer event through, and places the bubble against the target's
// rectangle (again whenever the target moves or resizes). While the target is
// gone or not laid out yet, the bubble is an empty 0 × 0 box.
class TooltipBubbleLayer : public QWidget {
 public:
  TooltipBubbleLayer(QWidget* target, QString message, QWidget* parent = nullptr);

  TooltipBubble* bubble() const { return bubble_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void placeBubble();

  QPointer<QWidget> target_;
  TooltipBubble* bubble_;
};

}  // namespace orvane::common::widgets
