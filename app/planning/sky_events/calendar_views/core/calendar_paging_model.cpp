/*
 * Converts dates to page numbers and back, counting whole months or whole weeks from an anchor
 * date. For the start of a period dateOfPage undoes pageOfDate, as long as mode and anchor stay
 * the same; needsReanchor tells when they no longer fit and reanchor replaces them. The free
 * functions at the end turn a distance or a fractional position into label looks and a wheel's
 * resting item.
 */
#include "planning/sky_events/calendar_views/core/calendar_paging_model.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {

namespace {
constexpr double kMicrosPerDay = 86'400'000'000.0;

base::DateTime midnightOf(const base::DateTime& d) { return base::DateTime::local(d.year(), d.month(), d.day()); }
}  // namespace

CalendarPagingModel::CalendarPagingModel(bool weekMode, const base::DateTime& anchor)
    : weekMode_(weekMode), anchor_(anchor) {}

int CalendarPagingModel::pageOfDate(const base::DateTime& date) const {
  if (!weekMode_) {
    // From an anchor in November 2024 to February 2025 this gives 12 + 2 - 11 = 3 pages.
    return static_cast<int>((date.year() - anchor_.year()) * 12 + date.month() - anchor_.month()) + kAnchorPage;
  }
  const double micros = static_cast<double>(midnightOf(date).microsecondsSinceEpoch() -
                                            midnightOf(anchor_).microsecondsSinceEpoch());
  // A week with one 23-hour day lasts 167 hours, or 0.994 weeks, and still rounds to 1. A date off
  // the anchor's weekday goes to the nearer week start, so four days after the anchor is already
  // the next page.
  return static_cast<int>(std::lround(micros / kMicrosPerDay / 7.0)) + kAnchorPage;
}

base::DateTime CalendarPagingModel::dateOfPage(int page) const {
  const std::int64_t steps = static_cast<std::int64_t>(page) - kAnchorPage;
  // Day 1 rather than the anchor's day, because a 31st would roll over past a shorter month.
  if (!weekMode_) return base::DateTime::local(anchor_.year(), anchor_.month() + steps, 1);
  return base::DateTime::local(anchor_.year(), anchor_.month(), anchor_.day() + 7 * steps);
}

bool CalendarPagingModel::samePeriod(const base::DateTime& a, const base::DateTime& b) const {
  if (a.year() != b.year() || a.month() != b.month()) return false;
  return !weekMode_ || a.day() == b.day();
}

bool CalendarPagingModel::needsReanchor(bool weekMode, const base::DateTime& date) const {
  return weekMode != weekMode_ || (weekMode && date.weekday() != anchor_.weekday());
}

void CalendarPagingModel::reanchor(bool weekMode, const base::DateTime& date) {
  weekMode_ = weekMode;
  anchor_ = date;
  // Page numbers count from the anchor, so the old current page would name another period now.
  currentPage_ = kAnchorPage;
}

double periodLabelOpacity(double distance) { return std::clamp(1.0 - 0.7 * distance, 0.22, 1.0); }
double periodLabelScale(double distance) { return std::clamp(1.0 - 0.12 * distance, 0.85, 1.0); }
bool isSelectedPosition(double distance) { return distance < 0.5; }

WheelSnap wheelSnapOf(double page, int count) {
  // An empty wheel must leave here: std::clamp needs an upper bound that is not below the lower
  // one.
  if (count <= 0) return {};
  // Page 12.3 of 12 items settles on index 11 and must move, being 1.3 rows away.
  const int index = static_cast<int>(std::clamp(std::lround(page), 0L, static_cast<long>(count - 1)));
  return {index, std::abs(page - index) > 0.01};
}

}  // namespace orvane::planning
