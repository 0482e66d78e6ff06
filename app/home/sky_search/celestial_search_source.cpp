/*
 * Runs one text query over several celestial indexes and streams a ranked list that improves as
 * they load. The first listener starts the run: a pass over an empty index, then one coroutine per
 * source that steps its index and merges the answers into a shared table of the best match per id.
 * The last source to finish closes the stream, while cancelling leaves it open and silent. The
 * shared state has no lock, so the coroutines must all run on one thread.
 */
#include "home/sky_search/celestial_search_source.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <utility>

#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::home {

// Held through a shared pointer by the source object and by each running coroutine, so a run in
// progress outlives the object that began it.
struct CelestialSearchSource::State {
  std::string query;
  std::string locale;
  std::vector<IndexSource> indexSources;
  CelestialQuery runQuery;
  std::map<std::string, std::pair<CelestialMatchScore, CelestialSearchResult>> best;
  bool cancelled = false;
  bool started = false;
  int pendingSources = 0;
  std::optional<std::string> lastSignature;
  std::optional<platform::Stream<std::vector<CelestialSearchResult>>> stream;
};

namespace {

using State = CelestialSearchSource::State;

// Equal scores are ordered by id. Ids are unique in the table, so the same entries give the same
// order each time, which the signature comparison in mergeCelestialResults relies on.
bool compareCelestialEntries(const std::pair<CelestialMatchScore, CelestialSearchResult>& a,
                             const std::pair<CelestialMatchScore, CelestialSearchResult>& b) {
  if (celestialScoreBetter(a.first, b.first)) return true;
  if (celestialScoreBetter(b.first, a.first)) return false;
  return a.second.id < b.second.id;
}

void mergeCelestialResults(State& state, const CelestialSearchIndex& index) {
  if (state.cancelled || !state.stream || state.stream->isClosed()) return;
  const CelestialQueryAnswer answer = state.runQuery(index, state.query, state.locale);
  for (const CelestialSearchResult& result : answer.results) {
    const auto score = answer.scores.find(result.id);
    if (score == answer.scores.end()) continue;  // the query scores every result it answers
    const auto kept = state.best.find(result.id);
    if (kept == state.best.end()) {
      // One entry is kept per id even when several indexes answer it. Only a strictly better score
      // replaces it, so on a tie the earlier result stays.
      state.best.emplace(result.id, std::make_pair(score->second, result));
    } else if (celestialScoreBetter(score->second, kept->second.first)) {
      kept->second = {score->second, result};
    }
  }
  std::vector<std::pair<CelestialMatchScore, CelestialSearchResult>> ranked;
  ranked.reserve(state.best.size());
  for (const auto& [id, entry] : state.best) ranked.push_back(entry);
  std::sort(ranked.begin(), ranked.end(), compareCelestialEntries);
  // Only this ranked copy is cut. The table keeps the overflow, since a later, better score can
  // still lift an id into the list.
  if (ranked.size() > CelestialSearchSource::kResultLimit) ranked.resize(CelestialSearchSource::kResultLimit);
  std::vector<CelestialSearchResult> list;
  std::string signature;
  for (const auto& [score, result] : ranked) {
    if (!list.empty()) signature += '|';
    signature += result.id;
    list.push_back(result);
  }
  // The signature holds just the ids in order, so a merge that yields "a|b" again sends nothing,
  // even if a score changed. The first merge does send its list when it is empty, because an unset
  // optional differs from an empty string.
  if (state.lastSignature == signature) return;
  state.lastSignature = signature;
  state.stream->add(list);
}

// Each runner must lower the count exactly once: a missed one would keep the stream open for good,
// and a double one would close it while others still work.
void finishRunner(State& state) {
  --state.pendingSources;
  if (state.pendingSources == 0 && !state.cancelled && state.stream) state.stream->close();
}

// Both parameters are taken by value because the coroutine continues after its caller has
// returned, so references could dangle.
QCoro::Task<> runSource(std::shared_ptr<State> state, CelestialSearchSource::IndexSource source) {
  std::shared_ptr<CelestialSearchIndex> index;
  std::optional<std::string> failure;
  QCoro::Task<std::shared_ptr<CelestialSearchIndex>> loading = source();
  try {
    index = co_await std::move(loading);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!failure && !index) failure = "no index";
  while (!failure && !state->cancelled) {
    bool complete = false;
    try {
      complete = index->step(state->locale);
    } catch (const std::exception& error) {
      failure = error.what();
      break;
    }
    if (state->cancelled) {
      --state->pendingSources;  // the stream stays open and silent
      co_return;
    }
    // Merging after each step shows partial matches early. Querying the same index again is
    // harmless, as the table is keyed by id.
    mergeCelestialResults(*state, *index);
    if (complete) break;
    // Let the event loop run between steps so that typing stays responsive.
    co_await platform::delay(std::chrono::milliseconds(0));
  }
  if (failure && !state->cancelled) platform::logLine("Celestial search source unavailable: " + *failure);
  // Completion, failure and a cancel during the wait all end here. A failed source is only logged,
  // and the remaining ones carry on.
  finishRunner(*state);
}

void startCelestialSearch(const std::shared_ptr<State>& state) {
  if (state->cancelled) return;
  // The matches that need no catalogue (the Sun, the Moon, the planets ...).
  mergeCelestialResults(*state, CelestialSearchIndex{});
  // The full count must stand before the first launch, because a source may finish without ever
  // suspending. With three sources, an immediate failure of the first leaves 2 and the stream
  // stays open; counting up one by one would reach 0 and close it.
  state->pendingSources = static_cast<int>(state->indexSources.size());
  if (state->pendingSources == 0) {
    state->stream->close();
    return;
  }
  for (const CelestialSearchSource::IndexSource& source : state->indexSources) {
    platform::runDetached(runSource(state, source));
  }
}

}  // namespace

CelestialSearchSource::CelestialSearchSource(std::string query, std::string locale,
                                             std::vector<IndexSource> indexSources, CelestialQuery runQuery)
    : state_(std::make_shared<State>()) {
  state_->query = std::move(query);
  state_->locale = std::move(locale);
  state_->indexSources = std::move(indexSources);
  state_->runQuery = std::move(runQuery);
}

platform::Stream<std::vector<CelestialSearchResult>> CelestialSearchSource::results() {
  // Later calls hand out the same stream, so one object runs its query once.
  if (state_->stream) return *state_->stream;
  platform::Stream<std::vector<CelestialSearchResult>> stream;
  state_->stream = stream;
  // The callbacks live in the stream, so they hold the state weakly.
  const std::weak_ptr<State> weak = state_;
  stream.setOnListen([weak] {
    const std::shared_ptr<State> state = weak.lock();
    // If the state is already gone, listening starts nothing; the started flag keeps a further
    // listener from launching the sources twice.
    if (!state || state->started) return;
    state->started = true;
    startCelestialSearch(state);
  });
  stream.setOnCancel([weak] {
    if (const std::shared_ptr<State> state = weak.lock()) state->cancelled = true;
  });
  return stream;
}

}  // namespace orvane::home
