/*
 * Draws a map scale bar from the camera's latitude and zoom, refined by measuring how far apart
 * the map engine places two known points. Camera, preference and display changes request a
 * repaint, and painting works out the label and width anew, so no drawn result is stored.
 * Measurement is asynchronous: calibrate() numbers each request, and applyMeasurement() accepts an
 * answer only while its number is still the latest. The correction factor in state_ links the two
 * paths.
 */
#include "map/surface/home_scale_bar.h"

#include <QLocale>
#include <QPainter>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "map/state/home_map_camera.h"
#include "map/state/map_preferences.h"
#include "map/surface/scale_bar_painter.h"
#include "platform/core/async.h"

namespace orvane::map {
namespace {

// The distance between two screen points, none when either is unknown.
QCoro::Task<std::optional<double>> measureStep(HomeMapCamera& camera, common::GeoPoint from,
                                               common::GeoPoint to) {
  const std::optional<common::PlanePoint> a = co_await camera.screenPointForLatLng(from);
  const std::optional<common::PlanePoint> b = co_await camera.screenPointForLatLng(to);
  if (!a || !b) co_return std::nullopt;
  co_return std::hypot(b->x - a->x, b->y - a->y);
}

// A free function with by-value parameters keeps the points, the guarded pointer and the callback
// in the coroutine's own frame after calibrate() has returned. The camera is held by reference and
// must outlive the wait.
QCoro::Task<> calibrateLater(QPointer<HomeScaleBar> bar, HomeMapCamera& camera, int generation,
                             common::GeoPoint from, common::GeoPoint to,
                             std::function<void(int, std::optional<double>)> apply) {
  const std::optional<double> distance = co_await measureStep(camera, from, to);
  // The view may have gone while the engine answered.
  if (bar) apply(generation, distance);
}

}  // namespace

QString scaleLengthLabel(const ScaleLength& length, const QString& localeName) {
  const QLocale locale(localeName);
  int decimals = 0;
  // Finds the fewest decimals that show the number exactly, up to six. 2.5 is not whole, but 25
  // is, so it gets one decimal; 500 gets none. The 1e-9 tolerance absorbs binary rounding error.
  while (decimals < 6 && std::abs(length.number * std::pow(10.0, decimals) -
                                  std::round(length.number * std::pow(10.0, decimals))) > 1e-9) {
    ++decimals;
  }
  return locale.toString(length.number, 'f', decimals) + QLatin1Char(' ') + QString::fromStdString(length.unit);
}

HomeScaleBar::HomeScaleBar(HomeMapCamera& camera, MapPreference& shown, common::DisplaySettings& display,
                           QWidget* parent)
    : QWidget(parent), camera_(camera), shown_(shown), display_(display) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setObjectName(QStringLiteral("home_scale_bar"));
  rebuildListener_ = platform::listenToAll(
      {&shown_, &camera_.cameraMoveRevisionChanges(),
       &camera_.idleRevisionChanges(), &display_},
      [this] { rebuild(); });
  // Move revisions are left out here, so the engine is asked to project points when the camera
  // comes to rest, not at each step of a movement.
  calibrateListener_ = platform::listenToAll(
      {&shown_, &camera_.idleRevisionChanges()}, [this] { calibrate(); });
  // A newly attached view measures afresh.
  viewListener_ = camera_.viewRevisionChanges().addListener([this] {
    // The factor was measured on the earlier view's projection, so it returns to the neutral 1
    // until the new view has been measured.
    state_.scaleCorrection = 1;
    rebuild();
    calibrate();
  });
  calibrate();
}

std::optional<double> HomeScaleBar::metresPerPixel() const {
  const auto target = camera_.currentCameraTarget();
  const auto zoom = camera_.currentCameraZoom();
  if (!target || !zoom) return std::nullopt;
  // Latitude is needed because Web Mercator stretches the ground towards the poles: at 60° a pixel
  // covers half the distance it covers at the equator.
  return groundMetresPerPixel(target->latitude, *zoom, state_.scaleCorrection);
}

std::optional<HomeScaleBar::Bar> HomeScaleBar::bar() const {
  if (!shown_.value()) return std::nullopt;
  const std::optional<double> resolution = metresPerPixel();
  if (!resolution) return std::nullopt;
  const std::optional<ScaleLength> length =
      chooseScaleLength(*resolution, display_.unitSystem() == common::UnitSystem::us);
  if (!length) return std::nullopt;
  const auto messages = common::appMessagesOf(this);
  const QString locale = messages ? QString::fromStdString(messages->localeName()) : QStringLiteral("en");
  // Dividing by the same corrected resolution that chose the length keeps label and width in step:
  // 1,000 m at 10 m per pixel gives 100 px.
  return Bar{scaleLengthLabel(*length, locale), length->metres / *resolution};
}

void HomeScaleBar::calibrate() {
  if (!shown_.value()) return;
  const auto target = camera_.currentCameraTarget();
  const auto zoom = camera_.currentCameraZoom();
  if (!target || !zoom) return;
  const std::optional<CalibrationSample> sample = calibrationSample(target->latitude, target->longitude, *zoom);
  if (!sample) return;
  // The number is taken after the guards, so a call that cannot measure leaves an earlier request
  // valid. With requests 4 and 5 pending, the answer to 4 is dropped in whichever order they
  // arrive.
  const int generation = ++state_.calibrationGeneration;
  QPointer<HomeScaleBar> self(this);
  platform::runDetached(calibrateLater(self, camera_, generation, *target,
                                       common::GeoPoint{target->latitude, sample->sampleLongitude},
                                       [self](int measured, std::optional<double> distance) {
                                         if (self) self->applyMeasurement(measured, distance);
                                       }));
}

void HomeScaleBar::applyMeasurement(int generation, std::optional<double> distance) {
  // A bar switched off or a newer calibration meanwhile: the answer is stale.
  if (!shown_.value() || generation != state_.calibrationGeneration || !distance) return;
  // No correction means the current factor stays and no repaint is requested.
  const std::optional<double> correction = correctionFromMeasurement(*distance, state_.scaleCorrection);
  if (!correction) return;
  state_.scaleCorrection = *correction;
  rebuild();
}

void HomeScaleBar::rebuild() { update(); }

void HomeScaleBar::setOverDarkMap(bool dark) {
  if (dark == overDarkMap_) return;
  overDarkMap_ = dark;
  update();
}

void HomeScaleBar::paintEvent(QPaintEvent*) {
  const std::optional<Bar> shownBar = bar();
  if (!shownBar) return;
  QPainter painter(this);
  // Ink and halo are opposites in brightness, so the bar stays legible where the map beneath it is
  // locally light or dark.
  const QColor ink = overDarkMap_ ? QColor(0xF5, 0xF5, 0xF5) : QColor(0x1E, 0x1E, 0x1E);
  QColor halo = overDarkMap_ ? QColor(0, 0, 0) : QColor(0xFF, 0xFF, 0xFF);
  halo.setAlphaF(0.7);
  ScaleBarPainter(shownBar->label, shownBar->width).paint(painter, QRectF(rect()), ink, halo);
}

}  // namespace orvane::map
