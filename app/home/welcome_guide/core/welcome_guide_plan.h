#pragma once

#include <optional>
#include <vector>

#include "common/geo/plane_rect.h"
#include "home/shell/core/coach_mark_topics.h"

namespace orvane::home {

using common::PlaneRect;

// The guide's steps are the home page's coach-mark steps (CoachMarkStep).

// The step shown at `stepIndex`: steps[clamp(stepIndex, 0, count - 1)].
// `steps` must not be empty.
CoachMarkStep currentWelcomeGuideStep(const std::vector<CoachMarkStep>& steps, int stepIndex);

// The date-time steps, on which the tap barrier lets taps below the target's
// top edge through so that the panel can be dragged.
bool isDateTimeStep(CoachMarkStep step);

// What Next does at `stepIndex` of `stepCount`: the next index, or none on the
// last step (the guide then finishes).
std::optional<int> welcomeGuideNextIndex(int stepIndex, int stepCount);
// What Back does: one step back, nothing on the first step.
int welcomeGuideBackIndex(int stepIndex);
// The next button reads "Done" on the last step.
bool welcomeGuideOnLastStep(int stepIndex, int stepCount);

// The first step's body carries the "drag up more" hint while the date-time
// panel is partly open: its extension level (0 closed .. 4 fully open) is
// above 0 and below 4.
bool showsDragMoreHint(double panelLevel);

// An anchored control's rectangle grown by 8 on every side; none when the
// control is not laid out.
std::optional<PlaneRect> welcomeGuideAnchorRect(std::optional<PlaneRect> laidOut);

// The map step's area: x from 24 to width − 88, y from topInset + 96 to
// 0.58 × height; none when width − 88 ≤ 24 or topInset + 96 ≥ 0.58 × height.
std::optional<PlaneRect> welcomeGuideMapTarget(double screenWidth, double screenHeight, double topInset);

// The pins step's area: the smallest rectangle holding both pin buttons, or
// the one that is laid out.
std::optional<PlaneRect> welcomeGuidePinsTarget(std::optional<PlaneRect> cameraPin, std::optional<PlaneRect> scenePin);

// Where a card of `cardWidth` × `cardHeight` (its width at most the room it
// gets) goes: centred on the screen without a target; otherwise in the band
// 16 from the left and right edges, centred in it, its top 16 below the
// target when the target's centre lies in the upper half of the screen, else
// its bottom 16 above the target's top.
PlaneRect welcomeGuideCardRect(std::optional<PlaneRect> target, double cardWidth, double cardHeight,
                               double screenWidth, double screenHeight);

// The part of the screen where taps are swallowed: all of it, except on the
// date-time steps with a target, where only the band above its top edge.
PlaneRect welcomeGuideBarrierArea(CoachMarkStep step, std::optional<PlaneRect> target, double screenWidth,
                                  double screenHeight);

}  // namespace orvane::home
