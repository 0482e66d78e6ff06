/*
 * Looks up the ground elevation under the scene pin when none is set, and has the page rebuilt as
 * the pin, its ground or its height changes. The three listeners lead to onScenePinChanged, which
 * records the pin's key and a new generation in the page's state and starts a detached coroutine.
 * That coroutine asks the grid, then the providers, and leaves the verdict to
 * scenePinProbeOutcome, which weighs the generation and key it started with against the page's
 * present ones.
 */
#include "viewfinder/page/ui/scene_pin_ground_probe.h"

#include <chrono>
#include <exception>
#include <optional>
#include <string>

#include "geodata/elevation/elevation_grids.h"
#include "geodata/elevation/elevation_sources.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_state.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "viewfinder/page/core/scene_pin_probe.h"
#include "viewfinder/page/ui/viewfinder_page.h"

namespace orvane::viewfinder {

namespace {

bool groundElevationSet() { return map::homeMapCameraState().sceneGroundElevationM.value().has_value(); }

QCoro::Task<std::optional<double>> gridElevation(common::GeoPoint pin) {
  std::optional<double> metres;
  try {
    metres = co_await platform::withTimeout(geodata::lookupGroundElevation(pin.latitude, pin.longitude),
                                            std::chrono::milliseconds(kScenePinGridProbeLimitMs));
  } catch (const std::exception& error) {
    // A failed or slow grid counts as no answer: the providers are asked next.
    platform::logLine(std::string("[viewfinder] scene ground probe failed: ") + error.what());
  }
  co_return metres;
}

}  // namespace

void onScenePinChanged(ViewfinderPage& page) {
  const std::optional<common::GeoPoint> pin = map::scenePinLocation().value();
  if (scenePinProbeWanted(pin, groundElevationSet(), page.state().scenePinKey)) {
    const std::string key = scenePinKeyOf(*pin);
    std::int64_t generation = 0;
    page.update([&](ViewfinderPageState& state) {
      // Written before the probe starts, so a change heard while it runs is judged against this
      // position. The raised generation lets an older probe that is still waiting be told apart
      // from this one.
      state.scenePinKey = key;
      generation = ++state.scenePinGeneration;
    });
    platform::runDetached(scenePinGroundProbe(QPointer<ViewfinderPage>(&page), *pin, key, generation));
    return;
  }
  // The update alters no field; it is made for the rebuild, which a new height needs even when no
  // probe starts.
  page.update([](ViewfinderPageState&) {});
}

QCoro::Task<> scenePinGroundProbe(QPointer<ViewfinderPage> page, common::GeoPoint pin, std::string key,
                                  std::int64_t generation) {
  std::optional<double> elevation = co_await gridElevation(pin);
  if (!elevation) elevation = co_await geodata::lookupElevation(pin);
  // The page may have been destroyed during either wait, so this stands before the first use of
  // its state. No wait follows it, so the state cannot change between the verdict and its effect.
  if (!page) co_return;
  const ViewfinderPageState& state = page->state();
  switch (scenePinProbeOutcome({.pageShown = state.mounted && page->isVisible(),
                                .probeGeneration = generation,
                                .pageGeneration = state.scenePinGeneration,
                                .groundElevationSet = groundElevationSet(),
                                .elevation = elevation,
                                .probeKey = key,
                                .pageKey = state.scenePinKey})) {
    case ScenePinProbeOutcome::drop:
      co_return;
    case ScenePinProbeOutcome::forget:
      page->update([](ViewfinderPageState& s) { s.scenePinKey.clear(); });
      co_return;
    case ScenePinProbeOutcome::store:
      // Lowered before the value is stored, so that code hearing of the new elevation does not
      // take it for the user's own.
      map::homeMapCameraState().sceneGroundElevationExplicit = false;
      map::storeSceneGroundElevation(elevation);
      co_return;
  }
}

std::vector<platform::ListenerHandle> installScenePinProbe(ViewfinderPage& page) {
  const QPointer<ViewfinderPage> target(&page);
  const auto changed = [target] {
    if (target && target->state().mounted) onScenePinChanged(*target);
  };
  std::vector<platform::ListenerHandle> listening;
  listening.push_back(map::scenePinLocation().addListener(changed));
  listening.push_back(map::homeMapCameraState().sceneGroundElevationM.addListener(changed));
  listening.push_back(map::homeMapCameraState().sceneHeightM.addListener(changed));
  // Called directly and not through `changed`, so this first look does not depend on the page
  // being mounted.
  onScenePinChanged(page);
  return listening;
}

}  // namespace orvane::viewfinder
