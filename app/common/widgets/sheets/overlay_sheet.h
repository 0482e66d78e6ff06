#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "platform/ui/velocity_tracker.h"

namespace orvane::common::inline widgets {

// The choices of showOverlaySheet.
struct OverlaySheetOptions {
  bool scrollable = true;     // the content scrolls inside the sheet
  bool modalBarrier = false;  // a dimming layer behind that closes the sheet when tapped
};

// Heights and thresholds of the overlay sheet, logical pixels.
inline constexpr int kOverlaySheetHandleStrip = 22;
inline constexpr int kOverlaySheetCloseDrag = 56;         // more than this closes
inline constexpr double kOverlaySheetCloseSpeed = 700.0;  // px/s downwards, more than this closes
inline constexpr double kOverlaySheetMaxHeightFactor = 0.72;
inline constexpr int kOverlaySheetMaxWidth = 640;

// The sheet of an overlay popup: a drag-handle strip over the content, on the
// surface colour with top corners of 20. Dragging the strip moves the sheet
// down; a long or fast drag asks to close, anything else snaps back.
class OverlaySheet : public QWidget {
 public:
  OverlaySheet(QWidget* content, bool scrollable, std::function<void()> onDragClose, QWidget* parent = nullptr);

  QWidget* handleStrip() const { return strip_; }
  // How far the sheet is dragged down from its place, pixels.
  int dragOffset() const { return dragOffset_; }
  // The size it asks for: the host's width up to 640, and the content's
  // height plus the strip, at most 0.72 of the host's height.
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class OverlaySheetStrip;
  void dragStart(QPointF global);
  void dragMove(QPointF global);
  void dragEnd(bool cancelled);
  void setDragOffset(int offset);
  void scheduleDismissal();

  QWidget* content_ = nullptr;
  QWidget* strip_ = nullptr;
  std::function<void()> onDragClose_;
  std::optional<QPointF> dragFrom_;
  double dragged_ = 0.0;  // the running total of this drag, never below 0
  int dragOffset_ = 0;
  bool dismissScheduled_ = false;
  platform::ui::VelocityTracker velocity_;
};

// Shows `content` (taking ownership) as a bottom sheet in the window's
// overlay above everything (also above open routes), registered as an overlay
// handle in the open-sheet registry of `context`'s route and as a popup
// dismisser. The content can close it with a result through the
// SheetCloserScope (closeSheetOrPop). Completes once with the result it
// closes with (null without one, or when the window goes). Throws
// std::logic_error when `context` lies in no overlay host.
QCoro::Task<nlohmann::json> showOverlaySheet(const QWidget* context, QWidget* content,
                                             OverlaySheetOptions options = {});

}  // namespace orvane::common::widgets
