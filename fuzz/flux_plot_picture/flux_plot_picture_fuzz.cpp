// Fuzzes the flux plot calibration (calibratePlotPicture) on pictures of any
// content: the first two bytes choose the width (400..655) and the height
// (200..455), the rest fill the pixels (repeated). A calibration, when found,
// lies inside the picture with finite axis values; nothing may throw.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "planning/meteors/core/flux_plot_calibration.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  orvane::planning::PlotPicture picture;
  picture.width = 400 + data[0];
  picture.height = 200 + data[1];
  picture.rgba.resize(static_cast<std::size_t>(picture.width) * picture.height * 4);
  for (std::size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = data[2 + i % (size - 2)];
  try {
    const auto calibration = orvane::planning::calibratePlotPicture(picture);
    if (calibration) {
      if (!(calibration->left >= 0 && calibration->right <= 1 && calibration->left < calibration->right)) {
        orvane::fuzz::finding("the plot area leaves the picture");
      }
      for (const auto& value : {calibration->leftAxisTop, calibration->rightAxisBottom}) {
        if (value && !std::isfinite(*value)) orvane::fuzz::finding("an axis value is not finite");
      }
    }
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("calibratePlotPicture threw: ") + error.what());
  }
  return 0;
}
