// The photo and exposure tools on the user's path: the home menu's Photo and
// Exposure entries open their tool pagers.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QAbstractButton>

#include "home/menu/home_menu_actions.h"
#include "map/selection/home_selection.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "planning/photo_calculators/tools/ui/photo_metadata_card.h"
#include "support/app_start_fixture.h"
#include "user_data/home_menu/home_menu_cards.h"

namespace orvane::root {
namespace {

// Does not store the privacy acceptance, unlike ExifToolPathTest below, so these tests open the
// tools from whatever page is current after the start.
class ExposureToolsPathTest : public orvane::testing::AppStartTest {};

TEST_F(ExposureToolsPathTest, TheHomeMenuExposureEntryOpensTheExposureTools) {
  settle();
  const std::vector<user_data::HomeMenuCardEntry> entries = user_data::cardMenuEntries();
  // The entry is found by its identifier, so its position in the menu does not matter. The
  // assertion against end() must come before the iterator is dereferenced.
  const auto exposure = std::find_if(entries.begin(), entries.end(),
                                     [](const user_data::HomeMenuCardEntry& e) { return e.identifier == "cards.exposure"; });
  ASSERT_NE(exposure, entries.end());
  user_data::openCardMenuEntry(currentPage(), *exposure);
  settle();
  // The search covers the whole view and not just the current page, so it does not depend on which
  // widget hosts the cards.
  EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("card.exposure_calculator")), nullptr);
  EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("card.nd_calculator")), nullptr);
  snapshot("exposure_tools_from_home_menu");
}

TEST_F(ExposureToolsPathTest, TheHomeMenuPhotoEntryOpensThePhotoTools) {
  settle();
  const std::vector<user_data::HomeMenuCardEntry> entries = user_data::cardMenuEntries();
  // Same lookup as for the exposure entry; a missing identifier stops the test here.
  const auto photo = std::find_if(entries.begin(), entries.end(),
                                  [](const user_data::HomeMenuCardEntry& e) { return e.identifier == "cards.photo"; });
  ASSERT_NE(photo, entries.end());
  user_data::openCardMenuEntry(currentPage(), *photo);
  settle();
  EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("card.dof_calculator")), nullptr);
  EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("card.focal_length_calculator")), nullptr);
  snapshot("photo_tools_from_home_menu");
}

// The app past its privacy page, so that the home page is the first route.
class ExifToolPathTest : public orvane::testing::AppStartTest {
 protected:
  // The acceptance is stored before the base SetUp runs, so that it is already in place when the
  // fixture starts the application.
  void SetUp() override {
    platform::Preferences::instance().setBool(root::kPrivacyAcceptedKey, true);
    orvane::testing::AppStartTest::SetUp();
  }
};

TEST_F(ExifToolPathTest, ThePhotoToolsExifCardReadsPhotosAndShowsOneOnTheHomeMap) {
  settle();
  // The feature name matches the end of the card's object name: "exif_tool" is looked up below as
  // "card.exif_tool".
  home::openPhotoTools(currentPage(), "exif_tool");
  settle();
  QWidget* card = view->findChild<QWidget*>(QStringLiteral("card.exif_tool"));
  ASSERT_NE(card, nullptr);
  EXPECT_NE(card->findChild<QWidget*>(QStringLiteral("photoMetadataCard")), nullptr);
  EXPECT_NE(card->findChild<QWidget*>(QStringLiteral("exifChooseFile")), nullptr);
  snapshot("exif_tool_from_photo_tools");

  // A read photo with a position: its map button goes back to the home map
  // and selects the place.
  auto* metadata = dynamic_cast<planning::PhotoMetadataCard*>(card->findChild<QWidget*>(QStringLiteral("photoMetadataCard")));
  // The cast gives null both when no child has the name and when the child is of another type, so
  // this one check covers both.
  ASSERT_NE(metadata, nullptr);
  common::PhotoMetadata photo;
  photo.latitude = 46.5;
  photo.longitude = 8.0;
  photo.sections[common::ExifSection::location] = {{"Latitude, Longitude", "46.500000, 8.000000"}};
  // The result goes straight into the card's state, so no image file is needed. The position is
  // given as numbers for the map and as a text row for the location section.
  metadata->state().setResult(photo);
  settle();
  auto* mapButton = metadata->findChild<QAbstractButton*>(QStringLiteral("exifShowOnMap"));
  ASSERT_NE(mapButton, nullptr);
  mapButton->click();
  settle();
  const auto& selected = map::selectedMapLocation().value();
  // The selection is optional and must hold a value before the point is read.
  ASSERT_TRUE(selected.has_value());
  // 46.5 and 8.0 are the numbers put into the photo above, so the check shows that they reach the
  // map selection unchanged.
  EXPECT_DOUBLE_EQ(selected->point.latitude, 46.5);
  EXPECT_DOUBLE_EQ(selected->point.longitude, 8.0);
  // The same search found the card before the click, so null now means that the tools have left
  // the view.
  EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("card.exif_tool")), nullptr) << "back on the home page";
  snapshot("exif_tool_photo_on_home_map");
}

// Opens the card directly by its feature name, without going through the menu entries.
TEST_F(ExposureToolsPathTest, AnExposureFeatureOpensItsCard) {
  settle();
  home::openExposureTools(currentPage(), "nd_calculator");
  settle();
  EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("card.nd_calculator")), nullptr);
  snapshot("nd_filter_from_exposure_tools");
}

}  // namespace
}  // namespace orvane::root
