#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "map/overlays/core/home_map_plans_choice.h"
#include "user_data/plans/core/plan_shot_row.h"

namespace orvane::planning {

// The pins of the user's saved shots on the home map: which shots a range
// keeps, how near in time a shot is, the colours of its card, and the
// grouping of cards that would overlap at a zoom.

// Soon: within 24 hours either way; upcoming: later; past: earlier. The
// order sets the colours (planPinColor).
enum class PlanShotTimeState { soon, upcoming, past };
std::string_view planShotTimeStateName(PlanShotTimeState state);

inline constexpr std::int64_t kPlanShotSoonMs = 86'400'000;

// soon when the two differ by at most 86,400,000 ms, else upcoming when the
// shot is later than now, else past.
PlanShotTimeState planShotTimeState(std::int64_t timeMs, std::int64_t nowMs);

// Whether a shot at `t` is kept by the range, both device-local: all always;
// pastYear before now and not before the same reading a year earlier;
// thisMonth in now's calendar year and month; nextMonth and nextYear not
// before now and not after the same reading a month / a year later (fields
// carried over, so 31 January plus a month is 3 March); future not before now.
bool isInPlansRange(map::HomeMapPlansRange range, const base::DateTime& t, const base::DateTime& now);

// Colours as 32-bit ARGB.
inline constexpr std::uint32_t kPlanPinDark = 0xFF1B1D21;
inline constexpr std::uint32_t kPlanPinGreen = 0xFF14A05A;
inline constexpr std::uint32_t kPlanPinBlue = 0xFF2B78E4;
inline constexpr std::uint32_t kPlanPinGrey = 0xFF7D838C;
inline constexpr std::uint32_t kPlanPinWhite = 0xFFFFFFFF;

// The theme palette's colours that priorities take (ARGB).
struct PlanPinPalette {
  std::uint32_t statusGood = 0;
  std::uint32_t statusCaution = 0;
  std::uint32_t dimText = 0;
};
// 3 or more: statusGood; 2: statusCaution; lower: dimText.
std::uint32_t planPriorityColor(int priority, const PlanPinPalette& palette);
// The card's colour: the priority colour from priority 2 on, else by time
// state (soon green, upcoming blue; past as upcoming); a past shot's colour
// is then mixed 60 % of the way toward grey #7D838C.
std::uint32_t planPinColor(PlanShotTimeState state, int priority, const PlanPinPalette& palette);
// Dark #1B1D21 on a colour whose relative luminance is above 0.4, else white.
std::uint32_t contrastTextColor(std::uint32_t argb);
// `a` moved `t` (0..1) of the way toward `b`, channel by channel.
std::uint32_t mixColor(std::uint32_t a, std::uint32_t b, double t);

// One shot's card on the map.
struct PlanShotLabelEntry {
  user_data::PlanShotRow row{};
  std::string dateText{};
  std::string timeText{};
  PlanShotTimeState timeState = PlanShotTimeState::upcoming;
  double width = 0;   // logical pixels
  double height = 0;  // logical pixels
  double textScale = 1;
};

// The order inside the grouping: the selected shot first; then shots at or
// after now before earlier ones; then higher priority; then nearer to now
// (for two later shots the earlier, for two earlier ones the more recent).
// True when `a` goes before `b`.
bool comparePlanShotEntries(const PlanShotLabelEntry& a, const PlanShotLabelEntry& b, std::int64_t nowMs,
                            const std::optional<std::string>& selectedSid);

// Cards that overlap at a zoom, shown as one: x and y are world pixels
// (Web Mercator, 256 x 2^zoom) of the first entry, which stands for the group.
struct PlanShotGroup {
  double x = 0;
  double y = 0;
  std::vector<PlanShotLabelEntry> entries;
};

// World pixels of a point at the zoom; latitudes limited to +-85 degrees.
void planShotWorldPixel(const common::GeoPoint& point, double zoom, double& x, double& y);

// Sorts a copy of the entries (comparePlanShotEntries), then puts each into
// the first group, in creation order, whose position is nearer than 0.8 of its
// first entry's card width horizontally and 0.8 of its height vertically
// (both strictly), else into a new group at its own position.
std::vector<PlanShotGroup> groupPlanShotLabels(std::vector<PlanShotLabelEntry> entries, std::int64_t nowMs,
                                               const std::optional<std::string>& selectedSid, double zoom);

// The key of a group's card picture: date text, time text, time state name,
// priority, selected ("true"/"false"), count, pixel ratio (2 decimals) and
// text scale (2 decimals), joined with "|".
std::string planShotImageKey(const PlanShotLabelEntry& first, std::size_t count, bool selected, double pixelRatio);

// The count badge's text: the number below 100, else "99+".
std::string planShotCountText(std::size_t count);

}  // namespace orvane::planning
