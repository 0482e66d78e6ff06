/*
 * Drives the exposure limits panel as a user would and checks it against the shared exposure
 * settings, the stored preferences and the active camera. The settings and the active camera
 * driver are shared by the whole process: a test changes one of them and then reads the panel's
 * rows, warning lines and messages. Reading from the camera runs the other way, from the driver's
 * ranges into the settings and back to the rows and warnings. The fixture resets this shared state
 * around each test.
 */
#include "planning/photo_calculators/camera/ui/exposure_limits_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <memory>

#include "camera/connections/active_camera_driver.h"
#include "camera/drivers/virtual_camera.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/view_test_support.h"
#include "planning/photo_calculators/camera/ui/value_dropdown_row.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/overlay_host.h"
#include "root/locales/root_localization.h"
#include "root/startup/install_l10n.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using camera::CameraExposureRanges;
using camera::CameraValueRange;

// A body with fixed ranges; nothing is sent anywhere.
class RangesOnlyDriver : public camera::CameraDriver, public camera::CameraExposureControl {
 public:
  // The connected flag is fixed here; connect and close leave it as it is, so a test picks the
  // state when it builds the driver.
  explicit RangesOnlyDriver(CameraExposureRanges ranges, bool connected = true)
      : ranges_(ranges), connected_(connected) {}
  camera::CameraBrand brand() const override { return camera::CameraBrand::canon; }
  std::string cameraName() const override { return "Canon"; }
  QCoro::Task<camera::CameraStatus> readStatus() override { co_return latestStatus(); }
  QCoro::Task<> connect() override { co_return; }
  QCoro::Task<> close() override { co_return; }
  bool connected() const override { return connected_; }
  // The driver is its own exposure control, so the pointer is good for as long as the driver
  // lives.
  camera::CameraExposureControl* exposureControl() override { return this; }
  CameraExposureRanges exposureRanges() const override { return ranges_; }
  // Nothing is set on this body.
  QCoro::Task<> setIso(std::int64_t) override { co_return; }
  QCoro::Task<> setShutterSpeed(std::int64_t) override { co_return; }
  QCoro::Task<> setAperture(std::int64_t) override { co_return; }
  bool exposureWritable() const override { return false; }

 private:
  CameraExposureRanges ranges_;
  bool connected_;
};

QString snapshot(const char* name) { return common::testing::snapshotDir() + "/" + name; }

// Holds a window with an overlay host, whose content page takes the panel. Preferences, exposure
// settings and the active driver outlive a test, so they are cleared on both sides of it.
class ExposureLimitsPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root::installL10nPorts();
    platform::Preferences::instance().clear();
    common::exposureSettings().resetForTesting();
    camera::activeCameraDriverValue().setValue(nullptr);
    window = std::make_unique<QWidget>();
    window->resize(420, 900);
    root::provideRootLocalization(window.get());
    auto* overlay = new platform::ui::OverlayHost(window.get());
    overlay->resize(window->size());
    page = new QWidget;
    overlay->setContent(page);
  }
  void TearDown() override {
    // The window goes first, so the panel is gone before the driver and the settings are reset
    // beneath it.
    window.reset();
    camera::activeCameraDriverValue().setValue(nullptr);
    common::exposureSettings().resetForTesting();
    platform::Preferences::instance().clear();
    // Outside a running event loop processEvents does not carry out deleteLater, so the deferred
    // deletions are sent by hand; otherwise widgets could live on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The panel is a child of the page and is destroyed with the window, so callers must not delete
  // the pointer or keep it past the test.
  ExposureLimitsPanel* openPanel(bool header, bool warnings) {
    auto* panel = new ExposureLimitsPanel(header, warnings, page);
    panel->setGeometry(10, 10, 400, 880);
    window->show();
    QCoreApplication::processEvents();
    return panel;
  }

  // Collects the visible warning labels in child order, so the expected lists also check that
  // out-of-reach lines stand before room-to-spare ones. Visibility is judged relative to the
  // panel, so a line counts even if the window itself is not shown.
  QStringList warningLines(QWidget* panel) {
    QStringList lines;
    for (QLabel* line : panel->findChildren<QLabel*>()) {
      if (line->objectName().startsWith("reach") && line->isVisibleTo(panel)) lines << line->text();
    }
    return lines;
  }

  // The dropdown of the row whose label is `label`, the `nth` such row.
  QComboBox* dropdownOf(QWidget* panel, const QString& label, int nth = 0) {
    for (QWidget* widget : panel->findChildren<QWidget*>()) {
      auto* row = dynamic_cast<DropdownRowBase*>(widget);
      // nth drops only when the label matches, thanks to the short circuit. With "Preferred" and
      // 1, the first such row lowers it to 0 and the second is returned.
      if (row && row->label()->text() == label && nth-- == 0) return row->dropdown();
    }
    return nullptr;
  }

  // Whether any label of the application shows `text` (the read's short message).
  static bool showsText(const QString& text) {
    // Hidden labels count as well, since only the text is compared.
    for (QWidget* widget : QApplication::allWidgets()) {
      if (auto* label = qobject_cast<QLabel*>(widget); label && label->text() == text) return true;
    }
    return false;
  }

  std::unique_ptr<QWidget> window;
  QWidget* page = nullptr;  // the overlay host's content, where the panel sits
};

TEST_F(ExposureLimitsPanelTest, WithoutACameraTheTitleStandsAloneAndNothingWarns) {
  ExposureLimitsPanel* panel = openPanel(true, true);
  const auto* title = panel->findChild<QLabel*>("exposureRampTitle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Exposure ramp");
  EXPECT_EQ(panel->findChild<QToolButton*>("readFromCameraButton"), nullptr);
  // With warnings requested the area exists but stays hidden; without them, as in the next test,
  // it is not built.
  EXPECT_FALSE(panel->findChild<QWidget*>("cameraReachWarnings")->isVisibleTo(panel));

  // A camera attached but not connected changes nothing.
  camera::activeCameraDriverValue().setValue(std::make_shared<RangesOnlyDriver>(
      CameraExposureRanges{.shutter = CameraValueRange<double>{15, 1.0 / 4000}}, false));
  // A 15 s camera would break the default 30 s limit, so the silence here comes from the missing
  // connection and not from matching ranges.
  EXPECT_EQ(panel->findChild<QToolButton*>("readFromCameraButton"), nullptr);
  EXPECT_TRUE(warningLines(panel).isEmpty());
  EXPECT_TRUE(window->grab().save(snapshot("exposure_limits_no_camera.png")));
}

TEST_F(ExposureLimitsPanelTest, TheRowsShowTheLaddersAndPicksStoreTheirValues) {
  ExposureLimitsPanel* panel = openPanel(false, false);
  EXPECT_EQ(panel->findChild<QWidget*>("exposureRampHeader"), nullptr);
  EXPECT_EQ(panel->findChild<QWidget*>("cameraReachWarnings"), nullptr);
  QComboBox* longest = dropdownOf(panel, "Longest");
  ASSERT_NE(longest, nullptr);
  EXPECT_EQ(longest->count(), 61);
  EXPECT_EQ(longest->currentText(), "30\"");
  QComboBox* widest = dropdownOf(panel, "Largest (widest)");
  ASSERT_NE(widest, nullptr);
  EXPECT_EQ(widest->count(), 31);
  EXPECT_EQ(widest->currentText(), "f/2.8");
  // Two rows are labelled "Preferred"; index 1 picks the second, which is the ISO one.
  QComboBox* preferredIso = dropdownOf(panel, "Preferred", 1);
  ASSERT_NE(preferredIso, nullptr);
  EXPECT_EQ(preferredIso->count(), 30);
  EXPECT_EQ(preferredIso->currentText(), "100");

  // A pick goes through the setter: stored, and the row follows the shared value.
  widest->activated(widest->findText("f/4"));
  EXPECT_EQ(common::exposureSettings().widestAperture.value(), 4.0);
  EXPECT_EQ(platform::Preferences::instance().getDouble("exp.aperture_widest"), 4.0);
  common::setLongestShutter(13);
  EXPECT_EQ(longest->currentText(), "13\"");
  // A value off the ladder, set elsewhere, shows no selection.
  common::exposureSettings().longestShutter.setValue(14);
  EXPECT_EQ(longest->currentIndex(), -1);

  auto* ramping = dynamic_cast<RampingPriorityRow*>(panel->findChild<QWidget*>("rampingPriorityRow"));
  ASSERT_NE(ramping, nullptr);
  EXPECT_EQ(ramping->face(), "Shutter → ISO → Aperture");
  // Menu position and stored index are the same number: entry 3 is aperture, ISO, shutter, while
  // the default face shown above belongs to index 1.
  ramping->menu()->actions().at(3)->trigger();
  EXPECT_EQ(common::exposureSettings().rampingPriority.value(), 3);
  EXPECT_EQ(ramping->face(), "Aperture → ISO → Shutter");
  EXPECT_EQ(ramping->toolTip(), "Ramping priority");
}

TEST_F(ExposureLimitsPanelTest, AConnectedCameraWarnsAtOnceAndItsRangesCanBeRead) {
  ExposureLimitsPanel* panel = openPanel(true, true);
  // The driver arrives after the panel is built, so the panel has to react to the change. Only two
  // values differ from the default limits: 15 s falls short of 30 s, and ISO 204800 goes beyond
  // 25600.
  camera::activeCameraDriverValue().setValue(std::make_shared<RangesOnlyDriver>(
      CameraExposureRanges{.shutter = CameraValueRange<double>{15, 1.0 / 8000},
                           .aperture = CameraValueRange<double>{22, 2.8},
                           .iso = CameraValueRange<std::int64_t>{204800, 100}}));
  QCoreApplication::processEvents();
  EXPECT_EQ(warningLines(panel), QStringList({"camera cannot reach longest shutter: set 30\", camera 15\"",
                                              "camera can do better on highest ISO: set 25600, camera 204800"}));
  const auto* outOfReach = panel->findChild<QLabel*>("reachOutOfReach");
  ASSERT_NE(outOfReach, nullptr);
  // QColor::name() gives lowercase "#ff453a", so the style sheet must spell the colour the same
  // way.
  EXPECT_TRUE(outOfReach->styleSheet().contains(QColor(0xFF, 0x45, 0x3A).name()));
  EXPECT_TRUE(window->grab().save(snapshot("exposure_limits_warnings.png")));

  // A pick that the camera can reach clears its line straight away.
  common::setLongestShutter(15);
  // No events are processed in between, so the panel must update within the setter call itself.
  EXPECT_EQ(warningLines(panel), QStringList({"camera can do better on highest ISO: set 25600, camera 204800"}));

  auto* read = panel->findChild<QToolButton*>("readFromCameraButton");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->text(), "Read from camera");
  read->click();
  QCoreApplication::processEvents();
  // The longest shutter is already at the camera's 15 s, which leaves the ISO ceiling as the one
  // setting to change.
  EXPECT_TRUE(showsText("Updated 1 setting(s) from the camera"));
  // The ceiling goes to the top of the ladder, which still leaves room to spare.
  EXPECT_EQ(common::exposureSettings().highestIso.value(), 102400);
  EXPECT_EQ(warningLines(panel), QStringList({"camera can do better on highest ISO: set 102400, camera 204800"}));
  EXPECT_TRUE(window->grab().save(snapshot("exposure_limits_after_read.png")));
  // A second read finds nothing to change although the warning remains, because 102400 is as close
  // to 204800 as the ladder gets.
  read->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(common::exposureSettings().highestIso.value(), 102400);
  EXPECT_TRUE(showsText("Settings already match the camera"));
}

TEST_F(ExposureLimitsPanelTest, TheVirtualCameraWarnsFromTheValuesItOffersAndTheyCanBeRead) {
  ExposureLimitsPanel* panel = openPanel(true, true);
  auto virtualCamera = std::make_shared<camera::VirtualCamera>(std::make_shared<camera::VirtualRig>(), "Virtual Camera");
  // The connection is completed before the driver becomes active, since the panel ignores a driver
  // that is not connected.
  orvane::testing::runTask(virtualCamera->connect());
  camera::activeCameraDriverValue().setValue(virtualCamera);
  QCoreApplication::processEvents();
  // It offers 30 s to 1/8000 s, f/1.4 to f/22 and ISO 50 to 51200.
  EXPECT_EQ(warningLines(panel), QStringList({"camera can do better on widest aperture: set f/2.8, camera f/1.4",
                                              "camera can do better on highest ISO: set 25600, camera 51200"}));
  panel->findChild<QToolButton*>("readFromCameraButton")->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(common::exposureSettings().widestAperture.value(), 1.4);
  EXPECT_EQ(common::exposureSettings().highestIso.value(), 51200);
  // Both values exist on the ladders, so the read matches them exactly and no line remains. The
  // camera's ISO 50 below the floor of 100 gives no warning either.
  EXPECT_TRUE(warningLines(panel).isEmpty());
  // Detaches the camera before closing and disposing of it, because the panel is still alive until
  // TearDown and would otherwise be left with a closed driver.
  camera::activeCameraDriverValue().setValue(nullptr);
  orvane::testing::runTask(virtualCamera->close());
  virtualCamera->dispose();
}

}  // namespace
}  // namespace orvane::planning
