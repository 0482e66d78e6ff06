#pragma once

#include <QPainterPath>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "astronomy/engine/refraction_model.h"
#include "astronomy/engine/sky_point.h"
#include "platform/core/listener_handle.h"
#include "viewfinder/overlays/core/ar_overlay_plan.h"
#include "viewfinder/overlays/core/ar_sky_paths.h"
#include "viewfinder/overlays/core/lens_projection_state.h"
#include "viewfinder/sky/sky_painter.h"

namespace orvane::viewfinder {

// What one paint of the AR overlay draws with: the canvas size, the lens
// projection of the view, the view whose text scale applies, the planning
// sky, the Sun's and the core's paths, and the core's screen point once the
// Milky Way has been drawn.
struct ArPaintContext {
  QSizeF size;
  LensProjectionState projection;
  const QWidget* view = nullptr;
  ArOverlayInputs inputs;
  double latitude = 0;
  double longitude = 0;
  base::DateTime time;
  double sunAzimuth = 0;
  double moonAzimuth = 0;
  double sunSkyAltitude = -90;  // degrees, before any turn of the sky: its brightness
  double sunDiameter = 0;       // degrees
  double moonDiameter = 0;      // degrees
  double moonPhaseAngle = 0;
  double moonBrightLimbAngle = 0;
  std::vector<SkyDirection> sunPath;
  std::vector<SkyDirection> moonPath;
  std::vector<SkyDirection> corePath;
  std::optional<QPointF> corePoint;
  // The refraction of the air the bodies are seen through; null: the default.
  astro::RefractionModelPtr refraction;
  // Where a sky direction is seen while the sky is turned about the eye;
  // null: where it stands. The Sun, the Moon, their paths, the core's path
  // and the stars follow it.
  std::function<SkyDirection(const SkyDirection&)> skyTurn;
};

// The sky painter's frame of one paint: its canvas, projection, instant,
// place, air and turn.
SkyPaintFrame skyFrameOf(const ArPaintContext& context);

// Draws one step of the overlay; may throw, which ends the paint.
using ArLayerDrawing = std::function<void(QPainter& canvas, ArPaintContext& context)>;

// The sky overlay over the live camera picture of the AR view: the layers
// the overlay preferences switch on, in the direction the device looks, for
// the planning time and place, refreshing the data some layers need. It lets
// touches through to the picture. UI thread.
class ArOverlayPainter : public QWidget {
 public:
  explicit ArOverlayPainter(QWidget* parent = nullptr);
  ~ArOverlayPainter() override;

  // The four flags its owner sets (see ArOverlayFlags).
  void setFlags(const ArOverlayFlags& flags);
  const ArOverlayFlags& flags() const { return flags_; }

  // The projection of the view the overlay is drawn over, for a canvas
  // size; without it (or when it answers none) the overlay follows the
  // device's attitude, as over the live camera picture.
  using ViewProjectionSource = std::function<std::optional<LensProjectionState>(QSizeF size)>;
  void setViewProjection(ViewProjectionSource source) {
    viewProjection_ = std::move(source);
    update();
  }

  // The refraction model of the air the sky is seen through, asked at each
  // paint (null: the default model).
  using RefractionSource = std::function<astro::RefractionModelPtr()>;
  void setRefraction(RefractionSource source) {
    refraction_ = std::move(source);
    update();
  }

  // Where the sky's directions are seen when the sky is turned about the eye
  // (asked at each paint; none: where they stand); see ArPaintContext::skyTurn.
  using SkyTurnSource = std::function<std::function<SkyDirection(const SkyDirection&)>()>;
  void setSkyTurn(SkyTurnSource source) {
    skyTurn_ = std::move(source);
    update();
  }

  // Where the overlay may draw on a canvas of a size (none: everywhere),
  // such as the sky left open by a background that stands in front of it.
  using CanvasClipSource = std::function<std::optional<QPainterPath>(QSizeF size)>;
  void setCanvasClip(CanvasClipSource source) {
    canvasClip_ = std::move(source);
    update();
  }
  std::optional<QPainterPath> canvasClip(QSizeF size) const { return canvasClip_ ? canvasClip_(size) : std::nullopt; }

  // Whether the live aircraft are drawn when the overlay preferences show
  // them (on unless its owner does not want them).
  void setAircraftShown(bool shown) {
    aircraftShown_ = shown;
    update();
  }
  bool aircraftShown() const { return aircraftShown_; }

  // Registers the drawing of a layer, replacing the one in place; a step
  // without a drawing draws nothing.
  void setLayerDrawing(ArOverlayStep step, ArLayerDrawing drawing);

  // Paints the overlay onto `canvas` of `size`: the planned steps in order,
  // in four guarded stages; a failure paints "AR overlay error: " with its
  // text near the top edge and ends the paint.
  void paintArOverlay(QPainter& canvas, QSizeF size);

  // The steps of the last paint that ran, and the error that ended it.
  const std::vector<ArOverlayStep>& lastSteps() const { return lastSteps_; }
  const std::optional<std::string>& lastError() const { return lastError_; }
  // Where the last paint put the Sun's and the Moon's centres; none when it
  // drew no such body on the canvas.
  std::optional<QPointF> lastSunCentre() const { return lastSunCentre_; }
  std::optional<QPointF> lastMoonCentre() const { return lastMoonCentre_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ArPaintContext buildContext(QSizeF size) const;
  ViewProjectionSource viewProjection_;
  RefractionSource refraction_;
  SkyTurnSource skyTurn_;
  CanvasClipSource canvasClip_;
  void registerBuiltInDrawings();
  // The stars and their figure lines over the constellation artworks, once
  // the sky catalogue is loaded (the first call starts the load and repaints
  // when it ends).
  void paintStars(QPainter& canvas, const ArPaintContext& context);

  ArOverlayFlags flags_;
  bool aircraftShown_ = true;
  std::map<ArOverlayStep, ArLayerDrawing> drawings_;
  std::vector<ArOverlayStep> lastSteps_;
  std::optional<std::string> lastError_;
  std::optional<QPointF> lastSunCentre_;
  std::optional<QPointF> lastMoonCentre_;
  bool catalogueRequested_ = false;
  SkyPainter sky_;
  std::vector<platform::ListenerHandle> listening_;
};

// The error label of a failed paint: "AR overlay error: " and the text,
// centred at half the width 40 px below the top, size 12, in 0xFFF44336.
void paintArOverlayError(QPainter& canvas, QSizeF size, const std::string& text);

}  // namespace orvane::viewfinder
