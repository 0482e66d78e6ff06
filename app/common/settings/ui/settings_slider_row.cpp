/*
 * Binds a slider to one stored setting in both directions. A move turns the integer slider
 * position into a value, shows its text and stores it; refresh() reads the store and sets text and
 * position without storing anything. The valueText callback must be set, since the constructor
 * already calls it.
 */
#include "common/settings/ui/settings_slider_row.h"

#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/settings/ephemeris_settings.h"
#include "common/settings/ui/settings_row_style.h"

namespace orvane::common::inline settings {

SettingsSliderRow::SettingsSliderRow(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 16, 18, 10);
  column->setSpacing(0);
  if (params_.label) {
    auto* label = new QLabel(*params_.label, this);
    styleRowLabel(label, false);
    label->setWordWrap(true);
    column->addWidget(label);
    column->addSpacing(8);
  }
  value_ = new QLabel(this);
  styleRowLabel(value_, true);
  column->addWidget(value_);
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setRange(0, stepCount());
  styleSlider(slider_);
  column->addWidget(slider_);
  refresh();
  // Connected only after the first refresh(), so building the row never writes to the store.
  connect(slider_, &QSlider::valueChanged, this, [this](int position) {
    const double value = valueAt(position);
    value_->setText(params_.valueText(value));
    setEphemerisSetting(params_.settingKey, value);
  });
}

int SettingsSliderRow::stepCount() const {
  if (params_.steps) return std::max(1, *params_.steps);
  return std::max(1, static_cast<int>(std::lround(params_.maximum - params_.minimum)));
}

double SettingsSliderRow::valueAt(int position) const {
  // With -18 to 0 and no step count there are 18 steps, and position 9 gives -9.
  return params_.minimum + (params_.maximum - params_.minimum) * position / stepCount();
}

int SettingsSliderRow::positionOf(double value) const {
  const double span = params_.maximum - params_.minimum;
  // An empty or reversed range would divide by zero or flip the scale, so the handle stays at the
  // start.
  if (span <= 0) return 0;
  return std::clamp(static_cast<int>(std::lround((value - params_.minimum) / span * stepCount())), 0, stepCount());
}

void SettingsSliderRow::refresh() {
  const double held = ephemerisSetting(params_.settingKey);
  value_->setText(params_.valueText(held));
  // During a drag the handle belongs to the user; only the text follows the store.
  if (slider_->isSliderDown()) return;
  // Without the blocker, setValue would store the rounded value: 0.26 on four steps over 0 to 1
  // would become 0.25.
  const QSignalBlocker quiet(slider_);
  slider_->setValue(positionOf(held));
}

}  // namespace orvane::common::settings
