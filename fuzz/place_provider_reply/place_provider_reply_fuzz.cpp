// Fuzzes the readers of the keyed place services' answers (Tencent, AMap,
// Baidu, Huawei, Google, Mapbox, LocationIQ): the list step gives at most the
// asked number of places, each with a non-empty title and never an empty
// subtitle or country code.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "home/search/geocoders/core/key_provider_replies.h"
#include "home/search/geocoders/core/open_geocoder_replies.h"
#include "support/finding.h"

namespace {

using orvane::home::PlaceResult;

void check(const std::vector<PlaceResult>& results, std::size_t limit) {
  if (results.size() > limit) orvane::fuzz::finding("more places than asked for");
  for (const PlaceResult& result : results) {
    if (result.title.empty()) orvane::fuzz::finding("an empty title");
    if (result.subtitle && result.subtitle->empty()) orvane::fuzz::finding("an empty subtitle");
    if (result.countryCode && result.countryCode->empty()) orvane::fuzz::finding("an empty country code");
  }
}

void readAll(const nlohmann::json& entries) {
  using namespace orvane::home;
  for (const PlaceEntryReader& read : {PlaceEntryReader(tencentPlaceResult), PlaceEntryReader(amapPlaceResult),
                                       PlaceEntryReader(baiduPlaceResult), PlaceEntryReader(huaweiPlaceResult),
                                       PlaceEntryReader(googlePlaceResult), PlaceEntryReader(mapboxPlaceResult),
                                       PlaceEntryReader(nominatimPlaceResult)}) {
    check(readPlaceEntries(entries, read, 12), 12);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    using namespace orvane::home;
    const nlohmann::json answer = decodeGeocoderReply(text, "fuzz");
    readAll(answer);
    for (auto entriesOf : {tencentEntries, amapEntries, baiduEntries, huaweiEntries}) {
      if (const std::optional<nlohmann::json> entries = entriesOf(answer)) readAll(*entries);
    }
  } catch (const orvane::home::GeocoderReplyError&) {
  }
  return 0;
}
