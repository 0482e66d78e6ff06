#pragma once

#include <string_view>

namespace orvane::home {

// How much of each of the date-time panel's sections shows at a level (0
// fully open .. 4 collapsed) and slider position (0 the slider row shown ..
// 1 hidden), each 0..1: a section is drawn with that opacity and that share
// of its height, a gap with that share of its height.
struct PanelReveal {
  double separator = 0;
  double timeRow = 0;
  double gapAfterTimeRow = 0;
  double position = 0;
  double gapBeforeSlider = 0;
  double sliderRow = 0;
  bool operator==(const PanelReveal&) const = default;
};

// 1 once the level is at most `section`, 0 from `section` + 1 on.
double sectionReveal(double level, int section);

PanelReveal panelReveal(double level, double sliderHide);

inline constexpr int kPanelBottomInset = 10;

// The inset under the panel's body: 10 px, on HarmonyOS ("ohos") at least
// the window's bottom inset.
int panelBottomInset(std::string_view platformName, int viewBottomInset);

}  // namespace orvane::home
