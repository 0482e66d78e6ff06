/*
 * Checks the texts and slider positions that the panorama navigator derives from its inputs. The
 * tests start from a sample of three rows, change one selection after another and compare the
 * title, subtitle, counts and enabled flags, so later checks build on the changes before them. The
 * last test covers which positions of a step slider get a label on a strip of a given width.
 */
#include "viewfinder/panorama/core/panorama_navigator_text.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

// English texts as the catalogue gives them.
PanoramaNavigatorTexts english() {
  // The texts are functions, so the wording can depend on a number: one frame reads "1 photo", two
  // read "2 photos".
  return {.rowsAll = [] { return std::string("All"); },
          .rowsOff = [] { return std::string("Off"); },
          .rowN = [](int row) { return "Row " + std::to_string(row); },
          .rowShotsStep = [](int count, const std::string& step) { return std::to_string(count) + " shots · " + step + "/shot"; },
          .summaryFrames = [](int count) { return count == 1 ? std::string("1 photo") : std::to_string(count) + " photos"; },
          .photoN = [](int n) { return "Photo " + std::to_string(n); },
          .azimuthLabel = [] { return std::string("Az"); },
          .altitudeLabel = [] { return std::string("Alt"); },
          .rowSky = [] { return std::string("Sky"); },
          .rowLandscape = [] { return std::string("Landscape"); }};
}

PanoramaNavigatorInputs threeRows() {
  // Rows are numbered from 1, but the lists start at 0. Selected row 2 therefore means 8 shots, 30
  // degrees of altitude, sky and a step of 22.46. The third row has one shot and thus a step of 0.
  return {.rowCount = 3,
          .rowShotCounts = {12, 8, 1},
          .rowAltitudesDeg = {0.4, 30, 89.6},
          .rowContents = {PanoramaRowContent::landscape, PanoramaRowContent::sky, PanoramaRowContent::sky},
          .rowStepsDeg = {30.0, 22.46, 0},
          .selectedRow = 2,
          .simulationOff = false,
          .photoAzimuthsDeg = {0, 45.4, 90, 135, 180, 225, 270, 315},
          .selectedPhoto = std::nullopt};
}

TEST(PanoramaNavigatorText, StepsRoundToOneDecimalAndDropAWholeOnesDecimal) {
  // A decimal that is zero after rounding is dropped: 29.96 becomes 30.0 and reads "30°", while
  // 22.46 keeps its decimal as "22.5°".
  EXPECT_EQ(formatPanoramaStep(30.0), "30°");
  EXPECT_EQ(formatPanoramaStep(22.46), "22.5°");
  EXPECT_EQ(formatPanoramaStep(29.96), "30°");
  EXPECT_EQ(formatPanoramaStep(0.04), "0°");
}

TEST(PanoramaNavigatorText, TitlesForEachRowSliderPosition) {
  PanoramaNavigatorInputs inputs = threeRows();
  auto title = panoramaNavigatorTitle(inputs, english());
  EXPECT_EQ(title.title, "Row 2 · 8 shots · 22.5°/shot");
  EXPECT_EQ(title.subtitle, "Alt 30° · Sky");

  // Photos count from 1 as well, so photo 2 has the azimuth 45.4, shown as whole degrees.
  inputs.selectedPhoto = 2;
  title = panoramaNavigatorTitle(inputs, english());
  EXPECT_EQ(title.subtitle, "Photo 2 · Az 45° · Alt 30° · Sky");
  // The row has 8 photos. A ninth is treated as no selection: the subtitle leaves it out and the
  // slider goes to 0.
  inputs.selectedPhoto = 9;  // beyond the row's photos
  EXPECT_EQ(panoramaNavigatorTitle(inputs, english()).subtitle, "Alt 30° · Sky");
  EXPECT_EQ(panoramaPhotoSliderValue(inputs), 0);

  inputs.selectedRow = 1;
  inputs.selectedPhoto.reset();
  title = panoramaNavigatorTitle(inputs, english());
  EXPECT_EQ(title.title, "Row 1 · 12 shots · 30°/shot");
  EXPECT_EQ(title.subtitle, "Alt 0° · Landscape");

  inputs.selectedRow = 3;
  EXPECT_EQ(panoramaNavigatorTitle(inputs, english()).title, "Row 3 · 1 photo") << "one shot has no step";

  inputs.selectedRow.reset();
  title = panoramaNavigatorTitle(inputs, english());
  // 12 + 8 + 1 = 21.
  EXPECT_EQ(title.title, "All · 21 photos") << "all rows sum their shots";
  EXPECT_FALSE(title.subtitle.has_value());

  inputs.simulationOff = true;
  title = panoramaNavigatorTitle(inputs, english());
  EXPECT_EQ(title.title, "Off");
  EXPECT_FALSE(title.subtitle.has_value());
}

TEST(PanoramaNavigatorText, SliderValuesCountsAndEnabledFlags) {
  PanoramaNavigatorInputs inputs = threeRows();
  // The count is the slider's last position: 0 stands for all rows, 1 to 3 for the rows and 4 for
  // off.
  EXPECT_EQ(panoramaRowSliderCount(inputs), 4);
  EXPECT_EQ(panoramaRowSliderValue(inputs), 2);
  EXPECT_EQ(panoramaPhotoSliderCount(inputs), 8);
  EXPECT_TRUE(panoramaPhotoSliderEnabled(inputs));
  inputs.selectedRow = 7;
  EXPECT_EQ(panoramaRowSliderValue(inputs), 3) << "clamped to the rows";
  // Off wins over the row still selected, which is why the value is 4 and not the clamped 3.
  inputs.simulationOff = true;
  EXPECT_EQ(panoramaRowSliderValue(inputs), 4) << "off sits on the last position";
  EXPECT_FALSE(panoramaPhotoSliderEnabled(inputs));
  inputs.simulationOff = false;
  inputs.selectedRow.reset();
  EXPECT_FALSE(panoramaPhotoSliderEnabled(inputs)) << "no row chosen";
  inputs.selectedRow = 1;
  inputs.photoAzimuthsDeg = {90};
  EXPECT_EQ(panoramaPhotoSliderCount(inputs), 1);
  EXPECT_TRUE(panoramaPhotoSliderEnabled(inputs));
  // Without photos the count stays at 1, so the slider keeps a valid range, but it is disabled.
  inputs.photoAzimuthsDeg.clear();
  EXPECT_EQ(panoramaPhotoSliderCount(inputs), 1);
  EXPECT_FALSE(panoramaPhotoSliderEnabled(inputs));
}

TEST(PanoramaNavigatorText, TicksOfTwentyRowsOnANarrowStripKeepClearOfTheCurrentOne) {
  // Twenty rows: positions 0..21 (all, the rows, off) on 200 pixels;
  // maxLabels = floor(152 / 26) = 5, stride = ceil(22 / 5) = 5.
  const auto ticks = stepSliderTicks(21, 7, true, 200);
  std::vector<int> positions;
  for (const auto& tick : ticks) positions.push_back(tick.position);
  // Multiples of the stride are 0, 5, 10, 15 and 20, joined by the value 7 and the end 21. 5 and
  // 10 are closer than one stride to 7, and 20 is closer than that to 21, so they give way.
  EXPECT_EQ(positions, (std::vector<int>{0, 7, 15, 21}));
  for (const auto& tick : ticks) EXPECT_EQ(tick.current, tick.position == 7);
  // The track is 200 - 2 * 24 = 152 pixels wide. Position 7 of 21 lies at about 74.7, and its slot
  // starts 20 pixels to the left, at about 54.7.
  EXPECT_DOUBLE_EQ(ticks[1].slotLeft, 24 + 7 * 152.0 / 21 - 20);
  // Disabled: the value gets no label of its own.
  std::vector<int> disabled;
  for (const auto& tick : stepSliderTicks(21, 7, false, 200)) disabled.push_back(tick.position);
  // 5 and 10 stay out although 7 has no label, so the gap around the value remains.
  EXPECT_EQ(disabled, (std::vector<int>{0, 15, 21}));
  // A wide strip labels every position.
  EXPECT_EQ(stepSliderTicks(4, 2, true, 400).size(), 5u);
}

}  // namespace
}  // namespace orvane::viewfinder
