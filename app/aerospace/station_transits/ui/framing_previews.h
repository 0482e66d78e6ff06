#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "aerospace/satellites/core/transit_target.h"
#include "aerospace/station_transits/pass_shoot_planner_state.h"
#include "base/date_time.h"
#include "common/geo/geo_point.h"

namespace orvane::aerospace {

struct EmbeddedViewfinderRequest;

// The place the framing previews look from: the active camera or scene pin,
// else the planning place.
common::GeoPoint framingPreviewLocation();

// A direction on the sky, degrees.
struct SkyAim {
  double azimuthDeg = 0;
  double altitudeDeg = 0;
};

// One point of a pass's track: its time and where the object stands.
struct PassTrackPoint {
  base::DateTime time{};
  SkyAim direction{};
};

// A preview that shows one embedded sky view in a frame's proportions: it
// takes its width and the height the frame gives it, and no space at all
// while it has nothing to show (an empty key).
class FramedSkyPreview : public QWidget {
 public:
  // What the embedded view shows; empty while it takes no space.
  const std::string& key() const { return key_; }
  double frameRatio() const { return ratio_; }
  bool hasHeightForWidth() const override { return !key_.empty(); }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  explicit FramedSkyPreview(QWidget* parent) : QWidget(parent) {}
  // Shows the embedded view over the whole preview, which only shows and
  // never takes input. The view is placed by hand: a layout of the preview
  // would answer for its height in place of the frame's proportions.
  void embed(const EmbeddedViewfinderRequest& request);
  void resizeEvent(QResizeEvent* event) override;
  std::string key_;
  double ratio_ = 1.5;

 private:
  QWidget* view_ = nullptr;
};

// How a pass shot will look: the embedded sky-only viewfinder aimed at `aim`
// with the app's lens, in the camera's frame proportions, taking no pointer
// input. Takes no space without an aim, or where the app has no embedded
// viewfinder.
class StationPassShootPreview : public FramedSkyPreview {
 public:
  StationPassShootPreview(std::string passId, std::vector<PassTrackPoint> track, std::optional<SkyAim> aim,
                          QWidget* parent = nullptr);
};

// The planner's VR preview of a pass: the pass preview aimed at the middle of
// the planned frames, with the track at each frame's start and the last
// frame's end, propagated from the request's element set. An element set that
// cannot be propagated gives an empty preview (and a log line saying why).
QWidget* buildPassShootPreview(const PassPreviewRequest& request, QWidget* parent);

// How a transit will be framed: the embedded sky-only viewfinder at the
// page's focal length, aimed at the transit's stored direction, or (when
// `computeDirection`) at the body's direction at `time` from the preview
// location at `cameraHeightMetres`; in the composition's or the camera's
// frame proportions.
struct StationTransitFramingInputs {
  std::string transitId;
  TransitTarget body = TransitTarget::sun;
  base::DateTime transitTime{};
  SkyAim storedDirection{};
  double focalLengthMm = 50;
  base::DateTime time{};
  bool computeDirection = false;
  double cameraHeightMetres = 0;
  std::optional<double> compositionRatio{};  // width over height, when a composition aid is chosen
};
class StationTransitFramingPreview : public FramedSkyPreview {
 public:
  explicit StationTransitFramingPreview(StationTransitFramingInputs inputs, QWidget* parent = nullptr);
  SkyAim direction() const { return direction_; }

 private:
  SkyAim direction_{};
};

}  // namespace orvane::aerospace
