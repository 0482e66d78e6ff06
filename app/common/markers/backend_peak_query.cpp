#include "common/markers/backend_peak_query.h"

#include <QString>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <utility>

#include "base/json_parse.h"
#include "common/backend/backend_rest_client.h"
#include "common/l10n/app_locales.h"
#include "common/l10n/chosen_locale.h"
#include "common/l10n/device_locale.h"
#include "common/l10n/legacy_language_codes.h"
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

std::string encoded(const std::string& text) {
  return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

double numberOr(const Json& row, const char* key, double fallback) {
  const auto field = row.find(key);
  if (field == row.end() || !field->is_number()) return fallback;
  const double value = field->get<double>();
  return std::isfinite(value) ? value : fallback;
}

std::string textOr(const Json& row, const char* key) {
  const auto field = row.find(key);
  return field != row.end() && field->is_string() ? field->get<std::string>() : std::string();
}

Json cornerPoint(double latitude, double longitude) {
  return Json{{"__type", "GeoPoint"}, {"latitude", latitude}, {"longitude", longitude}};
}


}  // namespace

std::vector<std::string> peakNameLocales(const LocaleParts& locale) {
  std::vector<std::string> names;
  const auto add = [&names](std::string name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  };
  const std::string language = canonicalLanguageCode(locale.language);
  if (language == "zh") {
    const bool traditional = locale.script == "Hant" || locale.region == "TW" || locale.region == "HK" ||
                             locale.region == "MO";
    if (traditional) add("zh_Hant");
    add("zh");
  } else if (!language.empty()) {
    add(language);
  }
  add("en");
  return names;
}

std::optional<BackendPeak> readBackendPeakRow(const Json& row, const LocaleParts& locale) {
  if (!row.is_object()) return std::nullopt;
  const auto id = row.find("objectId");
  if (id == row.end() || !id->is_string()) return std::nullopt;
  const auto location = row.find("location");
  if (location == row.end() || !location->is_object()) return std::nullopt;
  const auto latitude = location->find("latitude");
  const auto longitude = location->find("longitude");
  if (latitude == location->end() || !latitude->is_number() || longitude == location->end() ||
      !longitude->is_number()) {
    return std::nullopt;
  }
  BackendPeak peak;
  peak.objectId = id->get<std::string>();
  peak.name = textOr(row, "name");
  peak.latitude = latitude->get<double>();
  peak.longitude = longitude->get<double>();
  peak.elevation = numberOr(row, "elevationMeters", 0);
  peak.viewScore = numberOr(row, "viewScore", 0);
  peak.displayName = peak.name;
  const auto localized = row.find("localizedNames");
  bool named = false;
  if (localized != row.end() && localized->is_object()) {
    for (const std::string& key : peakNameLocales(locale)) {
      const std::string text = textOr(*localized, key.c_str());
      if (!text.empty() && text != peak.name) {
        peak.displayName = text;
        named = true;
        break;
      }
    }
  }
  if (const std::string local = textOr(row, "localName"); !named && !local.empty() && local != peak.name) {
    peak.displayName = local;
  }
  return peak;
}

QCoro::Task<std::vector<BackendPeak>> fetchPeaksInBox(int limit, GeoBox box) {
  std::vector<BackendPeak> peaks;
  try {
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
    if (results == reply.end()) co_return peaks;
    if (!results->is_array()) throw std::runtime_error("\"results\" is not a list");
    const LocaleParts locale = interfaceLocale(chosenLocaleNotifier().value());
    for (const Json& row : *results) {
      if (!row.is_object()) throw std::runtime_error("a peak row is not a JSON map");
      if (auto peak = readBackendPeakRow(row, locale)) peaks.push_back(std::move(*peak));
    }
  } catch (...) {
    platform::logLine("[markers] peak query failed: " + platform::describeError(std::current_exception()));
    peaks.clear();
  }
  co_return peaks;
}

}  // namespace orvane::common::markers
