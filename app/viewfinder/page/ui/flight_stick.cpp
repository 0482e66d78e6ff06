#include "viewfinder/page/ui/flight_stick.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::viewfinder {

namespace {

constexpr double kKnobRadius = 26;
constexpr std::array<const char*, 3> kGearLetters{"C", "N", "S"};

bool turnedSideways(int quarterTurns) { return ((quarterTurns % 4) + 4) % 2 == 1; }

}  // namespace

FlightStick::FlightStick(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  setObjectName(QStringLiteral("flightStick"));
  setFixedSize(sizeHint());
}

std::optional<QString> FlightStick::speedText() const {
  if (!pressed_ && knobOffset_ == StickVector{}) return std::nullopt;
  if (!params_.labelText) return std::nullopt;
  return params_.labelText(stickVector(knobOffset_, params_.quarterTurns));
}

void FlightStick::dragStick(QPointF position) {
  knobOffset_ = knobOffsetFor(position.x(), position.y());
  pressed_ = true;
  update();
  if (params_.onOutput) params_.onOutput(stickOutput(knobOffset_, params_.quarterTurns));
}

void FlightStick::releaseStick() {
  tracking_ = false;
  if (!pressed_ && knobOffset_ == StickVector{}) return;
  knobOffset_ = {};
  pressed_ = false;
  update();
  if (params_.onOutput) params_.onOutput({0, 0});
}

void FlightStick::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  const QPointF centre(kStickPadCentre, kStickPadCentre);
  painter.setPen(QPen(platform::ui::withAlpha(colors.text, 0.35), 1.5));
  painter.setBrush(platform::ui::withAlpha(colors.background, 0.35));
  painter.drawEllipse(centre, kStickPadCentre - 2, kStickPadCentre - 2);
  const AerialStickLabels labels = rotatedStickLabels(params_.labels, params_.quarterTurns);
  const std::array<QRectF, 4> sides{QRectF(44, 4, 80, 22), QRectF(140, 73, 26, 22), QRectF(44, 142, 80, 22),
                                    QRectF(2, 73, 26, 22)};
  painter.setFont(theme.font(0.75, 600));
  painter.setPen(platform::ui::withAlpha(colors.text, 0.8));
  for (std::size_t side = 0; side < 4; ++side) {
    const AerialStickLabel& label = labels[side];
    if (label.text.empty()) continue;
    if (label.kind == AerialStickMarkKind::arrow) {
      platform::ui::paintMaterialIcon(painter, sides[side], label.text, platform::ui::withAlpha(colors.text, 0.8), 18);
    } else {
      painter.drawText(sides[side], Qt::AlignCenter, QString::fromStdString(label.text));
    }
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(pressed_ ? colors.accent : platform::ui::withAlpha(colors.text, 0.75));
  painter.drawEllipse(centre + QPointF(knobOffset_.x, knobOffset_.y), kKnobRadius, kKnobRadius);
  if (const std::optional<QString> text = speedText()) {
    painter.setPen(colors.text);
    painter.setFont(theme.font(0.8, 700));
    painter.drawText(QRectF(0, 108, width(), 24), Qt::AlignCenter, *text);
  }
}

void FlightStick::mousePressEvent(QMouseEvent* event) {
  // The first pointer on the stick steers it; others are ignored.
  if (tracking_ || event->button() != Qt::LeftButton) return;
  tracking_ = true;
  dragStick(event->position());
  event->accept();
}

void FlightStick::mouseMoveEvent(QMouseEvent* event) {
  if (!tracking_) return;
  dragStick(event->position());
  event->accept();
}

void FlightStick::mouseReleaseEvent(QMouseEvent* event) {
  if (!tracking_ || event->button() != Qt::LeftButton) return;
  releaseStick();
  event->accept();
}

FlightGearSwitch::FlightGearSwitch(AerialFlightGear gear, std::function<void(AerialFlightGear)> onChange,
                                   int quarterTurns, QWidget* parent)
    : QWidget(parent), gear_(gear), onChange_(std::move(onChange)), quarterTurns_(quarterTurns) {
  setObjectName(QStringLiteral("flightGearSwitch"));
  setFixedSize(sizeHint());
}

QSize FlightGearSwitch::sizeHint() const {
  const QSize size(static_cast<int>(kGearSwitchWidth), static_cast<int>(kGearSwitchHeight));
  return turnedSideways(quarterTurns_) ? size.transposed() : size;
}

void FlightGearSwitch::setGear(AerialFlightGear gear) {
  gear_ = gear;
  update();
}

double FlightGearSwitch::alongSwitch(QPointF position) const {
  switch (((quarterTurns_ % 4) + 4) % 4) {
    case 1: return position.y();
    case 2: return kGearSwitchWidth - position.x();
    case 3: return kGearSwitchWidth - position.y();
    default: return position.x();
  }
}

void FlightGearSwitch::dragTo(QPointF position) {
  const int index = gearIndexAt(alongSwitch(position));
  if (dragIndex_ == index) return;
  dragIndex_ = index;
  update();
}

void FlightGearSwitch::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  painter.translate(width() / 2.0, height() / 2.0);
  painter.rotate(90.0 * quarterTurns_);
  painter.translate(-kGearSwitchWidth / 2, -kGearSwitchHeight / 2);
  const QRectF track(0, 0, kGearSwitchWidth, kGearSwitchHeight);
  painter.setPen(QPen(platform::ui::withAlpha(colors.text, 0.35), 1));
  painter.setBrush(platform::ui::withAlpha(colors.background, 0.55));
  painter.drawRoundedRect(track.adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
  const int shown = dragIndex_.value_or(static_cast<int>(gear_));
  const double knobX = 16 + 31.0 * shown;
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors.accent);
  painter.drawEllipse(QPointF(knobX, kGearSwitchHeight / 2), 14, 14);
  painter.setFont(theme.font(0.8, 800));
  for (int i = 0; i < 3; ++i) {
    painter.setPen(i == shown ? colors.accentInk : colors.text);
    painter.drawText(QRectF(16 + 31.0 * i - 14, 0, 28, kGearSwitchHeight), Qt::AlignCenter, kGearLetters[i]);
  }
}

void FlightGearSwitch::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragTo(event->position());
  event->accept();
}

void FlightGearSwitch::mouseMoveEvent(QMouseEvent* event) {
  if (!dragIndex_) return;
  dragTo(event->position());
  event->accept();
}

void FlightGearSwitch::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragIndex_) return;
  const auto chosen = static_cast<AerialFlightGear>(*dragIndex_);
  dragIndex_.reset();
  update();
  event->accept();
  if (chosen != gear_ && onChange_) onChange_(chosen);
}

}  // namespace orvane::viewfinder
