/*
 * Runs AstroCameraPanel against a camera port whose calls only count, record or wait. The fixture
 * puts this port into the global cameraViewsCameraPort before a panel is made and restores the
 * earlier one afterwards. A panel scans as soon as it is created, and the scan stays open until
 * the test settles probe_; qWaitFor then runs the event loop until the panel has taken the result.
 * Before each further scan probe_ has to be replaced, because a settled completer would answer at
 * once.
 */
#include "weather/shared_views/astro_camera_panel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>
#include <stdexcept>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/completer.h"

namespace orvane::weather {
namespace {

// A window that provides the English messages to the panels made in it.
std::unique_ptr<QWidget> messageHost() {
  auto host = std::make_unique<QWidget>();
  common::LocalizationScope::provide(host.get(), l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  return host;
}

// The astronomy-camera channel and capture as a double: probes wait on a
// completer the test settles; closes and opens are counted.
class AstroCameraPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // exchange() returns the port that was set until now, which TearDown needs. The new port's
    // lambdas capture the fixture, so it must not stay in place after the test.
    previous_ = cameraViewsCameraPort.exchange(CameraViewsCameraPort{
        .probeAstroCameras = [this]() -> QCoro::Task<AstroCameraProbe> {
          ++probes_;
          // The copy stays with this scan while the test gives probe_ a new completer for the next
          // one. Copies share their outcome, so settling probe_ wakes the scan that copied it.
          const platform::Completer<AstroCameraProbe> pending = probe_;
          co_return co_await pending;
        },
        .requestAstroCameraPermission = [this]() -> QCoro::Task<bool> {
          ++permissionRequests_;
          co_return true;
        },
        .closeAstroCamera = [this]() -> QCoro::Task<void> {
          ++cameraCloses_;
          co_return;
        },
        .nativeCaptureSource = [this] { return source_; },
        .closeCaptureSessions = [this]() -> QCoro::Task<void> {
          ++sessionCloses_;
          co_return;
        },
        .openAstroCamera = [this](const AstroCameraEntry& camera) { opened_.push_back(camera.name); },
        .supportedAstroCameras = [] { return std::vector<std::string>{"ZWO ASI", "QHYCCD", "Player One"}; },
    });
  }
  void TearDown() override { cameraViewsCameraPort.exchange(std::move(previous_)); }

  // The parent of the panels. Tests keep their panels as local objects, which are destroyed before
  // this member; the other way round, the parent would delete an object on the stack.
  std::unique_ptr<QWidget> host_ = messageHost();

  void snapshot(QWidget& widget, const QString& name) {
    widget.resize(360, widget.sizeHint().height());
    const QString dir = QCoreApplication::applicationDirPath() + "/ui_snapshots";
    QDir().mkpath(dir);
    EXPECT_TRUE(widget.grab().save(dir + "/" + name + ".png"));
  }

  static AstroCameraProbe twoCameras() {
    // The second camera has width 0, the case that is listed but cannot be opened. The permission
    // is not granted, and a test uses the permission button shown with this result.
    return {.cameras = {{"ZWO ASI585MC", 3840, 2160}, {"Guide camera", 0, 960}}, .permissionGranted = false};
  }

  std::optional<CameraViewsCameraPort> previous_;
  platform::Completer<AstroCameraProbe> probe_;
  std::optional<NativeCaptureSourceState> source_;
  int probes_ = 0;
  int permissionRequests_ = 0;
  int cameraCloses_ = 0;
  int sessionCloses_ = 0;
  std::vector<std::string> opened_;
};

TEST_F(AstroCameraPanelTest, ScansOnCreationAndRefreshIsDisabledMeanwhile) {
  AstroCameraPanel panel(host_.get());
  // The probe has already been called when the constructor returns; no event loop is needed for
  // that.
  EXPECT_EQ(probes_, 1);
  EXPECT_TRUE(panel.scanning());
  EXPECT_FALSE(panel.refreshButton()->isEnabled());
  EXPECT_NE(panel.findChild<QProgressBar*>("astroCameraScanning"), nullptr);
  snapshot(panel, "astro_camera_panel_scanning");
  // click() on a disabled button does nothing, so no second scan begins.
  panel.refreshButton()->click();
  EXPECT_EQ(probes_, 1);

  probe_.complete(twoCameras());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.scanning(); }));
  ASSERT_TRUE(panel.result());
  EXPECT_TRUE(panel.refreshButton()->isEnabled());
  EXPECT_EQ(panel.findChild<QProgressBar*>("astroCameraScanning"), nullptr);

  const auto rows = panel.findChildren<QWidget*>("astroCameraRow");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0]->findChild<QLabel*>("astroCameraName")->text(), "ZWO ASI585MC");
  EXPECT_TRUE(rows[0]->findChild<QToolButton*>("astroCameraOpen")->isEnabled());
  // A camera reporting a maximum width of 0 is listed but cannot be opened.
  EXPECT_FALSE(rows[1]->findChild<QToolButton*>("astroCameraOpen")->isEnabled());
  rows[0]->findChild<QToolButton*>("astroCameraOpen")->click();
  EXPECT_EQ(opened_, std::vector<std::string>{"ZWO ASI585MC"});
  snapshot(panel, "astro_camera_panel_cameras");

  // Refresh starts a new scan that replaces the result.
  probe_ = {};
  panel.refreshButton()->click();
  EXPECT_EQ(probes_, 2);
  // The old result is dropped when the scan starts, not when the new one arrives.
  EXPECT_FALSE(panel.result());
  probe_.complete(AstroCameraProbe{});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.scanning(); }));
  EXPECT_TRUE(panel.findChildren<QWidget*>("astroCameraRow").isEmpty());
  snapshot(panel, "astro_camera_panel_empty");
}

TEST_F(AstroCameraPanelTest, FailedProbeLeavesNoResultAndPermissionRescans) {
  AstroCameraPanel panel(host_.get());
  probe_.completeError(std::make_exception_ptr(std::runtime_error("channel gone")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.scanning(); }));
  EXPECT_FALSE(panel.result());
  EXPECT_TRUE(panel.refreshButton()->isEnabled());
  snapshot(panel, "astro_camera_panel_error");

  probe_ = {};
  panel.refreshButton()->click();
  probe_.complete(twoCameras());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.scanning(); }));
  // A fresh completer keeps the scan that follows the permission open until it has been counted.
  probe_ = {};
  panel.findChild<QToolButton*>("astroCameraPermission")->click();
  // Probe 1 came from creation, 2 from refresh, and 3 starts by itself once the permission is
  // granted.
  ASSERT_TRUE(QTest::qWaitFor([&] { return probes_ == 3; }));
  EXPECT_EQ(permissionRequests_, 1);
  probe_.complete(twoCameras());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.scanning(); }));
}

TEST_F(AstroCameraPanelTest, SupportedToggleAndStopClosesSessions) {
  AstroCameraPanel panel(host_.get());
  probe_.complete(twoCameras());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.scanning(); }));
  EXPECT_TRUE(panel.supportedToggle()->text().endsWith("Show supported astronomy cameras"));
  // The panel is never shown, so isVisible() would be false for all its children; isVisibleTo()
  // tells whether the label would appear with the panel.
  EXPECT_FALSE(panel.findChild<QLabel*>("astroSupportedCameras")->isVisibleTo(&panel));
  panel.supportedToggle()->click();
  EXPECT_TRUE(panel.showSupported());
  EXPECT_TRUE(panel.supportedToggle()->text().endsWith("Hide supported astronomy cameras"));
  EXPECT_TRUE(panel.findChild<QLabel*>("astroSupportedCameras")->isVisibleTo(&panel));
  EXPECT_TRUE(panel.findChild<QLabel*>("astroSupportedCameras")->text().contains("QHYCCD"));
  snapshot(panel, "astro_camera_panel_supported");
  panel.supportedToggle()->click();
  EXPECT_FALSE(panel.showSupported());

  // Stop without a native capture source closes nothing; with one, its sessions.
  auto* stop = panel.findChildren<QWidget*>("astroCameraRow")[0]->findChild<QToolButton*>("astroCameraStop");
  stop->click();
  EXPECT_EQ(sessionCloses_, 0);
  // A default state is enough here, as stop only needs a source to be present.
  source_ = NativeCaptureSourceState{};
  stop->click();
  EXPECT_EQ(sessionCloses_, 1);
}

TEST_F(AstroCameraPanelTest, ClosingReleasesTheCameraUnlessRecording) {
  struct Case {
    const char* name;
    std::optional<NativeCaptureSourceState> source;
    int closes;
  };
  // Only a source that is both open and recording keeps the camera. In the second case recording
  // is set as well, but closed outweighs it, so the camera is released.
  const Case cases[] = {
      {"no native source", std::nullopt, 1},
      {"closed source", NativeCaptureSourceState{.closed = true, .recording = true}, 1},
      {"open source, not recording", NativeCaptureSourceState{.closed = false, .recording = false}, 1},
      {"recording", NativeCaptureSourceState{.closed = false, .recording = true}, 0},
  };
  for (const Case& c : cases) {
    cameraCloses_ = 0;
    source_ = c.source;
    probe_ = {};
    { AstroCameraPanel panel(host_.get()); }
    EXPECT_EQ(cameraCloses_, c.closes) << c.name;
    probe_.complete(AstroCameraProbe{});  // the dropped scan ends without a panel
    // Lets the woken scan run to its end before the next case replaces the completer.
    QCoreApplication::processEvents();
  }
}

TEST(AstroCameraPanelEmptyPort, ShowsNoCameraAndClosesNothing) {
  auto previous = cameraViewsCameraPort.exchange(std::nullopt);
  const auto host = messageHost();
  {
    // The inner block destroys the panel while the port is still empty, so its closing is tested
    // without a port too.
    AstroCameraPanel panel(host.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.scanning(); }));
    EXPECT_FALSE(panel.result());
  }
  cameraViewsCameraPort.exchange(std::move(previous));
}

}  // namespace
}  // namespace orvane::weather
