#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "base/date_time.h"
#include "common/context/day_event.h"
#include "common/geo/geo_box.h"
#include "common/sky/sky_symbols.h"
#include "common/sky/viviz_shadow_on_moon.h"
#include "common/state/core/port_registry.h"
#include "common/terrain/core/elevation_grid.h"

namespace orvane::common::inline sky {

// What the sky cards need of the home screen and the astronomy above them. A
// missing member makes the step that needs it fail with std::logic_error.
struct SkyCardServices {
  // Opens the home screen's live sky page from the view.
  std::function<void(const QObject* context)> openLiveSkyPage{};
  // The Zuzur's shadow on the Moon at the instant, for the Moon's altitude and
  // azimuth and the place (degrees); none when the Moon is clear of it.
  std::function<std::optional<VivizShadowOnMoon>(const base::DateTime& utc, double moonAltitude,
                                                 double moonAzimuth, double latitude, double longitude)>
      vivizShadowOnMoonAt{};
  // The crescent-visibility class ('a' … 'f') of the Moon at the time and place.
  std::function<char(const base::DateTime& time, double latitude, double longitude)> crescentVisibilityClass{};
};
inline Port<SkyCardServices> skyCardServicesPort{"common/sky/SkyCardServices", PortNeed::required};

// The sky cards' event rows, which the weather area words. A missing member
// makes the row fail with std::logic_error.
struct SkyCardEventRowPort {
  // The row text of an event seen at `now`: its name and the time until it
  // (message "message_time_difference_till_event"), with the byte position
  // and length of the time part.
  std::function<EventRowText(const QObject* context, const DayEvent& event, const base::DateTime& now)>
      eventRowText{};
};
inline Port<SkyCardEventRowPort> skyCardEventRowPort{"common/sky/SkyCardEventRowPort", PortNeed::required};

// The elevation sources as the sky-drag search needs them. Without them the
// search answers noTerrain (logged).
struct SkyGeodataPort {
  // Loads the elevation grid covering a box (degrees); fails with an
  // exception when the tiles cannot be read.
  std::function<QCoro::Task<std::shared_ptr<const ElevationGrid>>(GeoBox box)> loadElevationGrid{};
};
inline Port<SkyGeodataPort> skyGeodataPort{"common/sky/SkyGeodataPort", PortNeed::optional};

}  // namespace orvane::common::sky
