/*
 * Asks online services for ground elevations and reduces the outcome to a reading for one point. A
 * request picks its service by source, and that service checks its host, loads the credentials,
 * builds the URL, fetches the body and hands it to the matching JSON reader. Expected failures
 * travel as error values up to elevationReadingFor, which logs them and leaves the height empty.
 * OpenTopoData requests also queue in a process-wide slot that spaces their starts. The services
 * reach keys, flags, hosts and the HTTP client only through the access object they own.
 */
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
constexpr std::string_view kGpxzProvider = "gpxz";
constexpr std::string_view kOpenTopoDataProvider = "opentopodata";
constexpr std::string_view kIgnProvider = "ign";
constexpr std::chrono::microseconds kOpenTopoDataSpacing{1'100'000};

// Every value percent-encoded in full, so that a key holding "&", "+" or "#"
// cannot change the request.
std::string queryText(const QueryItems& items) {
  std::string text;
  for (const auto& [name, value] : items) {
    if (!text.empty()) text += '&';
    // Only the value is encoded; names go in as they are and must be plain query names. The
    // separators inside a value are encoded as well: "1.0000000,2.0000000|" becomes
    // "1.0000000%2C2.0000000%7C".
    text += name + '=' + QUrl::toPercentEncoding(QString::fromStdString(value)).toStdString();
  }
  return text;
}

using Answer = ElevationPointService::Answer;

void logFailure(std::string_view service, const std::string& what) {
  platform::logLine("[elevation] " + std::string(service) + ": " + what);
}

common::SourceError notConfigured(std::string service, std::string detail) {
  return {.kind = common::SourceErrorKind::notConfigured, .source = std::move(service), .detail = std::move(detail)};
}

// GET on the URL: the body of a 200 answer, else why there is none.
QCoro::Task<common::SourceResult<std::string>> fetchBody(const platform::HttpClient& http, std::string url,
                                                         std::string service) {
  try {
    platform::HttpResponse response = co_await http.get(std::move(url), {}, kElevationRequestTimeout);
    // Any status but 200 is an error, other 2xx codes included, so the JSON readers only see
    // bodies of 200 answers.
    if (response.status != 200) co_return common::sourceErrorOfStatus(std::move(service), response.status);
    co_return std::move(response.body);
  } catch (...) {
    co_return common::sourceErrorOf(std::move(service), std::current_exception());
  }
}

// The body read by `read` (which throws ElevationReplyError for a body it
// cannot read); an answer counts as one use of the provider.
template <typename Read>
Answer readAnswer(const common::SourceResult<std::string>& body, const ElevationServiceAccess& access,
                  std::string_view provider, std::string service, Read read) {
  if (!body) return body.error();
  try {
    PointElevations answer = read(*body);
    // Comes after the read, so a body that makes it throw is not counted. The count is per
    // request, not per point: 50 points in one answer add 1.
    if (access.recordProviderUsage) access.recordProviderUsage(provider, 1);
    return answer;
  } catch (const ElevationReplyError& error) {
    return common::SourceError{
        .kind = common::SourceErrorKind::badReply, .source = std::move(service), .detail = error.what()};
  }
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
  // The hosts are copied into the access built here, so a later change to elevationServiceHosts()
  // reaches only accesses made after it.
  const ElevationServiceHosts& hosts = elevationServiceHosts();
  return {.loadProviderCredentials = [] { return ProviderCredentialsStore::instance().load(); },
          .providerEnabled =
              [](std::string_view provider) { return ProviderCredentialsStore::instance().providerEnabledFlag(provider); },
          .providerKey =
              [](std::string_view provider) { return ProviderCredentialsStore::instance().credentialFor(provider); },
          .recordProviderUsage =
              [](std::string_view provider, int count) {
                // The port is looked up at each use rather than when the access is built, so a
                // counter set in between is still found. Without one the use goes uncounted.
                if (const auto& record = mapEnginesShellPort.get().recordProviderUsage) record(provider, count);
              },
          .googleHost = hosts.google,
          .gpxzHost = hosts.gpxz,
          .openTopoDataHost = hosts.openTopoData,
          .ignHost = hosts.ign};
}

QCoro::Task<Answer> GoogleElevationService::elevations(std::vector<GeoPoint> points) {
  const std::string service = "Google elevation";
  if (points.empty()) co_return PointElevations{};
  if (access_.googleHost.empty()) co_return notConfigured(service, "no service address");
  // Must come before the flag and the key are read, since both come from the credentials this
  // loads.
  co_await loadCredentials(access_);
  // An access without a providerEnabled function counts as switched off, so a default-built access
  // sends nothing.
  const bool enabled = access_.providerEnabled && access_.providerEnabled(kGoogleProvider);
  const std::string key = keyOf(access_, kGoogleProvider);
  if (!enabled) co_return notConfigured(service, "switched off");
  if (key.empty()) co_return notConfigured(service, "no key");
  const std::string url = access_.googleHost + "/maps/api/elevation/json?" +
                          queryText({{"locations", elevationLocationsText(points)}, {"key", key}});
  const auto body = co_await fetchBody(access_.http, url, service);
  co_return readAnswer(body, access_, kGoogleProvider, service,
                       [&](const std::string& text) { return readGoogleStyleElevations(text, service); });
}

QCoro::Task<Answer> GpxzElevationService::elevations(std::vector<GeoPoint> points) {
  const std::string service = "GPXZ elevation";
  if (points.empty()) co_return PointElevations{};
  if (access_.gpxzHost.empty()) co_return notConfigured(service, "no service address");
  co_await loadCredentials(access_);
  // GPXZ has its own flag and key. Only the reply format is shared with Google, which is why the
  // Google-style reader serves both.
  const bool enabled = access_.providerEnabled && access_.providerEnabled(kGpxzProvider);
  const std::string key = keyOf(access_, kGpxzProvider);
  if (!enabled) co_return notConfigured(service, "switched off");
  if (key.empty()) co_return notConfigured(service, "no key");
  const std::string url = access_.gpxzHost + "/v1/elevation/gmaps-compat/json?" +
                          queryText({{"locations", elevationLocationsText(points)}, {"key", key}});
  const auto body = co_await fetchBody(access_.http, url, service);
  co_return readAnswer(body, access_, kGpxzProvider, service,
                       [&](const std::string& text) { return readGoogleStyleElevations(text, service); });
}

RequestSlot::RequestSlot(std::chrono::microseconds spacing, Clock clock, Wait wait)
    : spacing_(spacing), clock_(std::move(clock)), wait_(std::move(wait)) {}

// Callers pass one at a time, and the one inside waits out the rest of the spacing. With a spacing
// of 1.1 s, three calls at time 0 on a fresh slot may start at about 0, 1.1 and 2.2 s. No lock
// guards the state, so callers have to share one thread.
QCoro::Task<> RequestSlot::acquire() {
  if (busy_) {
    platform::Completer<void> turn;
    // The queue holds a copy of the completer and handOver() completes that copy, which wakes the
    // wait below.
    waiting_.push_back(turn);
    co_await turn;  // the one before hands the slot over still busy
  }
  busy_ = true;
  try {
    if (lastStart_) {
      // With the last start at 10.0 s, a spacing of 1.1 s and the clock at 10.4 s, 0.7 s remain.
      // Zero or less means the spacing has already passed. The first caller has no last start and
      // skips the wait.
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
  // The clock is read again after the wait, so the next spacing counts from the real start even
  // when the wait ran long.
  lastStart_ = clock_();
  // busy_ is cleared only when nobody waits. Otherwise it stays true through the handover, so a
  // new caller arriving before the woken one resumes joins the queue instead of overtaking it.
  if (waiting_.empty()) {
    busy_ = false;
    return;
  }
  // Copied out because pop_front() destroys the queued element. Completing comes last, so a waiter
  // that resumes at once finds the queue and the last start already updated.
  const platform::Completer<void> next = waiting_.front();
  waiting_.pop_front();
  next.complete();
}

RequestSlot& openTopoDataRequestSlot() {
  static RequestSlot slot{
      kOpenTopoDataSpacing,
      [] {
        // The steady clock never goes back, so a change of the system time can neither stretch nor
        // shorten the spacing.
        return std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
      },
      [](std::chrono::microseconds wait) {
        // Rounded up, since rounding down would start too early: 700,400 microseconds wait 701 ms,
        // not 700.
        return platform::delay(std::chrono::ceil<std::chrono::milliseconds>(wait));
      }};
  return slot;
}

QCoro::Task<Answer> OpenTopoDataService::elevations(std::vector<GeoPoint> points) {
  const std::string service = "OpenTopoData";
  if (points.empty()) co_return PointElevations{};
  if (access_.openTopoDataHost.empty()) co_return notConfigured(service, "no service address");
  co_await loadCredentials(access_);
  std::string dataset = dataset_;
  // The placeholder is replaced, not extended: two covering datasets "a" and "b" give "a,b". The
  // first point decides for the whole list, so points far apart may fall outside the chosen
  // datasets.
  if (dataset == "srtm90m") {
    dataset.clear();
    for (const auto& covering : common::openTopoDatasetsAt(points.front())) {
      if (!dataset.empty()) dataset += ',';
      dataset += covering.id;
    }
  }
  // Reached when no dataset covers the first point, and also when the service was built with an
  // empty dataset text.
  if (dataset.empty()) co_return notConfigured(service, "no dataset covers the point");
  QueryItems query{{"locations", elevationLocationsText(points)}};
  // The key is optional here: without one the request goes out with the locations alone.
  if (const std::string key = keyOf(access_, kOpenTopoDataProvider); !key.empty()) query.emplace_back("key", key);
  // The dataset ids go into the path: encoded, so that no id can leave it.
  const std::string url = access_.openTopoDataHost + "/v1/" +
                          QUrl::toPercentEncoding(QString::fromStdString(dataset), ",").toStdString() + "?" +
                          queryText(query);
  // Taken right before the request, so the recorded start is close to the real one and calls that
  // end earlier, such as those without a host or dataset, use up no turn.
  co_await (slot_ ? *slot_ : openTopoDataRequestSlot()).acquire();
  const auto body = co_await fetchBody(access_.http, url, service);
  co_return readAnswer(body, access_, kOpenTopoDataProvider, service,
                       [&](const std::string& text) { return readGoogleStyleElevations(text, service); });
}

QCoro::Task<Answer> IgnAltimetryService::elevations(std::vector<GeoPoint> points) {
  const std::string service = "IGN altimetry";
  if (points.empty()) co_return PointElevations{};
  if (access_.ignHost.empty()) co_return notConfigured(service, "no service address");
  co_await loadCredentials(access_);
  const std::string url = access_.ignHost + "/altimetrie/1.0/calcul/alti/rest/elevation.json?" +
                          queryText({{"lat", elevationLatitudesText(points)},
                                     {"lon", elevationLongitudesText(points)},
                                     {"resource", "ign_rge_alti_wld"},
                                     {"delimiter", "|"},
                                     {"indent", "false"},
                                     {"measures", "false"},
                                     {"zonly", "false"}});
  const auto body = co_await fetchBody(access_.http, url, service);
  // The reader runs before readAnswer returns, so capturing the coroutine's own points by
  // reference holds.
  co_return readAnswer(body, access_, kIgnProvider, service,
                       [&](const std::string& text) { return readIgnElevations(text, points.size()); });
}

// The reading carries no error: a failed request and a point without data both give an empty
// height. The log tells them apart, except for a service that is not configured, which is passed
// over in silence.
QCoro::Task<common::ElevationReading> elevationReadingFor(GeoPoint point, common::ElevationSource source,
                                                          ElevationPointService& service,
                                                          std::optional<std::string> label) {
  common::ElevationReading reading{.source = source, .height = std::nullopt, .label = std::move(label)};
  try {
    std::vector<GeoPoint> points{point};
    const ElevationPointService::Answer answer = co_await service.elevations(std::move(points));
    if (!answer) {
      // A service that is not set up asked nothing, so it has nothing to report.
      if (answer.error().kind != common::SourceErrorKind::notConfigured) {
        logFailure(common::elevationSourceId(source), answer.error().text());
      }
    } else if (!answer->empty()) {
      // The entry can itself be none, for a point where the service has no value, and the height
      // then stays empty.
      reading.height = answer->front();
    }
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
      // The service lives in this coroutine's frame and is passed on by reference. Awaiting the
      // reading here, instead of returning its task, keeps the service alive until the request is
      // done.
      GoogleElevationService service(std::move(access));
      co_return co_await elevationReadingFor(point, source, service, std::move(label));
    }
    case common::ElevationSource::gpxz: {
      GpxzElevationService service(std::move(access));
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
