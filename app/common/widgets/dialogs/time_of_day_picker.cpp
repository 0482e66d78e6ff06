#include "common/widgets/dialogs/time_of_day_picker.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>
#include <utility>

#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/device/device_buttons.h"
#include "common/widgets/controls/view_text.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {

constexpr double kRadius = 16.0;
constexpr int kPadding = 16;
constexpr double kLabelRadius = 16.0;  // of the selection knob

// Clockwise angle from twelve o'clock, radians, of `at` around `centre`.
double clockAngle(QPointF centre, QPointF at) {
  const double a = std::atan2(at.x() - centre.x(), centre.y() - at.y());
  return a < 0 ? a + 2 * std::numbers::pi : a;
}

// The HH:MM header; a tap on either part switches the dial to it.
class TimeHeader : public QWidget {
 public:
  explicit TimeHeader(TimeDial* dial) : dial_(dial) { setFixedHeight(64); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const Theme& theme = Theme::of(this);
    const auto& colors = theme.colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(theme.font(3.0, 500));
    const QRect hours = hoursRect();
    const QRect minutes = minutesRect();
    auto part = [&](QRect box, int value, bool active) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(active ? colors.accentSoft : colors.surfaceAlt);
      painter.drawRoundedRect(box, 8, 8);
      painter.setPen(active ? colors.accent : colors.text);
      painter.drawText(box, Qt::AlignCenter, QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')));
    };
    part(hours, dial_->time().hour(), dial_->mode() == TimeDial::Mode::hour);
    part(minutes, dial_->time().minute(), dial_->mode() == TimeDial::Mode::minute);
    painter.setPen(colors.text);
    painter.drawText(QRect(hours.right(), 0, minutes.left() - hours.right(), height()), Qt::AlignCenter,
                     QStringLiteral(":"));
  }
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    if (hoursRect().contains(at)) dial_->setMode(TimeDial::Mode::hour);
    if (minutesRect().contains(at)) dial_->setMode(TimeDial::Mode::minute);
    update();
  }

 private:
  QRect hoursRect() const { return {width() / 2 - 108, 0, 96, height()}; }
  QRect minutesRect() const { return {width() / 2 + 12, 0, 96, height()}; }
  TimeDial* dial_;
};

}  // namespace

TimeDial::TimeDial(QTime initial, QWidget* parent)
    : QWidget(parent), time_(initial.isValid() ? QTime(initial.hour(), initial.minute()) : QTime(0, 0)) {
  setCursor(Qt::PointingHandCursor);
  Theme::repaintOnChange(this);
}

void TimeDial::setMode(Mode mode) {
  mode_ = mode;
  update();
}

double TimeDial::outerRadius() const { return std::min(width(), height()) / 2.0 - 20.0; }
double TimeDial::innerRadius() const { return outerRadius() - 36.0; }

QPointF TimeDial::pointFor(Mode mode, int value) const {
  const QPointF centre = QRectF(rect()).center();
  const double step = mode == Mode::hour ? 30.0 : 6.0;
  const double angle = (value % (mode == Mode::hour ? 12 : 60)) * step * std::numbers::pi / 180.0;
  const double r = mode == Mode::hour && value >= 12 ? innerRadius() : outerRadius();
  return centre + QPointF(r * std::sin(angle), -r * std::cos(angle));
}

void TimeDial::pickAt(QPointF at) {
  const QPointF centre = QRectF(rect()).center();
  const double angle = clockAngle(centre, at) * 180.0 / std::numbers::pi;
  if (mode_ == Mode::hour) {
    const QPointF d = at - centre;
    const bool inner = std::hypot(d.x(), d.y()) < (outerRadius() + innerRadius()) / 2.0;
    const int hour = static_cast<int>(std::lround(angle / 30.0)) % 12 + (inner ? 12 : 0);
    time_.setHMS(hour, time_.minute(), 0);
  } else {
    const int minute = static_cast<int>(std::lround(angle / 6.0)) % 60;
    time_.setHMS(time_.hour(), minute, 0);
  }
  update();
  if (onChanged) onChanged();
}

void TimeDial::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pickAt(event->position());
}

void TimeDial::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) pickAt(event->position());
}

void TimeDial::mouseReleaseEvent(QMouseEvent* event) {
  // An hour once let go of moves on to the minutes, as a clock face is read.
  if (event->button() == Qt::LeftButton && mode_ == Mode::hour) setMode(Mode::minute);
  if (onChanged) onChanged();
}

void TimeDial::paintEvent(QPaintEvent*) {
  const Theme& theme = Theme::of(this);
  const auto& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre = QRectF(rect()).center();
  const double face = outerRadius() + 20.0;
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors.surfaceAlt);
  painter.drawEllipse(centre, face, face);

  const int selected = mode_ == Mode::hour ? time_.hour() : time_.minute();
  const QPointF knob = pointFor(mode_, selected);
  painter.setPen(QPen(colors.accent, 2.0));
  painter.drawLine(centre, knob);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors.accent);
  painter.drawEllipse(centre, 3, 3);
  painter.drawEllipse(knob, kLabelRadius, kLabelRadius);

  auto label = [&](int value, double factor) {
    const QPointF at = pointFor(mode_, value);
    const bool isSelected = value == selected;
    painter.setPen(isSelected ? colors.accentInk : colors.text);
    painter.setFont(theme.font(factor));
    painter.drawText(QRectF(at - QPointF(16, 16), QSizeF(32, 32)), Qt::AlignCenter,
                     QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')));
  };
  if (mode_ == Mode::hour) {
    for (int h = 0; h < 24; ++h) label(h, h < 12 ? 1.0 : 0.85);
  } else {
    for (int m = 0; m < 60; m += 5) label(m, 1.0);
    if (selected % 5 != 0) label(selected, 0.85);
  }
}

TimePickerPanel::TimePickerPanel(QTime initial, QString cancelLabel, QString doneLabel, QWidget* parent)
    : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  layout->setSpacing(12);
  dial_ = new TimeDial(initial);
  header_ = new TimeHeader(dial_);
  dial_->onChanged = [this] { header_->update(); };
  layout->addWidget(header_);
  layout->addWidget(dial_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cancel_ = new OutlinedPillButton("close", std::move(cancelLabel), [this] { closeSheetOrPop(this); }, false,
                                   Theme::of(this).colors().dimText);
  done_ = new OutlinedPillButton(
      "check", std::move(doneLabel),
      [this] { closeSheetOrPop(this, dial_->time().toString(QStringLiteral("HH:mm")).toStdString()); }, false);
  buttons->addWidget(cancel_);
  buttons->addWidget(done_);
  layout->addLayout(buttons);
  Theme::repaintOnChange(this);
}

void TimePickerPanel::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintBorderedBox(painter, rect(), colors.surface, colors.border, kRadius);
}

QCoro::Task<std::optional<QTime>> showTimeOfDayPicker(const QWidget* context, QTime initial,
                                                      TimePickerWrapper wrapper) {
  // The page is built before it is placed: its texts come from the caller's side.
  const QString cancelLabel = viewMessage(context, "action_cancel");
  const QString doneLabel = viewMessage(context, "action_done");
  PageBuilder builder = [=]() -> QWidget* {
    auto* panel = new TimePickerPanel(initial, cancelLabel, doneLabel);
    return wrapper ? wrapper(panel) : panel;
  };
  QCoro::Task<nlohmann::json> shown = showAdaptiveDialog(std::move(builder), context, true);
  const nlohmann::json result = co_await std::move(shown);
  if (!result.is_string()) co_return std::nullopt;
  const QTime picked = QTime::fromString(QString::fromStdString(result.get<std::string>()), QStringLiteral("HH:mm"));
  co_return picked.isValid() ? std::optional<QTime>(picked) : std::nullopt;
}

}  // namespace orvane::common::widgets
