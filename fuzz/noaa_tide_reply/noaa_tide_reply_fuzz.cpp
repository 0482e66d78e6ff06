// Fuzzes the NOAA CO-OPS readers: any text that decodes as JSON is read by
// every reader without a fault; a reader either answers or throws its own
// read error, and the high and low waters keep the times of the predictions
// read from the same answer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/json_parse.h"
#include "support/finding.h"
#include "weather/tides/core/noaa_tide_reader.h"
#include "weather/tides/core/tide_read_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::weather;
  const std::string text(reinterpret_cast<const char*>(data), size);
  nlohmann::json answer;
  try {
    answer = orvane::base::parseJson(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  }
  try {
    const auto points = readNoaaPredictions(answer);
    const auto waters = readNoaaHiLo(answer);
    if (points.size() != waters.size()) orvane::fuzz::finding("high and low waters and predictions read apart");
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (points[i].time != waters[i].time || points[i].height != waters[i].height) {
        orvane::fuzz::finding("a high or low water differs from its prediction");
      }
    }
  } catch (const TideReadError&) {
  }
  try {
    readNoaaLatestWaterLevel(answer);
  } catch (const TideReadError&) {
  }
  try {
    readNoaaDatums(answer);
  } catch (const TideReadError&) {
  }
  try {
    readNoaaStationList(answer);
  } catch (const TideReadError&) {
  }
  parseNoaaTime(text);
  return 0;
}
