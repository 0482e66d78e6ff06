/*
 * Turns the plan and the current choice into slider positions, title text and tick labels. The row
 * slider's value decides what the title describes: the off state, all rows together, or one row
 * with its shots, altitude and chosen photo. Per-row lists are checked for length before use, so a
 * list shorter than the row count zeroes or drops its part of the text. Nothing is kept between
 * calls.
 */
#include "viewfinder/panorama/core/panorama_navigator_text.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/number_text.h"

namespace orvane::viewfinder {
namespace {

constexpr double kTrackInset = 24;
constexpr double kMinLabelSpacing = 26;
constexpr double kSlotWidth = 40;

std::string wholeDegrees(double value) { return base::roundedText(value); }

}  // namespace

int panoramaRowSliderCount(const PanoramaNavigatorInputs& inputs) { return std::max(0, inputs.rowCount) + 1; }

int panoramaRowSliderValue(const PanoramaNavigatorInputs& inputs) {
  const int n = std::max(0, inputs.rowCount);
  // Off sits one past the last row and wins over a selected row: with 3 rows it is position 4.
  if (inputs.simulationOff) return n + 1;
  return std::clamp(inputs.selectedRow.value_or(0), 0, n);
}

int panoramaPhotoSliderCount(const PanoramaNavigatorInputs& inputs) {
  const int m = static_cast<int>(inputs.photoAzimuthsDeg.size());
  return m >= 2 ? m : 1;
}

int panoramaPhotoSliderValue(const PanoramaNavigatorInputs& inputs) {
  const int m = static_cast<int>(inputs.photoAzimuthsDeg.size());
  if (m == 0 || !inputs.selectedPhoto || *inputs.selectedPhoto > m) return 0;
  return *inputs.selectedPhoto;
}

bool panoramaPhotoSliderEnabled(const PanoramaNavigatorInputs& inputs) {
  return inputs.selectedRow.has_value() && !inputs.simulationOff && !inputs.photoAzimuthsDeg.empty();
}

std::string formatPanoramaStep(double stepDeg) {
  // Rounding comes before the whole-number test, so 29.97 becomes 30 and loses its decimal, while
  // 22.46 becomes 22.5 and keeps it.
  const double rounded = std::round(stepDeg * 10) / 10;
  const bool whole = rounded == std::floor(rounded);
  return base::fixedTextTiesAway(rounded, whole ? 0 : 1) + "°";
}

PanoramaNavigatorTitleText panoramaNavigatorTitle(const PanoramaNavigatorInputs& inputs,
                                                  const PanoramaNavigatorTexts& texts) {
  const int n = std::max(0, inputs.rowCount);
  const int a = panoramaRowSliderValue(inputs);
  if (a == n + 1) return {texts.rowsOff(), std::nullopt};
  // For all rows (a = 0) this wraps to the largest size_t, so it must not be used as an index
  // without the a >= 1 or size checks below.
  const auto index = static_cast<std::size_t>(a - 1);
  int shots = 0;
  if (a >= 1) {
    shots = index < inputs.rowShotCounts.size() ? inputs.rowShotCounts[index] : 0;
  } else {
    shots = std::accumulate(inputs.rowShotCounts.begin(), inputs.rowShotCounts.end(), 0);
  }
  const std::string head = a >= 1 ? texts.rowN(a) : texts.rowsAll();
  const double step = a >= 1 && index < inputs.rowStepsDeg.size() ? inputs.rowStepsDeg[index] : 0.0;
  // A step needs at least two shots to lie between; a row without a step entry has step 0 and also
  // gets the plain count.
  const std::string count =
      shots > 1 && step > 0 ? texts.rowShotsStep(shots, formatPanoramaStep(step)) : texts.summaryFrames(shots);
  PanoramaNavigatorTitleText result{head + " · " + count, std::nullopt};
  if (a < 1 || index >= inputs.rowAltitudesDeg.size()) return result;
  const std::string alt = wholeDegrees(inputs.rowAltitudesDeg[index]);
  const int m = static_cast<int>(inputs.photoAzimuthsDeg.size());
  std::string subtitle;
  if (inputs.selectedPhoto && *inputs.selectedPhoto >= 1 && *inputs.selectedPhoto <= m) {
    const int p = *inputs.selectedPhoto;
    subtitle = texts.photoN(p) + " · " + texts.azimuthLabel() + " " +
               wholeDegrees(inputs.photoAzimuthsDeg[static_cast<std::size_t>(p - 1)]) + "° · " + texts.altitudeLabel() +
               " " + alt + "°";
  } else {
    subtitle = texts.altitudeLabel() + " " + alt + "°";
  }
  if (index < inputs.rowContents.size()) {
    subtitle += " · " + (inputs.rowContents[index] == PanoramaRowContent::sky ? texts.rowSky() : texts.rowLandscape());
  }
  result.subtitle = std::move(subtitle);
  return result;
}

std::vector<StepSliderTick> stepSliderTicks(int count, int value, bool enabled, double width) {
  std::vector<StepSliderTick> ticks;
  if (count < 1) return ticks;
  const int maxLabels = static_cast<int>(std::floor((width - 2 * kTrackInset) / kMinLabelSpacing));
  // The floor of 2 labels keeps the divisor positive on a very narrow strip. Example: width 348
  // leaves 300, room for 11 labels, so 36 divisions get stride ceil(37 / 11) = 4.
  const int stride = std::max(1, static_cast<int>(std::ceil((count + 1) / static_cast<double>(std::max(maxLabels, 2)))));
  const double spacing = (width - 2 * kTrackInset) / count;
  for (int j = 0; j <= count; ++j) {
    const bool isCurrent = enabled && j == value;
    // Keeps regular labels from crowding the last one or the value: with count 36, stride 4 and
    // value 10, positions 8 and 12 are left out, and 32 stays.
    const bool strided = j % stride == 0 && count - j >= stride && std::abs(j - value) >= stride;
    if (j == 0 || j == count || isCurrent || strided) {
      // Half a slot is taken off to centre the label on its position; position 0 has its slot at
      // 24 - 20 = 4.
      ticks.push_back({j, kTrackInset + j * spacing - kSlotWidth / 2, isCurrent});
    }
  }
  return ticks;
}

}  // namespace orvane::viewfinder
