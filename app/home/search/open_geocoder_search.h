#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/net/source_result.h"
#include "home/search/core/place_candidate.h"
#include "home/search/place_search_provider.h"
#include "platform/core/stream.h"

namespace orvane::home {

// One delivery of a merged search.
struct PlaceSearchUpdate {
  std::vector<PlaceResult> results;  // merged and ranked
  bool isFinal = false;              // every started request has answered or failed
  int failedProviders = 0;           // requests that failed (time-out, network, status, bad body)
};

// The answer of one open-geocoder request: its places, or the error saying
// why the request failed (logged by the merged search). A request never
// throws (a thrown error counts as failed).
using PlaceCandidatesTask = QCoro::Task<common::SourceResult<std::vector<PlaceCandidate>>>;

// The four open-geocoder requests the merged search starts. An empty member
// is a service this build does not have: it is not started.
struct OpenGeocoderRequests {
  // The backend's table of Chinese places (query, bias, language).
  std::function<PlaceCandidatesTask(std::string query, std::optional<common::GeoPoint> bias, std::string language)>
      chinaTable{};
  // The 360 map service (query).
  std::function<PlaceCandidatesTask(std::string query)> so360{};
  // Nominatim (query, language).
  std::function<PlaceCandidatesTask(std::string query, std::string language)> nominatim{};
  // Photon (query, bias, language).
  std::function<PlaceCandidatesTask(std::string query, std::optional<common::GeoPoint> bias, std::string language)>
      photon{};
};

// The merged open-geocoder search (provider "geonames"): one query fanned out
// to the free geocoders, merged into one ranked list without repeats and
// delivered progressively. A Chinese query asks the backend table, 360 and
// Nominatim; any other query Nominatim and Photon.
class OpenGeocoderSearch final : public PlaceSearchProvider {
 public:
  // Nothing is delivered before this unless every request has settled.
  static constexpr std::chrono::milliseconds kFirstDeliveryDeadline{3000};

  // `cameraTarget` gives the bias point (the home map's centre, none without
  // a map view); by default the home map controller's camera target.
  // `deadline` is kFirstDeliveryDeadline but in tests.
  explicit OpenGeocoderSearch(OpenGeocoderRequests requests,
                              std::function<std::optional<common::GeoPoint>()> cameraTarget = {},
                              std::chrono::milliseconds deadline = kFirstDeliveryDeadline);

  // Starts the requests at once and answers a stream of updates for one
  // listener. A trimmed query shorter than 2 characters, or a sensitive one,
  // makes no request and yields one empty final update. The stream never
  // carries an error and always ends with a final update, unless its listener
  // cancels first; late answers are then ignored.
  platform::Stream<PlaceSearchUpdate> searchStream(const PlaceSearchContext& context, std::string query) const;

  // The first `limit` results of the stream's last update.
  QCoro::Task<std::vector<PlaceResult>> searchPlaces(PlaceSearchContext context, std::string query,
                                                     int limit) override;

 private:
  OpenGeocoderRequests requests_;
  std::function<std::optional<common::GeoPoint>()> cameraTarget_;
  std::chrono::milliseconds deadline_;
};

}  // namespace orvane::home
