/*
 * Tracks three sources that cover the bottom of the map, each with a height and an optional
 * horizontal span, and publishes their combined effect. Each setter drops a repeated report,
 * stores a new one and then publishes the largest height with a new revision. Floating panels are
 * first reduced to their tallest one, which then goes through the same path.
 */
#include "map/state/home_map_obstructions.h"

#include <algorithm>

namespace orvane::map {

void HomeMapObstructions::reportSelectionSheetHeight(double height, double left, double right) {
  selectionSheetExtent_.setValue({height, left, right});
  // A closed sheet (height 0) passes no span. This shares its slot with direct setSheetObstruction
  // calls, so the latest call wins.
  setSheetObstruction(height, height > 0 ? std::optional(ScreenSpan{left, right}) : std::nullopt);
}

void HomeMapObstructions::setHomePaneObstruction(double height, std::optional<ScreenSpan> span) {
  // Heights compare exactly, spans within half a pixel of the stored one. An ignored span is not
  // stored, so small moves add up: from left 0, a report of 0.4 is dropped and 0.8 is published.
  if (height == homePaneObstruction_ && span == homePaneSpan_) return;
  homePaneObstruction_ = height;
  homePaneSpan_ = span;
  publishBottomObstruction();
}

void HomeMapObstructions::setSheetObstruction(double height, std::optional<ScreenSpan> span) {
  if (height == sheetObstruction_ && span == sheetSpan_) return;
  sheetObstruction_ = height;
  sheetSpan_ = span;
  publishBottomObstruction();
}

void HomeMapObstructions::setFloatingObstruction(std::optional<ScreenSpan> span, double height) {
  if (height == floatingObstruction_ && span == floatingSpan_) return;
  floatingObstruction_ = height;
  floatingSpan_ = span;
  publishBottomObstruction();
}

void HomeMapObstructions::publishBottomObstruction() {
  bottomObstruction_.setValue(std::max({homePaneObstruction_, sheetObstruction_, floatingObstruction_}));
  // The maximum can stay the same while a span or a lower height changes: with the sheet at 300, a
  // pane going from 100 to 120 still gives 300, and only the revision shows it.
  bottomObstructionRevision_.setValue(bottomObstructionRevision_.value() + 1);
}

double HomeMapObstructions::bottomObstructionFor(double left, double right) const {
  const auto applies = [left, right](const std::optional<ScreenSpan>& span) {
    // Edges that merely touch do not overlap: a span of 0 to 400 does not apply to a control at
    // 400 to 500.
    return !span || (right > span->left && left < span->right);
  };
  // With a full-width pane of 100 and a sheet of 300 over 0 to 400, a control at 500 to 600 gets
  // 100 and one at 200 to 300 gets 300.
  double covered = homePaneObstruction_ > 0 && applies(homePaneSpan_) ? homePaneObstruction_ : 0;
  if (sheetObstruction_ > covered && applies(sheetSpan_)) covered = sheetObstruction_;
  if (floatingObstruction_ > covered && applies(floatingSpan_)) covered = floatingObstruction_;
  return covered;
}

void HomeMapObstructions::registerFloatingPanel(const std::string& owner, double height,
                                              std::optional<ScreenSpan> span) {
  // Registering again under the same owner replaces its panel, so a panel that moves or resizes
  // need not unregister first.
  floatingPanels_.insert_or_assign(owner, FloatingPanel{height, span});
  recomputeFloatingObstruction();
}

void HomeMapObstructions::unregisterFloatingPanel(const std::string& owner) {
  if (floatingPanels_.erase(owner) != 0) recomputeFloatingObstruction();
}

void HomeMapObstructions::recomputeFloatingObstruction() {
  double tallest = 0;
  std::optional<ScreenSpan> span;
  for (const auto& [owner, panel] : floatingPanels_) {
    if (panel.height > tallest) {
      tallest = panel.height;
      span = panel.span;
    }
  }
  // With no panels left this passes height 0 and no span, which clears the floating obstruction.
  setFloatingObstruction(span, tallest);
}

void HomeMapObstructions::resetForTesting() {
  homePaneObstruction_ = sheetObstruction_ = floatingObstruction_ = 0;
  homePaneSpan_.reset();
  sheetSpan_.reset();
  floatingSpan_.reset();
  floatingPanels_.clear();
  bottomObstruction_.setValue(0);
  selectionSheetExtent_.setValue({});
}

}  // namespace orvane::map
