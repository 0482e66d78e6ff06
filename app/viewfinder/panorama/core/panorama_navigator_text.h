#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvane::viewfinder {

// The row content of a panorama plan row.
enum class PanoramaRowContent { sky, landscape };

// What the shot navigator shows of the plan and the current choice.
struct PanoramaNavigatorInputs {
  int rowCount = 0;
  std::vector<int> rowShotCounts;
  std::vector<double> rowAltitudesDeg;
  std::vector<PanoramaRowContent> rowContents;
  std::vector<double> rowStepsDeg;
  std::optional<int> selectedRow;  // 1-based; none: all rows
  bool simulationOff = false;
  std::vector<double> photoAzimuthsDeg;
  std::optional<int> selectedPhoto;  // 1-based
};

// The messages the title is made of, in the user's language.
struct PanoramaNavigatorTexts {
  std::function<std::string()> rowsAll;
  std::function<std::string()> rowsOff;
  std::function<std::string(int row)> rowN;
  std::function<std::string(int count, const std::string& step)> rowShotsStep;
  std::function<std::string(int count)> summaryFrames;
  std::function<std::string(int photo)> photoN;
  std::function<std::string()> azimuthLabel;
  std::function<std::string()> altitudeLabel;
  std::function<std::string()> rowSky;
  std::function<std::string()> rowLandscape;
};

struct PanoramaNavigatorTitleText {
  std::string title;
  std::optional<std::string> subtitle;
};

// Row slider: positions 0 (all rows), 1..N (rows), N + 1 (off).
int panoramaRowSliderCount(const PanoramaNavigatorInputs& inputs);
int panoramaRowSliderValue(const PanoramaNavigatorInputs& inputs);
// Photo slider: M positions when there are at least two photos, else 1;
// value 0 (all) unless a photo within the row's photos is chosen.
int panoramaPhotoSliderCount(const PanoramaNavigatorInputs& inputs);
int panoramaPhotoSliderValue(const PanoramaNavigatorInputs& inputs);
// Enabled only with a row chosen, the simulation on and a photo to choose.
bool panoramaPhotoSliderEnabled(const PanoramaNavigatorInputs& inputs);

// A shot step in degrees, rounded to one decimal: "30°", "22.5°".
std::string formatPanoramaStep(double stepDeg);

// The title line and subtitle for the row slider's position.
PanoramaNavigatorTitleText panoramaNavigatorTitle(const PanoramaNavigatorInputs& inputs,
                                                  const PanoramaNavigatorTexts& texts);

// One tick label of a step slider: its position, the left edge of its
// 40-wide slot, and whether it is the current value of an enabled slider.
struct StepSliderTick {
  int position = 0;
  double slotLeft = 0;
  bool current = false;
};

// The tick labels of a step slider of `count` divisions on a strip `width`
// wide: the ends, the current value when enabled, and every stride-th
// position at least a stride away from the end and the value.
std::vector<StepSliderTick> stepSliderTicks(int count, int value, bool enabled, double width);

}  // namespace orvane::viewfinder
