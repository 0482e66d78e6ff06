/*
 * Maps an integer track onto a window of distances that moves with the value, and keeps the value,
 * the thumb and the texts in step. A drag in progress goes through dragTo, which changes the value
 * inside a fixed window. A finished drag, key press or track click goes through endDragAt, which
 * also moves the window, puts the thumb back and reports the settled value. Both turn a 0..1
 * position into metres with the current window, and placeThumb does the reverse, so window_ and
 * value_ must be set before it runs.
 */
#include "planning/exposure/framing/ui/log_distance_slider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

#include "common/format/length_formatters.h"
#include "planning/measure/core/length_or_infinity_text.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

constexpr int kTrackSteps = 1000;

QString lengthText(double metres) {
  const bool feet = common::usesImperialUnits();
  return QString::fromStdString(formatLengthOrInfinity(metres, feet) + " " + lengthUnitSuffix(feet));
}

}  // namespace

// value_ reads params_.value and not the argument, which has been moved from by then; this works
// because params_ is declared before value_ in the class.
LogDistanceSlider::LogDistanceSlider(LogDistanceSliderParams params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), value_(params_.value) {
  setObjectName(QStringLiteral("logDistanceSlider.") + params_.key);
  window_ = logWindowAround(value_, params_.min, params_.max);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);

  auto* top = new QHBoxLayout;
  auto* label = new QLabel(params_.label);
  label->setFont(theme.font(0.85));
  label->setStyleSheet(QStringLiteral("color: %1").arg(theme.colors().dimText.name()));
  valueText_ = new QLabel;
  valueText_->setObjectName(QStringLiteral("value"));
  valueText_->setFont(theme.font(1.0, 600));
  valueText_->setStyleSheet(QStringLiteral("color: %1").arg(theme.colors().accent.name()));
  top->addWidget(label);
  top->addStretch();
  top->addWidget(valueText_);
  column->addLayout(top);

  track_ = new QSlider(Qt::Horizontal);
  track_->setRange(0, kTrackSteps);
  column->addWidget(track_);

  auto* ends = new QHBoxLayout;
  lowText_ = new QLabel;
  highText_ = new QLabel;
  lowText_->setObjectName(QStringLiteral("low"));
  highText_->setObjectName(QStringLiteral("high"));
  for (QLabel* end : {lowText_, highText_}) {
    end->setFont(theme.font(0.72));
    end->setStyleSheet(QStringLiteral("color: %1").arg(theme.colors().dimText.name()));
  }
  ends->addWidget(lowText_);
  ends->addStretch();
  ends->addWidget(highText_);
  column->addLayout(ends);

  const auto positionOf = [](int step) { return static_cast<double>(step) / kTrackSteps; };
  connect(track_, &QSlider::sliderMoved, this, [this, positionOf](int step) { dragTo(positionOf(step)); });
  connect(track_, &QSlider::sliderReleased, this,
          [this, positionOf] { endDragAt(positionOf(track_->sliderPosition())); });
  // Keys and clicks on the track move it without a drag: each is a whole change.
  connect(track_, &QSlider::actionTriggered, this, [this, positionOf](int action) {
    // A drag triggers SliderMove, and the two connections above handle drags; letting it through
    // would settle the value and shift the window in the middle of a drag.
    if (action == QAbstractSlider::SliderMove) return;
    // actionTriggered is emitted before the slider takes over its new value, so track_->value()
    // would still be the old one here. The queued call runs after the update, and with this as its
    // context it is dropped if the widget is destroyed first.
    QMetaObject::invokeMethod(this, [this, positionOf] { endDragAt(positionOf(track_->value())); },
                              Qt::QueuedConnection);
  });
  placeThumb();
  showTexts();
}

void LogDistanceSlider::dragTo(double position) {
  value_ = logTrackValue(window_, position);
  showTexts();
  if (params_.onChanged) params_.onChanged(value_);
}

void LogDistanceSlider::endDragAt(double position) {
  // The position belongs to the window the user saw, so the value is read before the window is
  // replaced. With a window of 2 to 32 m, a drag to the right end gives 32 m, and the next window
  // is built around 32 m.
  value_ = logTrackValue(window_, position);
  window_ = logWindowAround(value_, params_.min, params_.max);
  placeThumb();
  showTexts();
  if (params_.onChangeEnd) params_.onChangeEnd(value_);
}

void LogDistanceSlider::placeThumb() {
  // Signals are held back so that a thumb moved by code does not look like input to listeners on
  // the track, which track() also hands out.
  const QSignalBlocker quiet(track_);
  // Rounds to the nearest step: position 0.4996 becomes step 500, where a plain cast would give
  // 499.
  track_->setValue(static_cast<int>(std::lround(logTrackPosition(window_, value_) * kTrackSteps)));
}

void LogDistanceSlider::showTexts() {
  valueText_->setText(lengthText(value_));
  lowText_->setText(lengthText(window_.low));
  highText_->setText(lengthText(window_.high));
}

}  // namespace orvane::planning
