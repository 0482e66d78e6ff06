/*
 * Builds the small widgets the timelapse preset chooser is put together from. The angle stepper is
 * the base piece: it holds a value near a default, and the altitude and core editors combine one
 * or two of them and pass their changes on through callbacks. The eclipse chips work differently,
 * as their selected state is fixed at construction and a tap just reports the choice. None of
 * these widgets knows the planner's state, so whoever creates them stores the change and rebuilds
 * what depends on it.
 */
#include "planning/ephemeris/timelapse/ui/timelapse_sheet_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <cmath>

#include "common/l10n/view_message.h"
#include "planning/ephemeris/timelapse/core/timelapse_angle_texts.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

namespace {

// Reads the alpha byte as well, so translucent gradient colours stay translucent.
QColor colorOf(std::uint32_t argb) { return QColor::fromRgba(argb); }

QLabel* arrowLabel(QWidget* parent) {
  auto* arrow = new QLabel(QStringLiteral("→"), parent);
  arrow->setFont(Theme::of(parent).font(1.0, 600));
  return arrow;
}

}  // namespace

QString formatSignedDegrees(double value) {
  // Zero is handled first because it carries no sign; negative zero compares equal and also gives
  // "0°".
  if (value == 0) return QStringLiteral("0°");
  const QString sign = value > 0 ? QStringLiteral("+") : QStringLiteral("−");
  // The sign is already chosen, so the digits come from the magnitude: −1.5 gives "−" and "1.5",
  // while 3.0 is whole and gives "+3°".
  const double magnitude = std::fabs(value);
  const QString number = magnitude == std::floor(magnitude) ? QString::number(static_cast<long long>(magnitude))
                                                            : QString::number(magnitude, 'f', 1);
  return sign + number + QStringLiteral("°");
}

AngleStepper::AngleStepper(double value, double defaultValue, std::function<void(double)> onChanged, QWidget* parent)
    : QWidget(parent), value_(value), default_(defaultValue), onChanged_(std::move(onChanged)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  QFont font = Theme::of(this).font(0.85, 600);
  // Chevrons at the value's size plus 4, in a tap area of at least 26 x 30.
  const QFont chevrons = platform::ui::materialIconFont(QFontInfo(font).pixelSize() + 4);
  minus_ = new QToolButton(this);
  minus_->setObjectName("angleMinus");
  minus_->setFont(chevrons);
  minus_->setText(platform::ui::materialIcon("chevron_left"));
  minus_->setMinimumSize(26, 30);
  minus_->setAutoRaise(true);
  plus_ = new QToolButton(this);
  plus_->setObjectName("anglePlus");
  plus_->setFont(chevrons);
  plus_->setText(platform::ui::materialIcon("chevron_right"));
  plus_->setMinimumSize(26, 30);
  plus_->setAutoRaise(true);
  label_ = new QLabel(this);
  label_->setObjectName("angleValue");
  label_->setAlignment(Qt::AlignCenter);
  label_->setFont(font);
  // Reserves room for a signed two-digit value with a decimal, so the chevrons stay in place under
  // the pointer when the text goes from "0°" to "−1.5°".
  label_->setMinimumWidth(QFontMetrics(font).horizontalAdvance(QStringLiteral("−88.8°")));
  row->addWidget(minus_);
  row->addWidget(label_);
  row->addWidget(plus_);
  connect(minus_, &QToolButton::clicked, this, [this] { step(-1); });
  connect(plus_, &QToolButton::clicked, this, [this] { step(1); });
  refresh();
}

void AngleStepper::step(double by) {
  // The clamp is around the default, not the current value, so repeated steps cannot drift away.
  // With default 0 and value 5.5, a step up asks for 6.5 and ends at 6; a further step changes
  // nothing and makes no callback.
  const double next = clampWithinSixDegrees(default_, value_ + by);
  if (next == value_) return;
  // The value and the buttons are updated before the callback, so a listener that reads value()
  // gets the new angle.
  value_ = next;
  refresh();
  if (onChanged_) onChanged_(value_);
}

void AngleStepper::refresh() {
  label_->setText(formatSignedDegrees(value_));
  // The comparisons are strict, so a button goes grey exactly at its limit: with default 0 and a
  // reach of 6, plus is disabled at 6 and enabled at 5.5.
  minus_->setEnabled(value_ > default_ - kAngleReach);
  plus_->setEnabled(value_ < default_ + kAngleReach);
}

AltitudeWindowEditor::AltitudeWindowEditor(const QString& bodyName, double start, double startDefault, double end, double endDefault,
                       std::function<void(double, double)> onChanged, QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  auto* body = new QLabel(bodyName, this);
  body->setFont(Theme::of(this).font(0.85, 600));
  row->addWidget(body);
  // Both steppers report through the same callback, so it is held in a shared pointer that each
  // lambda copies.
  auto shared = std::make_shared<std::function<void(double, double)>>(std::move(onChanged));
  // This lambda reads end_ before it is assigned below. That works because it captures `this` and
  // looks end_ up at the time of a step, and the stepper's constructor makes no callback.
  start_ = new AngleStepper(start, startDefault, [this, shared](double value) {
    if (*shared) (*shared)(value, end_->value());
  }, this);
  end_ = new AngleStepper(end, endDefault, [this, shared](double value) {
    if (*shared) (*shared)(start_->value(), value);
  }, this);
  row->addWidget(start_);
  row->addWidget(arrowLabel(this));
  row->addWidget(end_);
  row->addStretch(1);
}

CoreAngleEditor::CoreAngleEditor(const QString& title, bool rising, double startAngle, std::optional<EndAltitude> end,
                       std::function<void(double)> onStartChanged, std::function<void(double)> onEndChanged,
                       QWidget* parent)
    : QWidget(parent), rising_(rising) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  auto* label = new QLabel(title, this);
  label->setFont(Theme::of(this).font(0.85, 600));
  row->addWidget(label);
  start_ = new AngleStepper(startAngle, 0, std::move(onStartChanged), this);
  start_->setObjectName("coreStart");
  if (end) {
    // A stored altitude can lie out of reach once the computed default has moved, so it is clamped
    // first: a stored 20 with a default of 30 starts at 24. Without an end altitude end_ stays
    // null, and endStepper() returns null.
    end_ = new AngleStepper(clampWithinSixDegrees(end->defaultValue, end->value), end->defaultValue,
                            std::move(onEndChanged), this);
    end_->setObjectName("coreEnd");
  }
  // Must come after both steppers are made, since the order depends on end_ as well as on rising_.
  std::vector<AngleStepper*> ordered = steppersInOrder();
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    if (i > 0) row->addWidget(arrowLabel(this));
    row->addWidget(ordered[i]);
  }
  row->addStretch(1);
}

std::vector<AngleStepper*> CoreAngleEditor::steppersInOrder() const {
  if (!end_) return {start_};
  return rising_ ? std::vector<AngleStepper*>{start_, end_} : std::vector<AngleStepper*>{end_, start_};
}

TimelapsePresetHeader::TimelapsePresetHeader(const QString& title, const QString& dateText, QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(20, 12, 20, 8);
  row->setSpacing(10);
  auto* icon = new QLabel(this);
  icon->setFixedSize(22, 22);
  // The pixmap has device pixels, 44 by 44 at a ratio of 2, while the ratio set on it lets the
  // painting below use 22 by 22 logical units.
  QPixmap pixmap(22 * devicePixelRatioF(), 22 * devicePixelRatioF());
  pixmap.setDevicePixelRatio(devicePixelRatioF());
  pixmap.fill(Qt::transparent);
  {
    // The painter lives in its own block so that it has finished with the pixmap before the label
    // takes it.
    QPainter painter(&pixmap);
    platform::ui::paintMaterialIcon(painter, QRectF(0, 0, 22, 22), "timelapse", Theme::of(this).colors().accent, 22);
  }
  icon->setPixmap(pixmap);
  auto* titleLabel = new QLabel(title, this);
  titleLabel->setObjectName("presetSheetTitle");
  titleLabel->setFont(Theme::of(this).font(1.15, 700));
  auto* date = new QLabel(dateText, this);
  date->setObjectName("presetSheetDate");
  date->setFont(Theme::of(this).font(0.85, 500));
  QPalette palette = date->palette();
  palette.setColor(QPalette::WindowText, Theme::of(this).colors().dimText);
  date->setPalette(palette);
  row->addWidget(icon);
  row->addWidget(titleLabel, 1);
  row->addWidget(date);
}

DayStripView::DayStripView(map::EventDayBarPainter painter, QWidget* parent)
    : QWidget(parent), painter_(std::move(painter)) {
  setFixedHeight(12);
}

void DayStripView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter_.paint(painter, QSizeF(size()));
}

QGradientStops dayBarGradient(const std::vector<common::GradientStop>& gradient) {
  QGradientStops stops;
  for (const common::GradientStop& stop : gradient) {
    // Gradient stops have to lie within 0 to 1, so a position of 1.2 becomes 1. The order is kept,
    // and an empty gradient gives no stops.
    stops.append({std::clamp(stop.position, 0.0, 1.0), colorOf(stop.color.value)});
  }
  return stops;
}

ShadowChoiceChip::ShadowChoiceChip(const QString& text, bool selected, QWidget* parent)
    : QAbstractButton(parent), selected_(selected) {
  setText(text);
  setCursor(Qt::PointingHandCursor);
  Theme::repaintOnChange(this);
}

QSize ShadowChoiceChip::sizeHint() const {
  const QFontMetrics metrics(Theme::of(this).font(0.85, 600));
  return {metrics.horizontalAdvance(text()) + 24, metrics.height() + 12};
}

void ShadowChoiceChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const platform::ui::ThemeColors& colors = Theme::of(this).colors();
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(QPen(selected_ ? colors.accent : colors.border, 1));
  painter.setBrush(selected_ ? colors.accentSoft : colors.surface);
  // A radius of half the height turns both ends into half circles.
  painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
  painter.setFont(Theme::of(this).font(0.85, selected_ ? 700 : 600));
  painter.setPen(selected_ ? colors.accent : colors.text);
  painter.drawText(box, Qt::AlignCenter, text());
}

ShadowChooser::ShadowChooser(const QObject* textContext, LunarEclipseShadow shadow,
                             std::function<void(LunarEclipseShadow)> onChanged, QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  umbra_ = new ShadowChoiceChip(common::viewMessage(textContext, "tl_eclipse_shadow_umbra"),
                          shadow == LunarEclipseShadow::umbra, this);
  penumbra_ = new ShadowChoiceChip(common::viewMessage(textContext, "tl_eclipse_shadow_penumbra"),
                             shadow == LunarEclipseShadow::penumbra, this);
  // The callback must be set, as the taps call it without a test. A tap on the chip that is
  // already selected reports too, and neither tap changes the highlight; that takes a new chooser.
  auto shared = std::make_shared<std::function<void(LunarEclipseShadow)>>(std::move(onChanged));
  connect(umbra_, &QAbstractButton::clicked, this, [shared] { (*shared)(LunarEclipseShadow::umbra); });
  connect(penumbra_, &QAbstractButton::clicked, this, [shared] { (*shared)(LunarEclipseShadow::penumbra); });
  row->addWidget(umbra_);
  row->addWidget(penumbra_);
  row->addStretch(1);
}

}  // namespace orvane::planning
