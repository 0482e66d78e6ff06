#pragma once

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "home/search/sky_objects/core/sky_object_finder.h"
#include "platform/core/stream.h"

namespace orvane::home {

// The sky objects offered for one query of the search box: a stream of hit
// lists. Listening starts it: the default finder answers at once, then each
// catalogue finder in turn is awaited, warmed up step by step (the event loop
// runs between steps) and searched; the hits of all finders are merged by id
// (the better rank wins), ordered best first, cut to 30, and a list is
// delivered whenever its sequence of ids changed. A finder that fails is
// logged and skipped. The stream closes when every finder is done; cancel()
// closes it at once and drops whatever the finders still answer.
class SkyObjectSearchSession {
 public:
  using FinderSource = std::function<QCoro::Task<std::shared_ptr<SkyObjectFinder>>()>;
  using DefaultFinder = std::function<std::shared_ptr<SkyObjectFinder>()>;

  static constexpr std::size_t kHitLimit = SkyObjectFinder::kHitLimit;

  SkyObjectSearchSession(std::string query, std::string locale, DefaultFinder makeDefaultFinder,
                         std::vector<FinderSource> catalogueFinders);
  // A session over the process's finders (see skyObjectFinderSources).
  SkyObjectSearchSession(std::string query, std::string locale);

  // The stream of hit lists, made on first use.
  platform::Stream<std::vector<SkyObjectHit>> hits();
  // Stops the finders at their next step and closes the stream.
  void cancel();
  bool isCancelled() const;

  struct State;  // shared with the running search (defined in the .cpp)

 private:
  std::shared_ptr<State> state_;
};

// The default finder: no catalogue, no stars, the built-in meteor showers,
// with the app's sky-name tables.
std::shared_ptr<SkyObjectFinder> makeDefaultSkyObjectFinder();

// The app's sky-name tables for the search and its result rows (skyTargetDisplayName,
// skyHitSubtitle); English and catalogue names before start-up fills them.
SkySearchNames skyObjectSearchNames();

// The four catalogue finders of the process (stars, deep-sky objects,
// asteroids, comets), started together on first use and kept.
std::vector<SkyObjectSearchSession::FinderSource> skyObjectFinderSources();

}  // namespace orvane::home
