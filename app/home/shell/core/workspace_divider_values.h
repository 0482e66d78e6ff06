#pragma once

#include <string>

namespace orvane::home {

// The step of the divider's announced value, as a fraction.
inline constexpr double kDividerAnnouncedStep = 0.05;

// The divider's value as announced: the map fraction in whole percent (halves
// away from zero) followed by "%", for example "50%".
std::string dividerValueText(double fraction);

// The announced value after one step up (`direction` > 0) or down: the
// fraction moved by kDividerAnnouncedStep and clamped to [0, 1].
std::string dividerSteppedValueText(double fraction, int direction);

}  // namespace orvane::home
