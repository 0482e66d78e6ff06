// Fuzzes the stage trajectory CSV reader and the stored-track reader: any
// text is read without a fault; a track has 2 to 120 rows of five numbers,
// and a track written to its stored form reads back unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "aerospace/rockets/core/rocket_track_rows.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::aerospace;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const auto rows = parseTrajectoryCsv(text)) {
    if (rows->size() < 2 || rows->size() > kMaxImportedTrackRows) orvane::fuzz::finding("a track of a wrong length");
    for (const auto& row : *rows) {
      if (row.size() != 5) orvane::fuzz::finding("a row not of five numbers");
      for (double v : row) {
        if (!std::isfinite(v)) orvane::fuzz::finding("a number that is not finite");
      }
    }
    classifyTrackRole(*rows);
    if (readStoredTrackRows(trackRowsToJsonText(*rows)) != rows) orvane::fuzz::finding("a stored track reads back changed");
  }
  if (const auto stored = readStoredTrackRows(text)) classifyTrackRole(*stored);
  return 0;
}
