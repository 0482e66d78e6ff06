/*
 * Fetches the aurora card's data from NOAA and from the backend's archive. The NOAA requests hand
 * a URL and a parser to sunFetchJson, while the archive requests are built, timed, logged and
 * decoded here. Archive helpers report a failure either as an error result or by throwing; the two
 * public archive functions catch what is thrown and turn it into an error result, so a new caller
 * of the helpers needs the same catch. A snapshot runs its requests one after another: the entry
 * before the time, if need be the one after it, then the grid file if the entry names one.
 */
#include "weather/aurora/aurora_data.h"

#include <QElapsedTimer>
#include <chrono>
#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "base/json_parse.h"
#include "common/backend/backend_file_download.h"
#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"
#include "common/net/cached_fetch.h"
#include "common/net/network_log.h"
#include "common/settings/theme_state.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "weather/aurora/core/aurora_archive.h"
#include "weather/aurora/core/aurora_verdict.h"
#include "weather/space_weather/kp_forecast_source.h"
#include "weather/space_weather/space_weather_services.h"

namespace orvane::weather {
namespace {

using common::Fetched;
using common::FetchOutcome;
using common::SourceResult;
using namespace std::chrono_literals;

// Holds for each request by itself, so a snapshot that needs three can take close to 60 s.
constexpr std::chrono::milliseconds kArchiveTimeout = 20s;

// Returns a reference to the one process-wide value, which the testing setter writes and getTimed
// reads when a request starts.
std::chrono::milliseconds& archiveTimeout() {
  static std::chrono::milliseconds timeout = kArchiveTimeout;
  return timeout;
}

// A backend answer: its status and body, or the outcome of a request that
// failed, with the elapsed milliseconds for the network log.
struct ArchiveAnswer {
  // Filled for whatever status was answered; an exception from the request passes through getTimed
  // and leaves no answer at all.
  platform::HttpResponse response;
  std::int64_t elapsedMs = 0;
};

void logArchive(bool ok, std::int64_t elapsedMs, std::string note) {
  common::networkLog().recordNetworkFetch(kAuroraRequestKind, ok, elapsedMs, std::move(note));
}

// Why a backend step failed: an HTTP error keeps its kind (a machine without
// network is unreachable), a document of the wrong shape or a file outside the
// backend's hosts is badData.
FetchOutcome outcomeOf(const std::exception_ptr& error) {
  // Rethrowing lets the handlers sort the error by type. They are tried in order, so the specific
  // ones must stay above std::exception. The last two do not return but fall through to
  // fetchOutcomeOfError, which classifies the original error.
  try {
    std::rethrow_exception(error);
  } catch (const AuroraDataError& failure) {
    platform::logLine(std::string("[aurora] archive: ") + failure.what());
    return FetchOutcome::badData;
  } catch (const common::BackendFileHostError&) {
    return FetchOutcome::badData;  // already logged where it was refused
  } catch (const std::exception& failure) {
    platform::logLine(std::string("[aurora] archive: ") + failure.what());
  } catch (...) {
  }
  return common::fetchOutcomeOfError(error);
}

// The URL and headers are taken by value, so they live in the coroutine while it waits. The
// elapsed time includes the wait until the UI loop resumes it.
QCoro::Task<ArchiveAnswer> getTimed(std::string url, platform::HttpHeaders headers) {
  QElapsedTimer timer;
  timer.start();
  platform::HttpResponse response = co_await platform::HttpClient{}.get(std::move(url), std::move(headers), archiveTimeout());
  co_return ArchiveAnswer{.response = std::move(response), .elapsedMs = timer.elapsed()};
}

std::string archiveUrl(const nlohmann::json& where, std::string_view order, std::string keys, std::string_view limit) {
  return common::backendClassQueryUrl(kAuroraArchiveClass, {{"where", where.dump()},
                                                             {"order", std::string(order)},
                                                             {"keys", std::move(keys)},
                                                             {"limit", std::string(limit)}});
}

// Turns a parse failure into AuroraDataError, which outcomeOf maps to badData. `source` opens the
// message, as in "the aurora archive's reply is not JSON: ...".
nlohmann::json decodeArchiveBody(const std::string& body, std::string_view source) {
  try {
    return base::parseJson(body);
  } catch (const std::exception& error) {
    throw AuroraDataError(std::string(source) + " is not JSON: " + error.what());
  }
}

// One side of the snapshot's time: the entry at or before it (`before`) or at
// or after it; none for no entry or a status other than 200.
QCoro::Task<std::optional<nlohmann::json>> queryAuroraArchiveEntry(bool northern, base::DateTime time, bool before) {
  // The sort order must match the comparison, since the limit of 1 keeps just the first match.
  // With entries at 11:50 and 12:05 and a time of 12:00, "$lte" with "-updatedAt" gives 11:50, and
  // "$gte" with "updatedAt" gives 12:05. The hemisphere only selects a field and does not filter,
  // so the entry found may lack that image; snapshotOf checks for it.
  const nlohmann::json where = auroraArchiveWhere({{before ? "$lte" : "$gte", time}});
  const std::string keys = "updatedAt," + std::string(auroraHemisphereField(northern)) + ",json";
  const ArchiveAnswer answer =
      co_await getTimed(archiveUrl(where, before ? "-updatedAt" : "updatedAt", keys, "1"), common::backendAuthHeaders());
  if (answer.response.status != 200) {
    logArchive(false, answer.elapsedMs, "archive HTTP " + std::to_string(answer.response.status));
    co_return std::nullopt;
  }
  logArchive(true, answer.elapsedMs, "archive HTTP 200");
  co_return firstAuroraArchiveEntry(decodeArchiveBody(answer.response.body, "the aurora archive's reply"));
}

// The grid of an archive entry's "json" field: a backend file (downloaded),
// JSON text, or the grid itself.
QCoro::Task<SourceResult<nlohmann::json>> archivedGrid(const nlohmann::json& entry) {
  const auto field = entry.find("json");
  // Throwing here ends as badData in the public function's catch.
  if (field == entry.end()) throw AuroraDataError("the aurora archive entry has no grid");
  if (field->is_string()) co_return decodeArchiveBody(field->get<std::string>(), "the aurora archive entry's grid");
  // is_object() must come first, because value() throws on other types. A grid object without
  // "__type" yields null, which differs from "File", and so reaches the last return.
  if (field->is_object() && field->value("__type", nlohmann::json()) == "File") {
    const auto url = field->find("url");
    // The type is tested before get_ref, which would throw a JSON type error on a value that is
    // not a string.
    if (url == field->end() || !url->is_string() || url->get_ref<const std::string&>().empty()) {
      throw AuroraDataError("the aurora archive entry's grid file has no URL");
    }
    // Throws BackendFileHostError for a URL outside the backend's hosts, and so must stand before
    // the request. The request itself is sent with empty headers, without the backend's
    // authentication.
    common::requireBackendFileDownloadUrl(url->get_ref<const std::string&>());
    const ArchiveAnswer answer = co_await getTimed(url->get<std::string>(), {});
    if (answer.response.status != 200) {
      logArchive(false, answer.elapsedMs, "archive file HTTP " + std::to_string(answer.response.status));
      // Any status of the file, a 404 too, is the backend's failure.
      co_return common::sourceErrorOfOutcome(kAuroraArchiveSource, FetchOutcome::server,
                                             "the grid file answered " + std::to_string(answer.response.status));
    }
    logArchive(true, answer.elapsedMs, "archive file HTTP 200");
    co_return decodeArchiveBody(answer.response.body, "the aurora archive's grid file " + url->get<std::string>());
  }
  // Whatever is neither text nor a file object is returned as a copy; its shape is left to the
  // grid parser.
  co_return std::as_const(*field);
}

QCoro::Task<SourceResult<AuroraArchiveSnapshot>> snapshotOf(bool northern, base::DateTime time, double latitude,
                                                            double longitude) {
  std::optional<nlohmann::json> entry = co_await queryAuroraArchiveEntry(northern, time, true);
  // The second query runs only when the first gave nothing, so an older entry wins even if a newer
  // one lies closer to the time.
  if (!entry) entry = co_await queryAuroraArchiveEntry(northern, time, false);
  if (!entry) {
    co_return common::sourceErrorOfOutcome(kAuroraArchiveSource, FetchOutcome::notFound, "no entry near the time");
  }
  // The requested time stands in when the entry has no readable "updatedAt".
  base::DateTime entryTime = time.toUtc();
  if (const auto updatedAt = entry->find("updatedAt"); updatedAt != entry->end() && updatedAt->is_string()) {
    if (const auto parsed = base::DateTime::tryParse(updatedAt->get_ref<const std::string&>())) {
      entryTime = parsed->toUtc();
    }
  }
  std::optional<std::string> imageUrl = auroraArchiveImageUrl(*entry, northern);
  // Checked before the grid is fetched, so an entry without a picture costs no download.
  if (!imageUrl) {
    platform::logLine("[aurora] archive: the entry has no image for its hemisphere");
    co_return common::sourceErrorOfOutcome(kAuroraArchiveSource, FetchOutcome::badData,
                                           "the entry has no image for its hemisphere");
  }
  // archivedGrid holds only a reference to the entry, which stays alive in this coroutine's frame
  // during the wait.
  SourceResult<nlohmann::json> grid = co_await archivedGrid(*entry);
  if (!grid) co_return grid.error();
  AuroraPointForecast point = parseAuroraPointForecast(*grid, latitude, longitude, entryTime);
  // Set after parsing, so that the reading and the frame carry the same time whatever the grid
  // itself states.
  point.observedAt = entryTime;
  co_return AuroraArchiveSnapshot{.frame = {.time = entryTime, .imageUrl = std::move(*imageUrl)},
                                  .point = std::move(point)};
}

QCoro::Task<SourceResult<Fetched<std::vector<AuroraFrame>>>> archiveRange(bool northern, base::DateTime from,
                                                                          base::DateTime to) {
  // Both ends are inclusive. The reply is sorted oldest first and limited to 1000 entries, so of
  // 1200 matches the newest 200 are left out.
  const nlohmann::json where = auroraArchiveWhere({{"$gte", from}, {"$lte", to}});
  const ArchiveAnswer answer =
      co_await getTimed(archiveUrl(where, "updatedAt", "updatedAt," + std::string(auroraHemisphereField(northern)), "1000"),
                        common::backendAuthHeaders());
  const int status = answer.response.status;
  if (status != 200) {
    logArchive(false, answer.elapsedMs, "archive HTTP " + std::to_string(status));
    co_return common::sourceErrorOfStatus(kAuroraArchiveSource, status);
  }
  // A body that is not JSON throws AuroraDataError, which queryAuroraArchiveRange turns into a
  // badData result.
  std::vector<AuroraFrame> frames =
      parseAuroraArchiveFrames(decodeArchiveBody(answer.response.body, "the aurora archive's reply"), northern);
  logArchive(true, answer.elapsedMs, "archive HTTP 200");
  co_return Fetched<std::vector<AuroraFrame>>{.value = std::move(frames), .fetchedAt = base::DateTime::now()};
}

// The error of a backend step that threw (outcomeOf logs it).
common::SourceError archiveErrorOf(const std::exception_ptr& failure) {
  return common::sourceErrorOfOutcome(kAuroraArchiveSource, outcomeOf(failure), platform::describeError(failure));
}

}  // namespace

std::string auroraServiceRoot() { return spaceWeatherServiceAddress(kSwpcBaseUrlKey, kDefaultSwpcBaseUrl); }

QCoro::Task<SourceResult<Fetched<std::vector<AuroraFrame>>>> fetchAuroraFrames(bool northern) {
  const std::string root = auroraServiceRoot();
  const std::string url = root + (northern ? kAuroraNorthFramesPath : kAuroraSouthFramesPath);
  // The parser carries its own copy of the root, the same one the request URL was built from.
  co_return co_await common::sunFetchJson(
      kAuroraFramesSource, url, [root](const nlohmann::json& document) { return parseAuroraFrameList(document, root); },
      kAuroraRequestKind);
}

QCoro::Task<SourceResult<Fetched<AuroraPointForecast>>> fetchAuroraPointForecast(double latitude, double longitude) {
  const std::string url = auroraServiceRoot() + kAuroraLatestGridPath;
  co_return co_await common::sunFetchJson(
      kAuroraGridSource, url,
      [latitude, longitude](const nlohmann::json& document) {
        // The clock is read when the reply is parsed, not when the request starts.
        return parseAuroraPointForecast(document, latitude, longitude, base::DateTime::now().toUtc());
      },
      kAuroraRequestKind);
}

QCoro::Task<SourceResult<double>> fetchCurrentKp() {
  const auto forecast = co_await fetchKpForecast();
  if (!forecast) co_return forecast.error();
  // The forecast can be fetched well and still hold no usable value; that case becomes badData,
  // while a failed fetch passes on its own error.
  const std::optional<double> kp = currentKpOf(forecast->value, base::DateTime::now());
  if (!kp) co_return common::sourceErrorOfOutcome(kKpForecastSource, FetchOutcome::badData, "no Kp up to now");
  co_return std::as_const(*kp);
}

QCoro::Task<SourceResult<Fetched<std::vector<AuroraFrame>>>> queryAuroraArchiveRange(bool northern, base::DateTime from,
                                                                                    base::DateTime to) {
  std::exception_ptr failure;
  try {
    // The co_await must stay inside the try: returning the task unawaited would let exceptions
    // from the request or the parser escape the catch.
    co_return co_await archiveRange(northern, from, to);
  } catch (...) {
    failure = std::current_exception();
  }
  // The exception_ptr keeps the exception alive after the handler has ended.
  co_return archiveErrorOf(failure);
}

QCoro::Task<SourceResult<AuroraArchiveSnapshot>> fetchAuroraSnapshot(bool northern, base::DateTime time, double latitude,
                                                                     double longitude) {
  std::exception_ptr failure;
  try {
    // Awaited inside the try for the same reason as in queryAuroraArchiveRange; error results that
    // snapshotOf returns pass through unchanged.
    co_return co_await snapshotOf(northern, time, latitude, longitude);
  } catch (...) {
    failure = std::current_exception();
  }
  co_return archiveErrorOf(failure);
}

// The text and the colour below both start from auroraVerdictOf, so they agree for the same
// chance.
std::string auroraVerdictText(const base::MessageLookup& messages, int chance) {
  return messages(auroraVerdictMessageKey(auroraVerdictOf(chance)));
}

common::ArgbColor auroraChanceColour(int chance) {
  const std::optional<std::uint32_t> rgb = auroraVerdictRgb(auroraVerdictOf(chance));
  if (!rgb) return common::currentPalette().dimText;
  // The OR sets the top byte, the alpha, to fully opaque: 0x00FF00 becomes 0xFF00FF00.
  return common::ArgbColor{0xFF000000u | *rgb};
}

// The value outlasts the test that set it, until it is called with none. Requests already started
// keep the limit they began with.
void setAuroraArchiveTimeoutForTesting(std::optional<std::chrono::milliseconds> timeout) {
  archiveTimeout() = timeout.value_or(kArchiveTimeout);
}

}  // namespace orvane::weather
