/*
 * Composes the short text that describes a track's object as seen from the camera pin, and shows
 * it in a rounded label. The chip's constructor reads the pin, resolves the object's length and
 * passes both to trackSightText, which does the measuring and joining without touching any widget.
 */
#include "map/selection/ui/tracks/track_sight_chip.h"

#include <cmath>
#include <vector>

#include "common/format/length_formatters.h"
#include "common/geo/geodesy.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/ui/selection_messages.h"
#include "map/selection/ui/tracks/ports.h"
#include "platform/ui/theme.h"
#include "user_data/tracks/core/track_time_pinning.h"
#include "user_data/tracks/core/track_timing.h"

namespace orvane::map {

std::string trackSightText(const user_data::TrackPosition& position, const std::optional<common::GeoPoint>& cameraPin,
                           double vehicleLengthMetres, const std::string& groundWord) {
  const std::optional<double> altitude =
      position.altitudeMode == user_data::KmlAltitudeMode::absolute ? position.altitude : std::nullopt;
  std::optional<double> distance;
  if (cameraPin) {
    // The pin counts as height 0, and so does an object without an absolute altitude. The slant
    // range comes in kilometres and is turned into metres: 12.5 becomes 12500.
    distance = common::lookAnglesTo(cameraPin->latitude, cameraPin->longitude, 0, position.latitude,
                                    position.longitude, altitude.value_or(0))
                   .slantRangeKm *
               1000;
  }
  // Distance and apparent size stand or fall together. Without a pin, or with a distance of 0, the
  // text is just the altitude or the ground word.
  const bool hasDistance = distance && std::isfinite(*distance) && *distance > 0;
  std::vector<std::string> parts;
  if (hasDistance) parts.push_back(common::formatDistanceMeters(*distance));
  parts.push_back(altitude ? common::formatHeightWhole(*altitude) : groundWord);
  if (hasDistance) parts.push_back(user_data::apparentSizeText(vehicleLengthMetres, *distance));
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += " \u00b7 ";
    text += part;
  }
  return text;
}

double trackVehicleLength(const user_data::Track& track) {
  return user_data::resolveVehicleLength(track, [](const std::string& code) {
    // The port may be unfilled, may lack this function, or may not know the code; each case falls
    // through to the default length.
    if (trackAircraftTypesPort.filled() && trackAircraftTypesPort.get().aircraftTypeLength) {
      if (const auto length = trackAircraftTypesPort.get().aircraftTypeLength(code)) return *length;
    }
    return user_data::kDefaultAircraftLengthMeters;
  });
}

TrackSightChip::TrackSightChip(const user_data::Track& track, const user_data::TrackPosition& position,
                               QWidget* parent)
    : QLabel(parent) {
  setObjectName(QStringLiteral("trackSightChip"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  setText(QString::fromStdString(trackSightText(position, cameraPinLocation().value(), trackVehicleLength(track),
                                                selectionText(this, "trk_fix_ground").toStdString())));
  setFont(theme.font(11.5 / theme.baseFontSize(), 600));
  // HexArgb keeps the alpha channel of the theme colours, which the plain name() would drop.
  setStyleSheet(QStringLiteral("QLabel{color:%1;background:%2;border-radius:14px;padding:4px 10px;}")
                    .arg(colors.accent.name(QColor::HexArgb), colors.accentSoft.name(QColor::HexArgb)));
  // Maximum keeps the chip from growing past its text's width when the layout has room to spare.
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

}  // namespace orvane::map
