// Fuzzes the reading of the meteor network's camera tally (parseMeteorTally):
// any text either reads as blocks of finite numbers or fails with
// MeteorTallyFormatError naming its source; nothing else may escape.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "planning/meteors/core/meteor_tally.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const orvane::planning::MeteorTally tally = orvane::planning::parseMeteorTally(text, "fuzz");
    for (const auto& block : tally.blocks) {
      if (!std::isfinite(block.solarLongitude)) orvane::fuzz::finding("a block longitude is not finite");
      for (const auto& [name, rows] : block.categories) {
        if (name.empty()) orvane::fuzz::finding("a category without a name");
        for (const auto& row : rows) {
          if (!std::isfinite(row.tap) || !std::isfinite(row.angularVelocity)) orvane::fuzz::finding("a row number is not finite");
          if (row.meteors < 0) orvane::fuzz::finding("a negative meteor count");
        }
      }
    }
    if (!tally.blocks.empty() && !orvane::planning::nearestTallyBlock(tally, 140)) orvane::fuzz::finding("no nearest block");
  } catch (const orvane::planning::MeteorTallyFormatError& error) {
    if (std::string(error.what()).rfind("fuzz: ", 0) != 0) orvane::fuzz::finding("the error does not name its source");
  } catch (const std::exception& error) {
    orvane::fuzz::finding(std::string("parseMeteorTally threw another error: ") + error.what());
  }
  return 0;
}
