/*
 * Maps the tide search enums to their stored names and back, and builds the label that counts the
 * results. An enum value is used directly as an index into a name array, so each array must keep
 * the declaration order of its enum. The reverse lookup scans the same array and casts the
 * matching index back, which keeps both directions in agreement.
 */
#include "weather/tides/core/tide_search_types.h"

namespace orvane::weather {
namespace {

// Exact, case-sensitive match: "moonUp" is found, "moonup" gives nullopt. The array length is
// deduced, so one template serves lists of 2 to 11 names.
template <typename E, std::size_t N>
std::optional<E> byName(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<E>(i);
  }
  return std::nullopt;
}

constexpr std::array<std::string_view, 2> kSourceNames = {"global", "noaa"};
constexpr std::array<std::string_view, 4> kModeNames = {"any", "low", "high", "custom"};
constexpr std::array<std::string_view, 3> kDirNames = {"rising", "falling", "any"};
constexpr std::array<std::string_view, 11> kEventNames = {"any",     "golden",   "blue",    "day",    "night",
                                                          "sunrise", "sunset",   "moonrise", "moonset", "moonUp",
                                                          "moonDown"};
// Parallel to kEventNames, entry by entry. The keys cannot be derived from the names: "day" goes
// with "text_daytime" and "moonDown" with "text_moon_down".
constexpr std::array<std::string_view, 11> kEventKeys = {
    "tsearch_event_any", "tsearch_event_golden", "tsearch_event_blue", "text_daytime",
    "tsearch_event_night", "text_sunrise", "text_sunset", "text_moonrise", "text_moonset",
    "tsearch_event_moon_up", "text_moon_down"};

}  // namespace

std::string_view tideSourceName(TideSource value) { return kSourceNames[static_cast<std::size_t>(value)]; }
std::string_view tideTargetModeName(TideTargetMode value) { return kModeNames[static_cast<std::size_t>(value)]; }
std::string_view tideDirName(TideDir value) { return kDirNames[static_cast<std::size_t>(value)]; }
std::string_view skyEventName(SkyEvent value) { return kEventNames[static_cast<std::size_t>(value)]; }
std::optional<TideSource> tideSourceByName(std::string_view name) { return byName<TideSource>(kSourceNames, name); }
std::optional<TideTargetMode> tideTargetModeByName(std::string_view name) {
  return byName<TideTargetMode>(kModeNames, name);
}
std::optional<TideDir> tideDirByName(std::string_view name) { return byName<TideDir>(kDirNames, name); }
std::optional<SkyEvent> skyEventByName(std::string_view name) { return byName<SkyEvent>(kEventNames, name); }
std::string_view skyEventMessageKey(SkyEvent event) { return kEventKeys[static_cast<std::size_t>(event)]; }

std::string resultPositionLabel(std::optional<int> selectedIndex, std::size_t count) {
  // The index counts from zero and the label from one. With 12 results, index 11 gives "12 / 12",
  // while index 12 or -1 gives plain "12".
  if (selectedIndex && *selectedIndex >= 0 && static_cast<std::size_t>(*selectedIndex) < count) {
    return std::to_string(*selectedIndex + 1) + " / " + std::to_string(count);
  }
  return std::to_string(count);
}

}  // namespace orvane::weather
