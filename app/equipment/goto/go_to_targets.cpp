/*
 * Builds the Go To chooser's target list and pairs each target with its sky position. Loading
 * gathers the targets, stores them in the chooser's state and then refreshes; a refresh computes
 * positions on a worker and publishes the rows in one step. The shared state carries the targets,
 * the rows and the loading, failed and busy flags. The chooser may close during any wait, so
 * hasContext() is checked again before its view is touched or rows are published.
 */
#include "equipment/goto/go_to_targets.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <exception>
#include <string>

#include "astronomy/engine/body.h"
#include "common/context/location_service.h"
#include "common/format/body_names.h"
#include "common/format/view_format_context.h"
#include "common/net/network_time.h"
#include "equipment/goto/ports.h"
#include "equipment/mount/core/go_to_positions.h"
#include "common/sky/core/star_name_key.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::equipment {
namespace {

using equipment::GoToTargetChooserState;
using equipment::GoToTargetEntry;
using equipment::SkyTarget;

constexpr std::array<astro::Body, 10> kBodies{astro::Body::Sun,     astro::Body::Moon,   astro::Body::Mercury,
                                              astro::Body::Venus,   astro::Body::Mars,   astro::Body::Jupiter,
                                              astro::Body::Saturn,  astro::Body::Uranus, astro::Body::Neptune,
                                              astro::Body::Pluto};
// Right ascension in hours times 15 gives degrees: 6 h becomes 90°.
constexpr double kDegreesPerHour = 15.0;

std::string joinedSearchText(const common::DeepSkyObject& object) {
  std::string text = object.id;
  for (const std::string& alias : object.aliases) text += " " + alias;
  return text;
}

// Logs every failure, but changes and notifies the state only while the chooser is shown.
void markFailed(GoToTargetChooserState& state, const std::exception& error) {
  platform::logLine(std::string("[goto] target list failed: ") + error.what());
  if (!state.hasContext()) return;
  state.loading = false;
  state.failed = true;
  state.notifyChanged();
}

}  // namespace

// Gathers the targets in display order: solar-system bodies, stars, deep-sky objects. Bodies carry
// an identifier and no coordinates, while the others carry right ascension and declination in
// degrees.
QCoro::Task<std::vector<SkyTarget>> buildGoToTargets(const QWidget* context) {
  // The widget can be destroyed while this coroutine is suspended, so the raw pointer is used only
  // before the first wait. The format is read now for the same reason, and the star loop works
  // from that copy.
  QPointer<const QWidget> view(context);
  const common::FormatContext format = common::formatContextOf(context);
  std::vector<SkyTarget> targets;
  for (astro::Body body : kBodies) {
    const std::string english(astro::bodyName(body));
    targets.push_back({common::localizedBodyName(format, english), english, body, std::nullopt, std::nullopt});
  }

  const GoToSkyCataloguePort catalogue = goToSkyCataloguePort.get();
  // These three functions are required; the star-list loader and the name table are optional and
  // are tested where they are used.
  if (!catalogue.starsAtEpoch || !catalogue.loadDeepSkyCatalogue || !catalogue.deepSkyDisplayTitle) {
    platform::logLine("[goto] the star list and the deep-sky catalogue are not available: listing the Sun, the Moon "
                      "and the planets");
    co_return targets;
  }
  // Must finish before starsAtEpoch is called below, which reads the star list.
  if (catalogue.ensureSkyCatalogueLoaded) co_await catalogue.ensureSkyCatalogueLoaded();
  std::vector<common::DeepSkyObject> deepSky = co_await catalogue.loadDeepSkyCatalogue();

  std::unordered_map<std::string, std::string> skyNames;
  if (catalogue.skyNamesForLocale) skyNames = catalogue.skyNamesForLocale(format.localeName);
  for (const common::CatalogueStar& star : catalogue.starsAtEpoch(common::syncedNow())) {
    if (!star.name || star.name->empty()) continue;
    // The catalogue name stays the shown name when it has no key, or when the table has no text
    // for that key. It is also the search text, whichever name is shown.
    std::string shown = *star.name;
    if (const std::optional<std::string> key = common::starNameKey(*star.name)) {
      if (const auto it = skyNames.find(*key); it != skyNames.end() && !it->second.empty()) shown = it->second;
    }
    targets.push_back({shown, *star.name, std::nullopt, star.raHours * kDegreesPerHour, star.decDeg});
  }

  // The view may have closed while the catalogues loaded; its titles need it.
  if (!view) co_return targets;
  // Nothing suspends between the check above and the end of this loop, so the view stays valid for
  // every title.
  for (const common::DeepSkyObject& object : deepSky) {
    targets.push_back({catalogue.deepSkyDisplayTitle(view, object).toStdString(), joinedSearchText(object),
                       std::nullopt, object.raDeg, object.decDeg});
  }
  co_return targets;
}

// Takes the state by shared pointer, which keeps it alive across the waits even if the chooser
// lets go of it.
QCoro::Task<> loadGoToTargets(std::shared_ptr<GoToTargetChooserState> state) {
  if (!state->hasContext()) co_return;
  try {
    const QWidget* context = state->context;
    std::vector<SkyTarget> targets = co_await buildGoToTargets(context);
    // Assigned only after a complete build, so a failed reload leaves the earlier targets in
    // place.
    state->targets = std::move(targets);
  } catch (const std::exception& error) {
    markFailed(*state, error);
    // Returns without refreshing, because a successful refresh would clear the failed flag just
    // set.
    co_return;
  }
  if (!state->hasContext()) co_return;
  std::shared_ptr<GoToTargetChooserState> refreshed = state;
  co_await refreshGoToPositions(std::move(refreshed));
}

// The busy flag admits one computation at a time; a call made meanwhile returns without queueing
// another.
QCoro::Task<> refreshGoToPositions(std::shared_ptr<GoToTargetChooserState> state) {
  if (!state->targets || state->busy || !state->hasContext()) co_return;
  state->busy = true;
  try {
    // A copy: a reload may replace the targets while the worker runs.
    const std::vector<SkyTarget> targets = *state->targets;
    std::vector<GoToTargetEntry> rows;
    rows.reserve(targets.size());
    const common::LocationService& location = common::LocationService::instance();
    // Latitude and longitude both exactly 0 stand for an unknown location; a zero in just one of
    // them still counts as a location.
    if (location.deviceLatitude == 0 && location.deviceLongitude == 0) {
      // No device position yet: the list without positions.
      for (const SkyTarget& target : targets) rows.push_back({target, std::nullopt});
    } else {
      // Time and location are fixed here, on the calling side, so all rows describe the same
      // moment and place. The request has its own copy of the targets, and the local list remains
      // for building the rows.
      equipment::GoToPositionRequest request{targets, common::syncedNow().millisecondsSinceEpoch(),
                                             location.deviceLatitude, location.deviceLongitude,
                                             location.deviceAltitude};
      // The task owns its request and touches neither the state nor the widget, which belong to
      // the UI loop.
      auto compute = [request = std::move(request)] { return equipment::computeGoToPositions(request); };
      const std::vector<equipment::SkyTargetPosition> positions =
          co_await platform::runInBackground(std::move(compute));
      // Positions are matched to targets by index. If fewer come back, the remaining targets get
      // none: with 3 targets and 2 positions, the third row has no position.
      for (std::size_t i = 0; i < targets.size(); ++i) {
        rows.push_back({targets[i], i < positions.size() ? std::optional(positions[i]) : std::nullopt});
      }
    }
    if (state->hasContext()) {
      state->rows = std::move(rows);
      state->loading = false;
      state->failed = false;
      state->notifyChanged();
    }
  } catch (const std::exception& error) {
    markFailed(*state, error);
  }
  // Reached after success and after a caught failure alike; if it stayed set, each later refresh
  // would return at the guard.
  state->busy = false;
}

}  // namespace orvane::equipment
