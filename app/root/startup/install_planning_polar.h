#pragma once

namespace orvane::root {

// Puts the polar alignment page behind its tool card.
void installPlanningPolar();

}  // namespace orvane::root
