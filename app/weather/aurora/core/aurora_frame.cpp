/*
 * Turns the OVATION animation list into AuroraFrame values in UTC and supplies the time sort that
 * the archive parser uses too. A document of the wrong shape throws, while an item without a url
 * or a readable time is skipped.
 */
#include "weather/aurora/core/aurora_frame.h"

#include <algorithm>

#include "base/text_trim.h"

namespace orvane::weather {
namespace {

// Any JSON value as text: a string as it is, anything else as written.
std::string valueText(const nlohmann::json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

void sortAuroraFrames(std::vector<AuroraFrame>& frames) {
  std::stable_sort(frames.begin(), frames.end(), [](const AuroraFrame& a, const AuroraFrame& b) {
    return a.time.microsecondsSinceEpoch() < b.time.microsecondsSinceEpoch();
  });
}

std::vector<AuroraFrame> parseAuroraFrameList(const nlohmann::json& document, std::string_view serviceRoot) {
  if (!document.is_array()) throw AuroraDataError("the OVATION animation list is not a JSON list");
  std::vector<AuroraFrame> frames;
  for (const nlohmann::json& item : document) {
    if (!item.is_object()) throw AuroraDataError("the OVATION animation list holds an item that is not an object");
    const auto url = item.find("url");
    const auto timeTag = item.find("time_tag");
    // A null time_tag passes this test but becomes the text "null", which then has to get through
    // the time parser.
    if (url == item.end() || url->is_null() || timeTag == item.end()) continue;
    const auto time = base::DateTime::tryParse(base::trimmedText(valueText(*timeTag)));
    if (!time) continue;
    std::string address = valueText(*url);
    // A relative address such as "/images/a.jpg" is appended to serviceRoot as it is, with no
    // slash added between them.
    if (!address.starts_with("http")) address = std::string(serviceRoot) + address;
    frames.push_back({.time = time->toUtc(), .imageUrl = std::move(address)});
  }
  sortAuroraFrames(frames);
  return frames;
}

}  // namespace orvane::weather
