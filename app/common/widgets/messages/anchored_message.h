#pragma once

#include <QString>
#include <chrono>
#include <optional>

#include "common/widgets/messages/toast_card.h"
#include "common/widgets/panes/floating_panel_controller.h"

class QWidget;

namespace orvane::common::inline widgets {

inline constexpr std::chrono::milliseconds kAnchoredMessageDuration{4000};
// The gap to the area's left side and to its covered bottom, and the least
// room (width and height) in which a panel is drawn, logical pixels.
inline constexpr int kAnchoredMessageMargin = 16;
inline constexpr int kAnchoredMessageMinRoom = 48;

// Where the message panel of `controller` stands in window coordinates: its
// left edge, its bottom edge, its exact width and its greatest height (the
// area less 16 at each side and less the covered bottom); none while the
// area is closed, has no size or leaves less than 48 x 48.
struct AnchoredMessagePlacement {
  int left = 0;
  int bottom = 0;  // the y just below the panel
  int width = 0;
  int maxHeight = 0;
  bool operator==(const AnchoredMessagePlacement&) const = default;
};
std::optional<AnchoredMessagePlacement> anchoredMessagePlacement(const FloatingPanelController& controller);

// Shows `messageView` (taken) as the message panel of the area `controller`
// belongs to, in the bottom-left corner of the area above everything else,
// for `duration` (4 s when none). Nothing (the view is deleted) while the
// area is closed or has no size, when `key` equals the key of the message
// showing now (it is neither stacked nor restarted), or without a window
// overlay. A new message replaces the current one at once. The panel's
// action closes the panel before its own callback runs.
void showAnchoredMessage(FloatingPanelController& controller, const QWidget* context, QWidget* messageView,
                         std::optional<SnackAction> action = {},
                         std::optional<std::chrono::milliseconds> duration = std::nullopt,
                         std::optional<QString> key = std::nullopt);

// The overlay content of a shown message: the panel placed by
// anchoredMessagePlacement, built again whenever the controller asks (its
// area moved or resized); it takes input only on the panel.
QWidget* buildAnchoredMessageEntry(FloatingPanelController& controller, QWidget* messageView,
                                   std::optional<SnackAction> action);

// The panel of the message `controller` shows now, or nullptr.
ToastCard* anchoredMessagePanel(const FloatingPanelController& controller);

}  // namespace orvane::common::widgets
