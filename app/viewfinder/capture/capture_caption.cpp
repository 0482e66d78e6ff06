/*
 * Turns the state of a viewfinder capture into caption text: time, lens, place, aim and the
 * directions of the Sun, the Moon and the Milky Way core. A context gathered from a widget
 * supplies messages, formats, sky positions and the zone conversion, and buildCaptureCaption works
 * from that context and its arguments. captionBandLines then arranges the result into the left and
 * right lines of the picture's band. Without sky positions the caption stays empty and the band
 * gets no lines.
 */
#include "viewfinder/capture/capture_caption.h"

#include <QWidget>
#include <cmath>
#include <numbers>

#include "common/context/planning_context.h"
#include "common/context/planning_dates.h"
#include "common/format/body_names.h"
#include "common/format/coordinate_formatters.h"
#include "common/format/date_formatters.h"
#include "common/format/ephemeris_formats.h"
#include "common/format/length_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"

namespace orvane::viewfinder {
namespace {

// The colours of the caption's labels, the same in both themes: the picture
// carries them.
const QColor kAimColour = QColor::fromRgb(0x9A, 0x9A, 0x9A);
const QColor kSunColour = QColor::fromRgb(0xBA, 0x75, 0x17);
const QColor kMoonColour = QColor::fromRgb(0x18, 0x5F, 0xA5);
const QColor kCoreColour = QColor::fromRgb(0x1E, 0x8A, 0x1E);

// Falls back to the key itself when the context has no message function, so a default-built
// context still yields text instead of throwing.
std::string message(const CaptureCaptionContext& context, const char* key) {
  return context.message ? context.message(key) : std::string(key);
}

}  // namespace

CaptureCaptionContext captureCaptionContextOf(const QWidget* view) {
  CaptureCaptionContext context;
  context.format = common::formatContextOf(view);
  // The lambda keeps the raw widget pointer, so the context must not be used after the view is
  // destroyed.
  context.message = [view](const std::string& key) { return common::viewMessage(view, key).toStdString(); };
  common::PlanningContext& planning = common::PlanningContext::instance();
  // Without a sky place the optional stays unset, and that is what makes buildCaptureCaption
  // return an empty caption.
  if (planning.hasSkyPlace()) {
    const common::SkyBodyPositions& positions = planning.skyBodyPositions();
    const astro::sky::SkyBodyNumbers& numbers = positions.numbers();
    // Each pair is altitude first, then azimuth, while the caption's body lines print the azimuth
    // first.
    context.sky = common::CaptureSkyPositions{.time = positions.time(),
                                              .sun = {numbers.sunAltitude, numbers.sunAzimuth},
                                              .moon = {numbers.moonAltitude, numbers.moonAzimuth},
                                              .milkyWayCore = {numbers.coreAltitude, numbers.coreAzimuth}};
  }
  context.toDisplayZone = [](const base::DateTime& time) { return common::planningWallClock(time); };
  return context;
}

std::string captureLensLabel(const CaptureCaptionContext& context, const ViewfinderViewSettings& view,
                             double frameWidthMm) {
  // Two projections have a fixed label and return at once; only the rectilinear one goes on to a
  // focal length, where 23.6 becomes "24mm".
  switch (view.projection) {
    case ViewfinderProjection::sphere360: return "360°";
    case ViewfinderProjection::fisheye: return message(context, "text_fisheye");
    case ViewfinderProjection::rectilinear: break;
  }
  const std::optional<double> focal = equivalentFocalLength35(view, frameWidthMm);
  return std::to_string(std::lround(focal.value_or(0))) + "mm";
}

std::string formatCaptionTime(const common::FormatContext& format, const base::DateTime& time) {
  return common::formatDisplayDate(format, time) + " · " + common::formatClockTime(format, time);
}

CaptureCaption buildCaptureCaption(const CaptureCaptionContext& context, const ViewfinderViewSettings& view,
                                   std::optional<double> groundElevation, std::optional<common::GeoPoint> location,
                                   double frameWidthMm) {
  if (!context.sky) return {};
  const common::CaptureSkyPositions& sky = *context.sky;
  const common::FormatContext& format = context.format;
  CaptureCaption caption;
  // Without a converter the time is printed in the fields it already has.
  const base::DateTime shown = context.toDisplayZone ? context.toDisplayZone(sky.time) : sky.time;
  caption.timeLine = formatCaptionTime(format, shown);
  caption.lensLabel = captureLensLabel(context, view, frameWidthMm);
  if (location) {
    std::string line = common::formatLatitudeText(location->latitude) + "  " +
                       common::formatLongitudeText(location->longitude);
    // The elevation is appended to the coordinates, so an elevation without a location does not
    // appear in the caption.
    if (groundElevation) line += " · " + common::formatHeightWhole(*groundElevation);
    caption.locationLine = line;
  }
  const double azimuth = aimAzimuthDegrees(view);
  // This text, such as the degrees followed by the compass point, is used in both aimText and
  // aimLine, so the two agree. The lambda adapts message() to the string key that compassPointName
  // passes.
  const std::string azimuthText =
      common::formatDegreesOneDecimal(format, azimuth) + " " +
      common::compassPointName([&](const std::string& key) { return message(context, key.c_str()); }, azimuth);
  // The view holds its altitude in radians, so it is converted first: 0.5236 becomes about 30
  // degrees.
  const std::string altitudeText = common::formatAltitudeAngle(format, view.altitude * 180.0 / std::numbers::pi);
  caption.aimText = message(context, "label_altitude_short") + " " + altitudeText + " · " +
                    message(context, "label_azimuth_short") + " " + azimuthText;
  caption.aimLine = CaptionBodyLine{message(context, "label_capture_aim"), kAimColour, azimuthText, altitudeText};
  const auto body = [&](std::string label, QColor colour, const common::SkyAltAz& position) {
    return CaptionBodyLine{std::move(label), colour, common::formatDegreesOneDecimal(format, position.azimuth),
                           common::formatAltitudeAngle(format, position.altitude)};
  };
  // The order set here, Sun, Moon, core, is the order in which the band lists them.
  caption.bodyLines = {
      body(common::localizedBodyName(format, "Sun"), kSunColour, sky.sun),
      body(common::localizedBodyName(format, "Moon"), kMoonColour, sky.moon),
      body(message(context, "text_mwc"), kCoreColour, sky.milkyWayCore),
  };
  return caption;
}

std::optional<common::GeoPoint> captionLocation(const CaptionLocationSources& sources) {
  if (sources.streetViewPosition) return sources.streetViewPosition;
  if (sources.sharedCameraLocation) return sources.sharedCameraLocation;
  // The last source is returned as it is, so three unset sources give an unset result.
  return sources.pageCameraPosition;
}

common::PhotoCaption captionBandLines(const CaptureCaption& caption) {
  // Unset or empty fields are skipped rather than added as blank lines. aimLine is not used here,
  // because aimText already carries the same azimuth and altitude.
  common::PhotoCaption lines;
  if (!caption.timeLine.empty()) lines.leftLines.push_back(caption.timeLine);
  if (caption.locationLine) lines.leftLines.push_back(*caption.locationLine);
  if (caption.lensLabel) lines.rightLines.push_back(*caption.lensLabel);
  if (!caption.aimText.empty()) lines.rightLines.push_back(caption.aimText);
  for (const CaptionBodyLine& line : caption.bodyLines) {
    // Only the text goes into the band; the line's colour is dropped.
    lines.rightLines.push_back(line.label + " " + line.azimuthText + " " + line.altitudeText);
  }
  return lines;
}

}  // namespace orvane::viewfinder
