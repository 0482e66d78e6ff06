// Fuzzes the forecast service's point-grid reader: any JSON text gives a
// grid, none, or a CloudLevelAnswerError; a grid's hours ascend, and each
// grid cut from it holds n x n points per level with covers within 0..100.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/forecast/core/cloud_level_answer.h"
#include "weather/forecast/core/cloud_point_grid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  nlohmann::json answer;
  try {
    answer = orvane::base::parseJson(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const nlohmann::json::exception&) {
    return 0;
  }
  // A 2 x 2 grid keeps the inputs small.
  CloudGridPoints points = cloudGridPoints(46.5, 8);
  points.latitudes.resize(2);
  points.longitudes.resize(2);
  try {
    const auto grid = parseCloudLevelTimeGrid(answer, points, "fuzz");
    if (!grid) return 0;
    for (std::size_t i = 0; i < grid->hours.size(); ++i) {
      if (i > 0 && !grid->hours[i - 1].isBefore(grid->hours[i])) orvane::fuzz::finding("hours not ascending");
      const auto cut = cloudGridAtHour(*grid, grid->hours[i]);
      if (!cut) continue;  // an hour beyond a gap in the answer
      for (const auto& level : cut->cloudCover) {
        if (level.size() != 4) orvane::fuzz::finding("a level that does not fill the grid");
        for (const float v : level) {
          if (!(v >= 0 && v <= 100)) orvane::fuzz::finding("a cover outside 0..100");
        }
      }
    }
  } catch (const CloudLevelAnswerError&) {
  }
  return 0;
}
