#pragma once

namespace orvane::home {

// Gives the home page's panel host the date-time panel with its sections
// (the time row, the slider row, the position readouts, the calendar
// pages), the time row its ticker, the section pages
// their time-scale reset, and the map's day-night layer the live clock's
// one-second tick.
// Part of registerHomeModule().
void registerDateTime();

// The date-time panel's sections alone: the time row, the slider row (the
// time strip), the position readouts with the day altitude chart, and the
// calendar pages of the calendar modes.
// Part of registerDateTime().
void registerDateTimePanelSections();

}  // namespace orvane::home
