/*
 * Turns each change of the search text into result lists and decides which late answers may still
 * change them. A new text cancels the sky search and raises generation_, then fills coordinates
 * and features at once, while markers follow after a pause and sky hits through callbacks. Place
 * providers run separately, on a submit or a chip, each under a token in runTokens_. Callbacks
 * hold a QPointer and compare their generation, session or token with the current one before
 * touching the lists. A pick or close() makes all of them stale through markSelection().
 */
#include "home/search/sheet/home_search_sheet_state.h"

#include <algorithm>

#include "base/text_trim.h"
#include "base/unicode_text.h"
#include "home/catalogue/core/feature_match_score.h"
#include "home/search/sheet/map_search_history.h"
#include "platform/core/log.h"
#include "user_data/coordinates/core/coordinate_search_text.h"
#include "user_data/coordinates/core/coordinate_text.h"

namespace orvane::home {
namespace {

// The provider that a submitted query runs, and the one offered without asking providerOffered.
constexpr const char* kDefaultProvider = "geonames";

std::string trimmed(std::string_view text) { return std::string(base::trimmedText(text)); }

// Characters as the user sees them, for the minimum query length.
int characterCount(std::string_view text) { return static_cast<int>(base::decodeUtf8(text).size()); }

}  // namespace

// Lets a provider without real streaming be driven as a stream: its one list becomes a single
// final update, followed by the end. The answer of update is ignored because nothing is left to
// stop.
void SheetPlaceProvider::searchStream(std::string query, std::function<bool(const PlaceSearchUpdate&)> update,
                                      std::function<void()> ended) {
  searchPlaces(std::move(query), HomeSearchSheetState::kProviderResultLimit,
               [update = std::move(update), ended = std::move(ended)](std::vector<PlaceResult> results) {
                 update(PlaceSearchUpdate{.results = std::move(results), .isFinal = true, .failedProviders = 0});
                 ended();
               });
}

const std::vector<std::string>& searchProviderIds() {
  static const std::vector<std::string> ids = {"geonames",          "google_geocoding", "mapbox_geocoding",
                                               "locationiq",        "tencent_geocoding", "amap_geocoding",
                                               "baidu_geocoding",   "huawei_site"};
  return ids;
}

// Lower case lets "Paris" and "paris" share an entry: for "geonames" both give "pill", U+0001,
// "geonames", U+0001, "paris". Changing this form makes stored entries unreachable.
std::string searchCacheKey(const std::string& providerId, const std::string& query) {
  return std::string("pill\x01") + providerId + "\x01" + base::lowerCaseText(query);
}

HomeSearchSheetState::HomeSearchSheetState(HomeSearchSheetInputs inputs, HomeSearchSheetServices services,
                                           HomeSearchSheetTimings timings, QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)), services_(std::move(services)), timings_(timings) {
  markerDebounce_.setSingleShot(true);
  connect(&markerDebounce_, &QTimer::timeout, this, [this] {
    // Moved into a local first, so that a new text set while the search runs can replace the
    // pending one without destroying the function being executed.
    if (auto search = std::move(pendingMarkerSearch_)) search();
  });
  history_ = MapSearchHistory::instance().entries();
}

HomeSearchSheetState::~HomeSearchSheetState() { close(); }

std::string HomeSearchSheetState::query() const { return trimmed(text_); }

bool HomeSearchSheetState::isSensitive(std::string_view text) const {
  return services_.isSensitive && services_.isSensitive(text);
}

// The cancel function is taken out of the member before it is called, so a nested call finds
// nothing to cancel twice. Raising the session number also turns away answers that arrive after
// the cancel.
void HomeSearchSheetState::stopSkySearch() {
  if (skySession_) {
    auto cancel = std::move(skySession_);
    skySession_ = nullptr;
    cancel();
  }
  ++skySessionId_;
  skySearchRunning_ = false;
}

// Dropping the tokens makes runs in flight stale, as their callbacks find no token for their id.
// runCounter_ is left alone, so a later run cannot be given the token of an earlier one.
void HomeSearchSheetState::clearProviderState() {
  providerResults_.clear();
  loadingProviders_.clear();
  providerFailures_.clear();
  expandedSections_.clear();
  runTokens_.clear();
}

// Both sides go through normalizeFeatureQuery, so the comparison is of normalized whole names. It
// reads the current lists, so the answer can change when sky hits arrive.
bool HomeSearchSheetState::featuresFirst() const {
  const std::string q = normalizeFeatureQuery(query());
  if (q.empty()) return false;
  const bool featureNamed = std::any_of(featureResults_.begin(), featureResults_.end(), [&q](const FeatureSearchResult& result) {
    if (!result.hit.entry) return false;
    const std::vector<std::string>& keywords = result.hit.entry->keywords;
    return std::any_of(keywords.begin(), keywords.end(),
                       [&q](const std::string& keyword) { return normalizeFeatureQuery(keyword) == q; });
  });
  if (!featureNamed) return false;
  // A numbered minor body is labelled "(number) name": its name is what follows.
  const auto nameOf = [](const std::string& label) {
    // For "(1) Ceres" the ") " is found at 2 and the name starts at 4, giving "Ceres". A label
    // without that form is compared whole.
    const std::size_t close = label.starts_with('(') ? label.find(") ") : std::string::npos;
    return close == std::string::npos ? label : label.substr(close + 2);
  };
  return std::none_of(skyHits_.begin(), skyHits_.end(), [&](const SkyObjectHit& hit) {
    return normalizeFeatureQuery(hit.label) == q || normalizeFeatureQuery(nameOf(hit.label)) == q;
  });
}

void HomeSearchSheetState::setQueryText(const std::string& text) {
  if (closed_) return;
  text_ = text;
  stopSkySearch();
  const std::string q = query();
  // Nothing is searched for an empty or sensitive text. The raised generation and the emptied
  // pending search keep earlier marker and sky answers from filling the lists again.
  if (q.empty() || isSensitive(q)) {
    ++generation_;
    markerDebounce_.stop();
    pendingMarkerSearch_ = nullptr;
    coordinateResults_.clear();
    featureResults_.clear();
    markerHits_.clear();
    skyHits_.clear();
    clearProviderState();
    coordinatesFound_ = false;
    // A sensitive query shows the no-results line.
    showResults_ = !q.empty();
    emit changed();
    return;
  }
  // The local copy travels with the marker and sky searches; their answers apply only while
  // generation_ still has this value.
  const int generation = ++generation_;
  const bool longEnough = characterCount(q) >= kMinQueryLength;
  std::vector<FeatureSearchResult> features;
  if (longEnough && inputs_.searchFeatures) {
    for (FeatureSearchResult& result : inputs_.searchFeatures(q)) {
      if (!isSensitive(result.title + " " + result.breadcrumb)) features.push_back(std::move(result));
    }
  }
  std::vector<PlaceResult> coordinates = coordinateResultsFor(q);
  const bool found = !coordinates.empty();
  // A coordinate, or a text under two characters, gets no marker search, and one still waiting for
  // its pause is dropped.
  if (found || !longEnough) {
    markerDebounce_.stop();
    pendingMarkerSearch_ = nullptr;
  } else {
    startMarkerSearch(generation, q);
  }
  coordinateResults_ = std::move(coordinates);
  featureResults_ = std::move(features);
  skyHits_.clear();
  // Otherwise the previous marker hits stay in place until the new search answers, unlike the sky
  // hits, which go at once.
  if (found || !longEnough) markerHits_.clear();
  showResults_ = found || !featureResults_.empty();
  coordinatesFound_ = found;
  clearProviderState();
  emit changed();
  // Started last, after the lists of the new query are in place and announced. The minimum length
  // is not asked here, so a single character starts it too.
  if (!found && !selectionMade_) startSkySearch(q, generation);
}

PlaceResult HomeSearchSheetState::placeFromCoordinate(const user_data::ParsedCoordinate& coordinate,
                                                      const std::string& name) const {
  PlaceResult place;
  place.title = name.empty() ? user_data::formatLatLngText(coordinate.latitude, coordinate.longitude,
                                                           coordinate.latitudeDecimals, coordinate.longitudeDecimals)
                             : name;
  const std::string word = services_.coordinatesWord ? services_.coordinatesWord() : std::string("Coordinates");
  place.subtitle = user_data::coordinateSubtitle(word, coordinate.form.value_or(""));
  place.point = {coordinate.latitude, coordinate.longitude};
  place.latitudeDecimals = coordinate.latitudeDecimals;
  place.longitudeDecimals = coordinate.longitudeDecimals;
  return place;
}

// Tries the whole query as one coordinate first, with the map centre as the reference point if
// there is one. If that fails, it collects the coordinates found inside the text, which can give
// several places with their own names. An empty list means that the query goes on to the marker
// and sky searches.
std::vector<PlaceResult> HomeSearchSheetState::coordinateResultsFor(const std::string& query) const {
  if (user_data::looksLikeCoordinate(query)) {
    std::optional<double> latitude;
    std::optional<double> longitude;
    if (services_.mapCentre) {
      if (const auto centre = services_.mapCentre()) {
        latitude = centre->latitude;
        longitude = centre->longitude;
      }
    }
    if (const auto parsed = user_data::parseCoordinateText(query, latitude, longitude)) {
      return {placeFromCoordinate(*parsed, "")};
    }
  }
  std::vector<PlaceResult> results;
  for (const user_data::NamedCoordinate& named : user_data::extractCoordinatesFromText(query)) {
    results.push_back(placeFromCoordinate(named.coordinate, named.name));
  }
  return results;
}

// Each call replaces the waiting search and restarts the pause. With the default 450 ms, three
// changes 200 ms apart lead to one search, 450 ms after the last of them.
void HomeSearchSheetState::startMarkerSearch(int generation, std::string query) {
  pendingMarkerSearch_ = [this, generation, query = std::move(query)] {
    if (!inputs_.searchMarkers) return;
    QPointer<HomeSearchSheetState> self(this);
    inputs_.searchMarkers(query, [self, generation, query](std::optional<std::vector<user_data::MarkerSearchHit>> hits) {
      // The answer may come after the sheet object is destroyed, so self is tested before anything
      // is read through it.
      if (!self || self->closed_ || self->generation_ != generation || self->query() != query) return;
      if (!hits) {
        self->markerHits_.clear();
        emit self->changed();
        return;
      }
      std::vector<user_data::MarkerSearchHit> kept;
      for (user_data::MarkerSearchHit& hit : *hits) {
        if (!self->isSensitive(hit.name + " " + hit.subtitle.value_or(""))) kept.push_back(std::move(hit));
      }
      self->markerHits_ = std::move(kept);
      // Hits can only turn the result list on. An empty answer leaves it as it was, since other
      // lists may be showing.
      if (!self->markerHits_.empty()) self->showResults_ = true;
      emit self->changed();
    });
  };
  markerDebounce_.start(timings_.markerPause);
}

void HomeSearchSheetState::startSkySearch(const std::string& query, int generation) {
  if (!services_.startSkySearch) return;
  // The flag and session number are set before the service is called, so that an answer given
  // during that call already passes the check below.
  skySearchRunning_ = true;
  const int session = ++skySessionId_;
  QPointer<HomeSearchSheetState> self(this);
  // Shared by both callbacks. The session number changes with every stop, so an old search cannot
  // end or overwrite its successor.
  const auto current = [self, session, generation, query] {
    return self && !self->closed_ && !self->selectionMade_ && self->skySessionId_ == session &&
           self->generation_ == generation && self->query() == query;
  };
  emit changed();
  skySession_ = services_.startSkySearch(
      query,
      [self, current](std::vector<SkyObjectHit> hits) {
        if (!current()) return;
        self->skyHits_ = std::move(hits);
        if (!self->skyHits_.empty()) self->showResults_ = true;
        emit self->changed();
      },
      [self, current] {
        if (!current()) return;
        self->skySearchRunning_ = false;
        emit self->changed();
      });
}

// The text passed in decides length, sensitivity and the history entry, while the provider run
// reads the query from the field's text.
void HomeSearchSheetState::submitQuery(const std::string& text) {
  if (closed_) return;
  const std::string q = trimmed(text);
  if (characterCount(q) < kMinQueryLength) return;
  if (isSensitive(q)) {
    showResults_ = true;
    emit changed();
    return;
  }
  addToHistory(q);
  // runProvider acts as a switch, so without this test submitting the same query twice would
  // remove the results of the first run.
  if (!providerHasResults(kDefaultProvider) && !loadingProviders_.contains(kDefaultProvider)) {
    runProviderById(kDefaultProvider);
  }
}

bool HomeSearchSheetState::providerHasResults(const std::string& id) const {
  return std::any_of(providerResults_.begin(), providerResults_.end(),
                     [&](const auto& entry) { return entry.first == id; });
}

void HomeSearchSheetState::runProviderById(const std::string& id) {
  for (const SearchProviderEntry& entry : services_.providers) {
    if (entry.id == id) {
      runProvider(entry);
      return;
    }
  }
  platform::logLine("[search] no provider " + id);
}

// A run stays current only while its id still maps to its own token. Switching the provider off
// changes the token, and a new query or a pick removes it.
bool HomeSearchSheetState::runIsCurrent(const std::string& id, int token, const std::string& query) const {
  const auto at = runTokens_.find(id);
  return !closed_ && !selectionMade_ && at != runTokens_.end() && at->second == token && this->query() == query;
}

std::vector<PlaceResult> HomeSearchSheetState::withoutSensitive(const std::vector<PlaceResult>& results) const {
  std::vector<PlaceResult> kept;
  for (const PlaceResult& place : results) {
    if (!isSensitive(place.title + " " + place.subtitle.value_or(""))) kept.push_back(place);
  }
  return kept;
}

void HomeSearchSheetState::finishLoading(const std::string& id) { loadingProviders_.erase(id); }

// Switches a provider on or off for the current query. Switching on marks it as loading, then
// takes one of three ways: cached results, a stream, or a single list.
void HomeSearchSheetState::runProvider(const SearchProviderEntry& entry) {
  if (closed_ || !entry.provider) return;
  const std::string& id = entry.id;
  if (providerHasResults(id) || loadingProviders_.contains(id)) {
    // A second tap switches the provider off; its run in flight goes stale.
    runTokens_[id] += 1;
    std::erase_if(providerResults_, [&](const auto& kept) { return kept.first == id; });
    loadingProviders_.erase(id);
    providerFailures_.erase(id);
    expandedSections_.erase(id);
    emit changed();
    return;
  }
  const std::string q = query();
  if (characterCount(q) < kMinQueryLength) return;
  if (isSensitive(q)) {
    showResults_ = true;
    emit changed();
    return;
  }
  // The token is stored before changed() is emitted, so that a listener reacting to the signal
  // already sees this run as the current one.
  const int token = ++runCounter_;
  runTokens_[id] = token;
  loadingProviders_.insert(id);
  showResults_ = true;
  emit changed();
  addToHistory(q);
  const std::string key = searchCacheKey(id, q);
  std::vector<PlaceResult> cached = services_.cachedResults ? services_.cachedResults(key) : std::vector<PlaceResult>{};
  // The signals and the cache lookup above call other code, which may have changed the query,
  // switched the provider off or closed the sheet.
  if (!runIsCurrent(id, token, q)) return;
  // A query made of a code and a place name needs its place looked up first, so it takes the list
  // way even with a streaming provider.
  if (cached.empty() && entry.provider->streams() && !user_data::splitCodeAndPlace(q)) {
    consumeStream(entry, q, token, key);
    return;
  }
  QPointer<HomeSearchSheetState> self(this);
  // Ends the run and replaces the provider's section. An empty list still makes a section, so the
  // provider then counts as having results and the next tap switches it off.
  const auto apply = [self, id, token, q](std::vector<PlaceResult> results) {
    if (!self || self->closed_) return;
    const auto at = self->runTokens_.find(id);
    if (at == self->runTokens_.end() || at->second != token) return;
    self->finishLoading(id);
    if (self->query() == q) {
      auto kept = self->withoutSensitive(results);
      std::erase_if(self->providerResults_, [&](const auto& entry) { return entry.first == id; });
      self->providerResults_.emplace_back(id, std::move(kept));
    }
    emit self->changed();
  };
  if (!cached.empty()) {
    apply(std::move(cached));
    return;
  }
  searchProviderList(entry, q, [self, key, apply](std::vector<PlaceResult> results) {
    // Stored before apply checks the token, so the answer of a run that was switched off meanwhile
    // can still serve a later one. The list is stored unfiltered; apply removes sensitive places
    // each time it is shown.
    if (self && !results.empty() && self->services_.storeResults) self->services_.storeResults(key, results);
    apply(std::move(results));
  });
}

// Answers a plain query with the provider's list. For a code with a place name it first finds the
// place, then uses its point to complete the code into a single coordinate result.
void HomeSearchSheetState::searchProviderList(const SearchProviderEntry& entry, const std::string& query,
                                              std::function<void(std::vector<PlaceResult>)> done) {
  QPointer<HomeSearchSheetState> self(this);
  if (const auto split = user_data::splitCodeAndPlace(query)) {
    const std::string code = split->first;
    // Weak: the provider holds this callback until it answers.
    std::weak_ptr<SheetPlaceProvider> weakProvider = entry.provider;
    // One place is enough, as only the first serves as the reference point.
    entry.provider->searchPlaces(split->second, 1,
                           [self, code, weakProvider, query, done = std::move(done)](std::vector<PlaceResult> places) {
                             // An empty list is still handed on, so that done is called on this
                             // way too.
                             if (!self || self->closed_) return done({});
                             std::optional<common::GeoPoint> reference;
                             if (!places.empty()) {
                               reference = places.front().point;
                             } else if (self->services_.mapCentre) {
                               reference = self->services_.mapCentre();
                             }
                             if (reference) {
                               if (const auto near =
                                       user_data::plusCodeNear(code, reference->latitude, reference->longitude)) {
                                 return done({self->placeFromCoordinate(*near, "")});
                               }
                             }
                             // Without a reference point, or when the code gives no coordinate
                             // near it, the whole query is searched as ordinary text with the
                             // normal limit.
                             if (auto provider = weakProvider.lock()) {
                               provider->searchPlaces(query, kProviderResultLimit, done);
                             } else {
                               done({});
                             }
                           });
    return;
  }
  entry.provider->searchPlaces(query, kProviderResultLimit, std::move(done));
}

void HomeSearchSheetState::consumeStream(const SearchProviderEntry& entry, const std::string& query, int token,
                                         const std::string& key) {
  QPointer<HomeSearchSheetState> self(this);
  const std::string id = entry.id;
  entry.provider->searchStream(
      query,
      [self, id, token, query, key](const PlaceSearchUpdate& update) {
        // Answering false tells the provider to stop listening once the run is stale.
        if (!self || !self->runIsCurrent(id, token, query)) return false;
        auto kept = self->withoutSensitive(update.results);
        auto at = std::find_if(self->providerResults_.begin(), self->providerResults_.end(),
                               [&](const auto& entry) { return entry.first == id; });
        if (at == self->providerResults_.end()) {
          self->providerResults_.emplace_back(id, std::move(kept));
        } else {
          // Each update carries the whole list so far, so it replaces the previous one in place
          // and the section keeps its position.
          at->second = std::move(kept);
        }
        self->providerFailures_[id] = update.failedProviders;
        if (update.isFinal) self->finishLoading(id);
        emit self->changed();
        // Only a complete answer is kept: a final, non-empty list with no failed source. With one
        // source failed the list is shown but not stored, so a repeated search asks again.
        if (update.isFinal && update.failedProviders == 0 && !update.results.empty() && self->services_.storeResults) {
          self->services_.storeResults(key, update.results);
        }
        return true;
      },
      [self, id, token] {
        if (!self || self->closed_) return;
        const auto at = self->runTokens_.find(id);
        // Covers a stream that ends without a final update, which would otherwise leave the
        // provider loading. After a final update the id is already gone and no second signal is
        // sent.
        if (at != self->runTokens_.end() && at->second == token && self->loadingProviders_.contains(id)) {
          self->finishLoading(id);
          emit self->changed();
        }
      });
}

void HomeSearchSheetState::expandSection(const std::string& key) {
  expandedSections_.insert(key);
  emit changed();
}

// Makes marker, sky and provider answers stale in one step and leaves the lists as they are.
// selectionMade_ is not set back, so it holds for the rest of this object's life.
void HomeSearchSheetState::markSelection() {
  selectionMade_ = true;
  ++generation_;
  markerDebounce_.stop();
  pendingMarkerSearch_ = nullptr;
  runTokens_.clear();
  stopSkySearch();
}

template <typename T>
void HomeSearchSheetState::handOverLater(std::function<void(const T&)> handler, T value) {
  if (services_.closeSheet) services_.closeSheet();
  if (!handler) return;
  // The host acts once the sheet has gone, so that what it opens is not
  // covered by the closing sheet.
  QTimer::singleShot(timings_.handOverDelay, QCoreApplication::instance(),
                     [handler = std::move(handler), value = std::move(value)] { handler(value); });
}

// A place is handed over at once, before the sheet closes; the other picks go through
// handOverLater and its delay.
void HomeSearchSheetState::choosePlace(const PlaceResult& place) {
  if (closed_) return;
  markSelection();
  addToHistory(query());
  if (inputs_.onPlaceChosen) inputs_.onPlaceChosen(place);
  if (services_.closeSheet) services_.closeSheet();
}

void HomeSearchSheetState::chooseFeature(const FeatureSearchResult& result) {
  if (closed_) return;
  // Marked before the history is touched, because addToHistory emits changed() and listeners
  // should already see the pick.
  markSelection();
  addToHistory(query());
  handOverLater(inputs_.onFeatureChosen, result);
}

void HomeSearchSheetState::chooseMarker(const user_data::MarkerSearchHit& hit) {
  if (closed_) return;
  markSelection();
  addToHistory(query());
  handOverLater(inputs_.onMarkerChosen, hit);
}

void HomeSearchSheetState::chooseSkyHit(const SkyObjectHit& hit) {
  if (closed_) return;
  markSelection();
  addToHistory(query());
  handOverLater(inputs_.onSkyObjectChosen, hit);
}

void HomeSearchSheetState::addToHistory(const std::string& query) {
  if (base::trimmedText(query).empty()) return;
  MapSearchHistory::instance().add(query);
  // Read back from the shared history instead of edited here, so that history_ shows what was
  // really kept.
  history_ = MapSearchHistory::instance().entries();
  if (!closed_) emit changed();
}

// With a setter the text goes through the field, whose change then leads to setQueryText; without
// one the query is set directly.
void HomeSearchSheetState::useHistoryEntry(const std::string& entry) {
  if (fieldSetter_) {
    fieldSetter_(entry);
  } else {
    setQueryText(entry);
  }
}

void HomeSearchSheetState::removeHistoryEntry(const std::string& entry) {
  MapSearchHistory::instance().remove(entry);
  history_ = MapSearchHistory::instance().entries();
  emit changed();
}

void HomeSearchSheetState::clearHistory() {
  MapSearchHistory::instance().clear();
  history_.clear();
  emit changed();
}

// A second call does nothing, so the destructor may follow an explicit close. selectionMade() is
// true afterwards even if nothing was picked.
void HomeSearchSheetState::close() {
  if (closed_) return;
  markSelection();
  closed_ = true;
}

// Without a providerOffered function, the default provider is the only one offered.
std::vector<SearchProviderEntry> HomeSearchSheetState::enabledProviders() const {
  std::vector<SearchProviderEntry> offered;
  for (const SearchProviderEntry& entry : services_.providers) {
    if (entry.id == kDefaultProvider || (services_.providerOffered && services_.providerOffered(entry.id))) {
      offered.push_back(entry);
    }
  }
  return offered;
}

std::string HomeSearchSheetState::providerLabel(const std::string& id) const {
  return services_.providerLabel ? services_.providerLabel(id) : id;
}

// Builds copies in the order in which the providers first delivered, so a provider that is still
// loading and has sent nothing has no section. Failure counts come from streamed updates; a cached
// or single-list answer has none and shows 0.
std::vector<ProviderSection> HomeSearchSheetState::providerSections() const {
  std::vector<ProviderSection> sections;
  for (const auto& [id, results] : providerResults_) {
    const auto failures = providerFailures_.find(id);
    sections.push_back({.id = id,
                        .label = providerLabel(id),
                        .results = results,
                        .expanded = expandedSections_.contains(id),
                        .failures = loadingProviders_.contains(id) || failures == providerFailures_.end()
                                        ? 0
                                        : failures->second});
  }
  return sections;
}

}  // namespace orvane::home
