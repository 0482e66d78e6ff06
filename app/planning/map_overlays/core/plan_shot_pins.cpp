/*
 * Filters, orders, groups and colours the cards of saved shots. isInPlansRange filters by date,
 * and planShotTimeState gives the state from which planPinColor, together with the priority, makes
 * a colour. groupPlanShotLabels sorts the cards, projects them to world pixels and merges those
 * that would overlap; a group's first entry then stands for it in planShotImageKey. Nothing here
 * reads the clock: the current time is a parameter, so calls for one picture need the same value
 * to agree.
 */
#include "planning/map_overlays/core/plan_shot_pins.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace orvane::planning {
namespace {

// Keeps tiny differences of scale out of the image key: 2.001 and 2.004 both become 2.00.
std::string twoDecimals(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

// sRGB channel to linear light (WCAG 2 relative luminance).
double linear(std::uint32_t channel) {
  const double c = channel / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

std::string_view planShotTimeStateName(PlanShotTimeState state) {
  switch (state) {
    case PlanShotTimeState::soon: return "soon";
    case PlanShotTimeState::upcoming: return "upcoming";
    case PlanShotTimeState::past: return "past";
  }
  return "past";
}

PlanShotTimeState planShotTimeState(std::int64_t timeMs, std::int64_t nowMs) {
  // In doubles, so that no stored time can overflow the difference.
  const double difference = static_cast<double>(timeMs) - static_cast<double>(nowMs);
  // A gap of exactly 24 hours still counts as soon, on either side of now; one millisecond more
  // makes it upcoming or past.
  if (std::fabs(difference) <= static_cast<double>(kPlanShotSoonMs)) return PlanShotTimeState::soon;
  return timeMs > nowMs ? PlanShotTimeState::upcoming : PlanShotTimeState::past;
}

bool isInPlansRange(map::HomeMapPlansRange range, const base::DateTime& t, const base::DateTime& now) {
  using map::HomeMapPlansRange;
  // Rebuilds the local date from its fields rather than adding a fixed length of time, so a leap
  // year does not move the bound by a day. December plus one passes month 13 on to
  // DateTime::local.
  const auto shifted = [&now](int years, int months) {
    return base::DateTime::local(now.year() + years, now.month() + months, now.day(), now.hour(), now.minute(),
                                 now.second(), now.millisecond(), now.microsecond());
  };
  switch (range) {
    case HomeMapPlansRange::all: return true;
    // Now itself is left out here but kept by nextMonth, nextYear and future.
    case HomeMapPlansRange::pastYear: return t.isBefore(now) && !t.isBefore(shifted(-1, 0));
    case HomeMapPlansRange::thisMonth: return t.year() == now.year() && t.month() == now.month();
    case HomeMapPlansRange::nextMonth: return !t.isBefore(now) && !t.isAfter(shifted(0, 1));
    case HomeMapPlansRange::nextYear: return !t.isBefore(now) && !t.isAfter(shifted(1, 0));
    case HomeMapPlansRange::future: return !t.isBefore(now);
  }
  return true;
}

std::uint32_t mixColor(std::uint32_t a, std::uint32_t b, double t) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 24; shift += 8) {
    const double x = (a >> shift) & 0xFF;
    const double y = (b >> shift) & 0xFF;
    // Alpha is mixed like the rest. From 0x2B (43) to 0x7D (125) at 0.6: 43 + 82 * 0.6 = 92.2,
    // rounded to 92. The clamp stops a t outside 0..1 from spilling into other channels.
    const auto channel = static_cast<std::uint32_t>(std::lround(std::clamp(x + (y - x) * t, 0.0, 255.0)));
    out |= channel << shift;
  }
  return out;
}

std::uint32_t planPriorityColor(int priority, const PlanPinPalette& palette) {
  if (priority >= 3) return palette.statusGood;
  if (priority == 2) return palette.statusCaution;
  return palette.dimText;
}

std::uint32_t planPinColor(PlanShotTimeState state, int priority, const PlanPinPalette& palette) {
  std::uint32_t colour = 0;
  if (priority >= 2) {
    colour = planPriorityColor(priority, palette);
  } else {
    // A past shot takes the colour of an upcoming one, faded below.
    colour = state == PlanShotTimeState::soon ? kPlanPinGreen : kPlanPinBlue;
  }
  // Fades priority colours as well. kPlanPinBlue becomes 0xFF5C7FAF.
  if (state == PlanShotTimeState::past) colour = mixColor(colour, kPlanPinGrey, 0.6);
  return colour;
}

std::uint32_t contrastTextColor(std::uint32_t argb) {
  const double luminance =
      0.2126 * linear((argb >> 16) & 0xFF) + 0.7152 * linear((argb >> 8) & 0xFF) + 0.0722 * linear(argb & 0xFF);
  return luminance > 0.4 ? kPlanPinDark : kPlanPinWhite;
}

// std::sort needs a strict order, so two entries that tie on every test give false both ways.
bool comparePlanShotEntries(const PlanShotLabelEntry& a, const PlanShotLabelEntry& b, std::int64_t nowMs,
                            const std::optional<std::string>& selectedSid) {
  if (selectedSid) {
    const bool aSelected = a.row.sid() == *selectedSid;
    const bool bSelected = b.row.sid() == *selectedSid;
    if (aSelected != bSelected) return aSelected;
  }
  // Compares with now itself, not with timeState: a shot an hour ago is soon but still goes after
  // one next week.
  const bool aUpcoming = a.row.timeMs >= nowMs;
  const bool bUpcoming = b.row.timeMs >= nowMs;
  if (aUpcoming != bUpcoming) return aUpcoming;
  if (a.row.priority != b.row.priority) return a.row.priority > b.row.priority;
  return aUpcoming ? a.row.timeMs < b.row.timeMs : a.row.timeMs > b.row.timeMs;
}

void planShotWorldPixel(const common::GeoPoint& point, double zoom, double& x, double& y) {
  const double world = 256.0 * std::exp2(zoom);
  // At a pole s would be 1 or -1 and the logarithm below infinite.
  const double latitude = std::clamp(point.latitude, -85.0, 85.0) * std::numbers::pi / 180.0;
  const double s = std::sin(latitude);
  x = (point.longitude + 180.0) / 360.0 * world;
  y = (0.5 - std::log((1 + s) / (1 - s)) / (4 * std::numbers::pi)) * world;
}

std::vector<PlanShotGroup> groupPlanShotLabels(std::vector<PlanShotLabelEntry> entries, std::int64_t nowMs,
                                               const std::optional<std::string>& selectedSid, double zoom) {
  std::sort(entries.begin(), entries.end(), [nowMs, &selectedSid](const auto& a, const auto& b) {
    return comparePlanShotEntries(a, b, nowMs, selectedSid);
  });
  std::vector<PlanShotGroup> groups;
  for (PlanShotLabelEntry& entry : entries) {
    double x = 0;
    double y = 0;
    planShotWorldPixel(entry.row.cameraPoint, zoom, x, y);
    // Measured against the group's first entry, whose place never moves. With cards 100 wide the
    // limit is 80: of cards at x = 0, 60 and 120 on one line, taken in that order, the second
    // joins the first, but the third starts a new group although it is only 60 from the second.
    const auto joined = std::find_if(groups.begin(), groups.end(), [x, y](const PlanShotGroup& group) {
      const PlanShotLabelEntry& first = group.entries.front();
      return std::fabs(group.x - x) < 0.8 * first.width && std::fabs(group.y - y) < 0.8 * first.height;
    });
    if (joined != groups.end()) {
      joined->entries.push_back(std::move(entry));
    } else {
      groups.push_back(PlanShotGroup{.x = x, .y = y, .entries = {}});
      groups.back().entries.push_back(std::move(entry));
    }
  }
  return groups;
}

std::string planShotImageKey(const PlanShotLabelEntry& first, std::size_t count, bool selected, double pixelRatio) {
  std::string key = first.dateText;
  key += '|';
  key += first.timeText;
  key += '|';
  key += planShotTimeStateName(first.timeState);
  key += '|';
  key += std::to_string(first.row.priority);
  key += selected ? "|true|" : "|false|";
  // The plain number, not planShotCountText, so groups of 100 and 150 get separate keys though
  // both read "99+".
  key += std::to_string(count);
  key += '|';
  key += twoDecimals(pixelRatio);
  key += '|';
  key += twoDecimals(first.textScale);
  return key;
}

std::string planShotCountText(std::size_t count) { return count < 100 ? std::to_string(count) : "99+"; }

}  // namespace orvane::planning
