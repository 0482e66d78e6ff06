/*
 * Tracks a dragged pin and paints its icon with the coordinates under it. Each change of the drag
 * notifier reaches dragChanged(), which either starts compute() or marks that another pass is
 * needed. compute() turns the screen point into a map point asynchronously, stores the result and
 * shows or hides the widget, and paintEvent() draws what was stored.
 */
#include "map/selection/ui/camera/pin_drag_readout.h"

#include <QPainter>
#include <QPointer>

#include "map/state/home_map_controller.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

constexpr int kHeight = 28;
constexpr int kIconSize = 18;

std::optional<common::HomeMapPinKind> pinOfItem(const std::string& itemId) {
  if (itemId == "home_map_pin_camera") return common::HomeMapPinKind::camera;
  if (itemId == "home_map_pin_scene") return common::HomeMapPinKind::scene;
  return std::nullopt;
}

}  // namespace

PinDragReadout::PinDragReadout(HomeMapController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  setObjectName("pin_drag_readout");
  listening_ = controller_.drag().pinDrag().addListener([this] { dragChanged(); });
  setVisible(false);
}

// However many moves arrive during a lookup, they set one flag. Three moves therefore cost one
// further lookup, which reads the newest position.
void PinDragReadout::dragChanged() {
  if (computing_) {
    pending_ = true;
    return;
  }
  platform::runDetached(compute());
}

QCoro::Task<> PinDragReadout::compute() {
  // The widget can be destroyed while the lookup is awaited, so self must be checked before any
  // member is touched again.
  QPointer<PinDragReadout> self(this);
  computing_ = true;
  // The drag is copied, so this pass keeps one pin and screen point even if the notifier changes
  // during the wait. With no drag the lookup is skipped and the readout hides.
  const std::optional<HomeMapDragState::PinDrag> drag = controller_.drag().pinDrag().value();
  const std::optional<common::HomeMapPinKind> pin = drag ? pinOfItem(drag->pinId) : std::nullopt;
  std::optional<common::GeoPoint> point;
  if (pin) point = co_await controller_.camera().latLngAtScreenPoint(drag->screenPoint);
  if (!self) co_return;
  computing_ = false;
  // Pin and point are set or cleared together; a lookup without a result hides the readout as
  // well.
  pin_ = point ? pin : std::nullopt;
  point_ = pin_ ? point : std::nullopt;
  setVisible(pin_.has_value());
  update();
  if (pending_) {
    // Cleared before the next pass, so that moves arriving during that pass can request yet
    // another one.
    pending_ = false;
    co_await compute();
  }
}

QString PinDragReadout::text() const {
  if (!pin_ || !point_) return {};
  return QString::fromStdString(common::pointText(*point_));
}

QSize PinDragReadout::sizeHint() const { return {220, kHeight}; }

void PinDragReadout::paintEvent(QPaintEvent*) {
  if (!pin_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& theme = platform::ui::Theme::of(this);
  const QColor colour = theme.colors().text;
  const QRectF icon(0, (height() - kIconSize) / 2.0, kIconSize, kIconSize);
  platform::ui::paintMaterialIcon(painter, icon, *pin_ == common::HomeMapPinKind::camera ? "photo_camera" : "place",
                                  colour, kIconSize);
  QFont font = theme.font(1.0, 600);
  font.setPixelSize(13);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(QRectF(kIconSize + 6, 0, width() - kIconSize - 6, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   text());
}

}  // namespace orvane::map
