/*
 * Gives the layers tests a clean global state and a visible window to work in. The map's choices,
 * flags and preferences are process-wide, so they are reset both before a test builds its window
 * and after it ends. Widgets, microtasks and deferred deletions finish their work only when the
 * queues are run, so a test changes something, settles, and then looks at the result. Frame
 * callbacks need a pumped frame on top of that.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <memory>
#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/markers/local_marker_visibility.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/state/home_map_controller.h"
#include "map/state/home_map_layer_flags.h"
#include "map/state/map_popup_overlay.h"
#include "map/state/map_preferences.h"
#include "map/state/map_surface_capabilities.h"
#include "map/state/tile_source_host_health.h"
#include "map/surface/google_substitute.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/home_map_settings_restore.h"
#include "map/surface/home_map_selection.h"
#include "map/surface/map_region_context.h"
#include "map/surface/windy_layer_choices.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/overlay_host.h"

namespace orvane::map::testing {

// Every map choice, switch and selection back to its first value, and the
// keys they store removed, so each test starts as a fresh installation.
inline void resetMapLayerState() {
  // Popups go first, while the state they were opened with is still in place.
  dismissMapPopupOverlay();
  dismissOverlayFlow();
  resetHomeMapChoicesForTesting();
  resetHomeMapLayerFlagsForTesting();
  resetMapPreferencesForTesting();
  resetHomeMapSelectionForTesting();
  resetHomeMapSettingsRestoreForTesting();
  resetWindyLayerChoicesForTesting();
  resetGoogleSubstituteForTesting();
  tileSourceHostHealth().setValue({});
  // No device zone and no preferred locales: the region tests see only what
  // a test sets.
  setDeviceRegionForTesting(std::optional<std::string>{}, std::vector<std::string>{});
  forgetLastMapCenterForTesting();
  HomeMapController::instance().resetForTesting();
  common::localMarkersVisible().setValue(true);
  platform::Preferences& store = platform::Preferences::instance();
  // The store is emptied after the resets above, so a key written by one of them does not survive
  // into the test.
  for (const std::string& key : store.keys()) store.remove(key);
  platform::drainMicrotasks();
}

// An English window holding an overlay host, as the home map's overlay.
class LayersWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetMapLayerState();
    window = std::make_unique<QWidget>();
    window->resize(480, 800);
    common::LocalizationScope::provide(window.get(), l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    // The window owns the host through the Qt parent link, so the raw pointer is valid only until
    // the window is reset.
    host = new platform::ui::OverlayHost(window.get());
    host->resize(window->size());
    window->show();
  }
  void TearDown() override {
    // The reset runs while the window still exists, because it dismisses popups living in the
    // overlay host. Deletions posted on the way are delivered last, so no widget outlives its
    // test.
    resetMapLayerState();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void resize(QSize size) {
    window->resize(size);
    // No layout ties the host to the window, so both are resized by hand.
    host->resize(size);
    settle();
  }
  void settle() {
    // Work done in one round can queue more for the next: a microtask may rebuild widgets, which
    // posts deletions and layout events. Deferred deletions are sent explicitly because
    // processEvents() does not deliver them here, outside a running event loop.
    for (int round = 0; round < 3; ++round) {
      platform::drainMicrotasks();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
    }
  }
  void pumpFrame() {
    platform::FrameScheduler::instance().pumpFrame();
    settle();
  }
  void snapshot(QWidget* widget, const char* name) {
    // The picture is only written, not compared; the test fails if saving it fails.
    EXPECT_TRUE(widget->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  std::unique_ptr<QWidget> window;
  platform::ui::OverlayHost* host = nullptr;
};

}  // namespace orvane::map::testing
