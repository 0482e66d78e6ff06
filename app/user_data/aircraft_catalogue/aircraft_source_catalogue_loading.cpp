#include "user_data/aircraft_catalogue/aircraft_source_catalogue_loading.h"

#include <chrono>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"
#include "platform/core/async.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "user_data/aircraft_catalogue/core/aircraft_source_reply.h"

namespace orvane::user_data {

namespace {

constexpr std::chrono::seconds kCatalogueTimeout{10};
constexpr std::string_view kReplySource = "aircraft source catalogue reply";
constexpr std::string_view kCacheSource = "aircraft source catalogue cache";

bool catalogueLoadStarted = false;

std::string catalogueUrl() { return common::backendClassUrl("AircraftSource") + "?order=sortOrder&limit=100"; }

}  // namespace

QCoro::Task<std::optional<int>> fetchAircraftSourceCatalogue(platform::Preferences* store,
                                                             AircraftSourceCatalogueHolder& holder) {
  try {
    const std::string url = catalogueUrl();
    const platform::HttpHeaders headers = common::backendAuthHeaders();
    const platform::HttpClient http;
    const platform::HttpResponse response = co_await http.get(url, headers, kCatalogueTimeout);
    if (response.status != 200) co_return std::nullopt;
    std::vector<AircraftSourceCatalogEntry> entries;
    try {
      entries = readAircraftSourceReply(response.body, kReplySource);
    } catch (const AircraftCatalogueFormatError& error) {
      // A reply of another shape is the backend's business; only one that is
      // not JSON at all is worth a log line.
      if (error.kind() != AircraftCatalogueFormatKind::notJson) co_return std::nullopt;
      throw;
    }
    if (entries.empty()) co_return 0;
    holder.publish(entries);
    platform::Preferences& target = store != nullptr ? *store : platform::Preferences::instance();
    target.setString(kAircraftSourceCatalogueCacheKey, aircraftSourceCacheText(entries));
    target.flush();
    co_return static_cast<int>(entries.size());
  } catch (const std::exception&) {
    platform::logLine("Aircraft source catalog fetch failed: " + platform::describeError(std::current_exception()));
  }
  co_return std::nullopt;
}

QCoro::Task<> loadAircraftSourceCatalogueFrom(platform::Preferences& store, AircraftSourceCatalogueHolder& holder) {
  try {
    const auto cached = store.getString(kAircraftSourceCatalogueCacheKey);
    if (cached && !cached->empty()) {
      std::vector<AircraftSourceCatalogEntry> entries;
      try {
        entries = readAircraftSourceCache(*cached, kCacheSource);
      } catch (const AircraftCatalogueFormatError&) {
        // A damaged cache counts as none; the download replaces it.
      }
      if (!entries.empty()) holder.publish(std::move(entries));
    }
  } catch (const std::exception&) {
    platform::logLine("Aircraft source catalog cache unavailable: " +
                      platform::describeError(std::current_exception()));
  }
  platform::runDetached(fetchAircraftSourceCatalogue(&store, holder));
  co_return;
}

QCoro::Task<> loadAircraftSourceCatalogue() {
  if (catalogueLoadStarted) co_return;
  catalogueLoadStarted = true;
  platform::Preferences* store = nullptr;
  try {
    store = &platform::Preferences::instance();
  } catch (const std::exception&) {
    platform::logLine("Aircraft source catalog cache unavailable: " +
                      platform::describeError(std::current_exception()));
  }
  if (store != nullptr) {
    co_await loadAircraftSourceCatalogueFrom(*store, aircraftSourceCatalogue());
  } else {
    platform::runDetached(fetchAircraftSourceCatalogue(nullptr, aircraftSourceCatalogue()));
  }
}

}  // namespace orvane::user_data
