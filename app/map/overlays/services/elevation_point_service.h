#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/net/source_result.h"
#include "common/terrain/core/elevation_coverage.h"
#include "map/overlays/services/core/elevation_replies.h"
#include "platform/core/completer.h"
#include "platform/core/http_client.h"

namespace orvane::map {

// The time limit of every elevation service request.
inline constexpr std::chrono::milliseconds kElevationRequestTimeout{12000};

// Scheme and host of each service, without a trailing slash; an empty host
// is never asked.
struct ElevationServiceHosts {
  std::string google = "https://maps.googleapis.com";
  std::string gpxz = "https://api.gpxz.io";
  std::string openTopoData = "https://api.opentopodata.org";
  std::string ign = "https://data.geopf.fr";
};
// The hosts the application asks (tests clear them, so that nothing reaches
// the internet).
ElevationServiceHosts& elevationServiceHosts();

// What the elevation services need of the application: the user's keys and
// use flags (loaded before the first request), the count of uses, the
// service hosts and the HTTP client.
struct ElevationServiceAccess {
  std::function<QCoro::Task<>()> loadProviderCredentials{};
  std::function<bool(std::string_view providerId)> providerEnabled{};
  std::function<std::string(std::string_view providerId)> providerKey{};
  // Counts one answered request; not counted when empty.
  std::function<void(std::string_view providerId, int count)> recordProviderUsage{};
  // Scheme and host of each service, without a trailing slash; empty: not asked.
  std::string googleHost{};
  std::string gpxzHost{};
  std::string openTopoDataHost{};
  std::string ignHost{};
  platform::HttpClient http{};
};

// The application's access: the provider credentials store, the map
// engines' usage counter and elevationServiceHosts().
ElevationServiceAccess applicationElevationServiceAccess();

// An online service that gives the ground elevations of points. The answer
// has one entry per point, in order, none for a point without a value (no
// entries for no points); or the error saying why there is none: not
// configured (no host, no dataset, switched off, no key), the request's
// failure, a status, or a bad reply. It never throws.
class ElevationPointService {
 public:
  using Answer = common::SourceResult<PointElevations>;
  virtual ~ElevationPointService() = default;
  virtual QCoro::Task<Answer> elevations(std::vector<common::GeoPoint> points) = 0;
};

// The Google Maps elevation service (provider "google_elevation"): asked only
// while it is switched on and the user's key is set.
class GoogleElevationService : public ElevationPointService {
 public:
  explicit GoogleElevationService(ElevationServiceAccess access) : access_(std::move(access)) {}
  QCoro::Task<Answer> elevations(std::vector<common::GeoPoint> points) override;

 private:
  ElevationServiceAccess access_;
};

// The GPXZ elevation service (provider "gpxz") through its Google-compatible
// request and reply: asked only while it is switched on and the user's key is set.
class GpxzElevationService : public ElevationPointService {
 public:
  explicit GpxzElevationService(ElevationServiceAccess access) : access_(std::move(access)) {}
  QCoro::Task<Answer> elevations(std::vector<common::GeoPoint> points) override;

 private:
  ElevationServiceAccess access_;
};

// Spaces the starts of requests by at least `spacing`, in call order, across
// everyone holding the slot. The clock and the wait are given so that tests
// move time themselves.
class RequestSlot {
 public:
  using Clock = std::function<std::chrono::microseconds()>;
  using Wait = std::function<QCoro::Task<>(std::chrono::microseconds)>;
  RequestSlot(std::chrono::microseconds spacing, Clock clock, Wait wait);
  // Completes when the caller may start its request; records that start.
  QCoro::Task<> acquire();

 private:
  // Records the start and passes the slot to the next caller, if any.
  void handOver();

  std::chrono::microseconds spacing_;
  Clock clock_;
  Wait wait_;
  std::optional<std::chrono::microseconds> lastStart_;
  bool busy_ = false;
  std::deque<platform::Completer<void>> waiting_;
};

// The process-wide slot of OpenTopoData: one request start per 1.1 s.
RequestSlot& openTopoDataRequestSlot();

// The public OpenTopoData service (provider "opentopodata") for a dataset
// text: dataset ids joined by ","; "srtm90m" stands for every dataset that
// covers the first point.
class OpenTopoDataService : public ElevationPointService {
 public:
  OpenTopoDataService(std::string dataset, ElevationServiceAccess access, RequestSlot* slot = nullptr)
      : dataset_(std::move(dataset)), access_(std::move(access)), slot_(slot) {}
  QCoro::Task<Answer> elevations(std::vector<common::GeoPoint> points) override;

 private:
  std::string dataset_;
  ElevationServiceAccess access_;
  RequestSlot* slot_;
};

// The IGN altimetry REST service of France (provider "ign", no key).
class IgnAltimetryService : public ElevationPointService {
 public:
  explicit IgnAltimetryService(ElevationServiceAccess access) : access_(std::move(access)) {}
  QCoro::Task<Answer> elevations(std::vector<common::GeoPoint> points) override;

 private:
  ElevationServiceAccess access_;
};

// One service's reading of one point: the first entry of the answer, else
// none (the error logged; also when the service throws); source and label
// copied.
QCoro::Task<common::ElevationReading> elevationReadingFor(common::GeoPoint point, common::ElevationSource source,
                                                          ElevationPointService& service,
                                                          std::optional<std::string> label = std::nullopt);

// The reading of a point from the service of `source` (googleElevation, gpxz,
// opentopodata with `requestKind` as its dataset text, or ign); any other
// source reads without a height.
QCoro::Task<common::ElevationReading> requestServiceElevation(common::GeoPoint point, common::ElevationSource source,
                                                              std::string requestKind,
                                                              std::optional<std::string> label,
                                                              ElevationServiceAccess access);

}  // namespace orvane::map
