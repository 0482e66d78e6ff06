/*
 * Draws and steers two hand-painted flight controls, a stick and a gear switch. Mouse and touch
 * input on the stick both end in dragStick and releaseStick, with one tracking flag between them
 * so that a press is ignored while another pointer steers. The knob offset is kept as it looks on
 * screen; quarterTurns comes in only when an output or a speed text is made from it. The switch
 * holds a drag index beside its gear: while a drag runs, the index decides what is shown, and the
 * knob glides between two stored places as its animation runs from 0 to 1.
 */
#include "viewfinder/page/ui/flight_stick.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTouchEvent>
#include <chrono>
#include <cmath>

#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::viewfinder {

namespace {

constexpr double kKnobRadius = 26;
constexpr std::array<const char*, 3> kGearLetters{"C", "N", "S"};
constexpr platform::ui::Motion kGearKnobMotion{.duration = std::chrono::milliseconds(140),
                                               .curve = platform::ui::curves::easeOut};

// The centre of the gear knob at a gear index, along the switch.
double gearKnobAt(int index) { return 16 + 31.0 * index; }

// Adding 4 after the first remainder brings negative turns into range: -1 becomes 3 and counts as
// sideways, -2 becomes 2 and does not.
bool turnedSideways(int quarterTurns) { return ((quarterTurns % 4) + 4) % 2 == 1; }

}  // namespace

FlightStick::FlightStick(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  setObjectName(QStringLiteral("flightStick"));
  setFixedSize(sizeHint());
  // Without this attribute Qt sends the widget no touch events, and two fingers could not steer
  // two sticks at once.
  setAttribute(Qt::WA_AcceptTouchEvents);
}

// A press at the exact centre leaves the offset zero but still shows the text, because either a
// press or a moved knob is enough.
std::optional<QString> FlightStick::speedText() const {
  if (!pressed_ && knobOffset_ == StickVector{}) return std::nullopt;
  if (!params_.labelText) return std::nullopt;
  return params_.labelText(stickVector(knobOffset_, params_.quarterTurns));
}

// The new offset and the pressed flag are stored before the callback runs, so a listener that
// reads the stick back sees the state it is being told about.
void FlightStick::dragStick(QPointF position) {
  knobOffset_ = knobOffsetFor(position.x(), position.y());
  pressed_ = true;
  update();
  if (params_.onOutput) params_.onOutput(stickOutput(knobOffset_, params_.quarterTurns));
}

// The tracking state is cleared even when the knob already rests. A second call returns before the
// report, so the closing (0, 0) goes out once for each drag.
void FlightStick::releaseStick() {
  tracking_ = false;
  touchPoint_.reset();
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
  // In the order top, right, bottom, left, matching the turned labels. On the 168 wide pad the top
  // box spans 44 to 124, which centres it on 84.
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

bool FlightStick::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      touched(static_cast<QTouchEvent*>(event));
      return true;
    default:
      return QWidget::event(event);
  }
}

void FlightStick::touched(QTouchEvent* event) {
  // Qt makes mouse events out of touches that nobody accepts, so even the fingers ignored below
  // are accepted.
  event->accept();
  if (event->type() == QEvent::TouchCancel) {
    if (touchPoint_) releaseStick();
    return;
  }
  if (!touchPoint_) {
    // A finger that lands while the mouse steers is ignored like any other.
    if (tracking_) return;
    // Only a finger landing in this very event can take the stick. One that was ignored earlier no
    // longer counts as pressed, so it does not take over when the steering finger lifts.
    for (const QEventPoint& point : event->points()) {
      if (point.state() != QEventPoint::Pressed) continue;
      touchPoint_ = point.id();
      tracking_ = true;
      dragStick(point.position());
      return;
    }
    return;
  }
  // Follows the steering finger by its id, since the points of other fingers can come in the same
  // event. A finger that is merely held still changes nothing.
  for (const QEventPoint& point : event->points()) {
    if (point.id() != *touchPoint_) continue;
    if (point.state() == QEventPoint::Released) {
      releaseStick();
    } else if (point.state() == QEventPoint::Updated) {
      dragStick(point.position());
    }
    return;
  }
  // The steering finger is no longer reported: its touch has ended.
  if (event->type() == QEvent::TouchEnd) releaseStick();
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
    : QWidget(parent),
      gear_(gear),
      onChange_(std::move(onChange)),
      quarterTurns_(quarterTurns),
      knob_(kGearKnobMotion),
      knobFrom_(gearKnobAt(static_cast<int>(gear))),
      knobTo_(knobFrom_) {
  setObjectName(QStringLiteral("flightGearSwitch"));
  setFixedSize(sizeHint());
  // At 1 the knob stands at knobTo_, so the first paint shows the given gear at rest. The listener
  // is added afterwards and repaints on later steps.
  knob_.setValue(1);
  knobListening_ = knob_.addListener([this] { update(); });
}

QSize FlightGearSwitch::sizeHint() const {
  const QSize size(static_cast<int>(kGearSwitchWidth), static_cast<int>(kGearSwitchHeight));
  return turnedSideways(quarterTurns_) ? size.transposed() : size;
}

// Never calls onChange_, so an owner can call it from inside that callback. During a drag the knob
// stays with the drag index and the new gear shows once the drag ends.
void FlightGearSwitch::setGear(AerialFlightGear gear) {
  gear_ = gear;
  followShownGear();
  update();
}

double FlightGearSwitch::knobPosition() const {
  return platform::ui::Animation::lerp(knobFrom_, knobTo_, knob_.value());
}

void FlightGearSwitch::followShownGear() {
  const double target = gearKnobAt(dragIndex_.value_or(static_cast<int>(gear_)));
  // Leaves a glide to the same place running instead of starting it over.
  if (target == knobTo_) return;
  // The present place is read before the value goes back to 0, otherwise the knob would jump.
  // Turned towards 78 while passing 31.5, it glides from 31.5.
  knobFrom_ = knobPosition();
  knobTo_ = target;
  knob_.setValue(0);
  knob_.forward();
}

// Undoes the turn made in paintEvent. With three quarter turns the first gear lies at the bottom:
// a pointer at y = 78 on the 94 long switch gives 94 - 78 = 16, that gear's centre.
double FlightGearSwitch::alongSwitch(QPointF position) const {
  switch (((quarterTurns_ % 4) + 4) % 4) {
    case 1:
      return position.y();
    case 2:
      return kGearSwitchWidth - position.x();
    case 3:
      return kGearSwitchWidth - position.y();
    default:
      return position.x();
  }
}

void FlightGearSwitch::dragTo(QPointF position) {
  const int index = gearIndexAt(alongSwitch(position));
  // An empty dragIndex_ equals no index, so a press always begins a drag, even on the current
  // gear.
  if (dragIndex_ == index) return;
  dragIndex_ = index;
  followShownGear();
  update();
}

void FlightGearSwitch::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  // These steps apply to the drawing in reverse: the switch is centred on the origin, turned, then
  // moved to the widget's middle. Everything below can therefore use upright coordinates.
  painter.translate(width() / 2.0, height() / 2.0);
  painter.rotate(90.0 * quarterTurns_);
  painter.translate(-kGearSwitchWidth / 2, -kGearSwitchHeight / 2);
  const QRectF track(0, 0, kGearSwitchWidth, kGearSwitchHeight);
  painter.setPen(QPen(platform::ui::withAlpha(colors.text, 0.35), 1));
  painter.setBrush(platform::ui::withAlpha(colors.background, 0.55));
  painter.drawRoundedRect(track.adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
  const int shown = dragIndex_.value_or(static_cast<int>(gear_));
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors.accent);
  painter.drawEllipse(QPointF(knobPosition(), kGearSwitchHeight / 2), 14, 14);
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
  // Cleared before the callback, so that a setGear call from the owner moves the knob to the gear
  // and not to the finished drag.
  dragIndex_.reset();
  update();
  event->accept();
  if (chosen != gear_ && onChange_) {
    // The callback may delete this switch, for example by rebuilding the controls around it.
    const QPointer<FlightGearSwitch> self(this);
    onChange_(chosen);
    // The owner has set the new gear, or kept the old one.
    if (!self) return;
  }
  // Brings the knob back when the owner kept the old gear; after an accepted change it is already
  // on its way and this does nothing.
  followShownGear();
}

}  // namespace orvane::viewfinder
