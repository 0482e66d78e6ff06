/*
 * Opens the camera settings page through its route and checks that its cards follow the settings
 * they show. The selected camera, the circle of confusion mode, the capture settings and the
 * shortcuts live outside the page, so a test changes them directly or through a widget, lets the
 * page settle and then reads the other side. Values set before opening must show at once, and
 * later changes must reach the open page. The route has to be registered before a page can be
 * opened, which SetUp does.
 */
#include "planning/photo_calculators/camera/ui/camera_settings_page.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "camera_page_fixture.h"
#include "common/widgets/controls/number_field.h"
#include "planning/photo_calculators/camera/camera_shortcut_store.h"
#include "planning/photo_calculators/camera/ui/camera_chooser_row.h"
#include "planning/photo_calculators/camera/ui/capture_file_card.h"
#include "planning/photo_calculators/camera/ui/coc_card.h"
#include "planning/photo_calculators/camera/ui/my_camera_chips.h"
#include "planning/photo_calculators/camera/ui/routes.h"
#include "platform/ui/text_controller.h"

namespace orvane::planning {
namespace {

using common::CameraSensor;

const CameraSensor kA7{.name = "A7 IV", .maker = "Sony", .widthMm = 35.9, .heightMm = 23.9, .megapixels = 33};
// Without megapixels there is no pixel size, so values that depend on it have to be left out or
// replaced. There is no maker either.
const CameraSensor kNoPixels{.name = "Custom", .maker = std::nullopt, .widthMm = 36, .heightMm = 24, .megapixels = {}};

class CameraSettingsPageTest : public testing::CameraPageTest {
 protected:
  void SetUp() override {
    CameraPageTest::SetUp();
    CameraShortcutStore::instance().resetForTesting();
    // The pages are opened by route name, so the navigator has to know the routes first.
    registerPhotoCameraRoutes(navigator->routeRegistry());
  }
  void TearDown() override {
    CameraPageTest::TearDown();
    CameraShortcutStore::instance().resetForTesting();
    // The mode is shared by the whole application, and a test that turns it on would change the
    // values the next one reads.
    common::setCocPixelLevel(false);
  }

  CameraSettingsPage* openPage(bool showLimits = true) {
    openCameraSettingsPage(home, showLimits);
    settle();
    auto* page = dynamic_cast<CameraSettingsPage*>(currentPage());
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value. On another page this returns null.
    EXPECT_NE(page, nullptr);
    EXPECT_EQ(navigator->currentRoute()->name(), "CameraSettingsPage");
    return page;
  }
  // Finds a widget by object name and checks its type. The result is null when the name is missing
  // or the type differs.
  template <class T>
  static T* find(QWidget* page, const char* name) {
    return dynamic_cast<T*>(page->findChild<QWidget*>(QString::fromLatin1(name)));
  }
  static QString summary(QWidget* page) { return find<QLabel>(page, "cameraSummary")->text(); }
  static std::vector<QString> cocValues(QWidget* page) {
    std::vector<QString> values;
    // The circle of confusion comes first and the diffraction limit second, the order in which the
    // tests compare them.
    for (const char* row : {"cocRow", "diffractionRow"}) values.push_back(find<CocValueRow>(page, row)->value());
    return values;
  }
};

TEST_F(CameraSettingsPageTest, WithoutASavedCameraItShowsTheFullFrameFallback) {
  CameraSettingsPage* page = openPage();
  EXPECT_EQ(page->shownCamera().name, "Full frame (36×24)");
  // The last value is the pixel pitch: 36×24 mm is 864 mm², divided by 45 million pixels, and the
  // square root is 0.00438 mm or 4.38 μm.
  EXPECT_EQ(summary(page), QStringLiteral("36.0×24.0 mm · 45 MP · 4.38 μm"));
  EXPECT_EQ(page->sectionCount(), 5);
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("exposureLimitsPanel")), nullptr);
  EXPECT_EQ(find<QLabel>(page, "myCameraEmpty")->text(), QStringLiteral("List is empty, tap + button to add"));
  snapshot(*window, "camera_settings_empty");
}

TEST_F(CameraSettingsPageTest, TheSummaryFollowsTheSelectedCamera) {
  CameraSettingsPage* page = openPage();
  common::saveSelectedCamera(kA7);
  settle();
  // The pitch follows the new camera: 35.9×23.9 mm over 33 million pixels gives 5.10 μm. This
  // camera has a maker and shows its size class, which the two without a maker in these tests do
  // not.
  EXPECT_EQ(summary(page), QStringLiteral("Full frame · 35.9×23.9 mm · 33 MP · 5.10 μm"));
  EXPECT_EQ(find<CameraChooserRow>(page, "cameraChooserRow")->selector()->camera(), kA7);
  common::saveSelectedCamera(kNoPixels);
  settle();
  // Megapixels and pitch disappear together, since the pitch cannot be worked out without the
  // count.
  EXPECT_EQ(summary(page), QStringLiteral("36.0×24.0 mm"));
}

TEST_F(CameraSettingsPageTest, WithoutExposureLimitsItHasFourSections) {
  CameraSettingsPage* page = openPage(false);
  EXPECT_FALSE(page->showsExposureLimits());
  EXPECT_EQ(page->sectionCount(), 4);
  EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("exposureLimitsPanel")), nullptr);
  // The route reads only a flag; anything else keeps the limits.
  platform::runDetached(navigator->pushNamed(kCameraSettingsRoute, {{"showExposureLimits", "no"}}));
  // The second page lies on top of the first, so currentPage() now gives the new one.
  settle();
  auto* other = dynamic_cast<CameraSettingsPage*>(currentPage());
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(other->showsExposureLimits());
}

TEST_F(CameraSettingsPageTest, TheCocCardFollowsTheModeSetElsewhere) {
  common::saveSelectedCamera(CameraSensor{.name = "24 MP", .maker = std::nullopt, .widthMm = 36, .heightMm = 24, .megapixels = 24});
  CameraSettingsPage* page = openPage();
  // 0.0288 mm is the diagonal of 43.27 mm divided by 1500.
  EXPECT_EQ(cocValues(page), (std::vector<QString>{"0.0288 mm", "f/8.9"}));
  common::setCocPixelLevel(true);
  settle();
  // 24 million pixels on 36×24 mm give a pitch of 0.006 mm, and the pixel level value is twice
  // that. The diffraction limit is the same in both modes.
  EXPECT_EQ(cocValues(page), (std::vector<QString>{"0.0120 mm", "f/8.9"}));
  snapshot(*window, "camera_settings");
}

TEST_F(CameraSettingsPageTest, ACameraWithoutMegapixelsHasOneCocAndNoDiffractionLimit) {
  common::saveSelectedCamera(kNoPixels);
  CameraSettingsPage* page = openPage();
  EXPECT_EQ(cocValues(page), (std::vector<QString>{"0.0288 mm", "—"}));
  common::setCocPixelLevel(true);
  settle();
  // Pixel level has nothing to work with here, so the value from the sensor size stays, and the
  // diffraction limit shows a dash.
  EXPECT_EQ(cocValues(page), (std::vector<QString>{"0.0288 mm", "—"}));
}

TEST_F(CameraSettingsPageTest, AddingTheCameraMakesOneSelectedChipAndRemovingItKeepsTheCamera) {
  common::saveSelectedCamera(kA7);
  CameraSettingsPage* page = openPage();
  QAbstractButton* add = find<CameraChooserRow>(page, "cameraChooserRow")->addButton();
  // The selected camera is not a shortcut yet, so it can be added. Once it is one, the button is
  // disabled, and removing the chip enables it again.
  ASSERT_TRUE(add->isEnabled());
  tap(add);
  settle();
  auto* chips = find<MyCameraChips>(page, "myCameraChips");
  ASSERT_EQ(chips->chips().size(), 1u);
  MyCameraChip* chip = chips->chips()[0];
  EXPECT_TRUE(chip->isSelected());
  EXPECT_TRUE(chip->removeButton()->isVisible());
  EXPECT_FALSE(add->isEnabled());
  EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("myCameraEmpty")), nullptr);
  snapshot(*window, "camera_settings_chip");

  tap(chip->removeButton());
  settle();
  EXPECT_TRUE(chips->chips().empty());
  EXPECT_TRUE(add->isEnabled());
  // Removing a shortcut takes away the chip but leaves the selection alone.
  EXPECT_EQ(common::selectedCameraNotifier().value(), kA7);
}

TEST_F(CameraSettingsPageTest, TappingAChipSelectsItsCamera) {
  // The shortcut added last comes first, so kA7 is chip 0 and kNoPixels is chip 1.
  CameraShortcutStore::instance().addCameraShortcut(kNoPixels);
  CameraShortcutStore::instance().addCameraShortcut(kA7);
  CameraSettingsPage* page = openPage();
  auto* chips = find<MyCameraChips>(page, "myCameraChips");
  ASSERT_EQ(chips->chips().size(), 2u);
  EXPECT_FALSE(chips->chips()[0]->isSelected());
  tap(chips->chips()[1]);
  settle();
  EXPECT_EQ(common::selectedCameraNotifier().value(), kNoPixels);
  EXPECT_FALSE(chips->chips()[0]->isSelected());
  // The tapped chip is still at index 1, so selecting it did not reorder the list. The remove
  // button goes with the selection, so chip 0 does not show one.
  EXPECT_TRUE(chips->chips()[1]->isSelected());
  EXPECT_FALSE(chips->chips()[0]->removeButton()->isVisible());
}

TEST_F(CameraSettingsPageTest, TheSizeFieldSetsTheSizeOrReturnsToTheEstimate) {
  common::saveSelectedCamera(CameraSensor{.name = "24 MP", .maker = std::nullopt, .widthMm = 36, .heightMm = 24, .megapixels = 24});
  common::setCaptureFormat(common::CaptureFormat::raw);
  CameraSettingsPage* page = openPage();
  auto* card = find<CaptureFileCard>(page, "captureFileCard");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->sizeText().text().isEmpty());
  // The estimate grows with the pixel count: 24 megapixels give 28.8 as raw, which is 1.2 for each
  // megapixel.
  EXPECT_EQ(card->sizeField()->input()->placeholderText(), QStringLiteral("Auto · 28.8"));
  struct Case {
    const char* typed;
    std::optional<double> size;
  };
  // Blanks around a number are ignored. Text that is no number, an empty field, zero and a
  // negative number each clear the size. The first two such cases follow a valid number, so a size
  // that was not cleared would show up.
  for (const Case c : {Case{"30", 30.0}, Case{"abc", std::nullopt}, Case{" 12.5 ", 12.5}, Case{"0", std::nullopt},
                       Case{"", std::nullopt}, Case{"-3", std::nullopt}}) {
    card->sizeText().setText(QString::fromLatin1(c.typed));
    settle();
    EXPECT_EQ(common::exposureSettings().perShotMb.value(), c.size) << c.typed;
    // The text stays as typed.
    EXPECT_EQ(card->sizeText().text(), QString::fromLatin1(c.typed));
  }
  common::setCaptureFormat(common::CaptureFormat::jpeg);
  settle();
  // The last input left no size set, so the estimate applies and follows the new format: 24
  // megapixels at 0.35 each give 8.4.
  EXPECT_EQ(card->sizeField()->input()->placeholderText(), QStringLiteral("Auto · 8.4"));
}

TEST_F(CameraSettingsPageTest, AStoredSizeShowsInTheField) {
  // Stored before the page opens, so the field has to read the setting when it is built and not
  // wait for a change.
  common::setPerShotMb(42.5);
  CameraSettingsPage* page = openPage();
  EXPECT_EQ(find<CaptureFileCard>(page, "captureFileCard")->sizeText().text(), QStringLiteral("42.5"));
}

}  // namespace
}  // namespace orvane::planning
