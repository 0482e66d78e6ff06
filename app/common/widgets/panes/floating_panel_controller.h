#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/listener_handle.h"
#include "platform/ui/overlay_host.h"

class QWidget;

namespace orvane::common::inline widgets {

class FloatingPanelAnchor;

// The overlay layer a floating panel shows, and how it is built again when
// its area moves or resizes.
struct FloatingPanelEntry {
  platform::ui::OverlayEntry entry;
  std::function<void()> rebuild;
};

// The state of one floating panel drawn over the workspace (a message panel
// in the corner of a pane), shared by reference between the anchors that
// report its area and the code that shows the panel. Anchors claim it; only
// the latest claim's reports count, so an anchor that has been superseded can
// no longer move, resize, open or close the panel. UI thread only.
class FloatingPanelController {
 public:
  FloatingPanelController() = default;
  ~FloatingPanelController();
  FloatingPanelController(const FloatingPanelController&) = delete;
  FloatingPanelController& operator=(const FloatingPanelController&) = delete;

  // Top-left corner of the anchor's area in window (root overlay) coordinates.
  QPointF anchorOffset{};
  // While true, position reports are ignored.
  bool positionLocked = false;
  QSizeF anchorSize{};
  // Bottom part of the area the panel keeps clear of, logical pixels.
  double bottomInset = 0;
  // Whether the area is shown.
  bool open = false;
  int ownerGeneration = 0;
  std::optional<FloatingPanelEntry> overlayEntry;
  // A resource of the shown panel (a message's auto-hide timer), disposed
  // when the panel closes.
  platform::ListenerHandle handle;
  // The key of the message shown, cleared whenever the panel closes.
  std::optional<QString> messageKey;

  // A new owner: the next generation, returned.
  int claimPanel();
  // The owner of `generation` lets go: closes the panel when it is still the
  // current owner, else nothing.
  void releasePanel(int generation);
  // Disposes the handle and forgets the overlay entry, which leaves the
  // overlay after the current frame.
  void closePanel();
  // The current owner's area: its size, whether it is shown and its covered
  // bottom. Closing the area closes the panel; otherwise the panel is built
  // again after the frame. Nothing for another generation.
  void updatePanelLayout(int generation, QSizeF size, bool isOpen, double inset);
  // The current owner's area moved to `offset`; ignored for another
  // generation, while closed or while the position is locked.
  void reportAnchorPosition(int generation, QPointF offset);
  // The workspace places the area itself: `offset` is kept, the position
  // reports of anchors are ignored from now on (positionLocked), and a shown
  // panel is built again after the frame.
  void pinAnchorOffset(QPointF offset);
  // After the current frame, when `anchor` still exists and its area is shown
  // with a size: reportAnchorPosition with its claim and the area's top-left
  // corner in window coordinates.
  void scheduleAnchorReport(FloatingPanelAnchor& anchor);

 private:
  void rebuildAfterFrame();
  // Frame callbacks that outlive the controller see it expired.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// What an anchor's area tells the views inside it: the controller of the
// panel that belongs to the area.
struct FloatingPanelScope {
  FloatingPanelController* controller = nullptr;
};

// The controller of the nearest anchor around `context`, or nullptr.
FloatingPanelController* floatingPanelControllerOf(const QWidget* context);

}  // namespace orvane::common::widgets
