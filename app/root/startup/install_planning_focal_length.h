#pragma once

namespace orvane::root {

// Puts the focal-length and composition page behind its tool card
// (focal_length_calculator) on the front page and in the photo tools.
void installPlanningFocalLength();

}  // namespace orvane::root
