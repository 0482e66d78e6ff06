#pragma once

#include <QColor>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/format/format_context.h"
#include "common/geo/geo_point.h"
#include "common/photo/captured_picture.h"
#include "common/photo/viewfinder_photo_exif.h"
#include "viewfinder/page/core/viewfinder_view_settings.h"

class QWidget;

namespace orvane::viewfinder {

// One line of the caption's right block: a label in its colour with an
// azimuth and an altitude.
struct CaptionBodyLine {
  std::string label;
  QColor colour;
  std::string azimuthText;
  std::string altitudeText;

  friend bool operator==(const CaptionBodyLine&, const CaptionBodyLine&) = default;
};

// The caption band of a captured viewfinder image: when, with which lens,
// where, where the camera aimed and where the Sun, the Moon and the Milky Way
// core stood. Empty (no time line, aim text or body lines) when the capture
// had no page context.
struct CaptureCaption {
  std::string timeLine;
  std::optional<std::string> lensLabel;
  std::optional<std::string> locationLine;
  std::string aimText;
  std::optional<CaptionBodyLine> aimLine;
  std::vector<CaptionBodyLine> bodyLines;

  bool empty() const { return timeLine.empty() && aimText.empty() && bodyLines.empty(); }
};

// What the caption reads besides the view: the messages and formats of the
// view, the planning context's sky positions (none without a page context)
// and the conversion into the selected display zone.
struct CaptureCaptionContext {
  common::FormatContext format{};
  std::function<std::string(const std::string& key)> message{};
  std::optional<common::CaptureSkyPositions> sky{};
  std::function<base::DateTime(const base::DateTime&)> toDisplayZone{};
};

// The context of a view: its messages and formats, the planning context's
// sky positions when there is one, and the app's selected display zone.
CaptureCaptionContext captureCaptionContextOf(const QWidget* view);

// "360°" for the 360° projection, "Fisheye" for the fisheye, else the
// rounded 35 mm focal length and "mm" ("24mm").
std::string captureLensLabel(const CaptureCaptionContext& context, const ViewfinderViewSettings& view,
                             double frameWidthMm);

// The display date, " · " and the clock time of `time` (its own fields).
std::string formatCaptionTime(const common::FormatContext& format, const base::DateTime& time);

// The caption of a capture of `view` at `location` (none when unknown) with
// its ground elevation in metres (none when unknown).
CaptureCaption buildCaptureCaption(const CaptureCaptionContext& context, const ViewfinderViewSettings& view,
                                   std::optional<double> groundElevation, std::optional<common::GeoPoint> location,
                                   double frameWidthMm);

// Where the page could say the capture was made, most particular first.
struct CaptionLocationSources {
  std::optional<common::GeoPoint> streetViewPosition{};  // while street view shows with its position in use
  std::optional<common::GeoPoint> sharedCameraLocation{};
  std::optional<common::GeoPoint> pageCameraPosition{};
};
// The street-view position, else the shared camera location, else the
// page's camera position; none when the page knows none of them.
std::optional<common::GeoPoint> captionLocation(const CaptionLocationSources& sources);

// The caption as the picture's band draws it: the time and location lines
// at the left; the lens, the aim and one line per body at the right.
common::PhotoCaption captionBandLines(const CaptureCaption& caption);

}  // namespace orvane::viewfinder
