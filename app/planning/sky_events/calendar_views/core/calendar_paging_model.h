#pragma once

#include "base/date_time.h"

namespace orvane::planning {

// The paging of the calendar's period strip and grid pager: an unbounded row of
// pages in which kAnchorPage stands for the anchor date and every other page is
// a whole number of weeks or calendar months away from it. Dates are local
// (device-zone) wall-clock values of the display zone.
class CalendarPagingModel {
 public:
  static constexpr int kAnchorPage = 100000;

  CalendarPagingModel(bool weekMode, const base::DateTime& anchor);

  bool weekMode() const { return weekMode_; }
  const base::DateTime& anchor() const { return anchor_; }
  int currentPage() const { return currentPage_; }
  void setCurrentPage(int page) { currentPage_ = page; }

  // The page that shows the date: whole months from the anchor's month, or
  // whole weeks between the two local midnights, rounded so that days of 23
  // or 25 hours at clock changes do not move the result.
  int pageOfDate(const base::DateTime& date) const;
  // The first day (local midnight) of the period of page `page`; fields roll
  // over into neighbouring months and years.
  base::DateTime dateOfPage(int page) const;
  // Whether two dates lie in the same period: same month, or in week mode the
  // same calendar day (week dates are week starts).
  bool samePeriod(const base::DateTime& a, const base::DateTime& b) const;
  // Whether a new configuration needs a fresh anchor: the mode changed, or in
  // week mode the new date falls on another weekday (the week start moved).
  bool needsReanchor(bool weekMode, const base::DateTime& date) const;
  // Takes the date as the new anchor at kAnchorPage.
  void reanchor(bool weekMode, const base::DateTime& date);

 private:
  bool weekMode_;
  base::DateTime anchor_;
  int currentPage_ = kAnchorPage;
};

// The look of the period strip's label of a page at distance d (pages) from
// the shown position: opacity 1 - 0.7 d within [0.22, 1], scale 1 - 0.12 d
// within [0.85, 1]; selected when d < 0.5.
double periodLabelOpacity(double distance);
double periodLabelScale(double distance);
bool isSelectedPosition(double distance);

// Where a picker wheel settles after a scroll that stopped at fractional page
// p: the nearest item within [0, count - 1], and whether it must still move
// there (more than 0.01 of a row away).
struct WheelSnap {
  int index = 0;
  bool animate = false;
};
WheelSnap wheelSnapOf(double page, int count);

}  // namespace orvane::planning
