/*
 * Drives a camera tile on the home page from the tap to the camera its callback receives. With
 * stored shortcuts the tap opens a sheet, which hands over a shortcut directly or leads on to the
 * picker page; without shortcuts the tap goes straight to that page. The callback appends to
 * `applied`, so an empty list means the owner was told nothing. The shortcut store and the
 * remembered picker filters outlive a single page, so the fixture resets both before and after
 * each test. A test stores its shortcuts before the tap that is to show them.
 */
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "camera_page_fixture.h"
#include "planning/photo_calculators/camera/camera_shortcut_store.h"
#include "planning/photo_calculators/camera/ui/camera_picker_list.h"
#include "planning/photo_calculators/camera/ui/camera_picker_page.h"
#include "planning/photo_calculators/camera/ui/my_camera_sheet.h"
#include "planning/photo_calculators/camera/ui/sensor_picker_tile.h"

namespace orvane::planning {
namespace {

using common::CameraSensor;

CameraSensor camera(const char* maker, const char* name, double width, double height, std::optional<double> mp) {
  return {.name = name, .maker = std::string(maker), .widthMm = width, .heightMm = height, .megapixels = mp};
}

const CameraSensor kA7 = camera("Sony", "A7 IV", 35.9, 23.9, 33);
const CameraSensor kR5 = camera("Canon", "EOS R5", 36, 24, 45);
const CameraSensor kZ8 = camera("Nikon", "Z8", 35.9, 23.9, 45.7);

// A camera field on the home page, as a tool page shows it, recording what
// it hands its owner.
class CameraPickFlowTest : public testing::CameraPageTest {
 protected:
  void SetUp() override {
    CameraPageTest::SetUp();
    CameraShortcutStore::instance().resetForTesting();
    // A filter left over from another test could hide the common sizes that
    // chooseFirstCommonSize() relies on.
    rememberedCameraPickerFilters() = {};
    // The tile starts with kR5, so tests that expect no change compare against it. Its parent
    // `home` owns it.
    tile = new SensorPickerTile(QStringLiteral("Camera"), kR5, [this](const CameraSensor& c) { applied.push_back(c); },
                                home);
    tile->resize(360, tile->sizeHint().height());
    tile->show();
    settle();
  }
  void TearDown() override {
    CameraPageTest::TearDown();
    CameraShortcutStore::instance().resetForTesting();
    rememberedCameraPickerFilters() = {};
  }

  // Stores shortcuts as a previous run left them.
  static void storeShortcuts(const std::vector<CameraSensor>& cameras) {
    // This writes the encoded list to the preferences and goes round the store, so the store has
    // to read and decode it as it would after a restart. The order given here is the order the
    // sheet shows.
    std::vector<std::string> texts;
    for (const CameraSensor& c : cameras) texts.push_back(encodeCameraShortcut(c));
    platform::Preferences::instance().setStringList(CameraShortcutStore::kPreferenceKey, texts);
  }
  void tapTile() {
    tap(tile, tile->boxRect().center());
    settle();
  }
  // Looks the sheet up afresh on each call, so a null result means that none is open.
  QWidget* sheet() const { return window->findChild<QWidget*>(QStringLiteral("myCameraSheet")); }
  std::vector<QWidget*> shortcutRows() const {
    if (!sheet()) return {};
    const QList<QWidget*> rows = sheet()->findChildren<QWidget*>(QStringLiteral("cameraShortcutRow"));
    return {rows.begin(), rows.end()};
  }
  CameraPickerPage* pickerPage() const { return dynamic_cast<CameraPickerPage*>(currentPage()); }
  // Taps the first common size of the picker page on top.
  void chooseFirstCommonSize() {
    // A failed ASSERT leaves just this helper, not the calling test, though the test still counts
    // as failed.
    CameraPickerPage* page = pickerPage();
    ASSERT_NE(page, nullptr);
    auto* list = dynamic_cast<CameraPickerList*>(page->findChild<QWidget*>(QStringLiteral("cameraPickerList")));
    ASSERT_NE(list, nullptr);
    // Row 0 is the header of the common sizes, so the first size is row 1. Adding half a row's
    // height to its top puts the tap in the middle of the row.
    tap(list, {40, list->rowTop(1) + CameraPickerList::kCameraHeight / 2});
    settle();
  }
  std::vector<std::string> shortcutNames() const {
    std::vector<std::string> names;
    for (const CameraSensor& c : CameraShortcutStore::instance().list()) names.push_back(c.name);
    return names;
  }

  // Owned by `home` through its parent. A test that deletes it sets this to null.
  SensorPickerTile* tile = nullptr;
  // Cameras in the order the callback received them, one entry for each call.
  std::vector<CameraSensor> applied;
};

TEST_F(CameraPickFlowTest, TheTileShowsTheCameraNameOverItsSensorLabel) {
  EXPECT_EQ(tile->nameText(), QStringLiteral("EOS R5"));
  // The lengths keep one decimal (36 gives 36.0), while whole megapixels have none (45).
  EXPECT_EQ(tile->labelText(), QStringLiteral("Full frame · 36.0×24.0 mm · 45 MP"));
  snapshot(*tile, "sensor_picker_tile");
}

TEST_F(CameraPickFlowTest, WithoutShortcutsATapOpensThePickerDirectly) {
  tapTile();
  EXPECT_EQ(sheet(), nullptr);
  ASSERT_NE(pickerPage(), nullptr);
  chooseFirstCommonSize();
  ASSERT_EQ(applied.size(), 1u);
  // With no filter set, full frame is the first of the common sizes.
  EXPECT_EQ(applied[0].name, "Full frame (36×24)");
  EXPECT_EQ(tile->camera().name, "Full frame (36×24)");
  // A camera from the picker page is not added to the shortcuts.
  EXPECT_TRUE(CameraShortcutStore::instance().list().empty());
}

TEST_F(CameraPickFlowTest, TheSheetListsTheShortcutsAndMarksTheTilesCamera) {
  storeShortcuts({kA7, kR5, kZ8});
  tapTile();
  ASSERT_NE(sheet(), nullptr);
  const std::vector<QWidget*> rows = shortcutRows();
  ASSERT_EQ(rows.size(), 3u);
  std::vector<QString> names;
  for (QWidget* row : rows) names.push_back(row->findChild<QLabel*>(QStringLiteral("cameraShortcutName"))->text());
  EXPECT_EQ(names, (std::vector<QString>{"A7 IV", "EOS R5", "Z8"}));
  // The tile holds kR5, the second shortcut stored, so the mark belongs to the middle row. The
  // check widget exists in that row and is absent from the first, not merely hidden.
  EXPECT_FALSE(rows[0]->property("current").toBool());
  EXPECT_TRUE(rows[1]->property("current").toBool());
  EXPECT_NE(rows[1]->findChild<QWidget*>(QStringLiteral("cameraShortcutCheck")), nullptr);
  EXPECT_EQ(rows[0]->findChild<QWidget*>(QStringLiteral("cameraShortcutCheck")), nullptr);
  snapshot(*window, "my_camera_sheet");

  // The third shortcut is applied and moves to the front.
  tap(rows[2]);
  settle();
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0], kZ8);
  // The other two keep their order behind the chosen one: positions 1, 2, 3 become 3, 1, 2.
  EXPECT_EQ(shortcutNames(), (std::vector<std::string>{"Z8", "A7 IV", "EOS R5"}));
  EXPECT_EQ(sheet(), nullptr);
}

TEST_F(CameraPickFlowTest, ALongListScrollsWithinSeventyPercentOfTheScreen) {
  std::vector<CameraSensor> twelve;
  // The bodies differ in name and in megapixels, 24 to 35, so no two of them are equal as cameras.
  for (int i = 0; i < 12; ++i) twelve.push_back(camera("Sony", ("Body " + std::to_string(i)).c_str(), 35.9, 23.9, 24 + i));
  storeShortcuts(twelve);
  tapTile();
  ASSERT_NE(sheet(), nullptr);
  EXPECT_EQ(shortcutRows().size(), 12u);
  // The cast drops the fraction: an available height of 801 gives a limit of 560.
  const int limit = static_cast<int>(sheet()->screen()->availableGeometry().height() * 0.7);
  EXPECT_LE(sheet()->height(), limit);
  auto* rows = dynamic_cast<QScrollArea*>(sheet()->findChild<QWidget*>(QStringLiteral("myCameraRows")));
  ASSERT_NE(rows, nullptr);
  // A scroll bar maximum above zero means the rows are taller than their viewport, so it is the
  // rows that scroll while the sheet stays within its limit.
  EXPECT_GT(rows->verticalScrollBar()->maximum(), 0);
}

TEST_F(CameraPickFlowTest, NoRowIsMarkedWhenTheTilesCameraIsNotAShortcut) {
  storeShortcuts({kA7, kZ8});
  tapTile();
  for (QWidget* row : shortcutRows()) EXPECT_FALSE(row->property("current").toBool());
}

TEST_F(CameraPickFlowTest, AllCamerasOpensThePickerWhoseCameraIsAppliedWithoutAShortcut) {
  storeShortcuts({kA7});
  tapTile();
  ASSERT_NE(sheet(), nullptr);
  tap(sheet()->findChild<QWidget*>(QStringLiteral("allCamerasRow")));
  settle();
  ASSERT_NE(pickerPage(), nullptr);
  chooseFirstCommonSize();
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].name, "Full frame (36×24)");
  // The list is as it was stored: choosing on the picker page neither adds to the shortcuts nor
  // reorders them.
  EXPECT_EQ(shortcutNames(), (std::vector<std::string>{"A7 IV"}));
}

TEST_F(CameraPickFlowTest, ClosingTheSheetOrThePickerLeavesTheCamera) {
  storeShortcuts({kA7});
  tapTile();
  ASSERT_NE(sheet(), nullptr);
  navigator->pop();
  settle();
  EXPECT_TRUE(applied.empty());

  // Removing the one shortcut empties the list, so the next tap takes the direct way to the picker
  // and the second half covers closing that page.
  CameraShortcutStore::instance().removeCameraShortcut(kA7);
  tapTile();
  ASSERT_NE(pickerPage(), nullptr);
  navigator->pop();
  settle();
  EXPECT_TRUE(applied.empty());
  EXPECT_EQ(tile->camera(), kR5);
}

TEST_F(CameraPickFlowTest, ATileGoneWhileThePickerWasOpenAppliesNothing) {
  tapTile();
  ASSERT_NE(pickerPage(), nullptr);
  // The picker is a page of the navigator and stays open without the tile. The choice below
  // therefore arrives after its receiver has gone, and the callback must not run.
  delete tile;
  tile = nullptr;
  chooseFirstCommonSize();
  EXPECT_TRUE(applied.empty());
}

// The result has two levels. An outer value means the sheet was answered, and its inner camera may
// still be empty, which is an answer too. JSON null and an object without the expected content
// give no outer value at all.
TEST(CameraSheetChoice, ItsResultKeepsTheCameraOrNone) {
  const auto shortcut = cameraSheetChoiceFrom(cameraSheetResult({.camera = kA7}));
  ASSERT_TRUE(shortcut);
  EXPECT_EQ(shortcut->camera, kA7);
  const auto all = cameraSheetChoiceFrom(cameraSheetResult({.camera = std::nullopt}));
  ASSERT_TRUE(all);
  EXPECT_FALSE(all->camera);
  EXPECT_FALSE(cameraSheetChoiceFrom(nullptr));
  EXPECT_FALSE(cameraSheetChoiceFrom(nlohmann::json::object()));
}

}  // namespace
}  // namespace orvane::planning
