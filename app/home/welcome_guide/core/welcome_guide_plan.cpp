/*
 * Works out the steps and the geometry of the welcome guide as plain functions without shared
 * state. Index functions move through the steps; the rectangle functions first find a target, from
 * which the card's place and the barrier's area follow. An empty target is a normal input and
 * gives a centred card and a barrier over the full screen.
 */
#include "home/welcome_guide/core/welcome_guide_plan.h"

#include <algorithm>

namespace orvane::home {
namespace {

constexpr double kAnchorGrowth = 8;
constexpr double kMapLeft = 24;
constexpr double kMapRightMargin = 88;
constexpr double kMapTopBelowInset = 96;
constexpr double kMapBottomShare = 0.58;
constexpr double kCardGap = 16;

}  // namespace

CoachMarkStep currentWelcomeGuideStep(const std::vector<CoachMarkStep>& steps, int stepIndex) {
  const int last = static_cast<int>(steps.size()) - 1;
  // An index outside the list lands on its nearest end: with 3 steps, 7 gives the last and -1 the
  // first. The list must not be empty, since element 0 is read even then.
  return steps[static_cast<std::size_t>(std::clamp(stepIndex, 0, std::max(last, 0)))];
}

bool isDateTimeStep(CoachMarkStep step) {
  return step == CoachMarkStep::dateTimeOpen || step == CoachMarkStep::dateTimeScrub ||
         step == CoachMarkStep::dateTimeMode;
}

std::optional<int> welcomeGuideNextIndex(int stepIndex, int stepCount) {
  // With 3 steps, index 1 leads to 2, and index 2 has no next, which is how the last step is
  // recognised.
  if (stepIndex + 1 < stepCount) return stepIndex + 1;
  return std::nullopt;
}

int welcomeGuideBackIndex(int stepIndex) { return stepIndex > 0 ? stepIndex - 1 : stepIndex; }

bool welcomeGuideOnLastStep(int stepIndex, int stepCount) { return !welcomeGuideNextIndex(stepIndex, stepCount); }

bool showsDragMoreHint(double panelLevel) { return panelLevel > 0 && panelLevel < 4; }

std::optional<PlaneRect> welcomeGuideAnchorRect(std::optional<PlaneRect> laidOut) {
  if (!laidOut) return std::nullopt;
  return common::grownBy(*laidOut, kAnchorGrowth);
}

std::optional<PlaneRect> welcomeGuideMapTarget(double screenWidth, double screenHeight, double topInset) {
  const double right = screenWidth - kMapRightMargin;
  const double top = topInset + kMapTopBelowInset;
  const double bottom = kMapBottomShare * screenHeight;
  // A screen too narrow or too low leaves no area. At 400 x 800 with an inset of 40, right is 312,
  // top 136 and bottom 464, giving a rectangle at (24, 136) of 288 x 328.
  if (right <= kMapLeft || top >= bottom) return std::nullopt;
  return PlaneRect{kMapLeft, top, right - kMapLeft, bottom - top};
}

std::optional<PlaneRect> welcomeGuidePinsTarget(std::optional<PlaneRect> cameraPin, std::optional<PlaneRect> scenePin) {
  if (cameraPin && scenePin) return common::unitedWith(*cameraPin, *scenePin);
  return cameraPin ? cameraPin : scenePin;
}

PlaneRect welcomeGuideCardRect(std::optional<PlaneRect> target, double cardWidth, double cardHeight,
                               double screenWidth, double screenHeight) {
  if (!target) {
    const double width = std::min(cardWidth, screenWidth);
    return {(screenWidth - width) / 2, (screenHeight - cardHeight) / 2, width, cardHeight};
  }
  // The card stays within a gap on both sides: at a screen width of 400 the band is 368, so a card
  // of 320 starts at 40, and one of 500 is cut to 368 and starts at 16.
  const double band = std::max(0.0, screenWidth - 2 * kCardGap);
  const double width = std::min(cardWidth, band);
  const double left = kCardGap + (band - width) / 2;
  // The card goes to the side of the target with more room: below it when its centre lies in the
  // upper half, else above.
  const double top = target->centreY() < screenHeight / 2 ? target->bottom() + kCardGap
                                                          : target->y - kCardGap - cardHeight;
  return {left, top, width, cardHeight};
}

PlaneRect welcomeGuideBarrierArea(CoachMarkStep step, std::optional<PlaneRect> target, double screenWidth,
                                  double screenHeight) {
  // For date-time steps the barrier ends at the target's top edge, leaving the target and what
  // lies below it uncovered. The clamp keeps the height valid when the target starts off screen.
  if (isDateTimeStep(step) && target) return {0, 0, screenWidth, std::clamp(target->y, 0.0, screenHeight)};
  return {0, 0, screenWidth, screenHeight};
}

}  // namespace orvane::home
