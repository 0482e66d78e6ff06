// Fuzzes the reading of the stored tile host health table
// (readTileSourceHealth). A refusal must say why; a table that was read
// writes out to a text that reads back as the same table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "map/overlays/controller/core/tile_source_health_text.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::map;
  using orvane::fuzz::finding;

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  const auto health = readTileSourceHealth(text, &problem);
  if (!health) {
    if (problem.empty()) finding("a refusal without a reason");
    return 0;
  }
  const auto again = readTileSourceHealth(tileSourceHealthText(*health));
  if (again != health) finding("the written table does not read back");
  return 0;
}
