#pragma once

#include <QPainter>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "common/state/core/port_registry.h"
#include "planning/sky_events/core/day_row.h"

namespace orvane::planning {

// The texts and the icon of the calendar's own sky events, from the owner of
// their titles and painted icons. Empty: a record shows its kind's name, no
// detail text, and a dot in its category's colour.
struct CalendarRecordPresentationPort {
  // The record's title at the latitude (the seasons swap south of the
  // equator) in the language of the screen that shows it.
  std::function<std::string(const SkyEventRecord& record, double latitude, const QWidget* context)> title{};
  // The detail text of the record's kind (before any Moon group), or none.
  std::function<std::optional<std::string>(const CalendarEventRow& row,
                                           const std::function<std::string(std::string_view)>& message)>
      detail{};
  // Paints the record's event icon `size` large centred in `box`; quarter
  // Moons are mirrored south of the equator.
  std::function<void(QPainter& painter, const QRectF& box, const SkyEventRecord& record, double size, double latitude)>
      paintIcon{};
};

inline common::Port<CalendarRecordPresentationPort> calendarRecordPresentationPort{
    "planning/sky_events/calendar_views/CalendarRecordPresentationPort", common::PortNeed::optional};

}  // namespace orvane::planning
