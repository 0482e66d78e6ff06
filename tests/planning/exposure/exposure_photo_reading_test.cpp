/*
 * Drives pullExposureFromPhoto with a fake picker and a fake EXIF reader and checks what reaches
 * the shared exposure settings, the page state and the notices. The fixture resets the settings,
 * waits until the page state is restored and then records notice keys. A test builds the two fakes
 * with reading(), runs the task to its end with read() and compares the results. The settings
 * outlive a test, so they are reset before and after it.
 */
#include "planning/exposure/ui/exposure_photo_reading.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/context/planning_place.h"
#include "common/settings/exposure_settings.h"
#include "planning/exposure/exposure_calculator_page_state.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using common::exposureSettings;
using common::PhotoMetadata;
using common::PickedFile;

// A record with the entries any read photo has.
PhotoMetadata withEntries() {
  PhotoMetadata metadata;
  metadata.sections[common::ExifSection::camera] = {{"Make", "Canon"}};
  return metadata;
}

class ExposurePhotoReadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    exposureSettings().resetForTesting();
    common::markHomeScreenStateCreated();
    state = std::make_unique<ExposureCalculatorPageState>();
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return state->restored(); }));
    state->onNotice = [this](const std::string& key) { notices.push_back(key); };
  }
  void TearDown() override {
    // The state goes first, so the settings are reset with no page state left to react.
    state.reset();
    exposureSettings().resetForTesting();
  }

  // A picker that gives one photo (or none) and a reader with a fixed answer.
  PhotoExposureReading reading(bool picks, std::optional<PhotoMetadata> exif, bool readFails = false) {
    return {
        .pickPhoto = [picks](const QWidget*) -> QCoro::Task<std::optional<PickedFile>> {
          if (!picks) co_return std::nullopt;
          co_return PickedFile{"/photos/night.jpg", {0xFF, 0xD8}};
        },
        .readExif = [this, exif, readFails](QByteArray, std::string name)
            -> QCoro::Task<std::optional<PhotoMetadata>> {
          readNames.push_back(name);
          // The state shows its progress while the photo is read.
          EXPECT_TRUE(state->photoBusy);
          // The exception is kept in the task and comes out where the caller awaits it.
          if (readFails) throw std::runtime_error("bad bytes");
          co_return exif;
        },
    };
  }
  void read(PhotoExposureReading with) { orvane::testing::runTask(pullExposureFromPhoto(*state, nullptr, std::move(with))); }

  std::unique_ptr<ExposureCalculatorPageState> state;
  std::vector<std::string> notices;
  std::vector<std::string> readNames;
};

TEST_F(ExposurePhotoReadingTest, TakesThePhotosExposureSnappedAndClearsThePreset) {
  state->applyScenePreset(*findScenePreset("bright_sun"));
  PhotoMetadata exif = withEntries();
  exif.shutterSeconds = 0.7;
  exif.aperture = 2.66;
  exif.iso = 7000;
  read(reading(true, exif));
  EXPECT_EQ(readNames, std::vector<std::string>{"night.jpg"});
  EXPECT_EQ(exposureSettings().shutter.value(), 0.8);
  EXPECT_EQ(exposureSettings().aperture.value(), 2.8);
  EXPECT_EQ(exposureSettings().iso.value(), 6400);
  EXPECT_EQ(state->presetKey, std::nullopt);
  EXPECT_FALSE(state->photoBusy);
  EXPECT_TRUE(notices.empty());
}

TEST_F(ExposurePhotoReadingTest, OnlyWhatThePhotoHasChanges) {
  state->applyScenePreset(*findScenePreset("bright_sun"));
  const double shutter = exposureSettings().shutter.value();
  PhotoMetadata exif = withEntries();
  // Only the ISO is set, so it snaps to 3200 while shutter and aperture keep the preset's values;
  // that one change is still enough to clear the preset key.
  exif.iso = 3000;
  read(reading(true, exif));
  EXPECT_EQ(exposureSettings().iso.value(), 3200);
  EXPECT_EQ(state->presetKey, std::nullopt);
  EXPECT_EQ(exposureSettings().shutter.value(), shutter);
  EXPECT_EQ(exposureSettings().aperture.value(), 8.0);
}

TEST_F(ExposurePhotoReadingTest, SaysWhyNothingWasTaken) {
  state->applyScenePreset(*findScenePreset("bright_sun"));
  read(reading(false, std::nullopt));  // cancelled: nothing said, nothing changed
  EXPECT_TRUE(notices.empty());
  read(reading(true, std::nullopt));
  read(reading(true, PhotoMetadata{}));  // a record without entries is no metadata either
  read(reading(true, std::nullopt, true));  // a failed read of a picked photo: failed, and nothing found
  PhotoMetadata onlyTheCamera;
  onlyTheCamera.sections[common::ExifSection::camera] = {{"Make", "Canon"}};
  read(reading(true, onlyTheCamera));
  // Five notices come from four reads: the throwing reader gives photo_read_failed and then
  // photo_no_exif, and the cancelled pick gives none. The last record has a camera entry but no
  // shutter, aperture or ISO, hence its own key.
  EXPECT_EQ(notices, (std::vector<std::string>{"photo_no_exif", "photo_no_exif", "photo_read_failed", "photo_no_exif",
                                               "exp_photo_no_exposure"}));
  EXPECT_EQ(state->presetKey, "bright_sun");
  EXPECT_FALSE(state->photoBusy);
}

TEST_F(ExposurePhotoReadingTest, NothingWhileAPhotoIsBeingRead) {
  // The flag is set by hand to act as a read in progress; an empty readNames shows that the reader
  // was not reached.
  state->photoBusy = true;
  read(reading(true, PhotoMetadata{}));
  EXPECT_TRUE(readNames.empty());
}

}  // namespace
}  // namespace orvane::planning
