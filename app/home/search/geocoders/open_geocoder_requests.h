#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "home/search/core/place_candidate.h"
#include "home/search/open_geocoder_search.h"

namespace orvane::home {

// The free place services the merged search asks. Each answers the places
// it found (possibly none) or the error of the failed request (a time-out, a
// network error, an HTTP status other than 200, an answer of the wrong
// shape), which the merged search counts as a failed provider. The sources
// are "Photon", "Nominatim", "360 map" and "backend place table". Never
// throws.
using CandidateAnswer = common::SourceResult<std::vector<PlaceCandidate>>;

// Photon, biased toward `bias`. Two failures in a row block its host; while
// blocked (and not yet due for a retry) it answers an empty list unasked.
QCoro::Task<CandidateAnswer> photonSearch(std::string query, std::optional<common::GeoPoint> bias,
                                          std::string language);
// Nominatim through the JSON fetch with relay; requests are spaced at least
// one second apart across the process.
QCoro::Task<CandidateAnswer> nominatimSearch(std::string query, std::string language);
// The 360 map service, for queries with Chinese characters; one failure
// blocks its host.
QCoro::Task<CandidateAnswer> so360Search(std::string query);
// The backend's place table. Without a backend address it answers an empty
// list unasked.
QCoro::Task<CandidateAnswer> placeTableSearch(std::string query, std::optional<common::GeoPoint> bias,
                                              std::string language);

// The four requests above, for the merged search.
OpenGeocoderRequests openGeocoderRequests();

// How long a Nominatim request started at `now` waits so that it starts a
// second after the one started at `lastStart` (zero without one, or when
// that second has passed).
std::chrono::milliseconds nominatimSpacingWait(std::optional<std::chrono::steady_clock::time_point> lastStart,
                                               std::chrono::steady_clock::time_point now);

// Forgets the time of the last Nominatim request (tests: a fresh process).
void resetNominatimSpacingForTesting();

}  // namespace orvane::home
