#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "weather/tides/core/tide_provider.h"
#include "weather/tides/core/tide_search_types.h"

namespace orvane::weather {

// A stored tide search session that cannot be applied: a value of the wrong
// type or a hit time out of range. The message names the key.
class TideSearchSessionFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the tide search keeps across a restart: the criteria, the place the
// search ran for, the place and station of its tide data, the hits and the
// selection. Degrees and metres.
struct TideSearchSessionState {
  TideSource source = TideSource::noaa;
  TideTargetMode mode = TideTargetMode::custom;
  double targetHeight = 0.5;
  TideDir dir = TideDir::any;
  SkyEvent event = SkyEvent::golden;
  int noaaDays = 90;  // 30, 90 or 365
  std::optional<double> threshold{};
  double lat = 0;
  double lng = 0;
  double dataLat = 0;
  double dataLng = 0;
  std::optional<std::string> stationId{};
  std::optional<TideProvider> stationProvider{};
  std::optional<std::string> stationName{};
  std::vector<TideSearchHit> hits{};
  bool searched = false;
  std::optional<int> selectedIndex{};
};

// The stored form: one object with the keys in their fixed order; NaN
// altitudes as null; each hit as [time ms, height, sun, moon, kind position].
nlohmann::ordered_json tideSearchSessionToJson(const TideSearchSessionState& state);

// Applies a stored object field by field (unknown names, a window other than
// 30, 90 or 365 and an out-of-range selection fall back without an error).
// Throws TideSearchSessionFormatError at the first value of the wrong type;
// the fields applied before it keep their new values.
void applyTideSearchSessionJson(TideSearchSessionState& state, const nlohmann::json& stored);

}  // namespace orvane::weather
