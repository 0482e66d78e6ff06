#include "camera/remote/sensor_database_sources.h"

#include <QUrl>

#include <chrono>
#include <optional>
#include <string>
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

// One page of the backend table: its bodies, and whether more may follow.
struct ServerPage {
  std::vector<SensorSpec> sensors;
  bool full = false;  // as many rows as a page holds
};

// A page's answer; none when it is no JSON object. A bad row drops only itself.
std::optional<ServerPage> readServerPage(const std::string& body) {
  const nlohmann::json page = base::parseJsonOrDiscarded(body);
  if (!page.is_object()) return std::nullopt;
  ServerPage read;
  const auto results = page.find("results");
  if (results != page.end() && results->is_array()) {
    for (const nlohmann::json& row : *results) {
      if (auto sensor = parseBackendSensor(row)) read.sensors.push_back(std::move(*sensor));
    }
    read.full = results->size() >= static_cast<std::size_t>(kPageSize);
  }
  return read;
}

// The sensor-size CSV read; none when it gives no body at all (an error page).
std::optional<SensorCsvParse> readSensorCsv(const std::string& body) {
  SensorCsvParse parse = parseSensorCsv(body);
  if (parse.specs.empty()) return std::nullopt;
  return parse;
}

}  // namespace

QCoro::Task<std::vector<SensorSpec>> fetchBackendSensors(bool force) {
  const std::string base = common::backendBaseUrl();
  if (base.empty()) co_return std::vector<SensorSpec>{};
  std::vector<SensorSpec> specs;
  for (int skip = 0;; skip += kPageSize) {
    common::CachedFetchOptions options{.headers = common::backendKeyHeaders(),
                                       .maxAge = force ? base::Duration{} : base::Duration::days(1),
                                       .timeout = kBackendTimeout};
    // A page that does not read is never kept: the last good one stands in.
    const common::CachedReadResult<ServerPage> read =
        co_await common::fetchCachedRead(pageUrl(base, skip), "cameras_parse", std::move(options), readServerPage);
    if (!read.value) {
      const bool refused = read.fetched.body || read.fetched.badReply;
      platform::logLine("[camera database] backend camera table, page from " + std::to_string(skip) + ": " +
                        (refused ? std::string("the answer is no JSON object") : failureText(read.fetched)));
      co_return std::vector<SensorSpec>{};
    }
    specs.insert(specs.end(), read.value->sensors.begin(), read.value->sensors.end());
    // A full page may have more behind it.
    if (!read.value->full) break;
  }
  co_return specs;
}

std::string& sensorCsvDefaultUrl() {
  static std::string url = kDefaultSensorCsvUrl;
  return url;
}

QCoro::Task<SensorSpecList> fetchCsvSensors(SensorSpecList builtIn) {
  const std::string url = platform::Preferences::instance().getString(kSensorCsvUrlKey).value_or(sensorCsvDefaultUrl());
  if (url.empty()) throw std::runtime_error("camera sensor-size CSV: no address is set");
  common::CachedFetchOptions options{.maxAge = base::Duration::days(30)};
  // A text without a single body (an error page) is never kept: the last good
  // one stands in.
  common::CachedReadResult<SensorCsvParse> read =
      co_await common::fetchCachedRead(url, "cameras", std::move(options), readSensorCsv);
  SensorCsvParse parse;
  if (read.value) {
    parse = std::move(*read.value);
  } else if (read.fetched.body || read.fetched.badReply) {
    // Without a copy to stand in, such a text adds nothing to the built-in list.
    platform::logLine("[camera database] sensor-size CSV " + url + ": the text lists no sensor");
  } else {
    throw std::runtime_error("camera sensor-size CSV " + url + ": " + failureText(read.fetched));
  }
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
  co_return dedupeSensors(merged);
}

}  // namespace orvane::camera
