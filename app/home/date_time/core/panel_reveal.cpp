/*
 * Maps the panel's level and slider position to the share of each section that shows, all through
 * one linear ramp.
 */
#include "home/date_time/core/panel_reveal.h"

#include <algorithm>

namespace orvane::home {

// Level 2.25 shows 0.75 of section 2, all of section 3 and nothing of section 1.
double sectionReveal(double level, int section) { return 1 - std::clamp(level - section, 0.0, 1.0); }

PanelReveal panelReveal(double level, double sliderHide) {
  // The slider row takes the smaller of this and its level share, so either one can hide it.
  const double shown = 1 - std::clamp(sliderHide, 0.0, 1.0);
  return {
      .separator = sectionReveal(level, 1),
      .timeRow = sectionReveal(level, 4),
      .gapAfterTimeRow = sectionReveal(level, 3),
      .position = sectionReveal(level, 3),
      .gapBeforeSlider = std::min({sectionReveal(level, 2), sectionReveal(level, 3), shown}),
      .sliderRow = std::min(sectionReveal(level, 2), shown),
  };
}

int panelBottomInset(std::string_view platformName, int viewBottomInset) {
  if (platformName == "ohos") return std::max(kPanelBottomInset, viewBottomInset);
  return kPanelBottomInset;
}

}  // namespace orvane::home
