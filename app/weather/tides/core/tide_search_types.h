#pragma once

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"

namespace orvane::weather {

// Where the tide search's data comes from: the marine model or the stations.
enum class TideSource { global, noaa };
// What tide is wanted.
enum class TideTargetMode { any, low, high, custom };
// The direction of a custom-height crossing.
enum class TideDir { rising, falling, any };
// The sky condition a hit must meet.
enum class SkyEvent { any, golden, blue, day, night, sunrise, sunset, moonrise, moonset, moonUp, moonDown };
// What a hit is; stored by its position.
enum class TideHitKind { high, low, rising, falling, unknown };

inline constexpr std::array<SkyEvent, 11> kSkyEvents = {
    SkyEvent::any,    SkyEvent::golden,   SkyEvent::blue,    SkyEvent::day,    SkyEvent::night,   SkyEvent::sunrise,
    SkyEvent::sunset, SkyEvent::moonrise, SkyEvent::moonset, SkyEvent::moonUp, SkyEvent::moonDown,
};

// The member names, as stored ("moonUp"), and their reverse (none for any
// other text).
std::string_view tideSourceName(TideSource value);
std::string_view tideTargetModeName(TideTargetMode value);
std::string_view tideDirName(TideDir value);
std::string_view skyEventName(SkyEvent value);
std::optional<TideSource> tideSourceByName(std::string_view name);
std::optional<TideTargetMode> tideTargetModeByName(std::string_view name);
std::optional<TideDir> tideDirByName(std::string_view name);
std::optional<SkyEvent> skyEventByName(std::string_view name);
// The message key of the event's display text ("tsearch_event_golden").
std::string_view skyEventMessageKey(SkyEvent event);

// One result of the tide search; the altitudes (degrees, at the data place)
// are NaN until filled.
struct TideSearchHit {
  base::DateTime time{};
  double height = 0;  // metres
  double sunAltitude = std::nan("");
  double moonAltitude = std::nan("");
  TideHitKind kind = TideHitKind::unknown;
};

// "3 / 12" for the third of 12 selected; "12" without a selection (or one
// outside the list).
std::string resultPositionLabel(std::optional<int> selectedIndex, std::size_t count);

}  // namespace orvane::weather
