#pragma once

#include <cstdint>
#include <vector>

namespace orvane::home {

// The light of a result's moment by the Sun's altitude h (degrees), which
// colours the bar down the left edge of its row.
enum class SunLightBand { day, lowSun, twilight, night };
// h >= 6: day; -0.83 <= h < 6: low Sun; -6 <= h < -0.83: twilight; below: night.
SunLightBand sunLightBandOf(double sunAltitude);
// The band's colour, 0xAARRGGBB: day #6FB7F0, low Sun #FFB44F, twilight
// #3E86E0, night #6B7180.
std::uint32_t sunLightBandColour(SunLightBand band);

// Whether a result's subtitle shows its end time too: when the range spans
// two whole minutes or more (milliseconds).
bool showsRangeEnd(std::int64_t startMs, std::int64_t endMs);

// One chip of the row as laid out: its left edge and width.
struct ChipPlacement {
  double x = 0;
  double width = 0;
};
// The chips of a row offered `width`, from their preferred widths: when they
// fit, each at its preferred width with a gap of (width - their sum) / (n - 1)
// held within 0..16 before every chip but the first; when they do not, each
// shrunk to a share of the width by its weight (preferred width x 100,
// rounded) with no gaps. The row starts at the left.
std::vector<ChipPlacement> layOutChipRow(double width, const std::vector<double>& preferredWidths);

}  // namespace orvane::home
