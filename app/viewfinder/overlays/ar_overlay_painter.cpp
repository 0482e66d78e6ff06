

/*
 * Paints the AR view's sky overlay step by step. The constructor fills a table from step to
 * drawing and listens to the states the picture depends on, whose changes ask for a repaint. A
 * paint gathers preferences, sky positions and device attitude into one ArPaintContext, lets
 * planArOverlayPaint() choose and order the steps, and runs their drawings on that shared,
 * changeable context. Some steps leave paths or points there for later ones, so their order
 * matters. Refresh steps draw nothing themselves; they start work whose result a later paint
 * shows. An exception ends the paint with an error label.
 */
#include "viewfinder/overlays/ar_overlay_painter.h"

#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "common/context/device_attitude.h"
#include "common/context/planning_context.h"
#include "common/format/length_formatters.h"
#include "common/format/small_values.h"
#include "common/l10n/view_message.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/sky/sky_appearance.h"
#include "common/widgets/controls/text_scale.h"
#include "common/widgets/painters/canvas_painting.h"
#include "common/widgets/painters/core/canvas_geometry.h"
#include "common/widgets/painters/moon_phase_painter.h"
#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "map/painters/ports.h"
#include "map/pins/camera_height_state.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "viewfinder/overlays/aircraft_overlay_feed.h"
#include "viewfinder/overlays/ar_cloud_layer.h"
#include "viewfinder/overlays/aurora_overlay_feed.h"
#include "viewfinder/overlays/catalogue_peak_labels.h"
#include "viewfinder/overlays/meteor_radiant_painter.h"
#include "viewfinder/overlays/milky_way_label_picture.h"
#include "viewfinder/overlays/overlay_preferences.h"
#include "viewfinder/overlays/ports.h"
#include "viewfinder/overlays/rocket_overlay_feed.h"
#include "viewfinder/overlays/satellite_overlay_feed.h"
#include "viewfinder/overlays/sky_aircraft_painter.h"
#include "viewfinder/overlays/sky_overlay_markers.h"
#include "viewfinder/overlays/viewfinder_satellite_revision.h"
#include "viewfinder/peaks/peak_catalogue.h"
#include "viewfinder/sky/core/aurora_curtains.h"
#include "viewfinder/sky/core/sky_bow_bands.h"
#include "viewfinder/sky/panorama_capture.h"
#include "viewfinder/sky/sky_weather_service.h"

namespace orvane::viewfinder {
namespace {

constexpr double kDefaultFocalLengthMm = 26;  // a phone's main camera, 35 mm equivalent
constexpr double kErrorLabelTop = 40;
constexpr double kErrorLabelSize = 12;
constexpr QRgb kErrorColour = 0xFFF44336;
constexpr double kPathLabelShift = 18;

double degrees(double radians) { return radians * 180 / M_PI; }

// The camera's field of view: the lens's 35 mm-equivalent focal length over
// the longer side of the picture, the shorter side by its share.
CameraFieldOfView arFieldOfView(const OverlayPreferences& preferences, QSizeF size) {
  // With several wide lenses listed, the last one with a focal length above zero counts; with
  // none, the default stays.
  double focal = kDefaultFocalLengthMm;
  for (const OverlayPreferences::DeviceLens& lens : preferences.lenses) {
    if (lens.kind == "wide" && lens.focalLength > 0) focal = lens.focalLength;
  }
  // Half of the 36 mm frame is 18 mm, so the default 26 mm lens sees 2 × atan(18 / 26), about
  // 69.4°.
  const double longer = 2 * std::atan(18 / focal);
  const double w = std::max(1.0, size.width()), h = std::max(1.0, size.height());
  // The tangents scale with the sides, not the angles: a 400 × 800 view has half the tangent
  // across, which gives about 38.2° rather than 34.7°. Sides below 1 px count as 1, so an empty
  // view does not divide by zero.
  const double shorter = 2 * std::atan(std::tan(longer / 2) * std::min(w, h) / std::max(w, h));
  return w >= h ? CameraFieldOfView{degrees(longer), degrees(shorter)}
                : CameraFieldOfView{degrees(shorter), degrees(longer)};
}

// Artwork triangles longer than this share of the view's longer side are
// torn across the lens's edge: they are left out.
constexpr double kArtworkMaxEdgeFraction = 0.35;

// Takes the altitude first, while projectSkyToScreen() takes the azimuth first; both are doubles,
// so a mix-up compiles. A result may lie outside the canvas, and callers that mind check it
// themselves.
std::optional<QPointF> project(const ArPaintContext& context, double altitude, double azimuth) {
  const auto point =
      projectSkyToScreen(context.projection, context.size.width(), context.size.height(), azimuth, altitude);
  if (!point) return std::nullopt;
  return QPointF(point->x, point->y);
}

// Hour labels along a path: every `every` samples, starting at `firstHour`
// and advancing `hoursPerLabel` hours; only where the path is above the
// horizon. The Sun's and Moon's stand 18 px to the left of their point,
// right-aligned; the core's are centred on it.
struct PathLabels {
  int every = 6;
  int firstHour = 0;
  int hoursPerLabel = 1;
  bool shiftedLeft = true;
};

// A path across the sky: joined where both ends project and lie near the
// view, each sample marked with a small dot, with its hour labels.
void paintSkyPath(QPainter& canvas, const ArPaintContext& context, const std::vector<SkyDirection>& path,
                  const QColor& colour, const PathLabels& labels) {
  const QSizeF size = context.size;
  const auto near = [&](QPointF p) {
    return common::isWithinExtendedBounds(p.x(), p.y(), size.width(), size.height());
  };
  canvas.save();
  canvas.setRenderHint(QPainter::Antialiasing);
  QPen pen(colour, 2);
  canvas.setPen(pen);
  std::optional<QPointF> previous;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const SkyDirection& direction = path[i];
    // A sample that does not project or lies too far out leaves `point` empty. It then becomes
    // `previous`, so the next sample starts a new stretch instead of being joined across the gap.
    std::optional<QPointF> point = project(context, direction.altitude, direction.azimuth);
    if (point && !near(*point)) point.reset();
    // Neighbouring samples can land at opposite ends of the projection. A line at least as long as
    // the view's longer side is taken for such a jump: on 400 × 800, 790 px is drawn and 800 px is
    // not.
    if (point && previous && QLineF(*previous, *point).length() < std::max(size.width(), size.height())) {
      canvas.setPen(pen);
      canvas.drawLine(*previous, *point);
    }
    if (point) {
      canvas.setPen(pen);
      canvas.setBrush(colour);
      canvas.drawEllipse(*point, 2.5, 2.5);
      // The index counts the samples that are out of view too, so an hour stays with its sample
      // whatever the camera shows. `every` must be above zero, as it divides here and below.
      if (i % labels.every == 0 && direction.altitude >= 0 && !panoramaCaptureInProgress()) {
        // With a label every 2 samples from hour 12 in steps of 2, sample 12 gives 12 + 6 × 2 =
        // 24, shown as 0.
        const int hour = (labels.firstHour + static_cast<int>(i / labels.every) * labels.hoursPerLabel) % 24;
        common::paintTextLabel(canvas, context.view, QString::number(hour),
                               labels.shiftedLeft ? common::LabelAlignment::left : common::LabelAlignment::centre,
                               colour, labels.shiftedLeft ? point->x() - kPathLabelShift : point->x(),
                               labels.shiftedLeft ? point->y() : point->y() - 10, 11);
      }
    }
    previous = point;
  }
  canvas.restore();
}

SkyOverlayFrame frameOf(const ArPaintContext& context) { return {context.projection, context.view}; }

// The scale in the vertical: 800 px over 40° is 20 px per degree. The lower limit keeps a zero
// field of view from dividing by zero.
double pixelsPerDegree(const ArPaintContext& context) {
  return context.size.height() / std::max(1e-6, context.projection.verticalFov);
}

// The bands of a rainbow or moonbow around the anti-point, each ring broken
// where it dips below the horizon or leaves the view's neighbourhood.
void paintBows(QPainter& canvas, const ArPaintContext& context, bool moonbow, bool secondary, double antiAltitude,
               double antiAzimuth, double strength) {
  canvas.setRenderHint(QPainter::Antialiasing);
  // A band is a third of a degree wide: at 20 px per degree about 6.7 px, while at 5 px per degree
  // the 2 px minimum applies.
  const double width = std::max(2.0, pixelsPerDegree(context) / 3);
  const double jump = std::max(context.size.width(), context.size.height());
  for (const SkyBowBand& band : skyBowBands(moonbow, secondary)) {
    QColor colour = QColor::fromRgba(band.colour);
    colour.setAlphaF(std::clamp(band.opacity * strength, 0.0, 1.0));
    canvas.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    std::optional<QPointF> previous;
    // A ring direction can be empty. It gives no point, which clears `previous` and so opens the
    // gap in the ring.
    for (const auto& direction : skyBowRingDirections(antiAltitude, antiAzimuth, band.radius)) {
      std::optional<QPointF> point =
          direction ? project(context, direction->altitude, direction->azimuth) : std::nullopt;
      if (point && previous && QLineF(*previous, *point).length() < jump) canvas.drawLine(*previous, *point);
      previous = point;
    }
  }
}

// A rocket's ascent seen from the observer: bright where sunlight reaches
// it, dim in the Earth's shadow.
void paintRocketTrack(QPainter& canvas, const ArPaintContext& context, const std::vector<RocketOverlayPoint>& points,
                      Qt::PenStyle style) {
  canvas.setRenderHint(QPainter::Antialiasing);
  const double jump = std::max(context.size.width(), context.size.height());
  std::optional<QPointF> previous;
  for (const RocketOverlayPoint& point : points) {
    const std::optional<QPointF> at = project(context, point.elevation, point.azimuth);
    if (at && previous && QLineF(*previous, *at).length() < jump) {
      // A stretch takes the light of the sample it ends at, so the colour changes on the stretch
      // that leads to the first sunlit or shaded sample.
      canvas.setPen(QPen(point.sunlit ? QColor(255, 244, 214) : QColor(150, 160, 190, 150), 2.5, style));
      canvas.drawLine(*previous, *at);
    }
    previous = at;
  }
}

// Each aurora curtain from its foot to its top across its width, in the
// aurora's gradient at its opacity.
void paintAurora(QPainter& canvas, const ArPaintContext& context, const std::vector<AuroraCurtain>& curtains) {
  canvas.setRenderHint(QPainter::Antialiasing);
  canvas.setPen(Qt::NoPen);
  for (const AuroraCurtain& curtain : curtains) {
    const AuroraCurtainAngles angles = auroraCurtainAngles(curtain.distance);
    // The edges are not brought back into 0 to 360: a centre at 10° with a width of 30° runs from
    // -5° to 25°.
    const double left = curtain.centreAzimuth - curtain.azimuthWidth / 2;
    const double right = curtain.centreAzimuth + curtain.azimuthWidth / 2;
    const auto a = project(context, angles.foot, left), b = project(context, angles.foot, right);
    const auto c = project(context, angles.top, right), d = project(context, angles.top, left);
    // The shape needs its four corners, so a curtain with one corner that does not project is left
    // out whole.
    if (!a || !b || !c || !d) continue;
    // The gradient runs from the middle of the foot to the middle of the top, so it leans with the
    // curtain when the camera is rolled. Stop position 0 is at the foot.
    QLinearGradient gradient((*a + *b) / 2, (*c + *d) / 2);
    for (const AuroraGradientStop& stop : auroraGradientColours(curtain.opacity)) {
      gradient.setColorAt(stop.position, QColor::fromRgba(stop.colour));
    }
    canvas.setBrush(gradient);
    // The corners go round the outline: foot left, foot right, top right, top left. Another order
    // would make the sides cross.
    canvas.drawPolygon(QPolygonF({*a, *b, *c, *d}));
  }
}

// A path's points where the turned sky shows them.
void turnSkyPath(const ArPaintContext& context, std::vector<SkyDirection>& path) {
  // Without a turn the path stays as it was worked out.
  if (!context.skyTurn) return;
  for (SkyDirection& point : path) point = context.skyTurn(point);
}

// Where a sky point lands on the canvas, when it does.
std::optional<QPointF> onCanvas(const ArPaintContext& context, double altitude, double azimuth) {
  // Stricter than the test for labels and paths: a point outside the canvas gives nothing, while
  // one exactly on its edge still counts.
  const std::optional<QPointF> point = project(context, altitude, azimuth);
  if (!point || point->x() < 0 || point->y() < 0 || point->x() > context.size.width() ||
      point->y() > context.size.height()) {
    return std::nullopt;
  }
  return point;
}

}  // namespace

// The frame's `project` holds the context by reference, so the frame must not outlive it, and it
// takes the azimuth first, the other way round from project(). `sunAltitude` is the Sun's altitude
// before skyTurn, unlike the one in the inputs.
SkyPaintFrame skyFrameOf(const ArPaintContext& context) {
  return {.size = context.size,
          .project = [&context](double azimuth, double altitude) { return project(context, altitude, azimuth); },
          .pixelsPerDegree = pixelsPerDegree(context),
          .time = context.time,
          .latitude = context.latitude,
          .longitude = context.longitude,
          .refraction = context.refraction,
          .skyTurn = context.skyTurn,
          .sunAltitude = context.sunSkyAltitude};
}

void paintArOverlayError(QPainter& canvas, QSizeF size, const std::string& text) {
  common::paintTextLabel(canvas, nullptr, QString::fromStdString("AR overlay error: " + text),
                         common::LabelAlignment::centre, QColor::fromRgba(kErrorColour), size.width() / 2,
                         kErrorLabelTop, kErrorLabelSize);
}

ArOverlayPainter::ArOverlayPainter(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("arOverlayPainter"));
  // Clicks and touches go through to the widgets underneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground);
  // Filled in before anyone can call setLayerDrawing(), so a drawing given there replaces the
  // built-in one and not the reverse.
  registerBuiltInDrawings();
  // update() only schedules a paint, so several changes in one turn of the event loop are painted
  // together.
  const auto repaint = [this] { update(); };
  common::PlanningContext& planning = common::PlanningContext::instance();
  listening_.push_back(OverlayPreferences::instance().addListener(repaint));
  listening_.push_back(planning.skyBodyPositions().addListener(repaint));
  listening_.push_back(planning.sunEventTimeline().addListener(repaint));
  listening_.push_back(common::DeviceAttitude::instance().addListener(repaint));
  listening_.push_back(cometListCache().revision.addListener(repaint));
  listening_.push_back(auroraOverlayState().revision.addListener(repaint));
  listening_.push_back(skyWeatherService().revision().addListener(repaint));
  listening_.push_back(rocketOverlayState().revision.addListener(repaint));
  listening_.push_back(aircraftOverlayFeed().revision().addListener(repaint));
  listening_.push_back(viewfinderSatelliteRevision().addListener(repaint));
  listening_.push_back(milkyWayLabelPicture().revision.addListener(repaint));
  loadMilkyWayLabelPicture();
  // The port is asked once, here; an artwork source registered later is not listened to by this
  // painter.
  if (const auto& listen = overlaySkyArtPort.get().listenToArtworks) listening_.push_back(listen(repaint));
}

ArOverlayPainter::~ArOverlayPainter() = default;

void ArOverlayPainter::setFlags(const ArOverlayFlags& flags) {
  flags_ = flags;
  update();
}

// A step has one drawing, so the new one takes the place of the old. It runs when the plan
// contains the step; setting it does not add the step to the plan.
void ArOverlayPainter::setLayerDrawing(ArOverlayStep step, ArLayerDrawing drawing) {
  drawings_.insert_or_assign(step, std::move(drawing));
  update();
}

void ArOverlayPainter::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  paintArOverlay(canvas, size());
}

// Collects what a paint needs, so that the drawings work from the same time, place and projection.
// The sky turn is applied last, once the Sun's and the Moon's positions are in.
ArPaintContext ArOverlayPainter::buildContext(QSizeF size) const {
  const OverlayPreferences& preferences = OverlayPreferences::instance();
  common::PlanningContext& planning = common::PlanningContext::instance();
  const common::SkyBodyPositions& positions = planning.skyBodyPositions();
  const astro::sky::SkyBodyNumbers& sky = positions.numbers();
  const common::DeviceAttitude& attitude = common::DeviceAttitude::instance();
  const CameraFieldOfView fov = arFieldOfView(preferences, size);

  ArPaintContext context;
  context.size = size;
  context.view = this;
  // A projection supplied from outside wins. When there is none, or it declines for this size, the
  // device's attitude is used, with its offsets taken off: a heading of 100° with an offset of 3°
  // becomes 97°.
  const std::optional<LensProjectionState> given = viewProjection_ ? viewProjection_(size) : std::nullopt;
  context.projection =
      given ? *given
            : buildLensProjection(
                  {.roll = attitude.roll(), .fieldOfView = fov.vertical, .lensProfile = {}, .carried = {}}, fov,
                  attitude.viewHeadingDeg() - attitude.headingOffsetDeg(),
                  attitude.viewAltitudeDeg() - attitude.pitchOffsetDeg());
  context.latitude = positions.latitude();
  context.longitude = positions.longitude();
  context.time = positions.time();
  context.sunAzimuth = sky.sunAzimuth;
  context.moonAzimuth = sky.moonAzimuth;
  // Kept apart from inputs.sunAltitude, which the sky turn below may replace; this one keeps the
  // altitude as computed.
  context.sunSkyAltitude = sky.sunAltitude;
  context.sunDiameter = arSunDiameter(sky.sunRadius);
  context.moonDiameter = arMoonDiameter(sky.moonDistanceKm);
  context.moonPhaseAngle = sky.moonPhaseAngle;
  context.moonBrightLimbAngle = sky.moonBrightLimbAngle;
  if (refraction_) context.refraction = refraction_();

  ArOverlayInputs& in = context.inputs;
  // The comet port may be unset, which counts as comets off.
  const map::CometOverlayMode comets = map::skyOverlayCometPort.get().cometMode
                                           ? map::skyOverlayCometPort.get().cometMode()
                                           : map::CometOverlayMode::off;
  in.clouds = preferences.cloudModel != CloudOverlayModel::off;
  in.comets = comets != map::CometOverlayMode::off;
  in.stations = preferences.showStations;
  in.rockets = preferences.showRockets;
  // Aircraft need both the painter's own switch and the preference.
  in.airplanes = aircraftShown_ && preferences.aircraftMode != AirplaneOverlayMode::off;
  in.meteors = preferences.meteorMode != MeteorOverlayMode::off;
  in.milkyWay = preferences.milkyWayMode != MilkyWayMode::off;
  in.bodies = preferences.celestialBodyMode;
  const auto on = [&](std::string_view item) { return preferences.isSkyItemOn(item); };
  in.grid = on("grid");
  in.directionLabels = on("directionLabels");
  in.rainbow = on("rainbow");
  in.moonbow = on("moonbow");
  in.lightPollution = on("lightPollution");
  in.terrain = on("terrain");
  in.aurora = on("aurora");
  in.zodiacalLight = on("zodiacalLight");
  in.stars = on("stars");
  in.constellations = on("constellations");
  in.constellationArt = on("constellationArt");
  in.poleGuide = on("poleGuide");
  in.planets = preferences.planetMode != SkyBodyListMode::off;
  in.sunAltitude = sky.sunAltitude;
  in.moonAltitude = sky.moonAltitude;
  // The value is used in divisions by 100 for the moonbow's strength and the cloud colours, so one
  // that is not finite becomes 0 instead of spreading.
  in.moonIlluminatedPercent = std::isfinite(positions.moonIllumination()) ? positions.moonIllumination() : 0;
  if (skyTurn_) context.skyTurn = skyTurn_();
  // The markers, bows and cloud light read these fields, so replacing them here moves them
  // together. The day paths are not filled yet; the steps that compute them turn them with
  // turnSkyPath().
  if (const auto& turn = context.skyTurn) {
    const SkyDirection sun = turn({context.sunAzimuth, in.sunAltitude});
    const SkyDirection moon = turn({context.moonAzimuth, in.moonAltitude});
    context.sunAzimuth = sun.azimuth;
    in.sunAltitude = sun.altitude;
    context.moonAzimuth = moon.azimuth;
    in.moonAltitude = moon.altitude;
  }
  return context;
}

void ArOverlayPainter::paintArOverlay(QPainter& canvas, QSizeF size) {
  // The records of the previous paint are cleared first, so a step that does not run now leaves no
  // old centre, step or error behind.
  lastSteps_.clear();
  lastError_.reset();
  lastSunCentre_.reset();
  lastMoonCentre_.reset();
  ArPaintContext context = buildContext(size);
  // Set before the first step saves the canvas, so the restore after a step returns to this clip
  // and it holds for the whole paint.
  if (const std::optional<QPainterPath> clip = canvasClip(size)) {
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setClipPath(*clip, Qt::IntersectClip);
  }
  const std::vector<PlannedArOverlayStep> plan = planArOverlayPaint(flags_, context.inputs);
  std::size_t next = 0;
  while (next < plan.size()) {
    const ArOverlayStage stage = plan[next].stage;
    // The `try` surrounds the steps of one stage, but the handler returns, so the stages after a
    // failed one are not painted either.
    try {
      for (; next < plan.size() && plan[next].stage == stage; ++next) {
        // Noted before the drawing is looked up: the list also holds planned steps without a
        // drawing, and after an error its last entry is the step that failed.
        lastSteps_.push_back(plan[next].step);
        const auto drawing = drawings_.find(plan[next].step);
        if (drawing == drawings_.end()) continue;
        // Pens, brushes, hints and transforms set by a drawing end with it, so drawings need not
        // clean up after themselves.
        canvas.save();
        drawing->second(canvas, context);
        canvas.restore();
      }
    } catch (const std::exception& error) {
      // The painter's state may be half set: start clean for the label.
      canvas.restore();
      lastError_ = error.what();
      platform::logLine(std::string("AR overlay error: ") + error.what());
      paintArOverlayError(canvas, size, error.what());
      return;
    }
  }
}

void ArOverlayPainter::paintStars(QPainter& canvas, const ArPaintContext& context) {
  if (!SkyPainter::catalogueLoaded()) {
    // The flag stays set after a failed load, so the paints that follow do not start one load
    // after another. Until the catalogue is there, this step draws nothing, neither figure lines
    // nor artworks.
    if (catalogueRequested_) return;
    catalogueRequested_ = true;
    // The painter is handed over as a parameter, not captured: the lambda object is gone after
    // this statement, while a coroutine keeps its parameters. The QPointer turns null if the
    // widget is deleted during the wait.
    platform::runDetached([](QPointer<ArOverlayPainter> self) -> QCoro::Task<> {
      try {
        co_await map::ensureSkyCatalogueLoaded();
      } catch (const std::exception& error) {
        platform::logLine(std::string("ar overlay: the sky catalogue did not load: ") + error.what());
        co_return;
      }
      if (self) self->update();
    }(QPointer<ArOverlayPainter>(this)));
    return;
  }
  canvas.setRenderHint(QPainter::Antialiasing);
  const OverlaySkyArtPort& skyArt = overlaySkyArtPort.get();
  // The artworks lie beneath the figure lines and the stars.
  if (context.inputs.constellationArt && skyArt.drawArtworks) {
    // This callback takes the altitude first, unlike the one in skyFrameOf(). On a 400 × 800 view
    // the longest edge allowed is 0.35 × 800 = 280 px.
    skyArt.drawArtworks(
        canvas, context.time,
        [&context](double altitude, double azimuth) { return project(context, altitude, azimuth); }, context.size,
        context.latitude, context.longitude, 1,
        kArtworkMaxEdgeFraction * std::max(context.size.width(), context.size.height()));
  }
  // Stays empty when the port draws no glowing lines, and is passed on that way.
  FigureLineDrawing glowing;
  if (skyArt.drawGlowingLines) {
    glowing = [&skyArt](QPainter& lines, const std::vector<std::pair<QPointF, QPointF>>& segments) {
      skyArt.drawGlowingLines(lines, segments, 1);
    };
  }
  sky_.paintStars(canvas, skyFrameOf(context), context.inputs.stars, context.inputs.constellations, glowing);
}

// Fills the table of drawings. The order of the entries here has no effect on the picture, as the
// plan sets the order. Drawings that need the widget capture `this` and live in its own table; the
// others work from the context and the shared states alone. The refresh entries run detached, so a
// paint does not wait for them.
void ArOverlayPainter::registerBuiltInDrawings() {
  using S = ArOverlayStep;
  // The palette is read at each paint, so a change of theme shows at once.
  const auto sunColour = [] { return common::toQColor(common::currentPalette().sun); };
  const auto moonColour = [] { return common::toQColor(common::currentPalette().moon); };

  drawings_[S::sunPathSamples] = [](QPainter&, ArPaintContext& context) {
    // This step draws nothing: it leaves both paths in the context for the Sun and Moon path
    // steps, which must come later in the plan.
    const std::vector<double>& samples = common::PlanningContext::instance().sunEventTimeline().daySamples();
    context.sunPath = sunPathOfSamples(samples);
    // The Moon's altitude and azimuth follow the Sun's in each sample.
    context.moonPath.clear();
    // A sample is four numbers, and an incomplete one at the end is dropped: nine numbers give
    // samples at 0 and 4. Adding to `i` instead of subtracting from the unsigned size also keeps
    // an empty list from wrapping round.
    for (std::size_t i = 0; i + 3 < samples.size(); i += 4) {
      context.moonPath.push_back({.azimuth = samples[i + 3], .altitude = samples[i + 2]});
    }
    turnSkyPath(context, context.sunPath);
    turnSkyPath(context, context.moonPath);
  };
  drawings_[S::corePathSamples] = [](QPainter&, ArPaintContext& context) {
    // The date comes from the timeline, so this path belongs to the same day as the Sun's and the
    // Moon's.
    const base::DateTime& date = common::PlanningContext::instance().sunEventTimeline().date();
    context.corePath = milkyWayCorePath(date, context.latitude, context.longitude);
    turnSkyPath(context, context.corePath);
  };
  drawings_[S::refreshSkyglow] = [](QPainter&, ArPaintContext& context) {
    if (const auto& refresh = arOverlayFeedsPort.get().refreshSkyglowAt) refresh(context.latitude, context.longitude);
  };
  drawings_[S::refreshSkyWeather] = [](QPainter&, ArPaintContext& context) {
    // Stays empty for gfs, so no model name is passed on for it.
    std::optional<std::string> model;
    switch (OverlayPreferences::instance().cloudModel) {
      case CloudOverlayModel::ecmwf:
        model = "ecmwf_ifs025";
        break;
      case CloudOverlayModel::icon:
        model = "icon_seamless";
        break;
      case CloudOverlayModel::gfs:
      case CloudOverlayModel::off:
        break;
    }
    platform::runDetached(refreshSkyWeather(context.time, model, context.latitude, context.longitude));
  };
  // The lambda owns the layer, so the field and colours it keeps last from paint to paint and go
  // when the drawing is replaced.
  drawings_[S::clouds] = [layer = std::make_shared<ArCloudLayer>()](QPainter& canvas, ArPaintContext& context) {
    layer->paint(canvas, context);
  };
  drawings_[S::refreshAurora] = [](QPainter&, ArPaintContext& context) {
    platform::runDetached(refreshAuroraOverlay(context.time, context.latitude, context.longitude));
  };
  drawings_[S::aurora] = [](QPainter& canvas, ArPaintContext& context) {
    paintAurora(canvas, context, auroraOverlayState().cache.currentCells());
  };
  drawings_[S::rainbow] = [](QPainter& canvas, ArPaintContext& context) {
    const OverlayPreferences& preferences = OverlayPreferences::instance();
    // The bow's centre lies opposite the Sun: for a Sun at altitude 20° and azimuth 250° it is at
    // -20° and 430°, the same direction as 70°.
    paintBows(canvas, context, false, preferences.isSkyItemOn("doubleRainbow"), -context.inputs.sunAltitude,
              context.sunAzimuth + 180, 1);
  };
  drawings_[S::moonbow] = [](QPainter& canvas, ArPaintContext& context) {
    const OverlayPreferences& preferences = OverlayPreferences::instance();
    // The second bow follows the same preference as the rainbow's. The strength is the lit share
    // of the Moon, so 40 % illumination multiplies the bands' opacity by 0.4.
    paintBows(canvas, context, true, preferences.isSkyItemOn("doubleRainbow"), -context.inputs.moonAltitude,
              context.moonAzimuth + 180, context.inputs.moonIlluminatedPercent / 100);
  };
  drawings_[S::directionLabels] = [this](QPainter& canvas, ArPaintContext& context) {
    // A panorama being captured gets no direction labels, just as it gets no hour labels on the
    // paths.
    if (panoramaCaptureInProgress()) return;
    // Eight labels, from 0° to 315°, each 10 px above its point on the horizon.
    for (int azimuth = 0; azimuth < 360; azimuth += 45) {
      const auto at = project(context, 0, azimuth);
      if (!at || !common::isWithinExtendedBounds(at->x(), at->y(), context.size.width(), context.size.height()))
        continue;
      common::paintTextLabel(canvas, this, QString::fromStdString(common::compassPointAbbrev(azimuth)),
                             common::LabelAlignment::centre, QColor(255, 255, 255, 200), at->x(), at->y() - 10, 13);
    }
  };
  drawings_[S::milkyWay] = [](QPainter& canvas, ArPaintContext& context) {
    // The band as dots along the galactic equator; the core's point is where
    // the core label goes.
    const common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
    const std::vector<double>& band = positions.bandFine();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(QColor(230, 230, 255, 110));
    // The list holds pairs with the azimuth first and the altitude second. Points below the
    // horizon are skipped.
    for (std::size_t i = 0; i + 1 < band.size(); i += 2) {
      if (band[i + 1] < 0) continue;
      if (const auto point = project(context, band[i + 1], band[i])) canvas.drawEllipse(*point, 1.6, 1.6);
    }
    const astro::sky::SkyBodyNumbers& sky = positions.numbers();
    // Left in the context for the core label step, which draws nothing unless this step ran before
    // it and the core projects.
    context.corePoint = project(context, sky.coreAltitude, sky.coreAzimuth);
  };
  drawings_[S::stars] = [this](QPainter& canvas, ArPaintContext& context) { paintStars(canvas, context); };
  // Peaks from the catalogue; the eye is taken at sea level, as the AR view
  // knows no height of its own.
  const ArLayerDrawing peaks = [this](QPainter& canvas, ArPaintContext& context) {
    paintCataloguePeakLabels(
        canvas, context.view, context.size, context.projection, context.latitude, context.longitude, 0,
        [view = QPointer<ArOverlayPainter>(this)] {
          // The call may come after the widget is gone, so it goes through a QPointer.
          if (view) view->update();
        },
        PeakCatalogue::instance());
  };
  // The plan knows two steps for the peaks; both draw the same labels.
  drawings_[S::peakLabels] = peaks;
  drawings_[S::peakLabelsOnly] = peaks;
  drawings_[S::sunDayPath] = [sunColour](QPainter& canvas, ArPaintContext& context) {
    const QColor sun = sunColour();
    // The default labels suit ten-minute samples from midnight: every sixth one is an hour, so
    // sample 18 is labelled 3.
    paintSkyPath(canvas, context, context.sunPath, sun, {});
  };
  drawings_[S::moonPath] = [moonColour](QPainter& canvas, ArPaintContext& context) {
    const QColor moon = moonColour();
    paintSkyPath(canvas, context, context.moonPath, moon, {});
  };
  drawings_[S::corePath] = [](QPainter& canvas, ArPaintContext& context) {
    const QColor core = common::toQColor(common::currentPalette().milkyWayCore);
    // The core's samples are hourly from noon: a label every second one.
    paintSkyPath(canvas, context, context.corePath, core,
                 {.every = 2, .firstHour = 12, .hoursPerLabel = 2, .shiftedLeft = false});
  };
  // Planets and comets at 1 AU or farther before the Sun and Moon, the
  // nearer ones after.
  drawings_[S::planetsFirstPass] = [this](QPainter& canvas, ArPaintContext& context) {
    sky_.paintPlanets(canvas, skyFrameOf(context), this, 1, std::numeric_limits<double>::infinity());
  };
  drawings_[S::planetsSecondPass] = [this](QPainter& canvas, ArPaintContext& context) {
    sky_.paintPlanets(canvas, skyFrameOf(context), this, 0, 1);
  };
  drawings_[S::planetsPlain] = [this](QPainter& canvas, ArPaintContext& context) {
    // One pass over the whole range of distances, for a plan that does not split the planets
    // around the Sun and Moon.
    sky_.paintPlanets(canvas, skyFrameOf(context), this, 0, std::numeric_limits<double>::infinity());
  };
  drawings_[S::cometsFirstPass] = [](QPainter& canvas, ArPaintContext& context) {
    paintCometMarkers(frameOf(context), canvas, context.size, 1);
  };
  drawings_[S::cometsSecondPass] = [](QPainter& canvas, ArPaintContext& context) {
    paintCometMarkers(frameOf(context), canvas, context.size, 0, 1);
  };
  drawings_[S::cometsPlain] = [](QPainter& canvas, ArPaintContext& context) {
    paintCometMarkers(frameOf(context), canvas, context.size);
  };
  drawings_[S::sunCircle] = [this, sunColour](QPainter& canvas, ArPaintContext& context) {
    // Recorded even though the marker is drawn separately; it stays empty when the Sun is outside
    // the canvas.
    lastSunCentre_ = onCanvas(context, context.inputs.sunAltitude, context.sunAzimuth);
    const QColor sun = sunColour();
    paintSkyBodyMarker(frameOf(context), canvas, context.size, sun, common::viewMessage(this, "body_sun"),
                       context.inputs.sunAltitude, context.sunAzimuth, 9.2 * common::textScaleOf(this));
  };
  drawings_[S::moonCircle] = [this, moonColour](QPainter& canvas, ArPaintContext& context) {
    lastMoonCentre_ = onCanvas(context, context.inputs.moonAltitude, context.moonAzimuth);
    const QColor moon = moonColour();
    paintSkyBodyMarker(frameOf(context), canvas, context.size, moon, common::viewMessage(this, "body_moon"),
                       context.inputs.moonAltitude, context.moonAzimuth, 8 * common::textScaleOf(this));
  };
  drawings_[S::sunImage] = [this, sunColour](QPainter& canvas, ArPaintContext& context) {
    lastSunCentre_ = onCanvas(context, context.inputs.sunAltitude, context.sunAzimuth);
    const QColor sun = sunColour();
    // In image mode the disc has a fixed size, 2 × 9.2 × 2 = 36.8 px at text scale 1. Otherwise no
    // size is given and the Sun's own diameter is what paintBodyDisc() has to go by.
    const std::optional<double> size = context.inputs.bodies == CelestialBodyMode::image
                                           ? std::optional<double>(2 * 9.2 * 2 * common::textScaleOf(this))
                                           : std::nullopt;
    SkyPainter::paintBodyDisc(canvas, skyFrameOf(context), {context.sunAzimuth, context.inputs.sunAltitude},
                              context.sunDiameter, size, sun);
  };
  drawings_[S::moonPicture] = [this, moonColour](QPainter& canvas, ArPaintContext& context) {
    lastMoonCentre_ = onCanvas(context, context.inputs.moonAltitude, context.moonAzimuth);
    const QColor moon = moonColour();
    // As for the Sun, with 2 × 8 × 2 = 32 px at text scale 1.
    const std::optional<double> size = context.inputs.bodies == CelestialBodyMode::image
                                           ? std::optional<double>(2 * 8 * 2 * common::textScaleOf(this))
                                           : std::nullopt;
    // The night side turned as the limb faces on screen: the camera's roll
    // turns the sky under the picture.
    const common::MoonPhasePainter phase{.radiusFactor = 0.5,
                                         .phaseAngle = context.moonPhaseAngle,
                                         .brightLimbAngle = context.moonBrightLimbAngle - context.projection.roll};
    // `phase` is a local that the callback holds by reference, so the callback is good for this
    // call alone.
    SkyPainter::paintBodyDisc(canvas, skyFrameOf(context), {context.moonAzimuth, context.inputs.moonAltitude},
                              context.moonDiameter, size, moon, [&phase](QPainter& disc, double radiusPx) {
                                disc.save();
                                // Moves the origin to the corner of the disc's square: at a radius
                                // of 16 px the picture fills 32 × 32 px around the former origin.
                                disc.translate(-radiusPx, -radiusPx);
                                phase.paint(disc, QSizeF(2 * radiusPx, 2 * radiusPx));
                                disc.restore();
                              });
  };
  drawings_[S::refreshSatellites] = [](QPainter&, ArPaintContext& context) {
    // The orbital elements and the live satellites are two separate tasks, and neither waits here
    // for the other.
    platform::runDetached(refreshSatelliteElements());
    platform::runDetached(refreshLiveSatellites(context.time));
  };
  drawings_[S::refreshRockets] = [](QPainter&, ArPaintContext& context) {
    platform::runDetached(refreshRocketOverlay(context.time, context.latitude, context.longitude));
  };
  drawings_[S::rockets] = [](QPainter& canvas, ArPaintContext& context) {
    const std::optional<RocketOverlayTrack>& track = rocketOverlayState().shown;
    // No track is shown until a refresh has found one.
    if (!track) return;
    paintRocketTrack(canvas, context, track->points, Qt::SolidLine);
    // The booster's part is optional and dashed, which tells it from the solid main track.
    if (track->boosterPoints) paintRocketTrack(canvas, context, *track->boosterPoints, Qt::DashLine);
  };
  drawings_[S::startAircraftFeed] = [](QPainter&, ArPaintContext& context) {
    // Called at each paint with this step, which start() allows for. The eye's altitude is the
    // ground plus the eye's height: 450 m and 2 m give 452 m, and an unknown ground counts as 0.
    // The view direction passed on is that of the projection in use, not the raw attitude.
    aircraftOverlayFeed().start({.latitude = context.latitude,
                                 .longitude = context.longitude,
                                 .altitude = map::cameraGroundElevation().value_or(0) + map::cameraEyeElevation()},
                                {context.projection.heading, context.projection.altitude});
  };
  drawings_[S::aircraft] = [this](QPainter& canvas, ArPaintContext& context) {
    const AirplaneOverlayMode mode = OverlayPreferences::instance().aircraftMode;
    SkyAircraftScene scene{.layerActive = mode != AirplaneOverlayMode::off,
                           .transitMode = mode == AirplaneOverlayMode::transits,
                           .items = {},
                           .projection = context.projection,
                           .usUnits = common::usesImperialUnits(),
                           .context = this};
    // The entries are those of the feed's last rebuild, seen from the observer that the start step
    // gave it.
    for (const LiveAircraftSkyEntry& entry : aircraftOverlayFeed().entries()) {
      scene.items.push_back({.label = entry.name,
                             .azimuth = entry.azimuth,
                             .altitude = entry.elevation,
                             .aheadAzimuth = entry.aheadAzimuth,
                             .aheadAltitude = entry.aheadElevation,
                             .distance = entry.slantDistance,
                             .altitudeFeet = entry.altitudeFeet,
                             .glyph = entry.iconName,
                             .trail = entry.skyPath});
    }
    paintSkyAircraft(canvas, context.size, scene);
  };
  drawings_[S::meteorRadiants] = [this](QPainter& canvas, ArPaintContext& context) {
    paintMeteorRadiants(canvas, this, context.size, context.projection, OverlayPreferences::instance().meteorMode,
                        locale().name().toStdString());
  };
  drawings_[S::coreLabel] = [this](QPainter& canvas, ArPaintContext& context) {
    const MilkyWayLabelPicture& label = milkyWayLabelPicture();
    // The picture's load starts in the constructor and its revision asks for a repaint, so the
    // label appears once both the picture and the core's point exist.
    if (!context.corePoint || !label.picture) return;
    const QPointF at = *context.corePoint;
    if (!common::isWithinExtendedBounds(at.x(), at.y(), context.size.width(), context.size.height())) return;
    // At text scale 1 a point at (100, 50) gives a 22 px square from (89, 39), so the picture is
    // centred on the core.
    const double q = 22 * common::textScaleOf(this);
    canvas.drawImage(QRectF(at.x() - q / 2, at.y() - q / 2, q, q), *label.picture);
  };
}

}  // namespace orvane::viewfinder
