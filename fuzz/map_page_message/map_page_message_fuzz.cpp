// Fuzzes the reader of the messages the web map pages post. It refuses with
// PageMessageError only; a message it reads has a text type and object data,
// and the data's members read as numbers, texts or points without throwing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "map/engines/core/page_message.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::map;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  PageMessage message;
  try {
    message = parsePageMessage(text, "fuzz page");
  } catch (const PageMessageError&) {
    return 0;
  }
  if (!message.data.is_object()) orvane::fuzz::finding("data read that is not an object");
  for (const char* name : {"lat", "lng", "zoom", "id", "message", "code"}) {
    (void)pageNumber(message.data, name);
    (void)pageText(message.data, name);
  }
  if (const auto point = pageLatLng(message.data)) {
    if (!message.data.at("lat").is_number() || !message.data.at("lng").is_number()) {
      orvane::fuzz::finding("a point read from members that are not numbers");
    }
    (void)point;
  }
  return 0;
}
