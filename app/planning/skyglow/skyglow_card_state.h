#pragma once

#include <qcoro/qcorotask.h>

#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "base/date_time.h"
#include "base/message_lookup.h"
#include "common/geo/geo_point.h"
#include "common/net/fetch_outcome.h"
#include "common/net/issue_log.h"
#include "planning/skyglow/core/skyglow_dome.h"

namespace orvane::planning {

// The state behind the skyglow card: the dome of its last completed load and
// where that was, whether a first load or a user refresh runs, which of the
// two sky views it shows, and the errors of the last load. The card owns it
// and hands the loads a weak reference: a load that finds it gone after its
// wait changes nothing.
struct SkyglowCardState {
  common::IssueLog issues{};
  std::optional<SkyglowDome> dome{};
  bool loading = true;  // a load runs and no dome is shown yet
  bool refreshing = false;
  double loadedLatitude = std::numeric_limits<double>::quiet_NaN();
  double loadedLongitude = std::numeric_limits<double>::quiet_NaN();
  bool showDome = false;  // false: the panorama strip; true: the sky dome
  // Why the last load gave no dome; none after a load that gave one.
  std::optional<common::FetchOutcome> failure{};
  // When the dome shown was loaded; none while no dome is shown.
  std::optional<base::DateTime> loadedAt{};
  // The card's message lookup (the failure texts) and its rebuild.
  base::MessageLookup messages{};
  std::function<void()> rebuild{};

  void changed() const {
    if (rebuild) rebuild();
  }
};

// The card's place: the planning place, none before one is set.
std::optional<common::GeoPoint> skyglowCardPlace();

// Why a dome load failed, as the card tells it: the night-light tiles' error
// keeps its kind, as does the application's fetch error; a time-out is
// timeout, a socket or HTTP failure unreachable, a reply that could not be
// read badData, else unknown.
common::FetchOutcome skyglowFetchOutcome(const std::exception_ptr& error);

// Loads the dome of the card's place through the dome loader (`force` reloads
// the terrain and publishes the result as the app-wide current dome), first
// asking for the place's sky brightness while it is not known. Without a
// place only clears `loading`. The dome shown stays during the load and on
// a failure, which sets `failure` and adds one error to the issue log; a
// success clears both and stamps `loadedAt`.
QCoro::Task<> loadSkyglowCard(std::weak_ptr<SkyglowCardState> state, bool force = false);

// The refresh button: forgets the place's remembered dome and terrain, spins
// the button and loads with force. Without a place, stops the spinning and
// loads without force (which only clears `loading`).
QCoro::Task<> refreshSkyglowCard(std::weak_ptr<SkyglowCardState> state);

// Whether a move of the planning place to (latitude, longitude) reloads the
// card: 0.02 degrees or more from the loaded place in latitude or longitude,
// or nothing loaded yet.
bool skyglowCardMoved(const SkyglowCardState& state, double latitude, double longitude);

// The place notifier's call: a load without force when the place moved far
// enough (see skyglowCardMoved); nothing without a place.
void onObserverMoved(const std::shared_ptr<SkyglowCardState>& state);

// Whether the card shows the clean-sky text instead of its sky area, for the
// skyglow level of the planning place's sky brightness.
bool isCleanDome(const SkyglowDome& dome);

}  // namespace orvane::planning
