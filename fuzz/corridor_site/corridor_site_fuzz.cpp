// Fuzzes the reading of corridor site results: the gzip bytes
// (decodeCorridorSiteBytes), the same bytes as cached Base64 text
// (decodeCorridorSiteText) and as plain JSON text (corridorSiteFromJson).
// Failures must be CorridorFormatError; a site that reads must write (unless
// a value too large to round is refused with std::domain_error) and read back
// to what it wrote.
#include <cstddef>
#include <cstdint>
#include <string>

#include "aerospace/corridors/core/corridor_json.h"
#include "base/json_parse.h"
#include "support/finding.h"

namespace {

using namespace orvane::aerospace;

void checkRoundTrip(const CorridorSiteResult& site) {
  CorridorJson written;
  try {
    written = corridorSiteToJson(site);
  } catch (const std::domain_error&) {
    return;
  }
  try {
    if (corridorSiteToJson(corridorSiteFromJson(written)) != written) {
      orvane::fuzz::finding("a written site does not read back to the same JSON");
    }
  } catch (const CorridorFormatError& error) {
    orvane::fuzz::finding(std::string("a written site does not read: ") + error.what());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    checkRoundTrip(decodeCorridorSiteBytes(bytes));
  } catch (const CorridorFormatError&) {
  }
  try {
    checkRoundTrip(decodeCorridorSiteText(bytes));
  } catch (const CorridorFormatError&) {
  }
  const CorridorJson document = orvane::base::parseJsonOrDiscarded<CorridorJson>(bytes);
  if (!document.is_discarded() && document.is_object()) {
    try {
      checkRoundTrip(corridorSiteFromJson(document));
    } catch (const CorridorFormatError&) {
    }
  }
  return 0;
}
