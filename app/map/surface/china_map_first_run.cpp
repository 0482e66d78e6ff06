/*
 * Decides once whether to ask the user about leaving the Google map, reading all outside state
 * through the hooks. Two marks control it: a stored preference ends the check for good, and a
 * process-wide flag stops a second check from starting during or after the wait. Conditions are
 * read before the wait and again after it, because the map may load, the view may go or the user
 * may choose meanwhile.
 */
#include "map/surface/china_map_first_run.h"

#include <QPointer>
#include <QWidget>

#include "map/engines/google_tile_host.h"
#include "map/engines/ports.h"
#include "map/surface/google_maps_web_surface.h"
#include "map/surface/home_map_choices.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/services/app_lifecycle.h"

namespace orvane::map {
namespace {

bool& checkStarted() {
  static bool started = false;
  return started;
}

void markDone() { platform::Preferences::instance().setBool(kPrefChinaMapFirstRunCheckComplete, true); }

}  // namespace

std::chrono::milliseconds& chinaMapFirstRunWait() {
  static std::chrono::milliseconds wait{10000};
  return wait;
}

// The wait and the prompt are copied when the hooks are built, so later changes to either do not
// reach a check already started.
ChinaMapFirstRunHooks applicationChinaMapFirstRunHooks() {
  return {
      .likelyInChina = [] { return detectChinaRegion(); },
      .mapEngineChosenByUser = [] { return engineChosenByUser(); },
      .googleWebMapLoaded = [] { return googleScriptLoadedOnce(); },
      .rasterEngineShown = [] { return homeMapProviderChoice().value() == HomeMapProvider::raster; },
      .substituteStyle = [] { return googleEngineTileSource().value(); },
      .appInBackground =
          [] {
            using platform::services::AppLifecycleState;
            const auto state = platform::services::AppLifecycle::instance().state();
            return state == AppLifecycleState::hidden || state == AppLifecycleState::paused ||
                   state == AppLifecycleState::detached;
          },
      .ask = chinaMapPromptPort.get().askChinaMapFirstRun,
      .switchToChinaMap =
          [] {
            selectMapStyle(HomeMapStyle::amapStandard);
            selectBaseMapSource(HomeMapProvider::raster);
          },
      .keepGoogle = [] { selectBaseMapSource(HomeMapProvider::google); },
      .wait = chinaMapFirstRunWait(),
  };
}

QCoro::Task<> runChinaMapFirstRunCheck(QWidget* view, ChinaMapFirstRunHooks hooks) {
  // An engine chosen by the user ends the check without storing the done mark.
  if (checkStarted() || hooks.mapEngineChosenByUser()) co_return;
  const bool done = platform::Preferences::instance().getBool(kPrefChinaMapFirstRunCheckComplete).value_or(false);
  const std::optional<HomeMapStyle> style = hooks.substituteStyle();
  // A raster engine or a Google-style substitute already answers the question, so it is stored as
  // done without asking.
  if (hooks.rasterEngineShown() || (style && isGoogleStyle(*style))) {
    if (!done) markDone();
    co_return;
  }
  if (hooks.googleWebMapLoaded() && !done) {
    markDone();
    co_return;
  }
  if (done) co_return;
  if (!hooks.likelyInChina()) {
    markDone();
    co_return;
  }
  // Set before the first suspension, so a second call made during the wait returns at once.
  checkStarted() = true;
  // Becomes null when the widget is destroyed, which a raw pointer could not show after the wait.
  QPointer<QWidget> shown(view);
  co_await platform::delay(hooks.wait);
  if (hooks.googleWebMapLoaded()) {
    markDone();
    co_return;
  }
  // Nothing is stored here, but the started flag stays set, so the question can only return in a
  // later run of the app.
  if (!shown || hooks.mapEngineChosenByUser()) co_return;
  if (hooks.appInBackground()) {
    // A later start of the view may ask.
    checkStarted() = false;
    co_return;
  }
  // Without a prompt nothing is asked and nothing remembered.
  if (!hooks.ask) co_return;
  const bool switchToChina = co_await hooks.ask(shown);
  // Stored only after the answer, so closing the app while the question is open leaves it to be
  // asked in another run.
  markDone();
  if (switchToChina) {
    hooks.switchToChinaMap();
  } else {
    hooks.keepGoogle();
  }
}

void resetChinaMapFirstRunForTesting() { checkStarted() = false; }

}  // namespace orvane::map
