/*
 * Works out where the date-time panel stands from its stored level and position plus the drags
 * under way, without keeping state. During a drag the target functions give the values to show,
 * with datePanelPositionBase feeding the position. Once a drag ends, the AfterDrag and
 * AfterLevelDrag functions give the position to settle on.
 */
#include "home/shell/core/date_panel_targets.h"

#include <algorithm>
#include <cmath>

namespace orvane::home {

bool hideDatePanelForMap(const MapBottomCover& cover) {
  return cover.hasSelection || cover.lookoutSheetOpen || cover.bottomPanelRegistered ||
         cover.trackRecordingExpanded || cover.trackPanelShowsItem;
}

double datePanelLevelStep(bool tallMode, double windowHeight, double topPadding, double bottomPadding,
                          double textScale) {
  if (!tallMode) return kDatePanelLevelStep;
  // A window 800 high without paddings at text scale 1 leaves 800 - 280 = 520, less than 0.78 *
  // 800 = 624, so the step is 260.
  const double free = windowHeight - topPadding - bottomPadding - (textScale * 40 + 240);
  // The lower bound wins when a short window puts 0.78 of it below 200.
  const double available = std::max(200.0, std::min(free, 0.78 * windowHeight));
  return std::max(available / 2, 1.0);
}

double datePanelTargetLevel(const DatePanelLevelInputs& inputs) {
  // With a step of 74, an offset of 148 takes level 1 to 3. The step must not be zero.
  const double level = inputs.drags.levelDragActive
                           ? inputs.level + inputs.drags.levelDragOffset / inputs.levelStep
                           : inputs.level;
  return std::clamp(level, 0.0, 4.0);
}

double datePanelPositionBase(const DatePanelLevelInputs& inputs) {
  if (!inputs.drags.levelDragActive || inputs.innerPageOpen) return inputs.position;
  // The level uses up the drag until it reaches 0, and only the rest moves the position. From
  // level 0.5 an offset of -74 gives -0.5, which takes position 1 to 0.5.
  const double dragged = inputs.level + inputs.drags.levelDragOffset / kDatePanelLevelStep;
  if (dragged >= 0) return inputs.position;
  return std::clamp(inputs.position + dragged, 0.0, 1.0);
}

double datePanelTargetPosition(const DatePanelLevelInputs& inputs) {
  const double base = datePanelPositionBase(inputs);
  if (!inputs.drags.positionDragActive) return base;
  return std::clamp(base + inputs.drags.positionDragOffset / kDatePanelLevelStep, 0.0, 1.0);
}

int datePanelArrowState(double level) {
  if (level >= 4) return 0;
  if (level <= 0) return 2;
  return 1;
}

double datePanelPositionAfterDrag(double target, double velocity) {
  // A speed of exactly 600 is not yet a fling. Without one, a target of 0.5 rounds up to 1.
  if (velocity > kDatePanelFlingVelocity) return 1;
  if (velocity < -kDatePanelFlingVelocity) return 0;
  return std::round(target);
}

std::optional<double> datePanelPositionAfterLevelDrag(bool inFreeRange, double settled, double base,
                                                      double position, double velocity) {
  // The tolerance keeps rounding noise from counting as a moved base.
  if (inFreeRange || settled > 0 || std::abs(base - position) <= 0.001) return std::nullopt;
  return velocity < -kDatePanelFlingVelocity ? 0.0 : std::round(base);
}

DatePanelSpan datePanelSpan(double availableWidth) {
  // A width of 1000 gives a panel of 640 starting at 180, and a width of 400 is filled from 0.
  const double width = std::min(std::max(availableWidth, 0.0), kDatePanelMaxWidth);
  return {.left = (availableWidth - width) / 2, .width = width};
}

}  // namespace orvane::home
