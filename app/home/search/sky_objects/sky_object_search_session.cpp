/*
 * Runs one search query over several finders and streams a ranked list that grows as each finder
 * becomes ready. Listening to the stream from hits() starts runSearch, which merges the default
 * finder's hits first and then those of the star, deep-sky, asteroid and comet finders in turn.
 * These four are made once per process and shared by all sessions, while the query, the best hits
 * and the cancel flag belong to one session. A finder that fails to load is logged and skipped.
 * The flag is checked after each wait, so a cancelled search stops at its next step.
 */
#include "home/search/sky_objects/sky_object_search_session.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <utility>

#include "home/search/sky_objects/ports.h"
#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"

namespace orvane::home {

// Shared by the session and the running search coroutine, so a search that has started keeps its
// data even when the session object is gone.
struct SkyObjectSearchSession::State {
  std::string query;
  std::string locale;
  DefaultFinder makeDefaultFinder;
  std::vector<FinderSource> catalogueFinders;
  // The best match so far for each hit id, over all finders merged up to now.
  std::map<std::string, std::pair<SkyMatch, SkyObjectHit>> best;
  // Unset until the first list is sent. Unset differs from the empty signature, so a first merge
  // without hits still sends an empty list, and listeners learn that nothing was found yet.
  std::optional<std::string> lastSignature;
  std::optional<platform::Stream<std::vector<SkyObjectHit>>> stream;
  bool started = false;
  bool cancelled = false;
};

namespace {

using State = SkyObjectSearchSession::State;

// Also false before hits() has made a stream, so code that passes this test may use `state.stream`
// directly.
bool isLive(const State& state) { return !state.cancelled && state.stream && !state.stream->isClosed(); }

void mergeFinderHits(State& state, SkyObjectFinder& finder) {
  if (!isLive(state)) return;
  const std::vector<SkyObjectHit> found = finder.findSkyObjects(state.query, state.locale);
  for (const SkyObjectHit& hit : found) {
    // Read straight after the search, with no suspension between: the finder may be shared, and
    // another session's search could otherwise run first. `at` throws if a returned hit has no
    // rank.
    const SkyMatch& rank = finder.rankMap().at(hit.id);
    const auto kept = state.best.find(hit.id);
    if (kept == state.best.end()) {
      state.best.emplace(hit.id, std::make_pair(rank, hit));
    } else if (compareSkyMatches(rank, kept->second.first) < 0) {
      kept->second = {rank, hit};
    }
  }
  // Pointers into the map avoid copying hits while sorting. They stay valid because the map is not
  // changed again in this call.
  std::vector<const std::pair<SkyMatch, SkyObjectHit>*> ranked;
  ranked.reserve(state.best.size());
  for (const auto& [id, entry] : state.best) ranked.push_back(&entry);
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto* a, const auto* b) {
    const int order = compareSkyMatches(a->first, b->first);
    // Equal ranks are ordered by id. Ids are unique in the map, so the same hits come out in the
    // same order whichever finder brought them.
    return order != 0 ? order < 0 : a->second.id < b->second.id;
  });
  // Cuts only the list that is sent. `best` keeps the rest, so a hit below the limit can still
  // rise when a later finder ranks it better.
  if (ranked.size() > SkyObjectSearchSession::kHitLimit) ranked.resize(SkyObjectSearchSession::kHitLimit);
  std::vector<SkyObjectHit> list;
  std::string signature;
  for (const auto* entry : ranked) {
    signature += entry->second.id;
    // The separator keeps different lists apart: "a", "bc" and "ab", "c" would otherwise give the
    // same text.
    signature += '\n';
    list.push_back(entry->second);
  }
  // The signature covers ids and their order, so a finder that adds nothing to the visible list
  // causes no new event.
  if (state.lastSignature == signature) return;
  state.lastSignature = signature;
  state.stream->add(list);
}

// Takes the state by value, because the coroutine runs detached and its own copy of the pointer
// keeps the state alive across suspensions.
QCoro::Task<> runSearch(std::shared_ptr<State> state) {
  if (state->makeDefaultFinder) {
    // Needs no catalogue and no waiting, so its hits are the first to be sent.
    if (const std::shared_ptr<SkyObjectFinder> finder = state->makeDefaultFinder()) mergeFinderHits(*state, *finder);
  }
  for (const SkyObjectSearchSession::FinderSource& source : state->catalogueFinders) {
    if (!isLive(*state)) co_return;
    std::shared_ptr<SkyObjectFinder> finder;
    std::optional<std::string> failure;
    try {
      // `source()` is called inside the try block, so a source that throws before returning its
      // task is handled like one that fails while loading.
      QCoro::Task<std::shared_ptr<SkyObjectFinder>> pending = source();
      finder = co_await std::move(pending);
      if (!finder) failure = "no finder";
    } catch (const std::exception& error) {
      failure = error.what();
    }
    if (!isLive(*state)) co_return;  // an answer after cancelling is dropped
    if (failure) {
      platform::logLine("Celestial search source unavailable: " + *failure);
      continue;
    }
    try {
      // `warmUp` works in steps and answers true once the finder is ready for this locale. The
      // search must not run earlier, hence the merge after the loop.
      while (!finder->warmUp(state->locale)) {
        // Let the event loop run between steps so that typing stays responsive.
        co_await platform::delay(std::chrono::milliseconds(0));
        if (!isLive(*state)) co_return;
      }
      mergeFinderHits(*state, *finder);
    } catch (const std::exception& error) {
      platform::logLine("Celestial search source unavailable: " + std::string(error.what()));
    }
  }
  // Closing tells the listener that no further lists will come. It is reached even when some or
  // all catalogue finders failed.
  if (isLive(*state)) state->stream->close();
}

}  // namespace

SkyObjectSearchSession::SkyObjectSearchSession(std::string query, std::string locale, DefaultFinder makeDefaultFinder,
                                               std::vector<FinderSource> catalogueFinders)
    : state_(std::make_shared<State>()) {
  state_->query = std::move(query);
  state_->locale = std::move(locale);
  state_->makeDefaultFinder = std::move(makeDefaultFinder);
  state_->catalogueFinders = std::move(catalogueFinders);
}

// Getting the sources already starts the loading of the shared finders, so they begin when the
// session is built and not only when someone listens.
SkyObjectSearchSession::SkyObjectSearchSession(std::string query, std::string locale)
    : SkyObjectSearchSession(std::move(query), std::move(locale), makeDefaultSkyObjectFinder, skyObjectFinderSources()) {}

platform::Stream<std::vector<SkyObjectHit>> SkyObjectSearchSession::hits() {
  // Repeated calls return the same stream, so one session never runs two searches.
  if (state_->stream) return *state_->stream;
  platform::Stream<std::vector<SkyObjectHit>> stream;
  state_->stream = stream;
  // The callbacks live in the stream, so they hold the state weakly.
  const std::weak_ptr<State> weak = state_;
  stream.setOnListen([weak] {
    const std::shared_ptr<State> state = weak.lock();
    // `started` lets only the first listener launch the search; a session cancelled beforehand
    // launches none.
    if (!state || state->started || state->cancelled) return;
    state->started = true;
    platform::runDetached(runSearch(state));
  });
  stream.setOnCancel([weak] {
    if (const std::shared_ptr<State> state = weak.lock()) state->cancelled = true;
  });
  return stream;
}

void SkyObjectSearchSession::cancel() {
  // The flag is set before the stream is closed, so anything that runs because of the closing
  // already sees the session as cancelled.
  state_->cancelled = true;
  if (state_->stream && !state_->stream->isClosed()) state_->stream->close();
}

bool SkyObjectSearchSession::isCancelled() const { return state_->cancelled; }

SkySearchNames skyObjectSearchNames() {
  const SkyObjectSearchCataloguePort& port = skyObjectSearchCataloguePort.get();
  // Without a name function the finders get an empty SkySearchNames, whose methods answer with
  // English and catalogue names.
  return port.names ? port.names() : SkySearchNames{};
}

std::shared_ptr<SkyObjectFinder> makeDefaultSkyObjectFinder() {
  // The third argument is std::nullopt here, while the catalogue finders pass an empty shower
  // list. The finder can thus tell "no list given" from "no showers", so the two must not be
  // interchanged.
  return std::make_shared<SkyObjectFinder>(std::vector<DeepSkyObject>{}, std::vector<CatalogueStar>{}, std::nullopt,
                                           std::vector<CometSearchRecord>{}, std::vector<ConstellationEntry>{},
                                           std::vector<SmallBodyElements>{}, skyObjectSearchNames());
}

namespace {

// A finder made once per process; every session waiting for it gets the same
// one, or the same failure.
class PendingFinder {
 public:
  using Make = std::function<QCoro::Task<std::shared_ptr<SkyObjectFinder>>()>;

  explicit PendingFinder(Make make) : make_(std::move(make)) {}

  // The flag is set before loading and never cleared, so loading runs once and a failure is kept
  // for the life of the process; later waits get the same failure.
  void start() {
    if (started_) return;
    started_ = true;
    // The detached task uses `this`, so the object must outlive the load. The static
    // ProcessFinders holds it for that reason.
    platform::runDetached(load());
  }

  QCoro::Task<std::shared_ptr<SkyObjectFinder>> wait() {
    start();
    // A copy: QCoro's Task hands a non-const lvalue on by moving from it,
    // which would empty the member for every later wait.
    if (finder_) co_return std::shared_ptr<SkyObjectFinder>(finder_);
    // Tested after start(), since a load that finishes without suspending has already stored its
    // result. Only an unfinished load leads to a waiter.
    if (failure_) std::rethrow_exception(failure_);
    platform::Completer<std::shared_ptr<SkyObjectFinder>> waiter;
    waiters_.push_back(waiter);
    co_return co_await waiter;
  }

 private:
  QCoro::Task<> load() {
    try {
      QCoro::Task<std::shared_ptr<SkyObjectFinder>> making = make_();
      finder_ = co_await std::move(making);
      // A null result becomes a failure. Otherwise neither member would be set, and a later wait()
      // would queue for a completion that never comes.
      if (!finder_) throw std::runtime_error("no finder was made");
    } catch (...) {
      finder_.reset();
      failure_ = std::current_exception();
    }
    // The list is taken out before anyone is woken, because a resumed waiter may call wait()
    // again. By then the result is stored, so that call returns at once and does not touch the
    // list being walked.
    std::vector<platform::Completer<std::shared_ptr<SkyObjectFinder>>> waiters = std::move(waiters_);
    waiters_.clear();
    for (const auto& waiter : waiters) {
      if (failure_) {
        waiter.completeError(failure_);
      } else {
        waiter.complete(finder_);
      }
    }
  }

  Make make_;
  bool started_ = false;
  std::shared_ptr<SkyObjectFinder> finder_;
  std::exception_ptr failure_;
  std::vector<platform::Completer<std::shared_ptr<SkyObjectFinder>>> waiters_;
};

// Copies the loaded star list into the search's own type; the result is empty when no list is
// loaded.
std::vector<CatalogueStar> catalogueStars() {
  std::vector<CatalogueStar> stars;
  if (const auto loaded = map::loadedSkyStars()) {
    stars.reserve(loaded->size());
    for (const map::CatalogStar& star : *loaded) {
      stars.push_back({star.name, star.rightAscension, star.declination, star.magnitude});
    }
  }
  return stars;
}

// `constellations` is filled while the star finder is made and read by the deep-sky finder, so it
// must not be read before the star finder is ready.
struct ProcessFinders {
  std::shared_ptr<std::vector<ConstellationEntry>> constellations = std::make_shared<std::vector<ConstellationEntry>>();
  std::shared_ptr<PendingFinder> star;
  std::shared_ptr<PendingFinder> deepSky;
  std::shared_ptr<PendingFinder> asteroid;
  std::shared_ptr<PendingFinder> comet;
};

ProcessFinders& processFinders() {
  // A function-local static is initialised once, on the first call, so all sessions share these
  // finders.
  static ProcessFinders finders = [] {
    ProcessFinders made;
    const auto constellations = made.constellations;
    made.star = std::make_shared<PendingFinder>([constellations]() -> QCoro::Task<std::shared_ptr<SkyObjectFinder>> {
      co_await map::ensureSkyCatalogueLoaded();
      std::vector<CatalogueStar> stars = catalogueStars();
      const std::map<std::string, ConstellationEntry> entries =
          co_await platform::runInBackground([stars] { return common::buildConstellationTable(stars); });
      for (const auto& [abbreviation, entry] : entries) constellations->push_back(entry);
      co_return std::make_shared<SkyObjectFinder>(std::vector<DeepSkyObject>{}, std::move(stars),
                                                  std::vector<MeteorShower>{}, std::vector<CometSearchRecord>{},
                                                  *constellations, std::vector<SmallBodyElements>{}, skyObjectSearchNames());
    });
    // The deep-sky lambda captures this pointer and does not call processFinders(), which would
    // enter the static's initialisation again if it ran during it.
    const std::shared_ptr<PendingFinder> star = made.star;
    made.deepSky = std::make_shared<PendingFinder>([star, constellations]() -> QCoro::Task<std::shared_ptr<SkyObjectFinder>> {
      const SkyObjectSearchCataloguePort& port = skyObjectSearchCataloguePort.get();
      std::vector<DeepSkyObject> catalogue;
      std::optional<QCoro::Task<std::vector<DeepSkyObject>>> loading;
      // QCoro tasks start running when they are called, so the catalogue loads while the star
      // finder is awaited and the two waits overlap.
      if (port.loadDeepSkyCatalogue) loading.emplace(port.loadDeepSkyCatalogue());
      // Ensures that the constellation table is filled. If the star finder failed, the exception
      // leaves here and the deep-sky finder fails with it.
      co_await star->wait();
      if (loading) {
        try {
          catalogue = co_await std::move(*loading);
        } catch (const std::exception& error) {
          // The search goes on without deep-sky objects rather than without this finder.
          platform::logLine("Celestial search source unavailable: " + std::string(error.what()));
        }
      }
      co_return std::make_shared<SkyObjectFinder>(std::move(catalogue), std::vector<CatalogueStar>{},
                                                  std::vector<MeteorShower>{}, std::vector<CometSearchRecord>{},
                                                  *constellations, std::vector<SmallBodyElements>{}, skyObjectSearchNames());
    });
    made.asteroid = std::make_shared<PendingFinder>([]() -> QCoro::Task<std::shared_ptr<SkyObjectFinder>> {
      const SkyObjectSearchCataloguePort& port = skyObjectSearchCataloguePort.get();
      std::vector<SmallBodyElements> asteroids;
      // A loading error is not caught here: PendingFinder stores it, and each search logs it and
      // goes on with the next source.
      if (port.loadAsteroidCatalogue) asteroids = co_await port.loadAsteroidCatalogue();
      co_return std::make_shared<SkyObjectFinder>(std::vector<DeepSkyObject>{}, std::vector<CatalogueStar>{},
                                                  std::vector<MeteorShower>{}, std::vector<CometSearchRecord>{},
                                                  std::vector<ConstellationEntry>{}, std::move(asteroids),
                                                  skyObjectSearchNames());
    });
    made.comet = std::make_shared<PendingFinder>([]() -> QCoro::Task<std::shared_ptr<SkyObjectFinder>> {
      const SkyObjectSearchCataloguePort& port = skyObjectSearchCataloguePort.get();
      std::vector<CometSearchRecord> comets;
      if (port.loadCometElements) {
        const std::vector<CometElementRecord> records = co_await port.loadCometElements();
        // Converting the records runs in the background on a copy, which keeps the event loop free
        // and leaves the task independent of this coroutine's variables.
        comets = co_await platform::runInBackground([records] {
          std::vector<CometSearchRecord> made;
          made.reserve(records.size());
          for (const CometElementRecord& record : records) made.push_back(cometSearchRecordOf(record));
          return made;
        });
      }
      co_return std::make_shared<SkyObjectFinder>(std::vector<DeepSkyObject>{}, std::vector<CatalogueStar>{},
                                                  std::vector<MeteorShower>{}, std::move(comets),
                                                  std::vector<ConstellationEntry>{}, std::vector<SmallBodyElements>{},
                                                  skyObjectSearchNames());
    });
    return made;
  }();
  return finders;
}

}  // namespace

std::vector<SkyObjectSearchSession::FinderSource> skyObjectFinderSources() {
  ProcessFinders& finders = processFinders();
  std::vector<SkyObjectSearchSession::FinderSource> sources;
  // The order here is the order in which a session merges the finders, and thus which one wins a
  // tie.
  for (const std::shared_ptr<PendingFinder>& pending : {finders.star, finders.deepSky, finders.asteroid, finders.comet}) {
    pending->start();  // all four load together from the first session on
    // The pointer is captured by value, since the loop variable refers to a temporary list that is
    // gone when the source is called.
    sources.push_back([pending] { return pending->wait(); });
  }
  return sources;
}

}  // namespace orvane::home
