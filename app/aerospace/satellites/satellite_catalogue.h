#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "aerospace/satellites/catalogue_body_store.h"
#include "aerospace/satellites/core/catalogue_groups.h"
#include "aerospace/satellites/core/orbit_messages.h"
#include "aerospace/satellites/core/satellite_entry.h"
#include "aerospace/satellites/core/space_station.h"
#include "aerospace/satellites/core/tle_record.h"
#include "base/date_time.h"
#include "base/duration.h"
#include "platform/core/http_client.h"

namespace orvane::aerospace {

// A download that failed: the message says why; the status is set only for a
// non-success HTTP status.
class CatalogueFetchError : public std::runtime_error {
 public:
  explicit CatalogueFetchError(const std::string& message, std::optional<int> statusCode = std::nullopt)
      : std::runtime_error(message), statusCode_(statusCode) {}
  std::optional<int> statusCode() const { return statusCode_; }

 private:
  std::optional<int> statusCode_;
};

// The preference of the user's own element sets: one JSON object
// {"name", "line1", "line2"} per text, in the user's order.
inline constexpr const char* kCustomSatelliteTlesKey = "custom_satellite_tles_v1";

// The "User-Agent" of every catalogue request, process-wide; start-up sets
// it before the first screen.
const std::string& catalogueUserAgent();
void setCatalogueUserAgent(std::string userAgent);

// A station's element set with the fetch times of its two sources (UTC).
struct StationElementSet {
  TleRecord tle;
  base::DateTime tleFetchedAt;
  base::DateTime ommFetchedAt;
};

// Element sets and station state vectors from the public sources. Every
// download goes through cachedCatalogueFetch: one store of bodies reused for
// 6 hours, one process-wide queue of request starts `requestSpacing` apart,
// one running request per cache key shared by every caller, and the last
// stored body served when a download fails. Any feature may make its own
// catalogue; all share that state. A catalogue is a small value: operations
// copy it, so it may go before they end. Used on the UI loop.
// Whether a downloaded body reads as what its caller takes from it. A body
// refused is not stored, so it cannot replace the last one that read.
using CatalogueBodyCheck = std::function<bool(const std::string& body)>;

// The check that runs `read` on the body and accepts it when `read` throws
// nothing.
template <typename Read>
CatalogueBodyCheck bodyReadsWith(Read read) {
  return [read](const std::string& body) {
    try {
      read(body);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  };
}

class SatelliteCatalogue {
 public:
  using Clock = std::function<base::DateTime()>;

  // The default client, the UTC clock, 2 s spacing and a 20 s time limit.
  SatelliteCatalogue();
  SatelliteCatalogue(platform::HttpClient httpClient, Clock clock, base::Duration requestSpacing,
                     std::chrono::milliseconds requestTimeout = std::chrono::seconds(20));

  // The catalogue's "now" (UTC): cache ages, fetch times and listings.
  base::DateTime now() const { return clock_(); }
  base::Duration requestSpacing() const { return requestSpacing_; }

  // The satellites of a group: the user's own sets for "custom", the Starlink
  // trains for "starlink-trains", else the group's downloaded element sets in
  // the body's order. Throws TleFormatError for a body or a stored set whose
  // catalogue number does not read, CatalogueFetchError for a failed download
  // with nothing stored.
  QCoro::Task<std::vector<SatelliteEntry>> fetchCatalogueGroup(CatalogueGroup group) const;

  // The user's own element sets from the store; items that do not read are
  // skipped. Never fails.
  QCoro::Task<std::vector<CustomTle>> loadCustomTles() const;

  // The body of `url` under `cacheKey`: the stored one while younger than
  // 6 hours, else joined to the running request of that key or downloaded
  // and stored. A failed download gives the stored body of any age, else
  // throws CatalogueFetchError. A body `reads` refuses is not stored: the
  // stored one of any age is given instead, else that body, for the caller's
  // reader to fail on. `sourceLabel` names the source in errors.
  QCoro::Task<CachedCatalogueBody> cachedCatalogueFetch(std::string url, std::string cacheKey,
                                                        std::string sourceLabel = "CelesTrak",
                                                        CatalogueBodyCheck reads = {}) const;

  // Both stations' element sets, the ISS first, fetched one after the other.
  QCoro::Task<std::map<SpaceStation, StationElementSet>> fetchStationEphemerides() const;
  // One station's general element set, checked against its OMM records.
  QCoro::Task<StationElementSet> fetchStationElementSet(SpaceStation station) const;
  // Every element set of the station's supplemental file.
  QCoro::Task<std::vector<TleRecord>> fetchStationSupplementalTles(SpaceStation station) const;
  // The station's supplemental element set valid now, as a listing entry.
  QCoro::Task<SatelliteEntry> fetchStationSupplementalEntry(SpaceStation station) const;
  // The station's state vectors.
  QCoro::Task<OemEphemeris> fetchStationOem(SpaceStation station) const;

  // The listing of the group "starlink-trains" (see starlink_trains.h).
  QCoro::Task<std::vector<SatelliteEntry>> fetchStarlinkTrains() const;

  const platform::HttpClient& httpClient() const { return httpClient_; }
  std::chrono::milliseconds requestTimeout() const { return requestTimeout_; }

 private:
  platform::HttpClient httpClient_;
  Clock clock_;
  base::Duration requestSpacing_;
  std::chrono::milliseconds requestTimeout_;
};

// A catalogue with a new client, the UTC clock and the 2 s spacing.
SatelliteCatalogue initSatelliteCatalogue();

// Forgets the requests in flight (tests: each starts from a fresh process).
void resetCatalogueFetchesForTesting();

}  // namespace orvane::aerospace
