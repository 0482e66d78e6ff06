#pragma once

#include <cstdint>
#include <optional>

namespace orvane::common::inline sky {

// The sky quality (magnitudes per square arc-second) that an artificial sky
// brightness (mcd/m²) leaves on top of the natural sky's 0.171 mcd/m²; NaN
// for a brightness below minus that.
double sqmFromBrightness(double brightness);

// The Bortle class (1 darkest … 9 inner city) of a sky quality; 1 for NaN.
int bortleClassFromSqm(double sqm);

// The Bortle class of an artificial sky brightness (mcd/m²): the class of
// the sky quality it leaves.
int bortleClassOf(double brightness);

// What the Bortle badge shows: the class on a disc of the light-pollution
// layer's colour for the brightness, in black or white, whichever reads.
struct BortleBadgeState {
  int bortleClass = 1;
  std::uint32_t fill = 0;  // 0xAARRGGBB
  bool darkText = false;

  bool operator==(const BortleBadgeState&) const = default;
};

// The badge for a brightness (mcd/m²): none while a lookup runs or after one
// failed (−1); a place not looked up yet (none) counts as brightness 0.
std::optional<BortleBadgeState> bortleBadgeFor(std::optional<double> brightness);

// The relative luminance (0 black … 1 white) of an sRGB colour 0xAARRGGBB,
// alpha ignored.
double relativeLuminance(std::uint32_t argb);

}  // namespace orvane::common::sky
