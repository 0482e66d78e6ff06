#pragma once

#include <QWidget>
#include <functional>

namespace orvane::home {

struct DateTimePanelState;

// The sections the date-time panel stacks below its header, each made by the
// area that owns it and handed to the panel at start-up. A factory builds its
// section under `parent` over the panel's state; an empty factory leaves its
// place empty (no height).
struct DateTimePanelSections {
  using Factory = std::function<QWidget*(DateTimePanelState& state, QWidget* parent)>;

  // The clock, date fields and time zone; always shown.
  Factory timeRow{};
  // The Sun, Moon, core and followed-target readouts with the day altitude
  // chart: the position section in the time-of-day slider modes.
  Factory positionReadouts{};
  // The calendar pages with the rise and set page: the position section in
  // the calendar slider modes.
  Factory calendarPages{};
  // The time strip with its -1/+1 buttons.
  Factory sliderRow{};
  // The ephemeris page below the time strip; it follows the panel's level
  // through its "panelLevel" property.
  Factory ephemerisPage{};
};

// The sections of every panel of the process.
DateTimePanelSections& dateTimePanelSections();

}  // namespace orvane::home
