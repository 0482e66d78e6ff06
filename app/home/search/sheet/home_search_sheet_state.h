#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/geo/geo_point.h"
#include "home/locator/feature_locator.h"
#include "home/search/sheet/search_sheet_types.h"
#include "user_data/coordinates/core/parsed_coordinate.h"
#include "user_data/offline_markers/core/marker_search.h"

namespace orvane::home {

// One place-search provider as the sheet drives it. Providers never fail
// towards the sheet: an error is an empty list (or, for the streamed open
// search, a failure count in its updates).
class SheetPlaceProvider {
 public:
  virtual ~SheetPlaceProvider() = default;
  // At most `limit` places for `query`; `done` is called once, on the UI loop.
  virtual void searchPlaces(std::string query, int limit, std::function<void(std::vector<PlaceResult>)> done) = 0;
  // Whether the provider delivers growing lists (the open-geocoder search).
  virtual bool streams() const { return false; }
  // The growing lists of a streaming provider: `update` answers false to stop
  // listening; `ended` is called once when the stream ends or listening stops.
  virtual void searchStream(std::string query, std::function<bool(const PlaceSearchUpdate&)> update,
                            std::function<void()> ended);
};

// One provider chip of the sheet: its id (also its key in the provider
// credentials) and its provider.
struct SearchProviderEntry {
  std::string id{};
  std::shared_ptr<SheetPlaceProvider> provider{};
};

// The ids of the eight providers, in chip order.
const std::vector<std::string>& searchProviderIds();

// One provider's block in the result list.
struct ProviderSection {
  std::string id{};
  std::string label{};
  std::vector<PlaceResult> results{};
  bool expanded = false;
  int failures = 0;  // failed sources of its last run; 0 while it loads
};

// What the home page hands the sheet: where picks go and the two searches
// it owns.
struct HomeSearchSheetInputs {
  std::function<void(const PlaceResult&)> onPlaceChosen{};
  std::function<std::vector<FeatureSearchResult>(std::string_view query)> searchFeatures{};
  std::function<void(const FeatureSearchResult&)> onFeatureChosen{};
  // The marker search; `done` gets the hits, or none when the search failed.
  std::function<void(std::string query, std::function<void(std::optional<std::vector<user_data::MarkerSearchHit>>)> done)>
      searchMarkers{};
  std::function<void(const user_data::MarkerSearchHit&)> onMarkerChosen{};
  std::function<void(const SkyObjectHit&)> onSkyObjectChosen{};
};

// The running sky-object search of one query: cancelling stops its answers.
using SkySearchCancel = std::function<void()>;

// What the sheet asks of the rest of the application.
struct HomeSearchSheetServices {
  // Texts the sheet must neither search nor show; none when empty.
  std::function<bool(std::string_view text)> isSensitive{};
  // The point at the centre of the home map, when it has one.
  std::function<std::optional<common::GeoPoint>()> mapCentre{};
  // The eight entries, in chip order (searchProviderIds).
  std::vector<SearchProviderEntry> providers{};
  // Whether the user holds a key for the provider and has switched it on.
  std::function<bool(const std::string& id)> providerOffered{};
  // The provider's label in the UI language.
  std::function<std::string(const std::string& id)> providerLabel{};
  // The search-result cache; an empty list for a miss.
  std::function<std::vector<PlaceResult>(const std::string& key)> cachedResults{};
  std::function<void(const std::string& key, const std::vector<PlaceResult>& results)> storeResults{};
  // Starts the sky-object search for `query`: `hits` gets each ranked list,
  // `closed` the end. None (or an empty function) when not available.
  std::function<SkySearchCancel(std::string query, std::function<void(std::vector<SkyObjectHit>)> hits,
                                std::function<void()> closed)>
      startSkySearch{};
  // The word "Coordinates" in the UI language, for coordinate results.
  std::function<std::string()> coordinatesWord{};
  // Closes the sheet (pops its route).
  std::function<void()> closeSheet{};
};

struct HomeSearchSheetTimings {
  std::chrono::milliseconds markerPause{450};
  std::chrono::milliseconds handOverDelay{180};
};

// The home search sheet's state and flow: from each change of the query to
// the lists it shows, the searches it starts and their staleness checks, the
// history, and the hand-over of a pick. Lives on the UI loop; `changed` is
// emitted after every state change.
class HomeSearchSheetState : public QObject {
  Q_OBJECT

 public:
  static constexpr int kMinQueryLength = 2;
  static constexpr int kProviderResultLimit = 12;

  HomeSearchSheetState(HomeSearchSheetInputs inputs, HomeSearchSheetServices services,
                       HomeSearchSheetTimings timings = {}, QObject* parent = nullptr);
  ~HomeSearchSheetState() override;

  // The field's text changed, or its cursor or selection moved.
  void setQueryText(const std::string& text);
  const std::string& queryText() const { return text_; }
  std::string query() const;

  // The operations of the rows and controls.
  void submitQuery(const std::string& text);
  void runProvider(const SearchProviderEntry& entry);
  void runProviderById(const std::string& id);
  void expandSection(const std::string& key);
  void choosePlace(const PlaceResult& place);
  void chooseFeature(const FeatureSearchResult& result);
  void chooseMarker(const user_data::MarkerSearchHit& hit);
  void chooseSkyHit(const SkyObjectHit& hit);
  // Puts a history text into the field; `useText` is the field's setter, the
  // change then runs as for typing.
  void useHistoryEntry(const std::string& entry);
  void removeHistoryEntry(const std::string& entry);
  void clearHistory();
  // The sheet went away: no late answer applies any more.
  void close();

  // The provider chips offered: "geonames" always, another only while its
  // key is held and switched on, in table order.
  std::vector<SearchProviderEntry> enabledProviders() const;
  std::string providerLabel(const std::string& id) const;
  std::vector<ProviderSection> providerSections() const;

  const std::vector<PlaceResult>& coordinateResults() const { return coordinateResults_; }
  const std::vector<FeatureSearchResult>& featureResults() const { return featureResults_; }
  const std::vector<user_data::MarkerSearchHit>& markerHits() const { return markerHits_; }
  const std::vector<SkyObjectHit>& skyHits() const { return skyHits_; }
  // Whether the features are listed before the sky hits: when a feature's
  // keyword is the whole query ("ISS" of the station passes) and no sky
  // object bears it as its whole name, the sky hits only contain it (an
  // asteroid "Kiss") and the thing named comes first.
  bool featuresFirst() const;
  const std::set<std::string>& loadingProviders() const { return loadingProviders_; }
  bool providerHasResults(const std::string& id) const;
  const std::set<std::string>& expandedSections() const { return expandedSections_; }
  const std::vector<std::string>& history() const { return history_; }
  bool providersLoading() const { return !loadingProviders_.empty(); }
  bool skySearchRunning() const { return skySearchRunning_; }
  bool showResults() const { return showResults_; }
  bool coordinatesFound() const { return coordinatesFound_; }
  bool selectionMade() const { return selectionMade_; }
  bool markerSearchPending() const { return markerDebounce_.isActive(); }

  // The field's setter, so that a history entry fills it.
  void setFieldSetter(std::function<void(const std::string&)> setter) { fieldSetter_ = std::move(setter); }
  // Rebuilds after the provider keys changed.
  void providersChanged() { emit changed(); }

 signals:
  void changed();

 private:
  bool isSensitive(std::string_view text) const;
  void stopSkySearch();
  void clearProviderState();
  void startMarkerSearch(int generation, std::string query);
  void startSkySearch(const std::string& query, int generation);
  std::vector<PlaceResult> coordinateResultsFor(const std::string& query) const;
  PlaceResult placeFromCoordinate(const user_data::ParsedCoordinate& coordinate, const std::string& name) const;
  void searchProviderList(const SearchProviderEntry& entry, const std::string& query,
                          std::function<void(std::vector<PlaceResult>)> done);
  void consumeStream(const SearchProviderEntry& entry, const std::string& query, int token, const std::string& key);
  bool runIsCurrent(const std::string& id, int token, const std::string& query) const;
  void markSelection();
  void addToHistory(const std::string& query);
  void finishLoading(const std::string& id);
  std::vector<PlaceResult> withoutSensitive(const std::vector<PlaceResult>& results) const;
  template <typename T>
  void handOverLater(std::function<void(const T&)> handler, T value);

  HomeSearchSheetInputs inputs_;
  HomeSearchSheetServices services_;
  HomeSearchSheetTimings timings_;
  std::function<void(const std::string&)> fieldSetter_;

  std::string text_;
  std::vector<PlaceResult> coordinateResults_;
  std::vector<FeatureSearchResult> featureResults_;
  std::vector<user_data::MarkerSearchHit> markerHits_;
  SkySearchCancel skySession_;
  int skySessionId_ = 0;
  bool selectionMade_ = false;
  bool closed_ = false;
  int runCounter_ = 0;
  std::vector<SkyObjectHit> skyHits_;
  // Insertion order is the order of the provider sections.
  std::vector<std::pair<std::string, std::vector<PlaceResult>>> providerResults_;
  std::set<std::string> loadingProviders_;
  std::map<std::string, int> runTokens_;
  std::map<std::string, int> providerFailures_;
  std::set<std::string> expandedSections_;
  std::vector<std::string> history_;
  bool skySearchRunning_ = false;
  bool showResults_ = false;
  bool coordinatesFound_ = false;
  int generation_ = 0;
  QTimer markerDebounce_;
  std::function<void()> pendingMarkerSearch_;
};

// The cache key of a provider's answer to a query: "pill", U+0001, the id,
// U+0001 and the query in lower case.
std::string searchCacheKey(const std::string& providerId, const std::string& query);

}  // namespace orvane::home
