#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "home/sky_search/core/celestial_search_index.h"
#include "platform/core/stream.h"

namespace orvane::home {

// The sky objects offered while the user types: a stream of result lists
// that first brings the matches that need no catalogue, then indexes each
// catalogue a step at a time between turns of the event loop and brings a
// new list (best 30, best scores first) whenever its ordered ids change.
// Listening starts the search; cancelling every listener stops it at its next
// step and leaves the stream open and silent. The stream closes when the last
// catalogue is indexed.
class CelestialSearchSource {
 public:
  using IndexSource = std::function<QCoro::Task<std::shared_ptr<CelestialSearchIndex>>()>;

  // At most this many results per list.
  static constexpr std::size_t kResultLimit = 30;

  CelestialSearchSource(std::string query, std::string locale, std::vector<IndexSource> indexSources,
                        CelestialQuery runQuery);

  // The stream of result lists, made on first use.
  platform::Stream<std::vector<CelestialSearchResult>> results();

  // The state the runners share (defined in the .cpp).
  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace orvane::home
