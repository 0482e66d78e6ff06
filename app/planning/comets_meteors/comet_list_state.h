#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "base/message_lookup.h"
#include "common/net/issue_log.h"
#include "planning/comets_meteors/comet_list_fetch.h"
#include "planning/comets_meteors/core/comet_entry.h"
#include "planning/comets_meteors/core/comet_list_filters.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// The comet list card's state. Its owner (the card) keeps it in a shared
// pointer; loads hold it weakly, so a result that arrives after the card has
// gone changes nothing. Listeners hear every change. UI thread only.
class CometListState : public platform::Listenable {
 public:
  explicit CometListState(base::MessageLookup messages) : messages_(std::move(messages)) {}

  double magnitudeLimit = kDefaultCometMagnitudeLimit;
  std::optional<std::vector<CometEntry>> comets;
  // The time of the list when it came from the cache.
  std::optional<base::DateTime> cachedAt;
  bool loading = true;
  bool refreshing = false;
  // Shows the selected comet's row instead of the lists.
  bool showSelectedComet = false;
  common::IssueLog issues;

  const base::MessageLookup& messages() const { return messages_; }
  void changed() { listeners_.notify(); }
  platform::ListenerHandle addListener(std::function<void()> listener) override {
    return listeners_.add(std::move(listener));
  }

 private:
  base::MessageLookup messages_;
  platform::ListenerList<> listeners_;
};

// Takes a loaded list: the comets, the fetch time as cached-at when it came
// from the cache (else none), loading and refreshing cleared.
void applyCometListFetch(CometListState& state, CometListFetch fetch);

// Loads the list for the state's limit (`force`: the cache's age limit is 0).
// On success the list is applied, the issue log cleared, and an offline
// warning logged when the list came from the cache; on failure loading and
// refreshing are cleared, the list kept, and an error of the failure's kind
// logged. Never throws.
QCoro::Task<> loadCometList(std::weak_ptr<CometListState> state, bool force = false);

// The refresh button: refreshing set, then a forced load.
QCoro::Task<> refreshCometList(std::weak_ptr<CometListState> state);

// A limit chip: a new limit is set with loading and the list reloaded; the
// current one does nothing.
void changeCometMagnitudeLimit(const std::shared_ptr<CometListState>& state, double limit);

}  // namespace orvane::planning
