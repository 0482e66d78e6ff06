/*
 * Runs the transit preview host in a real window against a filled services port, and checks its
 * chips, readout, camera modes, feed hold and aircraft focus requests. The port's callbacks read
 * their answers from Calls and record what the host asks for, so a test sets a flag, drives the
 * host and then reads the counters. Much of the host's work is queued, so settle() has to run
 * before rebuilt widgets are looked up. The last test covers the hook that holds the header
 * builder for aircraft sheets.
 */
#include "planning/ephemeris/transit_preview/ui/transit_preview_host.h"

#include <gtest/gtest.h>

#include "common/settings/ephemeris_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <memory>

#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "planning/ephemeris/transit_preview/aircraft_sheet_header_hook.h"
#include "planning/ephemeris/transit_preview/ports.h"
#include "planning/ephemeris/transit_preview/transit_preview_settings.h"
#include "planning/ephemeris/transit_preview/ui/transit_preview_controls.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "support/scoped_port_fill.h"

namespace orvane::planning::ephemeris {
namespace {

const SkyTargetKinds kAll{SkyTargetKind::sun, SkyTargetKind::moon, SkyTargetKind::sundog, SkyTargetKind::rainbow};

// A longitude where it is local solar noon now: on the equator in December the
// Sun stands high there, so the Sun is always a candidate.
double noonLongitude() {
  const base::DateTime now = base::DateTime::now().toUtc();
  const double hours = now.hour() + now.minute() / 60.0;
  // The Earth turns 15° an hour, so at 18:30 UTC noon is at (12 - 18.5) × 15 = -97.5. The result
  // runs from 180 at 00:00 down to just above -180.
  double longitude = (12 - hours) * 15;
  if (longitude > 180) longitude -= 360;
  if (longitude < -180) longitude += 360;
  return longitude;
}

// The counters record what the host asked of the port; the flags are the answers it gets. Changing
// a flag does not notify the host, so a test must rebuild or activate it afterwards.
struct Calls {
  int holds = 0;
  int releases = 0;
  int cameraStops = 0;
  bool layerOn = false;
  bool camera = false;
  bool previewStarts = false;
  std::vector<std::tuple<std::string, double, double, double>> focusRequests;
};

class TransitPreviewHostTest : public ::testing::Test {
 protected:
  TransitPreviewHostTest()
      : fill(transitPreviewServicesPort, [this](TransitPreviewServicesPort& port) {
          port.liveAircraftLayerOn = [this] { return calls.layerOn; };
          port.holdAircraftFeed = [this] { ++calls.holds; };
          port.releaseAircraftFeed = [this] { ++calls.releases; };
          port.cameraConnected = [this] { return calls.camera; };
          // The answer is separate from cameraConnected, so a test can have a connected camera
          // whose preview fails to start.
          port.startCameraPreview = [this](std::function<void()>) -> QCoro::Task<bool> {
            co_return calls.previewStarts;
          };
          port.stopCameraPreview = [this] { ++calls.cameraStops; };
          port.requestAircraftFocus = [this](const std::string& id, double metres, double lat, double lon) {
            calls.focusRequests.emplace_back(id, metres, lat, lon);
          };
        }) {
    // The location must be set before a host is built, as its candidates depend on the Sun's
    // altitude there.
    common::setPlanningLocation({0.0, noonLongitude()});
    // Stored values are removed before the settings are loaded; otherwise a focal length or camera
    // mode saved by an earlier test would be loaded back.
    platform::Preferences::instance().remove("vf_airplanePreviewFocalMm");
    platform::Preferences::instance().remove("vf_airplanePreviewCameraBeside");
    loadTransitPreviewSettings();
    window = std::make_unique<QWidget>();
    window->resize(420, 800);
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
  }
  ~TransitPreviewHostTest() override {
    // The window takes its hosts with it first. Work they left in the queues then runs while calls
    // and the filled port still exist.
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The window owns the host. A second call in the same test adds another host and leaves the
  // first in place.
  TransitPreviewHost* open(std::vector<TransitSkyItem> items = {}) {
    auto* host = new TransitPreviewHost(kAll, std::move(items), window.get());
    host->setGeometry(10, 10, 400, 600);
    window->show();
    host->show();
    settle();
    return host;
  }
  // Microtasks, frames and posted events can queue work for one another, so one pass may not be
  // enough. Deferred deletes are asked for by type because Qt holds them back from a plain
  // sendPostedEvents outside an event loop.
  void settle() {
    for (int i = 0; i < 3; ++i) {
      platform::drainMicrotasks();
      platform::FrameScheduler::instance().pumpFrame();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::sendPostedEvents();
    }
  }
  // Gathers the controls of type T below the host, leaving out those hidden within it, so that
  // controls a rebuild has put away are not counted.
  template <typename T>
  std::vector<T*> all(QWidget* host) {
    std::vector<T*> found;
    // The controls have no meta-object of their own, so findChildren<T*> cannot tell them apart.
    for (QWidget* child : host->findChildren<QWidget*>()) {
      if (T* typed = dynamic_cast<T*>(child); typed && child->isVisibleTo(host)) found.push_back(typed);
    }
    return found;
  }
  // Fails only when the picture cannot be written; it is not compared with an earlier one.
  void snapshot(QWidget* view, const QString& name) {
    const QString path = common::testing::snapshotDir() + "/" + name + ".png";
    EXPECT_TRUE(view->grab().save(path)) << path.toStdString();
  }

  // Members are destroyed in reverse order, so calls must stay declared before fill, whose
  // callbacks use it.
  Calls calls;
  testing::ScopedPortFill<TransitPreviewServicesPort> fill;
  std::unique_ptr<QWidget> window;
};

TEST_F(TransitPreviewHostTest, OpensOnTheSunWithItsChipSelectedAndReadout) {
  TransitPreviewHost* host = open();
  ASSERT_FALSE(host->candidates().empty());
  EXPECT_EQ(host->candidates().front().id, "sun");
  ASSERT_TRUE(host->focusedTarget());
  EXPECT_EQ(host->focusedTarget()->id, "sun");
  const auto chips = all<ToggleChip>(host);
  ASSERT_EQ(chips.size(), host->candidates().size());
  EXPECT_TRUE(chips.front()->selected());
  const auto readouts = all<AltAzReadout>(host);
  ASSERT_EQ(readouts.size(), 1u);
  EXPECT_TRUE(readouts.front()->text().startsWith("Alt ")) << readouts.front()->text().toStdString();
  // 400 is the focal length used when none is stored, and the body form of the key applies because
  // the Sun has the focus.
  EXPECT_EQ(host->skyViewKey(), "airplane-simple-vr-body-400.0");
  EXPECT_EQ(all<PreviewIconButton>(host).size(), 1u) << "only the full-screen button without a camera";
  snapshot(window.get(), "transit_preview_sun");
}

TEST_F(TransitPreviewHostTest, TheReadoutFollowsTheAngleDigitsAndTheGeometricAltitudeSetting) {
  TransitPreviewTarget target;
  target.id = "moon";
  target.azimuth = 170.26;
  target.altitude = 0.4;
  const struct {
    double digits;
    double geometric;
    const char* text;
  } cases[] = {
      {1, 0, "Alt 0.4° · Az 170.3°"},
      {0, 0, "Alt 0° · Az 170°"},
      // Near the horizon the refraction is about half a degree.
      {1, 1, "Alt -0.1° · Az 170.3°"},
  };
  for (const auto& c : cases) {
    common::setEphemerisSetting("angleDigits", c.digits);
    common::setEphemerisSetting("geometricAltitude", c.geometric);
    AltAzReadout readout(target, window.get());
    EXPECT_EQ(readout.text(), QString::fromUtf8(c.text)) << c.digits << " " << c.geometric;
  }
  // The settings are one shared instance, so values left here would change the readouts in other
  // tests.
  common::EphemerisSettings::instance().resetForTesting();
}

TEST_F(TransitPreviewHostTest, FocalLengthChipStoresAndKeysTheSkyView) {
  TransitPreviewHost* host = open();
  auto chips = all<FocalLengthChips>(host);
  ASSERT_EQ(chips.size(), 1u);
  EXPECT_EQ(chips.front()->currentFocalLength(), 400);
  host->setPreviewFocalLength(5000);
  // The length is limited before it is stored, so both the setting and the preference hold 3000,
  // not 5000.
  EXPECT_EQ(transitPreviewFocalLength(), 3000);
  EXPECT_EQ(platform::Preferences::instance().getDouble("vf_airplanePreviewFocalMm"), 3000);
  host->setPreviewFocalLength(99.5);
  settle();
  chips = all<FocalLengthChips>(host);
  // The chip for 100 is marked for 99.5, while the sky view's key keeps the exact length.
  EXPECT_EQ(chips.front()->currentFocalLength(), 100);
  EXPECT_EQ(host->skyViewKey(), "airplane-simple-vr-body-99.5");
}

TEST_F(TransitPreviewHostTest, CameraToggleFallsBackToOffAndOnlyModeHidesFocalChips) {
  TransitPreviewHost* host = open();
  host->toggleLiveCameraBackground();
  EXPECT_EQ(host->cameraMode(), TransitPreviewCameraMode::off) << "no camera connected";

  calls.camera = true;
  host->rebuild();
  settle();
  EXPECT_EQ(all<PreviewIconButton>(host).size(), 2u) << "full screen and camera";
  // The camera is connected now, but previewStarts is still false, so the mode must be off again
  // once the start has failed.
  host->toggleLiveCameraBackground();
  settle();
  EXPECT_EQ(host->cameraMode(), TransitPreviewCameraMode::off) << "a preview that does not start";

  calls.previewStarts = true;
  host->toggleLiveCameraBackground();
  settle();
  // With no stored choice for the camera beside the sky view, a started preview takes the whole
  // view, and the focal length chips go with the sky view.
  EXPECT_EQ(host->cameraMode(), TransitPreviewCameraMode::only);
  EXPECT_TRUE(all<FocalLengthChips>(host).empty());
  EXPECT_TRUE(host->findChild<QWidget*>("transitCameraView"));
  EXPECT_FALSE(host->findChild<QWidget*>("transitSkyView"));
  snapshot(window.get(), "transit_preview_camera_only");

  // This changes the running mode and also stores the choice for later.
  host->setCameraBeside(true);
  settle();
  EXPECT_EQ(host->cameraMode(), TransitPreviewCameraMode::beside);
  EXPECT_TRUE(transitPreviewCameraBeside());
  EXPECT_EQ(all<FocalLengthChips>(host).size(), 1u);
  EXPECT_TRUE(host->findChild<QWidget*>("transitSkyView"));
  EXPECT_TRUE(host->findChild<QWidget*>("transitSwapOnly"));
  snapshot(window.get(), "transit_preview_camera_beside");

  host->toggleLiveCameraBackground();
  EXPECT_EQ(host->cameraMode(), TransitPreviewCameraMode::off);
  // The single stop belongs to this last toggle. Neither the failed start nor the change from only
  // to beside has stopped the camera.
  EXPECT_EQ(calls.cameraStops, 1);
}

TEST_F(TransitPreviewHostTest, HoldsTheFeedWhileShownWithTheLayerOnAndReleasesItAtTheEnd) {
  calls.layerOn = true;
  TransitPreviewHost* host = open();
  EXPECT_TRUE(host->holdsFeed());
  EXPECT_EQ(calls.holds, 1);
  // Activating again while the feed is held must not take a second hold, or one release would no
  // longer balance it.
  host->activateTransitPreview();
  settle();
  EXPECT_EQ(calls.holds, 1) << "held once";
  calls.layerOn = false;
  // Activation reads the layer flag anew and lets the feed go at once when the layer is off.
  host->activateTransitPreview();
  EXPECT_FALSE(host->holdsFeed());
  EXPECT_EQ(calls.releases, 1);
  calls.layerOn = true;
  host->activateTransitPreview();
  settle();
  // Deleting a host that still holds the feed gives the second release; the first came from
  // switching the layer off.
  delete host;
  EXPECT_EQ(calls.releases, 2);
}

TEST_F(TransitPreviewHostTest, FocusesTheOneSelectedAircraftAtItsFirstKnownAltitude) {
  TransitSkyItem a{"a1", "JAL12", 35.5, 139.8, {std::nullopt, 10000.0, 20000.0, std::nullopt}, true};
  TransitSkyItem b{"b2", "ANA5", 35.6, 139.7, {}, false};
  open({a, b});
  ASSERT_EQ(calls.focusRequests.size(), 1u);
  EXPECT_EQ(std::get<0>(calls.focusRequests[0]), "a1");
  // The first known altitude is 10000 feet, the second entry in the list: 10000 × 0.3048 = 3048
  // metres. The later 20000 is ignored.
  EXPECT_DOUBLE_EQ(std::get<1>(calls.focusRequests[0]), 3048);
  EXPECT_DOUBLE_EQ(std::get<2>(calls.focusRequests[0]), 35.5);

  // The first host has already made its request, so the record is emptied before the next one
  // opens.
  calls.focusRequests.clear();
  b.selected = true;
  open({a, b});
  EXPECT_TRUE(calls.focusRequests.empty()) << "two selected aircraft focus nothing";

  TransitSkyItem unknown{"c3", "C", 1, 2, {}, true};
  open({unknown});
  ASSERT_EQ(calls.focusRequests.size(), 1u);
  // An aircraft with no known altitude is still focused, at 0 metres.
  EXPECT_DOUBLE_EQ(std::get<1>(calls.focusRequests[0]), 0);
}

TEST_F(TransitPreviewHostTest, WithoutAllowedTargetsThePaneIsEmpty) {
  // Built directly because open() allows all kinds. With no kind allowed there are no candidates,
  // hence no focus and no chips.
  auto* host = new TransitPreviewHost({}, {}, window.get());
  window->show();
  settle();
  EXPECT_FALSE(host->focusedTarget());
  EXPECT_TRUE(all<ToggleChip>(host).empty());
}

TEST(AircraftSheetHeaderHookTest, CardsFillTheSlotAndEmbeddedPanelsEmptyIt) {
  // Each card that starts takes the slot and gets its builder as a handle. Ending a view empties
  // the slot only if that view's builder is still the current one.
  AircraftSheetHeaderHook hook;
  const auto first = hook.viewStarted(false);
  const auto second = hook.viewStarted(false);
  EXPECT_EQ(hook.current(), second);
  hook.viewDisposed(first);
  EXPECT_EQ(hook.current(), second) << "the first card's end leaves the second's builder";
  // An embedded panel gets no builder and also clears the one a card had set, so buildHeader below
  // has nothing to build with.
  EXPECT_EQ(hook.viewStarted(true), nullptr);
  EXPECT_EQ(hook.current(), nullptr);
  QWidget parent;
  EXPECT_EQ(hook.buildHeader(&parent, kAll, {}), nullptr);
  const auto third = hook.viewStarted(false);
  hook.viewDisposed(third);
  EXPECT_EQ(hook.current(), nullptr);
}

}  // namespace
}  // namespace orvane::planning::ephemeris
