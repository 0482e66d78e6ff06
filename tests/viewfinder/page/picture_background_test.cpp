// The user's photo behind the viewfinder: copied under its own id, shown
// whole, its view taken from a saved calibration or from its metadata, and
// given back for the synthetic scene when it goes.
#include "viewfinder/page/ui/picture_background.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/dialogs/file_panels.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_items.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "support/recording_web_page.h"
#include "support/viewfinder_page_fixture.h"
#include "viewfinder/page/ui/panorama_follower.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/panorama/photo_sphere_pane.h"

namespace orvane::viewfinder {
namespace {

// File panels where the user picks `chosen` (nothing: cancels).
class PickingPanels : public common::FilePanels {
 public:
  // The list is fixed at construction, so a test that wants another answer installs a new object,
  // as the cancel and pick steps below do.
  explicit PickingPanels(std::vector<std::string> chosen) : chosen_(std::move(chosen)) {}
  QCoro::Task<std::optional<std::string>> saveFile(const QWidget*, std::string, std::optional<std::string>,
                                                   std::vector<unsigned char>) override {
    co_return std::nullopt;
  }
  QCoro::Task<std::optional<common::PickedFile>> openFile(const QWidget*, std::string) override {
    co_return std::nullopt;
  }
  QCoro::Task<std::vector<std::string>> chooseFiles(const QWidget*, std::vector<std::string>, bool) override {
    co_return chosen_;
  }

 private:
  std::vector<std::string> chosen_;
};

// Radians in one degree. The pose holds radians, while photo metadata and viewer messages give
// degrees: 330 becomes about 5.76.
constexpr double kDeg = std::numbers::pi / 180;
const common::GeoPoint kPlanningPlace{46.5, 8.45};

// Low byte first, to match the II mark in the TIFF header: 0x8769 is written as 69 87. Bits above
// the low sixteen are dropped.
void put16(std::string& out, std::uint32_t value) {
  out += char(value & 0xff);
  out += char((value >> 8) & 0xff);
}
void put32(std::string& out, std::uint32_t value) {
  put16(out, value & 0xffff);
  put16(out, value >> 16);
}

// An EXIF block with a 24 mm (35 mm equivalent) lens and a GPS position and
// direction: main directory at 8 pointing to the EXIF one at 38 and the GPS
// one at 56, the GPS rationals after it.
std::string exifSegment() {
  // The explicit length is needed because the header holds zero bytes, at which a plain C string
  // would end. Its last four bytes give the main directory's offset, 8, counted from the start of
  // this block and not of the file.
  std::string tiff("II*\0\x08\0\0\0", 8);
  // A directory is a two-byte entry count, twelve bytes per entry and a four-byte link, 0 for no
  // further directory. Two entries take 2 + 24 + 4 = 30 bytes, so the next directory starts at 38.
  // The offsets are written by hand: adding an entry moves those after it.
  put16(tiff, 2);
  put16(tiff, 0x8769), put16(tiff, 4), put32(tiff, 1), put32(tiff, 38);
  put16(tiff, 0x8825), put16(tiff, 4), put32(tiff, 1), put32(tiff, 56);
  put32(tiff, 0);
  put16(tiff, 1);  // EXIF directory at 38
  // A value of up to four bytes stands in the entry itself. Writing the 16-bit 24 with put32 gives
  // 18 00 and two zero bytes of padding.
  put16(tiff, 0xA405), put16(tiff, 3), put32(tiff, 1), put32(tiff, 24);
  put32(tiff, 0);
  put16(tiff, 5);  // GPS directory at 56, 66 bytes: its values from 122
  put16(tiff, 1), put16(tiff, 2), put32(tiff, 2), tiff += std::string("S\0\0\0", 4);
  // Three rationals of eight bytes do not fit into the entry, so it holds their offset: 122 for
  // the latitude, 122 + 24 = 146 for the longitude, 146 + 24 = 170 for the direction.
  put16(tiff, 2), put16(tiff, 5), put32(tiff, 3), put32(tiff, 122);
  put16(tiff, 3), put16(tiff, 2), put32(tiff, 2), tiff += std::string("E\0\0\0", 4);
  put16(tiff, 4), put16(tiff, 5), put32(tiff, 3), put32(tiff, 146);
  put16(tiff, 17), put16(tiff, 5), put32(tiff, 1), put32(tiff, 170);
  put32(tiff, 0);
  // Numerator and denominator pairs in the order of those offsets: 47 + 30/60 + 36/3600 = 47.51,
  // then 8 + 15/60 = 8.25, then 330.
  for (const std::uint32_t value : {47u, 1u, 30u, 1u, 36u, 1u, 8u, 1u, 15u, 1u, 0u, 1u, 330u, 1u}) put32(tiff, value);
  const std::string payload = "Exif" + std::string(2, '\0') + tiff;
  // The segment length is big-endian, unlike the TIFF block, and counts its own two bytes but not
  // the marker: a payload of 6 + 178 = 184 bytes gives 186.
  std::string segment{char(0xff), char(0xe1), char((payload.size() + 2) >> 8), char((payload.size() + 2) & 0xff)};
  return segment + payload;
}

// Puts a real page with a loaded synthetic scene into a test window before each test. The planning
// place, camera pin, map items, settings and elevation caches outlive a test, so they are set
// before the page is built and cleared after it is deleted.
class PictureBackgroundTest : public common::testing::MessengerViewTest {
 protected:
  void SetUp() override {
    geodata::clearHgtMemoryCaches();
    resetViewfinderSettingValuesForTesting();
    map::homeMapItems().resetForTesting();
    openMessengerWindow({960, 540}, new common::testing::SizedPage({960, 540}));
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    new QVBoxLayout(home);
    home->layout()->setContentsMargins(0, 0, 0, 0);
    // Must come after the caches are cleared above, and before the page exists and loads its
    // scene.
    orvane::testing::rememberMountainTile(46, 8, 46.5, 8.45, 9, 8);
    map::cameraPinLocation().setValue(kPlanningPlace);
    planning().place().setValue(kPlanningPlace);
    page = new ViewfinderPage({.key = "vr"}, home);
    home->layout()->addWidget(page);
    settle();
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->sceneLoading(); }, orvane::testing::kSceneLoadWaitMs));
  }
  void TearDown() override {
    // Deleting the page takes it out of its parent, so the window does not delete it again, and it
    // is gone before the shared values below change.
    delete page;
    MessengerViewTest::TearDown();
    planning().place().setValue(std::nullopt);
    map::cameraPinLocation().setValue(std::nullopt);
    map::homeMapItems().resetForTesting();
    geodata::clearHgtMemoryCaches();
    resetViewfinderSettingValuesForTesting();
  }
  static common::context::PlanningContext& planning() { return common::context::PlanningContext::instance(); }

  // A 300 x 200 photo as the camera wrote it, with `extra` segments after its start.
  QString photo(const QString& name, const std::string& extra) {
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(QColor(200, 120, 40));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "JPEG"));
    // A JPEG begins with a two-byte start marker that must stay in front, so index 2 is the first
    // place a segment may stand. An empty `extra` leaves the file as encoded.
    jpeg.insert(2, QByteArray(extra.data(), qsizetype(extra.size())));
    const QString path = picked.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is closed, and so flushed, when `file` leaves scope, before the caller can use the
    // path.
    file.write(jpeg);
    return path;
  }
  bool snackShows(const QString& text) {
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
      // A toast that is hidden but not yet deleted does not count, and the text must match as a
      // whole.
      const auto* toast = dynamic_cast<const common::ToastCard*>(widget);
      if (toast != nullptr && toast->isVisible() && toast->text() == text) return true;
    }
    return false;
  }

  QTemporaryDir picked;
  ViewfinderPage* page = nullptr;
};

TEST_F(PictureBackgroundTest, AFlatPhotoIsCopiedAndShownWithTheViewItsMetadataGives) {
  // A projection other than the photo's rectilinear one, so that both the switch and the return at
  // the end can be seen.
  page->update([](ViewfinderPageState& state) { state.pose.projection = ViewfinderProjection::fisheye; });
  ASSERT_TRUE(importPictureBackground(*page, photo("IMG_0042.JPG", exifSegment())));
  settle();
  PictureBackground* picture = page->pictureBackground();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(page->state().background, ViewfinderBackground::picture);
  // The extension has turned from JPG to lower case in the id.
  EXPECT_TRUE(QRegularExpression("^vr_\\d+\\.jpg$").match(QString::fromStdString(picture->pictureId())).hasMatch())
      << picture->pictureId();
  EXPECT_TRUE(storedPictureFile(picture->pictureId()));
  EXPECT_FALSE(picture->panorama());
  EXPECT_TRUE(picture->needsAlignment());
  auto* view = dynamic_cast<PictureBackgroundView*>(picture->view());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->image().size(), QSize(300, 200));
  EXPECT_EQ(view->fitTurn(), 0) << "landscape in landscape";
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(view->size(), page->size());
  // 24 mm (35 mm) over the level frame's 24 mm side: 2 atan(24 / 48).
  const ViewfinderCameraPose& pose = page->state().pose;
  EXPECT_EQ(pose.projection, ViewfinderProjection::rectilinear);
  EXPECT_EQ(pose.fieldOfViewScale, 1);
  EXPECT_NEAR(pose.fieldOfView, 2 * std::atan(0.5), 1e-12);
  EXPECT_NEAR(pose.yaw, 330 * kDeg, 1e-12);
  EXPECT_EQ(pose.pitch, 0);
  ASSERT_TRUE(planning().place().value());
  // The S reference makes the latitude negative, while E leaves the longitude positive.
  EXPECT_NEAR(planning().place().value()->latitude, -47.51, 1e-9);
  EXPECT_NEAR(planning().place().value()->longitude, 8.25, 1e-9);
  EXPECT_TRUE(snackShows("Drag to aim · pinch to zoom until the sky lines up"));
  EXPECT_TRUE(page->grab().save(common::testing::snapshotDir() + "/viewfinder_picture_background.png"));

  // Back to the scene: the planning place and the projection return.
  page->requestBackground(ViewfinderBackground::synthetic);
  settle();
  EXPECT_EQ(page->pictureBackground(), nullptr);
  EXPECT_EQ(page->state().background, ViewfinderBackground::synthetic);
  EXPECT_EQ(planning().place().value(), kPlanningPlace);
  EXPECT_EQ(page->state().pose.projection, ViewfinderProjection::fisheye);
}

TEST_F(PictureBackgroundTest, ThePictureChoicePicksAPhotoAndAFileThatCannotBeCopiedChangesNothing) {
  const QString file = photo("picked.png", "");
  common::setFilePanels(std::make_unique<PickingPanels>(std::vector<std::string>{}));
  page->requestBackground(ViewfinderBackground::picture);
  settle();
  EXPECT_EQ(page->pictureBackground(), nullptr) << "cancelled";
  EXPECT_EQ(page->state().background, ViewfinderBackground::synthetic);

  common::setFilePanels(std::make_unique<PickingPanels>(std::vector<std::string>{file.toStdString()}));
  page->requestBackground(ViewfinderBackground::picture);
  // The choice comes back through a coroutine, so the test waits for the picture instead of
  // expecting it when the request returns.
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->pictureBackground() != nullptr; }, 5000));
  // The extension follows the chosen file's name: the bytes behind picked.png are JPEG.
  EXPECT_TRUE(page->pictureBackground()->pictureId().ends_with(".png"));
  EXPECT_EQ(page->state().background, ViewfinderBackground::picture);
  common::setFilePanels(nullptr);

  const std::string shown = page->pictureBackground()->pictureId();
  // No file of this name was written, so the import fails, and the photo already shown must keep
  // its place.
  EXPECT_FALSE(importPictureBackground(*page, picked.filePath(QStringLiteral("gone.jpg"))));
  EXPECT_EQ(page->pictureBackground()->pictureId(), shown);
}

TEST_F(PictureBackgroundTest, ASavedCalibrationWinsOverThePhotosOwnPositionAndLens) {
  const QString file = photo("calibrated.jpg", exifSegment());
  // Imported here to get a stored copy and its id. The calibration is then saved under that id
  // while the synthetic scene is shown, so the second showing has to look it up.
  ASSERT_TRUE(importPictureBackground(*page, file));
  const std::string id = page->pictureBackground()->pictureId();
  page->requestBackground(ViewfinderBackground::synthetic);
  settle();
  viewfinderSettingValues().pictureCalibrations.setValue(
      {{id, {{"focal", 48}, {"yaw", 0.5}, {"pitch", -1.2}, {"lat", 45.9}, {"lng", 7.1}}}});
  showPictureBackground(*page, id);
  settle();
  ASSERT_NE(page->pictureBackground(), nullptr);
  EXPECT_FALSE(page->pictureBackground()->needsAlignment());
  const ViewfinderCameraPose& pose = page->state().pose;
  // 48 mm over the 24 mm side is about 28.1°, against 53.1° for the 24 mm lens in the photo's own
  // metadata.
  EXPECT_NEAR(pose.fieldOfView, 2 * std::atan(24.0 / 96), 1e-12);
  EXPECT_EQ(pose.yaw, 0.5);
  // The stored pitch of -1.2 is not taken as it is: the pose stops at -0.7.
  EXPECT_EQ(pose.pitch, -0.7);
  EXPECT_EQ(planning().place().value(), (common::GeoPoint{45.9, 7.1}));
}

TEST_F(PictureBackgroundTest, APanoramaPhotoOpensInThePanoramaViewerAndAMissingPhotoIsSaid) {
  // In place before the import, because the panorama pane opens its web page then and the test
  // drives that page through `pages`.
  orvane::testing::RecordingWebPages pages;
  // The zero byte closing the XMP signature is added as its own string, since a literal with it
  // inside would be cut off there.
  const std::string xmpPayload = "http://ns.adobe.com/xap/1.0/" + std::string(1, '\0') +
                                 "<rdf:Description GPano:ProjectionType=\"equirectangular\" "
                                 "GPano:PoseHeadingDegrees=\"-12.5\"/>";
  std::string xmp{char(0xff), char(0xe1), char((xmpPayload.size() + 2) >> 8), char((xmpPayload.size() + 2) & 0xff)};
  ASSERT_TRUE(importPictureBackground(*page, photo("sphere.jpg", xmp + xmpPayload)));
  settle();
  ASSERT_NE(page->pictureBackground(), nullptr);
  EXPECT_TRUE(page->pictureBackground()->panorama());
  auto* pane = dynamic_cast<PhotoSpherePane*>(page->pictureBackground()->view());
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->setup().extra, -12.5);
  EXPECT_EQ(page->state().pose.pitch, 0);
  EXPECT_GE(pane->setup().fieldOfView, 20);
  EXPECT_LE(pane->setup().fieldOfView, 120);

  // The photo leads the view as the street view does, but is never answered for its width.
  ASSERT_NE(page->panoramaFollower(), nullptr);
  EXPECT_FALSE(page->panoramaFollower()->streetView());
  // The page goes through its start in order: load finished, then the ready message, after which
  // the bridge must exist. The view message is sent only then.
  pages.last()->finishLoad();
  const auto send = [&](const nlohmann::json& message) {
    pages.last()->callHandler(QStringLiteral("Orvane"), {QString::fromStdString(message.dump())});
    settle();
  };
  send({{"type", "ready"}, {"data", nlohmann::json::object()}});
  ASSERT_NE(page->panoramaFollower()->bridge(), nullptr);
  // All three values lie outside the range the pose keeps: -30° wraps to 330°, a pitch of 95°
  // stops at 90°, and the width ends at 2 atan(2.25), about 132°.
  send({{"type", "pov"}, {"data", {{"heading", -30}, {"pitch", 95}, {"fov", 200}}}});
  EXPECT_NEAR(page->state().pose.yaw, 330 * kDeg, 1e-12);
  EXPECT_NEAR(page->state().pose.pitch, std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(page->state().pose.fieldOfView, 2 * std::atan(2.25), 1e-12) << "200° taken as 179°, then the widest";
  EXPECT_TRUE(pages.record->scriptsStartingWith("svSetPov(").isEmpty());
  int taps = 0;
  // No events run between this call and the check, so the callback must be called before onTap
  // returns.
  page->panoramaFollower()->onTap({10, 10}, [&](QPointF) { ++taps; });
  EXPECT_EQ(taps, 1) << "a tap on a photo is the viewfinder's at once";
  EXPECT_TRUE(pages.record->scriptsStartingWith("svTapAt(").isEmpty());

  // No photo was stored under this id.
  showPictureBackground(*page, "vr_0.jpg");
  EXPECT_TRUE(snackShows("That photo could not be opened."));
  EXPECT_NE(page->pictureBackground(), nullptr) << "the shown photo stays";
}

}  // namespace
}  // namespace orvane::viewfinder
