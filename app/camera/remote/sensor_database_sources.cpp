#include "camera/remote/sensor_database_sources.h"

#include <QUrl>

#include <chrono>
#include <stdexcept>
#include <utility>

#include "base/duration.h"
#include "base/json_parse.h"
#include "common/backend/backend_settings.h"
#include "common/net/cached_fetch.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::camera {
namespace {

constexpr int kPageSize = 1000;
constexpr std::chrono::milliseconds kBackendTimeout{12000};
constexpr std::size_t kSkippedLinesLogged = 5;

std::string pageUrl(const std::string& base, int skip) {
  std::string url = base + "/classes/CameraDatabase";
  char separator = '?';
  const auto add = [&](const char* key, const std::string& value) {
    // Encoded in full, so "," "{" and quotes cannot be read as query syntax.
    url += separator;
    url += key;
    url += '=';
    url += QUrl::toPercentEncoding(QString::fromStdString(value)).toStdString();
    separator = '&';
  };
  add("where", R"({"enabled":true})");
  add("order", "maker,model");
  add("keys", "maker,model,widthMm,heightMm,megapixels");
  add("limit", std::to_string(kPageSize));
  add("skip", std::to_string(skip));
  return url;
}

std::string failureText(const common::CachedTextResult& fetched) {
  if (fetched.statusCode) return "answered " + std::to_string(*fetched.statusCode);
  if (fetched.error) {
    try {
      std::rethrow_exception(fetched.error);
    } catch (const std::exception& error) {
      return error.what();
    } catch (...) {
    }
  }
  return "no answer";
}

}  // namespace

QCoro::Task<std::vector<SensorSpec>> fetchServerCameraDatabase(bool force) {
  const std::string base = common::backendBaseUrl();
  if (base.empty()) co_return std::vector<SensorSpec>{};
  std::vector<SensorSpec> specs;
  for (int skip = 0;; skip += kPageSize) {
    common::CachedFetchOptions options{.headers = common::backendKeyHeaders(),
                                       .maxAge = force ? base::Duration{} : base::Duration::days(1),
                                       .timeout = kBackendTimeout};
    const common::CachedTextResult fetched = co_await common::fetchCachedText(pageUrl(base, skip), "cameras_parse",
                                                                              std::move(options));
    if (!fetched.body) {
      platform::logLine("[camera database] backend camera table, page from " + std::to_string(skip) + ": " +
                        failureText(fetched));
      co_return std::vector<SensorSpec>{};
    }
    const nlohmann::json page = base::parseJsonOrDiscarded(*fetched.body);
    if (!page.is_object()) {
      platform::logLine("[camera database] backend camera table, page from " + std::to_string(skip) +
                        ": the answer is no JSON object");
      co_return std::vector<SensorSpec>{};
    }
    const auto results = page.find("results");
    const bool hasRows = results != page.end() && results->is_array();
    if (hasRows) {
      for (const nlohmann::json& row : *results) {
        if (auto spec = parseBackendSensor(row)) specs.push_back(std::move(*spec));
      }
    }
    // A full page may have more behind it.
    if (!hasRows || results->size() < static_cast<std::size_t>(kPageSize)) break;
  }
  co_return specs;
}

QCoro::Task<SensorSpecList> fetchSensorSizeCsvDatabase(SensorSpecList builtIn) {
  const std::string url = platform::Preferences::instance().getString(kSensorCsvUrlKey).value_or(kDefaultSensorCsvUrl);
  common::CachedFetchOptions options{.maxAge = base::Duration::days(30)};
  const common::CachedTextResult fetched = co_await common::fetchCachedText(url, "cameras", std::move(options));
  if (!fetched.body) throw std::runtime_error("camera sensor-size CSV " + url + ": " + failureText(fetched));

  const SensorCsvParse parse = parseSensorCsv(*fetched.body);
  if (!parse.skipped.empty()) {
    std::string text = "[camera database] sensor-size CSV " + url + ": " + std::to_string(parse.skipped.size()) +
                       " lines skipped";
    for (std::size_t i = 0; i < parse.skipped.size() && i < kSkippedLinesLogged; ++i) {
      text += "; line " + std::to_string(parse.skipped[i].lineNumber) + ": " + parse.skipped[i].reason;
    }
    platform::logLine(text);
  }
  // The built-in bodies first: the first entry of a maker and model wins.
  std::vector<SensorSpec> merged(builtIn->begin(), builtIn->end());
  merged.insert(merged.end(), parse.specs.begin(), parse.specs.end());
  co_return dedupeSensorSpecs(merged);
}

}  // namespace orvane::camera
