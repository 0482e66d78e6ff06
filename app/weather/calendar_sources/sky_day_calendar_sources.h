#pragma once

#include <memory>

#include "common/widgets/cards/calendar_data_source.h"
#include "weather/cards/core/day_card_data.h"

namespace orvane::weather {

// One calendar day's record of the moon or night card.
struct SkyDayCalendarDay : common::CalendarDayData {
  explicit SkyDayCalendarDay(std::shared_ptr<const DayCardData> value) : data(std::move(value)) {}
  std::shared_ptr<const DayCardData> data;
};

// The calendar's moon mode: the Moon of each day computed in a background
// worker (loadMoonDays), the day's moon badge in its cell and the moon card
// as the day's details. Used on the UI loop.
std::shared_ptr<common::CalendarDataSource> makeMoonCalendarSource();

// The calendar's night mode: the darkness of each night computed in a
// background worker (loadNightDarkness), the two ratings in its cell and the
// night card as the day's details. Used on the UI loop.
std::shared_ptr<common::CalendarDataSource> makeNightCalendarSource();

}  // namespace orvane::weather
