// Fuzzes the small-body catalogue reader: any text either gives a catalogue
// whose every asteroid can be positioned and labelled, or the reader's own
// error naming its source.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/finding.h"
#include "weather/bodies/core/small_body_elements.h"
#include "weather/bodies/core/small_body_labels.h"
#include "weather/bodies/core/small_body_position.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const SmallBodyCatalogue catalogue = smallBodyCatalogueFromJson(text, "fuzz");
    const auto instant = orvane::base::DateTime::fromMillisecondsSinceEpoch(1'800'000'000'000, true);
    for (const SmallBodyElements& body : catalogue.objects) {
      if (smallBodyShortLabel(body).rfind("(" + body.id, 0) != 0) orvane::fuzz::finding("a label without its number");
      smallBodySearchText(body);
      computeSmallBodyPosition(body, instant);
    }
  } catch (const SmallBodyCatalogueError& error) {
    if (std::string(error.what()).rfind("fuzz: ", 0) != 0) orvane::fuzz::finding("an error without its source");
  }
  return 0;
}
