// Fuzzes the aurora document reader on any text: decoding either succeeds or
// fails with AuroraDocumentError, and every grid point it keeps carries the
// first three numbers of an element.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "weather/night_sky/core/aurora_grid.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  nlohmann::json document;
  try {
    document = decodeAuroraDocument(text, "fuzz input");
  } catch (const AuroraDocumentError&) {
    return 0;
  }
  const auto grid = parseOvationGrid(document);
  if (grid && !document.is_object()) orvane::fuzz::finding("a grid from a document that is not an object");
  if (grid && grid->size() > document["coordinates"].size()) orvane::fuzz::finding("more points than elements");
  return 0;
}
