/*
 * Asks the backend for the peaks inside a geographic box and turns the reply into peak records
 * named for the system locale. The conditions are put together as a JSON filter, sent as one GET
 * request with a 15 second limit, and the decoded reply is read row by row with the locale keys.
 * No state is kept between calls.
 */
#include "viewfinder/peaks/peak_query.h"

#include <chrono>

#include "common/backend/backend_json.h"
#include "common/backend/backend_rest_client.h"
#include "common/l10n/device_locale.h"
#include "common/l10n/legacy_language_codes.h"
#include "common/l10n/message_lookup.h"
#include "platform/core/http_client.h"

namespace orvane::viewfinder {
namespace {

using namespace std::chrono_literals;
using Json = nlohmann::json;

constexpr std::chrono::milliseconds kQueryLimit = 15s;
constexpr const char* kPeakKeys = "objectId,name,localName,localizedNames,location,elevationMeters,viewScore";

Json cornerPoint(double latitude, double longitude) {
  return Json{{"__type", "GeoPoint"}, {"latitude", latitude}, {"longitude", longitude}};
}

}  // namespace

std::vector<std::string> preferredPeakNameLocales() {
  const common::LocaleParts locale = common::parseLocaleName(common::platformLocaleName());
  return common::peakNameLocaleKeys(common::canonicalLanguageCode(locale.language), locale.script.value_or(""),
                                    common::deviceRegionCode().value_or(""));
}

QCoro::Task<std::vector<common::PeakRecord>> fetchPeakRecordsInBox(common::GeoBox box, int limit,
                                                                   std::optional<double> minElevation) {
  // The box is given by two opposite corners, south-west first and then north-east.
  Json where = {{"location", {{"$within", {{"$box", {cornerPoint(box.south, box.west), cornerPoint(box.north, box.east)}}}}}}};
  if (minElevation) where["elevationMeters"] = {{"$gte", *minElevation}};
  const std::string url = common::backendQueryUrl("Peak", common::BackendJson(where), kPeakKeys, limit);
  const platform::HttpResponse response = co_await platform::HttpClient().get(url, common::backendClientHeaders(), kQueryLimit);
  const Json reply(common::decodeBackendResponse(response));
  const auto results = reply.find("results");
  // A reply without the list is an error, while an empty list is a valid answer and gives no
  // peaks.
  if (results == reply.end() || !results->is_array()) {
    throw std::runtime_error("backend peak query: the reply has no \"results\" list");
  }
  const std::vector<std::string> keys = preferredPeakNameLocales();
  std::vector<common::PeakRecord> peaks;
  for (const Json& row : *results) {
    // A row that yields no record is skipped, so the result can hold fewer peaks than the reply
    // has rows.
    if (std::optional<common::PeakRecord> peak = common::readPeakRecord(row, keys)) peaks.push_back(std::move(*peak));
  }
  co_return peaks;
}

}  // namespace orvane::viewfinder
