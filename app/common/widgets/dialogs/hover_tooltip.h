#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <chrono>

#include "platform/core/listener_handle.h"
#include "platform/ui/overlay_host.h"

class QWidget;

namespace orvane::common::inline widgets {

// Marks a view whose descendants show their tooltips inside the window (the
// workspace panes): provided as a scope on that view.
struct TooltipHost {};

// How a hover tooltip shows: the wait after the pointer arrives, and whether
// the bubble has its background (an undecorated one is the text alone, in the
// palette's text colour).
struct HoverTooltipStyle {
  std::chrono::milliseconds wait{0};
  bool decorated = true;
};

// Whether a tooltip host encloses `widget`.
bool hasTooltipHost(const QWidget* widget);

// The tooltip of a view under a tooltip host: a bubble (TooltipBubble) in the
// nearest overlay, shown by hovering (after the style's wait; with none, on
// the next turn of the loop) or a long press of a finger or stylus, and hidden
// by leaving, a mouse press, or 1.5 s after the long press is lifted. At most
// one hover tooltip shows at a time (the current-tooltip slot). Lives as a
// child of the view; pointer events pass on to the view; destroyed, it
// disposes itself (disposeHoverTooltip). UI thread only.
class HoverTooltip : public QObject {
 public:
  static constexpr std::chrono::milliseconds kLongPressHideDelay{1500};

  HoverTooltip(QWidget* child, QString message, HoverTooltipStyle style = {});
  ~HoverTooltip() override;

  void setMessage(QString message) { message_ = std::move(message); }
  const QString& message() const { return message_; }
  void setStyle(HoverTooltipStyle style) { style_ = style; }
  const HoverTooltipStyle& style() const { return style_; }

  // Shows the bubble (hiding the one shown before) unless the view is gone.
  void show();
  // Cancels the timers and hides the bubble.
  void hide();

  bool isShowing() const { return portal_.isMounted(); }
  bool shownByLongPress() const { return shownByLongPress_; }
  // The bubble's layer while showing, else nullptr.
  QWidget* bubbleLayer() const { return portal_.widget(); }

  // The hover tooltip shown now, or nullptr.
  static HoverTooltip* current();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onLongPress();
  void releasePointer();
  // Cancels the show and hide timers, drops the long-press recogniser, clears
  // the current-tooltip slot when it holds this tooltip and takes the bubble
  // down.
  void disposeHoverTooltip();

  QPointer<QWidget> child_;
  QString message_;
  HoverTooltipStyle style_;
  platform::ui::OverlayEntry portal_;
  platform::ListenerHandle showTimer_;
  platform::ListenerHandle hideTimer_;
  platform::ListenerHandle longPressTimer_;
  bool shownByLongPress_ = false;
  QPointF pressPosition_;
};

}  // namespace orvane::common::widgets
