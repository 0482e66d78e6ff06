/*
 * Works out the angle and height difference from the camera's eye to the scene's top and paints
 * them as one line of text. Each change of input runs recompute(), which shows the result at once
 * when both ground elevations are known and otherwise starts fetchAndShow() to read the missing
 * ones. A generation number, raised for each new set of inputs, lets a lookup that finishes late
 * see that it is outdated. show() and clearValues() set or clear both values together, so painting
 * needs to test only the angle.
 */
#include "map/selection/ui/camera/elevation_angle_readout.h"

#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <exception>

#include "common/format/length_formatters.h"
#include "common/geo/local_frames.h"
#include "common/terrain/ports.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

constexpr int kHeight = 28;

// Without a loader the result is a null grid, which fetchAndShow() handles like a failed load. The
// loader is copied into the coroutine, so it outlives the wait even if the port is given another
// one.
QCoro::Task<std::shared_ptr<const common::ElevationGrid>> loadCells(common::GeoBox box) {
  const auto cells = common::terrainLoadersPort.get().elevationCells;
  if (!cells) co_return std::shared_ptr<const common::ElevationGrid>();
  co_return co_await cells(box);
}

// An unknown elevation becomes "-", so in the signature it differs from a known 0, which reads
// "0.000000".
std::string number(std::optional<double> value) { return value ? std::to_string(*value) : std::string("-"); }

// The sign is always written: 2.44 gives "+2.4" and -0.31 gives "-0.3". The unit goes through
// UTF-8 because the degree sign takes more than one byte.
QString signed1(double value, const char* unit) {
  return QString::asprintf("%+.1f", value) + QString::fromUtf8(unit);
}

}  // namespace

ElevationAngleReadout::ElevationAngleReadout(CellsFetch fetch, QWidget* parent)
    : QWidget(parent), fetch_(fetch ? std::move(fetch) : CellsFetch(&loadCells)) {
  setObjectName("elevation_angle_readout");
  refresh_.setInterval(2000);
  // The timer only repaints. paintEvent() formats the stored values and reads the theme again, but
  // nothing is recomputed.
  connect(&refresh_, &QTimer::timeout, this, [this] { update(); });
  for (platform::Listenable* input :
       std::initializer_list<platform::Listenable*>{&cameraPinLocation(), &scenePinLocation(), &cameraHeight(),
                                                    &sceneHeight(), &cameraGroundElevationOverride(),
                                                    &cameraMarkerLink(), &sceneGroundElevation()}) {
    listeners_.push_back(input->addListener([this] { recompute(); }));
  }
  recompute();
}

void ElevationAngleReadout::recompute() {
  const std::optional<common::GeoPoint> camera = cameraPinLocation().value();
  const std::optional<common::GeoPoint> scene = scenePinLocation().value();
  if (!camera || !scene) {
    // Forgetting the signature makes the same pins compute again when they return, and the new
    // generation drops a lookup still under way.
    signature_.clear();
    ++generation_;
    clearValues();
    return;
  }
  const double eye = cameraEyeElevation();
  const double height = sceneHeight().value().value_or(0);
  const std::optional<double> cameraGround = cameraGroundElevation();
  const std::optional<double> sceneGround = sceneGroundElevation().value();
  // Joins all the inputs into one text, such as
  // "46.500000,7.900000,46.400000,8.000000,1.600000,0.000000,-,1800.000000". Six decimals mean
  // that moves well below 0.000001 degree, about 0.1 m of latitude, count as no change.
  std::string signature;
  for (const std::string& part : {std::to_string(camera->latitude), std::to_string(camera->longitude),
                                  std::to_string(scene->latitude), std::to_string(scene->longitude),
                                  std::to_string(eye), std::to_string(height), number(cameraGround),
                                  number(sceneGround)}) {
    if (!signature.empty()) signature += ",";
    signature += part;
  }
  if (signature == signature_) return;
  signature_ = std::move(signature);
  // Raised on the direct path as well, so an older lookup can't overwrite the values shown there.
  const int generation = ++generation_;
  if (cameraGround && sceneGround) {
    show(*camera, *scene, *cameraGround + eye, *sceneGround + height);
    return;
  }
  platform::runDetached(fetchAndShow(*camera, *scene, eye, height, cameraGround, sceneGround, generation));
}

QCoro::Task<> ElevationAngleReadout::fetchAndShow(common::GeoPoint camera, common::GeoPoint scene, double eye,
                                                  double sceneHeight, std::optional<double> cameraGround,
                                                  std::optional<double> sceneGround, int generation) {
  QPointer<ElevationAngleReadout> self(this);
  // The pins may lie either way round: a camera at 46.5, 7.9 and a scene at 46.4, 8.0 give the box
  // 46.4, 7.9 to 46.5, 8.0.
  const common::GeoBox box{std::min(camera.latitude, scene.latitude), std::min(camera.longitude, scene.longitude),
                           std::max(camera.latitude, scene.latitude), std::max(camera.longitude, scene.longitude)};
  std::shared_ptr<const common::ElevationGrid> cells;
  // A failed load is logged and leaves the grid null, so the code below clears the readout instead
  // of letting the error escape the detached task.
  try {
    cells = co_await fetch_(box);
  } catch (...) {
    platform::logLine("[pins] elevation cells for the elevation angle failed: " +
                      platform::describeError(std::current_exception()));
  }
  // The widget may have been destroyed during the wait. It has to be tested first, because
  // generation_ is a member and can be read only while the widget lives.
  if (!self || generation != generation_) co_return;
  if (cells) {
    // The grid fills in only what was unknown when the lookup began; an elevation already known is
    // kept.
    if (!cameraGround) cameraGround = cells->elevationAt(camera.latitude, camera.longitude);
    if (!sceneGround) sceneGround = cells->elevationAt(scene.latitude, scene.longitude);
  }
  if (!cameraGround || !sceneGround) {
    clearValues();
    co_return;
  }
  show(camera, scene, *cameraGround + eye, *sceneGround + sceneHeight);
}

void ElevationAngleReadout::show(common::GeoPoint camera, common::GeoPoint scene, double cameraAltitude,
                                 double sceneAltitude) {
  heightDifference_ = sceneAltitude - cameraAltitude;
  angle_ = common::elevationAngleBetween(camera, scene, cameraAltitude, sceneAltitude);
  // Starting a running QTimer sets its wait back to the beginning, so frequent changes would keep
  // putting off the next repaint.
  if (!refresh_.isActive()) refresh_.start();
  update();
}

void ElevationAngleReadout::clearValues() {
  angle_.reset();
  heightDifference_.reset();
  refresh_.stop();
  update();
}

QString ElevationAngleReadout::angleText() const { return angle_ ? signed1(*angle_, "°") : QString(); }

// The sign is added by hand to the formatted magnitude, using the true minus sign U+2212; a
// difference of zero gets a plus.
QString ElevationAngleReadout::heightText() const {
  if (!heightDifference_) return {};
  const std::string magnitude = common::formatHeight(std::abs(*heightDifference_), 0);
  return QString(*heightDifference_ < 0 ? QChar(0x2212) : QChar('+')) + QString::fromStdString(magnitude);
}

QSize ElevationAngleReadout::sizeHint() const { return {220, kHeight}; }

void ElevationAngleReadout::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const auto& theme = platform::ui::Theme::of(this);
  QFont font = theme.font(1.0, 600);
  font.setPixelSize(13);
  painter.setFont(font);
  painter.setPen(angle_ ? theme.colors().text : theme.colors().dimText);
  const QString shown = angle_ ? angleText() + QStringLiteral("  ·  ") + heightText() : QStringLiteral("—");
  painter.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("∠ ") + shown);
}

}  // namespace orvane::map
