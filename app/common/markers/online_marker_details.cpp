#include "common/markers/online_marker_details.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <utility>

#include "base/json_parse.h"
#include "common/backend/backend_rest_client.h"
#include "common/markers/online_marker_query.h"
#include "platform/core/completer.h"
#include "platform/core/http_client.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline markers {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

constexpr std::chrono::milliseconds kFetchLimit = 20s;

std::int64_t wholeNumber(const Json& row, const char* key) {
  const auto found = row.find(key);
  if (found == row.end() || !found->is_number()) return 0;
  const double value = found->get<double>();
  if (!std::isfinite(value) || value <= 0 || value > 1e15) return 0;
  return static_cast<std::int64_t>(std::llround(value));
}

std::optional<std::int64_t> ratingValue(const Json& entry) {
  const Json* number = &entry;
  if (entry.is_object()) {
    const auto rating = entry.find("rating");
    const auto value = entry.find("value");
    if (rating != entry.end()) {
      number = &*rating;
    } else if (value != entry.end()) {
      number = &*value;
    } else {
      return std::nullopt;
    }
  }
  if (!number->is_number()) return std::nullopt;
  const double value = number->get<double>();
  if (!std::isfinite(value) || std::fabs(value) > 1e9) return std::nullopt;
  return static_cast<std::int64_t>(std::llround(value));
}

std::vector<std::string> tagList(const Json& row) {
  std::vector<std::string> tags;
  const auto found = row.find("tags");
  if (found == row.end()) return tags;
  const auto keep = [&tags](const QString& text) {
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty()) tags.push_back(trimmed.toStdString());
  };
  if (found->is_array()) {
    for (const Json& tag : *found) {
      if (tag.is_string()) keep(QString::fromStdString(tag.get<std::string>()));
    }
  } else if (found->is_string()) {
    for (const QString& line : QString::fromStdString(found->get<std::string>()).split('\n')) keep(line);
  }
  return tags;
}

// Object ids of the backend are letters and digits; anything else never
// reaches the request path.
bool isObjectId(const std::string& id) {
  if (id.empty() || id.size() > 64) return false;
  for (const char c : id) {
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) return false;
  }
  return true;
}

struct CacheEntry {
  std::optional<OnlineMarkerDetails> details;
  std::vector<platform::Completer<std::optional<OnlineMarkerDetails>>> waiters;
  bool inFlight = false;
};

std::map<std::string, std::shared_ptr<CacheEntry>>& cache() {
  static std::map<std::string, std::shared_ptr<CacheEntry>> entries;
  return entries;
}

QCoro::Task<std::optional<OnlineMarkerDetails>> fetchOnce(std::string objectId) {
  const std::string url = backendObjectUrl("Marker", objectId) + "?include=author";
  platform::HttpClient http;
  const platform::HttpResponse response = co_await http.get(url, backendClientHeaders(), kFetchLimit);
  if (response.status == 404) co_return std::nullopt;
  const BackendJson reply = decodeBackendResponse(response);
  co_return readOnlineMarkerDetails(Json(reply));
}

}  // namespace

std::optional<OnlineMarkerDetails> readOnlineMarkerDetails(const Json& row) {
  std::optional<OnlineMarker> marker;
  try {
    marker = readOnlineMarker(row);
  } catch (const OnlineMarkerReadError& error) {
    platform::logLine(std::string("[markers] published marker refused: ") + error.what());
    return std::nullopt;
  }
  if (!marker) return std::nullopt;
  OnlineMarkerDetails details;
  details.marker = std::move(*marker);
  if (const auto author = row.find("author"); author != row.end() && author->is_object()) {
    if (const auto name = author->find("username"); name != author->end() && name->is_string()) {
      details.authorName = name->get<std::string>();
    }
  }
  if (!details.authorName) {
    if (const auto name = row.find("authorName"); name != row.end() && name->is_string()) {
      details.authorName = name->get<std::string>();
    }
  }
  details.tags = tagList(row);
  if (const auto notes = row.find("description"); notes != row.end() && notes->is_string()) {
    details.notes = notes->get<std::string>();
  }
  details.widthMillimetres = wholeNumber(row, "width");
  details.heightMillimetres = wholeNumber(row, "height");
  details.elevationMillimetres = wholeNumber(row, "heightAbove");
  if (const auto ratings = row.find("ratings"); ratings != row.end() && ratings->is_array()) {
    for (const Json& entry : *ratings) {
      if (const auto value = ratingValue(entry)) details.ratings.push_back(*value);
    }
  }
  return details;
}

QCoro::Task<std::optional<OnlineMarkerDetails>> fetchOnlineMarkerCached(std::string objectId) {
  if (!isObjectId(objectId)) co_return std::nullopt;
  std::shared_ptr<CacheEntry>& slot = cache()[objectId];
  if (!slot) slot = std::make_shared<CacheEntry>();
  const std::shared_ptr<CacheEntry> entry = slot;
  // A copy: QCoro's task moves from an lvalue given to co_return, which
  // would empty the cached details.
  if (entry->details) co_return std::optional<OnlineMarkerDetails>(entry->details);
  if (entry->inFlight) {
    platform::Completer<std::optional<OnlineMarkerDetails>> waiter;
    entry->waiters.push_back(waiter);
    co_return co_await waiter;
  }
  entry->inFlight = true;
  std::optional<OnlineMarkerDetails> details;
  try {
    details = co_await fetchOnce(objectId);
  } catch (...) {
    platform::logLine("[markers] shared marker " + objectId +
                      " could not be fetched: " + platform::describeError(std::current_exception()));
  }
  entry->inFlight = false;
  if (details) entry->details = details;
  // Waiters resume synchronously and may start new fetches: hand them a copy of the list.
  auto waiters = std::exchange(entry->waiters, {});
  for (const auto& waiter : waiters) waiter.complete(details);
  co_return details;
}

void clearOnlineMarkerCache() { cache().clear(); }

}  // namespace orvane::common::markers
