/*
 * Opens the panorama calculator through its tool card and checks what the user sees and what a
 * choice changes. Settings, lens and camera are set first, the page is opened, and the labels and
 * values are read from its results section. Controls are driven through their callbacks, with a
 * settle before the page is read again. What they publish is checked in the settings notifier, the
 * preferences, the lens value and the viewfinder slot. Several tests also save a picture of the
 * window.
 */
#include "planning/photo_calculators/panorama/ui/panorama_calculator_page.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "common/settings/camera_preferences.h"
#include "common/widgets/controls/number_field.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/controls/choice_field.h"
#include "common/widgets/sheets/value_picker.h"
#include "common/widgets/view_test_support.h"
#include "planning/photo_calculators/controls/chart_painters.h"
#include "planning/exposure/ui/exposure_tool_page_fixture.h"
#include "planning/photo_calculators/panorama/panorama_plan_source.h"
#include "planning/photo_calculators/panorama/panorama_settings_store.h"
#include "planning/photo_calculators/panorama/ui/panorama_results_section.h"
#include "planning/photo_calculators/panorama/ui/panorama_settings_panel.h"
#include "planning/sequencer/shoot_preview_slots.h"
#include "planning/sequencer/ui/preview_in_vr_button.h"
#include "platform/core/preferences.h"
#include "planning/planning_module.h"

namespace orvane::planning {
namespace {

QString snapshot(const char* name) { return common::testing::snapshotDir() + "/" + name; }

// The value pickers have no meta-object of their own: find them by name and type.
template <typename T>
T* pickerIn(const QWidget* root, const QString& name = {}) {
  // An empty name matches every descendant, so the type check alone then picks the first fitting
  // widget. The root itself is not searched, and the result is null when nothing fits.
  for (QWidget* w : root->findChildren<QWidget*>(name)) {
    if (auto* picker = dynamic_cast<T*>(w)) return picker;
  }
  return nullptr;
}

class PanoramaCalculatorPageTest : public testing::ExposureToolPageTest {
 protected:
  void SetUp() override {
    // The base fixture goes first. Registering the module fills the slot that supplies the preview
    // button, which the first test relies on.
    ExposureToolPageTest::SetUp();
    resetPanoramaSettingsForTesting();
    planning::registerPlanningModule();
  }
  void TearDown() override {
    ExposureToolPageTest::TearDown();
    resetPanoramaSettingsForTesting();
  }
  // The value shown beside `label` in the results, or "" when there is none.
  static QString shown(const PanoramaCalculatorPage* page, const QString& label) {
    // Returns the first line with that label. A missing line and a line with an empty value look
    // the same to the caller.
    for (const auto& [l, v] : page->results()->shownLines()) {
      if (l == label) return v;
    }
    return {};
  }
  static std::vector<QString> labels(const PanoramaCalculatorPage* page) {
    std::vector<QString> out;
    for (const auto& line : page->results()->shownLines()) out.push_back(line.first);
    return out;
  }
};

TEST_F(PanoramaCalculatorPageTest, TheToolCardShowsTheStoredHalfCirclePlan) {
  // 180 by 0 at 50 mm in portrait on the full-frame body: one row of 11 frames 16.2 degrees apart.
  common::lensFocalLengthMm().setValue(50);
  auto* page = openToolCard<PanoramaCalculatorPage>("panorama_calculator");
  ASSERT_NE(page, nullptr);
  // The frame is 26.99 wide in portrait, and 26.99 x 0.6 = 16.19 is shown with one decimal.
  EXPECT_EQ(shown(page, "Rotation between frames"), "16.2°");
  EXPECT_EQ(shown(page, "Focal Length"), "50 mm");
  EXPECT_EQ(shown(page, "Single-frame field of view"), "H 27.0° · V 39.6°");
  EXPECT_EQ(shown(page, "35mm Equivalent"), "50 mm");
  EXPECT_EQ(shown(page, "Total frames"), "11 frames · 1 rows");
  EXPECT_EQ(shown(page, "Tilt between rows"), "") << "a single row has no tilt";
  // The note appears only when the cap shortens the chosen lens, which 50 mm does not need here.
  EXPECT_EQ(page->findChild<QWidget*>("panoramaFocalCapNote"), nullptr);
  auto* preview = dynamic_cast<PreviewInVrButton*>(page->findChild<QWidget*>("panoramaPreviewInVr"));
  ASSERT_NE(preview, nullptr) << "start-up filled the tool-selection slot";
  EXPECT_TRUE(window->grab().save(snapshot("panorama_half_circle.png")));
  // Emptied before the click, so that a value found afterwards can only come from the button.
  shootPreviewSlots().panorama.setValue(std::nullopt);
  preview->click();
  ASSERT_TRUE(shootPreviewSlots().panorama.value().has_value()) << "the plan went to the viewfinder";
  EXPECT_DOUBLE_EQ(shootPreviewSlots().panorama.value()->horizontalSweep, 180);
  // The slot is shared by the process, so the plan is taken out again for the tests that follow.
  shootPreviewSlots().panorama.setValue(std::nullopt);
}

TEST_F(PanoramaCalculatorPageTest, AFullSphereListsItsRowsFromZenithToNadir) {
  common::lensFocalLengthMm().setValue(24);
  setPanoramaSettings(defaultPanoramaSettings.copyWith({.full360 = true, .portrait = false}), false);
  auto* page = openToolCard<PanoramaCalculatorPage>("panorama_calculator");
  ASSERT_NE(page, nullptr);
  // The range runs from the row with most shots to the one with fewest, poles left out: 360 / 9 =
  // 40 and 360 / 3 = 120.
  EXPECT_EQ(shown(page, "Rotation per row"), "40° – 120°");
  EXPECT_EQ(shown(page, "Total frames"), "40 frames · 8 rows");
  EXPECT_EQ(shown(page, "Tilt between rows"), "31.9°");
  EXPECT_EQ(shown(page, "Row at 15°"), "9 shots / 40°");
  EXPECT_EQ(shown(page, "Zenith (straight up)"), "1 shots");
  // The order matters as much as the names: summary lines first, then rows from the top, with the
  // rows below the horizon under their own heading.
  const std::vector<QString> expected{"Rotation per row", "Focal Length", "Single-frame field of view",
                                      "35mm Equivalent", "Total frames", "Tilt between rows", "Sky",
                                      "Zenith (straight up)", "Row at 78.8°", "Row at 46.9°", "Row at 15°",
                                      "Ground", "Row at -16.9°", "Row at -48.8°", "Row at -80.6°",
                                      "Nadir (straight down)"};
  EXPECT_EQ(labels(page), expected);
  EXPECT_NE(page->findChild<QWidget*>("panoramaRotationHint"), nullptr);
  EXPECT_NE(page->findChild<QWidget*>("panoramaFullSphereBadge"), nullptr);
  // A full circle leaves no horizontal sweep to choose, so that field is gone while the badge is
  // present.
  EXPECT_EQ(page->findChild<QWidget*>("panoramaSweepH"), nullptr);
  EXPECT_TRUE(window->grab().save(snapshot("panorama_full_sphere.png")));
}

TEST_F(PanoramaCalculatorPageTest, ALongLensIsCappedAtTheShotLimit) {
  common::lensFocalLengthMm().setValue(400);
  setPanoramaSettings(defaultPanoramaSettings.copyWith({.full360 = true}), false);
  auto* page = openToolCard<PanoramaCalculatorPage>("panorama_calculator");
  ASSERT_NE(page, nullptr);
  auto* note = page->findChild<QLabel*>("panoramaFocalCapNote");
  ASSERT_NE(note, nullptr);
  // The cap is 85.27 mm for this coverage and is shown rounded; the focal length in the results
  // follows the cap, not the 400 mm lens.
  EXPECT_EQ(note->text(), "Longest for this coverage: 85 mm, up to 300 shots");
  EXPECT_EQ(shown(page, "Focal Length"), "85 mm");
  auto* picker = pickerIn<common::ValuePicker<double>>(page->findChild<QWidget*>("panoramaLensFocal"));
  ASSERT_NE(picker, nullptr);
  ASSERT_FALSE(picker->params().values.empty());
  EXPECT_LE(picker->params().values.back(), panoramaFocalCap()) << "the wheel stops at the cap";
  EXPECT_GT(picker->params().values.size(), 10u);
  // Calls the callback directly with a value the wheel does not offer, to show that the limit also
  // holds when a choice is applied.
  picker->params().onChanged(200);
  settle();
  // The lens preference itself changes from 400 to the cap, so other readers of that value see the
  // shorter lens.
  EXPECT_NEAR(common::lensFocalLengthMm().value(), panoramaFocalCap(), 1e-9) << "a longer choice takes the cap";
  EXPECT_TRUE(window->grab().save(snapshot("panorama_capped.png")));
}

TEST_F(PanoramaCalculatorPageTest, FisheyeSectionShowsTheLensTablesAndKeepsUnknownValues) {
  setPanoramaSettings(defaultPanoramaSettings.copyWith({.full360 = true, .fisheye = true, .fisheyeFocal = 9.0}),
                      false);
  auto* page = openToolCard<PanoramaCalculatorPage>("panorama_calculator");
  ASSERT_NE(page, nullptr);
  auto* focal = pickerIn<common::ChoiceField<double>>(page, "panoramaFisheyeFocal");
  ASSERT_NE(focal, nullptr);
  EXPECT_EQ(focal->value(), 8) << "a focal length outside the table shows as 8 mm";
  EXPECT_EQ(focal->valueText(), "8 mm");
  EXPECT_EQ(focal->subtitleLabel()->text(), "Canon 8-15 · Nikon 8-15 · Sony 8-14 · Sigma 8mm · Samyang 8mm");
  // Showing a substitute must not write it back, otherwise opening the page would alter the user's
  // settings.
  EXPECT_EQ(panoramaSettingsNotifier().value().fisheyeFocal, 9) << "the settings keep 9 until a choice";
  auto* circle = pickerIn<common::ChoiceField<double>>(page, "panoramaFisheyeCircle");
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->valueText(), "180°");
  EXPECT_TRUE(circle->subtitleLabel()->isHidden()) << "180 degrees names no lens";
  EXPECT_TRUE(shown(page, "Focal Length").endsWith("mm · fisheye"));
  updatePanoramaSettings({.fisheyeCircle = 190.0});
  settle();
  // The control is looked up again because an update may rebuild the section, leaving the earlier
  // pointer dangling.
  circle = pickerIn<common::ChoiceField<double>>(page, "panoramaFisheyeCircle");
  EXPECT_EQ(circle->subtitleLabel()->text(), "Canon RF 7-14 · Meike 6.5mm");
  // Unlike the sets above that pass false, this update also saves.
  EXPECT_EQ(platform::Preferences::instance().getDouble("pano.fisheyeCircle"), 190.0);
  EXPECT_TRUE(window->grab().save(snapshot("panorama_fisheye.png")));
}

TEST_F(PanoramaCalculatorPageTest, AVerticalClickStepMovesAChosenHorizonRow) {
  setPanoramaSettings(
      defaultPanoramaSettings.copyWith({.full360 = true, .clickdegV = 10.0, .horizonElevation = std::optional(37.0)}),
      false);
  auto* page = openToolCard<PanoramaCalculatorPage>("panorama_calculator");
  ASSERT_NE(page, nullptr);
  auto* vertical = pickerIn<common::ChoiceField<double>>(page, "panoramaClickStopV");
  ASSERT_NE(vertical, nullptr);
  EXPECT_EQ(vertical->valueText(), "10°");
  // Choosing a step snaps the chosen row as well: 37 / 15 = 2.47 rounds to 2 steps, giving 30. The
  // 37 was set directly and had not been snapped to the earlier step of 10.
  chooseVerticalClickStop(15);
  settle();
  EXPECT_EQ(panoramaSettingsNotifier().value().horizonElevation, 30.0);
  EXPECT_EQ(pickerIn<common::ChoiceField<std::optional<double>>>(page, "panoramaHorizonRow")->valueText(), "30°");
  setPanoramaSettings(panoramaSettingsNotifier().value().copyWith({.horizonElevation = std::optional<double>()}));
  settle();
  // With no chosen row the field shows the computed one, marked as automatic.
  EXPECT_EQ(pickerIn<common::ChoiceField<std::optional<double>>>(page, "panoramaHorizonRow")->valueText(),
            "Auto · 15°");
  chooseVerticalClickStop(5);
  settle();
  // Only a chosen row is moved. Storing the snapped automatic value would freeze it, and it would
  // no longer follow the lens.
  EXPECT_FALSE(panoramaSettingsNotifier().value().horizonElevation.has_value()) << "automatic stays automatic";
}

TEST_F(PanoramaCalculatorPageTest, DraggingTheOverlapPublishesAtOnceAndSavesAtTheCommit) {
  auto* page = openToolCard<PanoramaCalculatorPage>("panorama_calculator");
  ASSERT_NE(page, nullptr);
  auto* overlap = page->findChild<common::NumberField*>("panoramaOverlap");
  ASSERT_NE(overlap, nullptr);
  // Removes whatever opening the page may have stored, so the key checks below see only the
  // overlap edit.
  platform::Preferences::instance().clear();
  // Stands for one movement of a drag. The value is rounded to the whole percent 30 and published,
  // but not stored yet.
  overlap->params().onChanged(29.6);
  settle();
  EXPECT_EQ(panoramaSettingsNotifier().value().overlap, 30);
  EXPECT_FALSE(platform::Preferences::instance().containsKey("pano.overlap"));
  // Same pointer as before: replacing the field during a drag would cut the gesture off from its
  // widget.
  EXPECT_EQ(page->findChild<common::NumberField*>("panoramaOverlap"), overlap) << "the field being edited stays";
  // The commit ends the edit and is the step that writes the key.
  overlap->params().onCommitted(30);
  EXPECT_EQ(platform::Preferences::instance().getInt("pano.overlap"), 30);
}

TEST_F(PanoramaCalculatorPageTest, APlanWithoutRowsShowsZeroes) {
  // A frame of no height gives no rows: the results show zeroes and no table.
  common::selectedCameraNotifier().setValue(common::CameraSensor{"Broken", std::nullopt, 36, 0, std::nullopt});
  auto* page = openToolCard<PanoramaCalculatorPage>("panorama_calculator");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(shown(page, "Rotation between frames"), "0°");
  EXPECT_EQ(shown(page, "Total frames"), "0 frames · 0 rows");
  // The five are rotation, focal length, field of view, 35 mm equivalent and total; the lines that
  // depend on rows are left out.
  EXPECT_EQ(labels(page).size(), 5u) << "no tilt line and no table";
  EXPECT_TRUE(window->grab().save(snapshot("panorama_no_rows.png")));
}

TEST_F(PanoramaCalculatorPageTest, TheCoverageCardShowsTheHorizonRow) {
  common::lensFocalLengthMm().setValue(24);
  setPanoramaSettings(defaultPanoramaSettings.copyWith({.full360 = true, .portrait = false}), false);
  auto* page = openToolCard<PanoramaCalculatorPage>("panorama_calculator");
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->coverageCard(), nullptr);
  const PanoramaCoveragePainter& seen = page->coverageCard()->picture();
  // The card draws the horizon row, here the 9 shots at 15 degrees, not the 40 shots of the whole
  // plan.
  EXPECT_EQ(seen.shots, 9);
  EXPECT_EQ(seen.sweepDeg, 360);
  EXPECT_TRUE(seen.fullCircle);
  EXPECT_EQ(seen.caption, "360° sphere");
  // The plan has eight rows, and the two pole shots are not listed as elevations.
  EXPECT_EQ(seen.rowElevations.size(), 6u);
  // A partial sweep captions the frame angles and lists no rows.
  setPanoramaSettings(defaultPanoramaSettings.copyWith({.horizontalSweep = 120.0}), false);
  settle();
  // The picture is fetched again after settling, because the change of settings may have replaced
  // the card's contents.
  const PanoramaCoveragePainter& partial = page->coverageCard()->picture();
  EXPECT_FALSE(partial.fullCircle);
  EXPECT_EQ(partial.sweepDeg, 120);
  EXPECT_TRUE(partial.caption.startsWith("H "));
  EXPECT_TRUE(partial.rowElevations.empty());
}

}  // namespace
}  // namespace orvane::planning
