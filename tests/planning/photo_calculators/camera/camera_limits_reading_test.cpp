#include "planning/photo_calculators/camera/camera_limits_reading.h"

#include <gtest/gtest.h>

#include "common/l10n/message_lookup.h"
#include "common/settings/exposure_settings.h"
#include "l10n/generated/cards_messages.h"
#include "planning/photo_calculators/camera/capture_settings_texts.h"
#include "platform/core/preferences.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

using camera::CameraExposureRanges;
using camera::CameraValueRange;
using common::exposureSettings;
using platform::Preferences;

class CameraLimitsReadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Preferences::instance().clear();
    exposureSettings().resetForTesting();
  }
  void TearDown() override {
    Preferences::instance().clear();
    exposureSettings().resetForTesting();
  }
  common::ExposureSettings& s = exposureSettings();
};

const l10n::cards::Messages& texts(std::string_view locale) {
  static std::map<std::string, std::shared_ptr<const common::AppLocalizations>> kept;
  static std::map<std::string, l10n::cards::Messages> byLocale;
  const std::string name(locale);
  if (!byLocale.contains(name)) {
    kept[name] = root::lookupCardMessages(common::parseLocaleName(locale));
    byLocale.emplace(name, l10n::cards::Messages(*kept[name]));
  }
  return byLocale.at(name);
}

TEST_F(CameraLimitsReadingTest, AReadCopiesTheRangesOntoTheLaddersAndCountsWhatChanged) {
  const CameraExposureRanges camera{.shutter = CameraValueRange<double>{60, 1.0 / 4000},
                                    .aperture = CameraValueRange<double>{16, 3.5},
                                    .iso = CameraValueRange<std::int64_t>{204800, 160}};
  s.aperture.setValue(2.8);  // preferred wider than the lens: pulled in
  s.iso.setValue(100);       // preferred below the body's lowest: pulled up
  // Shortest, widest, narrowest, lowest, highest; then aperture and ISO. The longest is
  // already 30 s and the highest usable ISO lies inside the body's range.
  EXPECT_EQ(readLimitsFromCamera(camera), 7);
  EXPECT_EQ(s.longestShutter.value(), 30);  // the top of the ladder
  EXPECT_EQ(s.shortestShutter.value(), 1.0 / 4000);
  EXPECT_EQ(s.widestAperture.value(), 3.5);
  EXPECT_EQ(s.narrowestAperture.value(), 16);
  EXPECT_EQ(s.lowestIso.value(), 160);
  EXPECT_EQ(s.highestIso.value(), 102400);
  EXPECT_EQ(s.aperture.value(), 3.5);
  EXPECT_EQ(s.iso.value(), 160);
  EXPECT_EQ(s.maxUsableIso.value(), 6400);
  const Preferences& prefs = Preferences::instance();
  EXPECT_FALSE(prefs.containsKey("exp.shutter_longest"));
  EXPECT_EQ(prefs.getDouble("exp.shutter_shortest"), 1.0 / 4000);
  EXPECT_EQ(prefs.getDouble("exp.aperture_widest"), 3.5);
  EXPECT_EQ(prefs.getInt("exp.iso_ceiling"), 102400);
  EXPECT_EQ(prefs.getInt("exp.iso"), 160);

  EXPECT_EQ(readLimitsFromCamera(camera), 0);  // a second read finds nothing to change

  // What is left: a body beyond the ladder still has room to spare on the longest shutter and the ceiling.
  const std::vector<ShootLimitIssue> left = checkCameraReach(camera, currentShootLimits());
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].field, ShootLimitField::shutterLongest);
  EXPECT_EQ(left[1].field, ShootLimitField::isoCeiling);
}

TEST_F(CameraLimitsReadingTest, UnknownAndInvertedRangesLeaveTheirSettings) {
  s.maxUsableIso.setValue(51200);
  // No aperture range: both aperture limits and the preferred aperture stay.
  EXPECT_EQ(readLimitsFromCamera({.iso = CameraValueRange<std::int64_t>{25600, 100}}), 1);
  EXPECT_EQ(s.maxUsableIso.value(), 25600);
  EXPECT_EQ(s.widestAperture.value(), 2.8);
  EXPECT_EQ(s.narrowestAperture.value(), 22);
  EXPECT_EQ(s.aperture.value(), 8);

  // A minimum above the maximum would clamp into nothing: that range is skipped.
  EXPECT_EQ(readLimitsFromCamera({.shutter = CameraValueRange<double>{1.0 / 8000, 30},
                                  .aperture = CameraValueRange<double>{2.8, 16}}),
            0);
  EXPECT_EQ(s.longestShutter.value(), 30);
  EXPECT_EQ(s.aperture.value(), 8);
  EXPECT_EQ(readLimitsFromCamera({}), 0);
}

TEST(CaptureSettingsTextsTest, FormatsRampingOrdersAndIssues) {
  const auto& en = texts("en");
  const char* orders[] = {"Shutter → Aperture → ISO", "Shutter → ISO → Aperture", "Aperture → Shutter → ISO",
                          "Aperture → ISO → Shutter", "ISO → Aperture → Shutter", "ISO → Shutter → Aperture"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(rampingPriorityLabel(en, i), orders[i]) << i;
  EXPECT_EQ(rampingPriorityLabel(en, 6), "");
  EXPECT_EQ(captureFormatLabel(en, common::CaptureFormat::raw), "RAW");
  EXPECT_EQ(captureFormatLabel(en, common::CaptureFormat::heif), "HEIF");

  EXPECT_EQ(shootLimitIssueText(en, {ShootLimitField::shutterLongest, ShootLimitKind::outOfReach, 30, 15}),
            "camera cannot reach longest shutter: set 30\", camera 15\"");
  // Values off the ladders are shown at the nearest rung by difference.
  EXPECT_EQ(shootLimitIssueText(en, {ShootLimitField::shutterShortest, ShootLimitKind::outOfReach, 1.0 / 8000,
                                     1.0 / 4100}),
            "camera cannot reach shortest shutter: set 1/8000, camera 1/4000");
  EXPECT_EQ(shootLimitIssueText(en, {ShootLimitField::apertureWidest, ShootLimitKind::roomToSpare, 2.8, 1.45}),
            "camera can do better on widest aperture: set f/2.8, camera f/1.4");
  EXPECT_EQ(shootLimitIssueText(en, {ShootLimitField::isoCeiling, ShootLimitKind::roomToSpare, 25600, 204800}),
            "camera can do better on highest ISO: set 25600, camera 204800");
  EXPECT_EQ(shootLimitIssueText(texts("de"), {ShootLimitField::isoFloor, ShootLimitKind::outOfReach, 100, 200}),
            "Kamera erreicht niedrigste ISO nicht: eingestellt 100, Kamera 200");
}

TEST(CaptureSettingsTextsTest, ThePullCountPicksPluralForms) {
  EXPECT_EQ(texts("en").camsetPullDone(3), "Updated 3 setting(s) from the camera");
  EXPECT_EQ(texts("ru").camsetPullDone(1), "Обновлена 1 настройка с камеры");
  EXPECT_EQ(texts("ru").camsetPullDone(5), "Обновлено 5 настроек с камеры");
  EXPECT_EQ(texts("pl").camsetPullDone(2), "Zaktualizowano 2 ustawienia z aparatu");
}

}  // namespace
}  // namespace orvane::planning
