#pragma once

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "base/message_lookup.h"
#include "common/net/fetch_outcome.h"
#include "common/net/issue_log.h"
#include "planning/summits/core/cloud_sea_forecast.h"
#include "planning/summits/core/cloud_sea_summit.h"

namespace orvane::planning {

// The message key of the warning that a saved forecast stands in for a failed request.
inline constexpr const char* kCloudSeaSavedForecastKey = "cloud_sea_saved_forecast";

// The state behind one cloud-sea card. The card owns it and hands the loads
// a weak reference: a load that finds it gone after a wait ends silently.
struct CloudSeaCardState {
  common::IssueLog issueLog{};
  std::vector<CloudSeaSummit> summits{};
  std::optional<CloudSeaSummit> selectedSummit{};
  std::optional<CloudSeaForecast> forecast{};     // of selectedSummit
  std::optional<common::FetchOutcome> outcome{};  // why there is no new forecast
  std::optional<base::DateTime> cachedAt{};       // the saved forecast's time when one stood in
  bool loading = false;
  // The card's message lookup (the outcome texts) and its rebuild.
  base::MessageLookup messages{};
  std::function<void()> rebuild{};

  void changed() const {
    if (rebuild) rebuild();
  }
};

// Why a forecast load failed, as the card tells it: an HTTP error keeps its
// kind, a time-out is timeout, a connection failure unreachable, a reply that
// could not be read (no JSON, "not found", no hours) badData, else unknown.
common::FetchOutcome cloudSeaFetchOutcome(const std::exception_ptr& error);

// Lists the summits (the backend asked first with `forceList`), selects the
// remembered one (else the first) and loads its forecast (`forceForecast`);
// no summit at all is the notFound outcome with its error in the issue log.
QCoro::Task<> loadCloudSeaSummits(std::weak_ptr<CloudSeaCardState> state, bool forceList = false,
                                  bool forceForecast = false);

// Loads the selected summit's forecast (`force` also clears the issue log
// first) unless a load runs or no summit is selected, with the horizon light
// of its sunrises and sunsets where the rater answers. A saved forecast in
// place of a failed request is shown with its time and a warning; a failure
// keeps the shown forecast and sets the outcome with an error. When another
// summit was chosen meanwhile, the result is dropped and that summit's
// forecast is loaded.
QCoro::Task<> loadCloudSeaForecast(std::weak_ptr<CloudSeaCardState> state, bool force);

// Shows `summit` (the selected one again changes nothing): forgets the old
// forecast and issues, remembers the id and loads its forecast, forced.
QCoro::Task<> selectCloudSeaSummit(std::weak_ptr<CloudSeaCardState> state, CloudSeaSummit summit);

}  // namespace orvane::planning
