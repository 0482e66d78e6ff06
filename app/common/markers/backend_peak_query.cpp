/*
 * Asks the backend for the peaks inside a box and turns its rows into BackendPeak values named for
 * a locale. fetchPeaksInBox sends a JSON filter as a URL parameter and hands the reply's rows one
 * by one to readBackendPeakRow, which gets its name keys from peakNameLocales. A row that cannot
 * be read as a peak is left out, while a reply of the wrong shape costs the whole list.
 */
#include "common/markers/backend_peak_query.h"

#include <QString>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "base/json_parse.h"
#include "common/backend/backend_rest_client.h"
#include "common/l10n/app_locales.h"
#include "common/l10n/chosen_locale.h"
#include "common/l10n/device_locale.h"
#include "common/l10n/legacy_language_codes.h"
#include "common/terrain/core/peak_record.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline markers {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

constexpr std::chrono::milliseconds kQueryLimit = 15s;
constexpr const char* kPeakKeys = "objectId,name,localName,localizedNames,location,elevationMeters,viewScore";
constexpr const char* kPeakOrder = "-viewScore,-elevationMeters";

// The filter holds quotes, braces and other characters with a meaning in URLs, so every parameter
// text goes through here; a comma becomes %2C.
std::string encoded(const std::string& text) {
  return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

Json cornerPoint(double latitude, double longitude) {
  return Json{{"__type", "GeoPoint"}, {"latitude", latitude}, {"longitude", longitude}};
}


}  // namespace

// A missing script or region is passed on as empty text.
std::vector<std::string> peakNameLocales(const LocaleParts& locale) {
  return peakNameLocaleKeys(canonicalLanguageCode(locale.language), locale.script.value_or(""),
                            locale.region.value_or(""));
}

std::optional<BackendPeak> readBackendPeakRow(const Json& row, const LocaleParts& locale) {
  std::optional<PeakRecord> record;
  try {
    record = readPeakRecord(row, peakNameLocales(locale));
  } catch (const MalformedPeakRow&) {
    // This reader skips the one bad row; the query below fails the whole reply on its own terms.
    return std::nullopt;
  }
  if (!record) return std::nullopt;
  // The third field repeats the main name when the record has no local one.
  return BackendPeak{record->objectId, record->name, record->localName.value_or(record->name), record->latitude,
                     record->longitude, record->elevation, record->viewScore};
}

QCoro::Task<std::vector<BackendPeak>> fetchPeaksInBox(int limit, GeoBox box) {
  std::vector<BackendPeak> peaks;
  try {
    // Brace depth decides the JSON shape: a list made up only of pairs that begin with a text
    // becomes an object. Each condition therefore has its own outer braces, which keep it a
    // separate object in the "$and" array. The box takes its south-west corner first, then the
    // north-east one.
    Json where = {{"$and",
                   {{{"location", {{"$within", {{"$box", {cornerPoint(box.south, box.west),
                                                          cornerPoint(box.north, box.east)}}}}}}},
                    {{"name", {{"$exists", true}}}},
                    {{"usableAsSubject", {{"$ne", false}}}},
                    {{"status", {{"$in", {"pending", "approved", "needs_review"}}}}}}}};
    const std::string url = backendClassUrl("Peak") + "?where=" + encoded(where.dump()) + "&keys=" +
                            encoded(kPeakKeys) + "&order=" + encoded(kPeakOrder) + "&limit=" + std::to_string(limit);
    platform::HttpClient http;
    const platform::HttpResponse response = co_await http.get(url, backendClientHeaders(), kQueryLimit);
    if (response.status != 200) {
      platform::logLine("[markers] peak query answered HTTP " + std::to_string(response.status));
      co_return peaks;
    }
    const Json reply = base::parseJson<Json>(response.body);
    if (!reply.is_object()) throw std::runtime_error("the reply is not a JSON map");
    const auto results = reply.find("results");
    // A reply without "results" counts as no peaks and is not logged, unlike one whose "results"
    // is not a list.
    if (results == reply.end()) co_return peaks;
    if (!results->is_array()) throw std::runtime_error("\"results\" is not a list");
    // Read after the await, so a language chosen while the request was running already applies.
    const LocaleParts locale = interfaceLocale(chosenLocaleNotifier().value());
    for (const Json& row : *results) {
      if (!row.is_object()) throw std::runtime_error("a peak row is not a JSON map");
      if (auto peak = readBackendPeakRow(row, locale)) peaks.push_back(std::move(*peak));
    }
  } catch (...) {
    platform::logLine("[markers] peak query failed: " + platform::describeError(std::current_exception()));
    // Rows read before the failure are dropped too, so a caller does not get a partial list.
    peaks.clear();
  }
  co_return peaks;
}

}  // namespace orvane::common::markers
