/*
 * Shows the live distance between the pin being dragged and the other one. A drag change starts a
 * detached coroutine that asks the camera for the map point under the pin, stores the distance and
 * repaints; text() makes the string that both sizeHint and paintEvent use. The busy and pending
 * flags allow one run at a time, and the shared alive flag tells a run that outlasts the widget
 * not to touch it.
 */
#include "map/surface/sight_line_distance_view.h"

#include <QPainter>
#include <exception>

#include "common/format/length_formatters.h"
#include "common/geo/geodesy.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_controller.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

constexpr const char* kCameraPinId = "home_map_pin_camera";
constexpr const char* kScenePinId = "home_map_pin_scene";

}  // namespace

SightLineDistanceView::SightLineDistanceView(QString label, HomeMapController& controller,
                                             map::HomeMapCameraState& pins, QWidget* parent)
    : QWidget(parent), label_(std::move(label)), controller_(controller), pins_(pins) {
  setObjectName(QStringLiteral("sight_line_distance"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  dragListener_ = controller_.drag().pinDrag().addListener([this] { onDragChanged(); });
}

// A run may still be waiting on the camera; it holds its own share of alive_ and sees false when
// it resumes.
SightLineDistanceView::~SightLineDistanceView() {
  *alive_ = false;
  dragListener_.remove();
}

void SightLineDistanceView::onDragChanged() {
  if (!controller_.drag().pinDrag().value()) {
    if (state_.distance) {
      state_.distance.reset();
      updateGeometry();
      update();
    }
    return;
  }
  // Moves during a run only set the flag, so three of them still lead to one more run.
  if (state_.busy) {
    state_.pending = true;
    return;
  }
  updateSightLineDistance();
}

void SightLineDistanceView::updateSightLineDistance() {
  const std::optional<HomeMapDragState::PinDrag> drag = controller_.drag().pinDrag().value();
  if (!drag) return;
  std::optional<common::GeoPoint> other;
  if (drag->pinId == kCameraPinId) other = pins_.scenePinPoint.value();
  else if (drag->pinId == kScenePinId) other = pins_.cameraPinPoint.value();
  if (!other) return;
  state_.busy = true;
  // The lambda captures nothing because its closure dies when this function returns, while its
  // parameters live in the coroutine's frame until the run ends.
  auto run = [](SightLineDistanceView* self, std::shared_ptr<bool> alive, HomeMapController& controller,
                HomeMapDragState::PinDrag asked, common::GeoPoint other) -> QCoro::Task<> {
    try {
      const std::optional<common::GeoPoint> point = co_await controller.camera().latLngAtScreenPoint(asked.screenPoint);
      // The answer counts only if the pin has not moved since it was asked for; alive is tested
      // before the widget is touched.
      if (*alive && point && controller.drag().pinDrag().value() == asked) {
        self->state_.distance = common::distanceBetween(*point, other);
        self->updateGeometry();
        self->update();
      }
    } catch (const std::exception& error) {
      platform::logLine(std::string("Sight-line distance projection failed: ") + error.what());
    }
    // Also reached after a failed projection, so that one does not leave busy set. onDragChanged
    // then reads the current drag afresh, which may have ended.
    if (!*alive) co_return;
    self->state_.busy = false;
    if (self->state_.pending) {
      self->state_.pending = false;
      self->onDragChanged();
    }
  };
  platform::runDetached(run(this, alive_, controller_, *drag, *other));
}

QString SightLineDistanceView::text() const {
  if (!state_.distance) return {};
  const QString distance = QString::fromStdString(common::format::formatDistanceMeters(*state_.distance));
  return label_.isEmpty() ? distance : label_ + QStringLiteral(" ") + distance;
}

QSize SightLineDistanceView::sizeHint() const {
  // Size and weight have to match the font in paintEvent, or the measured width would not be that
  // of the drawn text.
  QFont font = this->font();
  font.setPixelSize(12);
  font.setWeight(QFont::DemiBold);
  const QFontMetrics metrics(font);
  const QString shown = text();
  if (shown.isEmpty()) return {0, 0};
  return {metrics.horizontalAdvance(shown) + 16, metrics.height() + 8};
}

void SightLineDistanceView::paintEvent(QPaintEvent*) {
  const QString shown = text();
  if (shown.isEmpty()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  QColor plate = colors.surface;
  plate.setAlphaF(0.85);
  painter.setPen(Qt::NoPen);
  painter.setBrush(plate);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  QFont font = painter.font();
  font.setPixelSize(12);
  font.setWeight(QFont::DemiBold);
  painter.setFont(font);
  painter.setPen(colors.text);
  painter.drawText(rect(), Qt::AlignCenter, shown);
}

}  // namespace orvane::map
