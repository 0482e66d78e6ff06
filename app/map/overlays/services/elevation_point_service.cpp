#include "map/overlays/services/elevation_point_service.h"

#include <QUrl>
#include <exception>
#include <utility>

#include "map/engines/ports.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::map {
namespace {

using common::GeoPoint;
using QueryItems = std::vector<std::pair<std::string, std::string>>;

constexpr std::string_view kGoogleProvider = "google_elevation";
constexpr std::string_view kOpenTopoDataProvider = "opentopodata";
constexpr std::string_view kIgnProvider = "ign";
constexpr std::chrono::microseconds kOpenTopoDataSpacing{1'100'000};

// Every value percent-encoded in full, so that a key holding "&", "+" or "#"
// cannot change the request.
std::string queryText(const QueryItems& items) {
  std::string text;
  for (const auto& [name, value] : items) {
    if (!text.empty()) text += '&';
    text += name + '=' + QUrl::toPercentEncoding(QString::fromStdString(value)).toStdString();
  }
  return text;
}

void logFailure(std::string_view service, const std::string& what) {
  platform::logLine("[elevation] " + std::string(service) + ": " + what);
}

// GET on the URL; the body of a 200 answer, else none with a log line.
QCoro::Task<std::optional<std::string>> fetchBody(const platform::HttpClient& http, std::string url,
                                                  std::string service) {
  try {
    const platform::HttpResponse response = co_await http.get(std::move(url), {}, kElevationRequestTimeout);
    if (response.status != 200) {
      logFailure(service, "status " + std::to_string(response.status));
      co_return std::nullopt;
    }
    co_return response.body;
  } catch (const std::exception& error) {
    logFailure(service, error.what());
    co_return std::nullopt;
  }
}

void countUse(const ElevationServiceAccess& access, std::string_view provider, const PointElevations& answer) {
  if (!answer.empty() && access.recordProviderUsage) access.recordProviderUsage(provider, 1);
}

QCoro::Task<> loadCredentials(const ElevationServiceAccess& access) {
  if (access.loadProviderCredentials) co_await access.loadProviderCredentials();
}

std::string keyOf(const ElevationServiceAccess& access, std::string_view provider) {
  return access.providerKey ? access.providerKey(provider) : std::string();
}

}  // namespace

ElevationServiceHosts& elevationServiceHosts() {
  static ElevationServiceHosts hosts;
  return hosts;
}

ElevationServiceAccess applicationElevationServiceAccess() {
  const ElevationServiceHosts& hosts = elevationServiceHosts();
  return {.loadProviderCredentials = [] { return ProviderCredentialsStore::instance().load(); },
          .providerEnabled =
              [](std::string_view provider) { return ProviderCredentialsStore::instance().providerEnabledFlag(provider); },
          .providerKey =
              [](std::string_view provider) { return ProviderCredentialsStore::instance().credentialFor(provider); },
          .recordProviderUsage =
              [](std::string_view provider, int count) {
                if (const auto& record = mapEnginesShellPort.get().recordProviderUsage) record(provider, count);
              },
          .googleHost = hosts.google,
          .openTopoDataHost = hosts.openTopoData,
          .ignHost = hosts.ign};
}

QCoro::Task<PointElevations> GoogleElevationService::elevations(std::vector<GeoPoint> points) {
  if (points.empty() || access_.googleHost.empty()) co_return PointElevations{};
  co_await loadCredentials(access_);
  const bool enabled = access_.providerEnabled && access_.providerEnabled(kGoogleProvider);
  const std::string key = keyOf(access_, kGoogleProvider);
  if (!enabled || key.empty()) co_return PointElevations{};
  const std::string url = access_.googleHost + "/maps/api/elevation/json?" +
                          queryText({{"locations", elevationLocationsText(points)}, {"key", key}});
  const std::optional<std::string> body = co_await fetchBody(access_.http, url, "Google elevation");
  if (!body) co_return PointElevations{};
  try {
    PointElevations answer = readGoogleStyleElevations(*body, "Google elevation");
    countUse(access_, kGoogleProvider, answer);
    co_return answer;
  } catch (const ElevationReplyError& error) {
    // The error names the service already.
    platform::logLine(std::string("[elevation] ") + error.what());
    co_return PointElevations{};
  }
}

RequestSlot::RequestSlot(std::chrono::microseconds spacing, Clock clock, Wait wait)
    : spacing_(spacing), clock_(std::move(clock)), wait_(std::move(wait)) {}

QCoro::Task<> RequestSlot::acquire() {
  if (busy_) {
    platform::Completer<void> turn;
    waiting_.push_back(turn);
    co_await turn;  // the one before hands the slot over still busy
  }
  busy_ = true;
  try {
    if (lastStart_) {
      const std::chrono::microseconds remaining = *lastStart_ + spacing_ - clock_();
      if (remaining.count() > 0) co_await wait_(remaining);
    }
  } catch (...) {
    // A wait that fails still frees the slot for the next caller.
    handOver();
    throw;
  }
  handOver();
}

void RequestSlot::handOver() {
  lastStart_ = clock_();
  if (waiting_.empty()) {
    busy_ = false;
    return;
  }
  const platform::Completer<void> next = waiting_.front();
  waiting_.pop_front();
  next.complete();
}

RequestSlot& openTopoDataRequestSlot() {
  static RequestSlot slot{
      kOpenTopoDataSpacing,
      [] {
        return std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
      },
      [](std::chrono::microseconds wait) {
        return platform::delay(std::chrono::ceil<std::chrono::milliseconds>(wait));
      }};
  return slot;
}

QCoro::Task<PointElevations> OpenTopoDataService::elevations(std::vector<GeoPoint> points) {
  if (points.empty() || access_.openTopoDataHost.empty()) co_return PointElevations{};
  co_await loadCredentials(access_);
  std::string dataset = dataset_;
  if (dataset == "srtm90m") {
    dataset.clear();
    for (const auto& covering : common::openTopoDatasetsAt(points.front())) {
      if (!dataset.empty()) dataset += ',';
      dataset += covering.id;
    }
  }
  if (dataset.empty()) co_return PointElevations{};
  QueryItems query{{"locations", elevationLocationsText(points)}};
  if (const std::string key = keyOf(access_, kOpenTopoDataProvider); !key.empty()) query.emplace_back("key", key);
  // The dataset ids go into the path: encoded, so that no id can leave it.
  const std::string url = access_.openTopoDataHost + "/v1/" +
                          QUrl::toPercentEncoding(QString::fromStdString(dataset), ",").toStdString() + "?" +
                          queryText(query);
  co_await (slot_ ? *slot_ : openTopoDataRequestSlot()).acquire();
  const std::optional<std::string> body = co_await fetchBody(access_.http, url, "OpenTopoData");
  if (!body) co_return PointElevations{};
  try {
    PointElevations answer = readGoogleStyleElevations(*body, "OpenTopoData");
    countUse(access_, kOpenTopoDataProvider, answer);
    co_return answer;
  } catch (const ElevationReplyError& error) {
    // The error names the service already.
    platform::logLine(std::string("[elevation] ") + error.what());
    co_return PointElevations{};
  }
}

QCoro::Task<PointElevations> IgnAltimetryService::elevations(std::vector<GeoPoint> points) {
  if (points.empty() || access_.ignHost.empty()) co_return PointElevations{};
  co_await loadCredentials(access_);
  const std::string url = access_.ignHost + "/altimetrie/1.0/calcul/alti/rest/elevation.json?" +
                          queryText({{"lat", elevationLatitudesText(points)},
                                     {"lon", elevationLongitudesText(points)},
                                     {"resource", "ign_rge_alti_wld"},
                                     {"delimiter", "|"},
                                     {"indent", "false"},
                                     {"measures", "false"},
                                     {"zonly", "false"}});
  const std::optional<std::string> body = co_await fetchBody(access_.http, url, "IGN altimetry");
  if (!body) co_return PointElevations{};
  try {
    PointElevations answer = readIgnElevations(*body, points.size());
    countUse(access_, kIgnProvider, answer);
    co_return answer;
  } catch (const ElevationReplyError& error) {
    // The error names the service already.
    platform::logLine(std::string("[elevation] ") + error.what());
    co_return PointElevations{};
  }
}

QCoro::Task<common::ElevationReading> elevationReadingFor(GeoPoint point, common::ElevationSource source,
                                                          ElevationPointService& service,
                                                          std::optional<std::string> label) {
  common::ElevationReading reading{.source = source, .height = std::nullopt, .label = std::move(label)};
  try {
    std::vector<GeoPoint> points{point};
    const PointElevations answer = co_await service.elevations(std::move(points));
    if (!answer.empty()) reading.height = answer.front();
  } catch (const std::exception& error) {
    logFailure(common::elevationSourceId(source), error.what());
  }
  co_return reading;
}

QCoro::Task<common::ElevationReading> requestServiceElevation(GeoPoint point, common::ElevationSource source,
                                                              std::string requestKind,
                                                              std::optional<std::string> label,
                                                              ElevationServiceAccess access) {
  switch (source) {
    case common::ElevationSource::googleElevation: {
      GoogleElevationService service(std::move(access));
      co_return co_await elevationReadingFor(point, source, service, std::move(label));
    }
    case common::ElevationSource::opentopodata: {
      OpenTopoDataService service(std::move(requestKind), std::move(access));
      co_return co_await elevationReadingFor(point, source, service, std::move(label));
    }
    case common::ElevationSource::ign: {
      IgnAltimetryService service(std::move(access));
      co_return co_await elevationReadingFor(point, source, service, std::move(label));
    }
    default:
      co_return common::ElevationReading{.source = source, .height = std::nullopt, .label = std::move(label)};
  }
}

}  // namespace orvane::map
