/*
 * Edits a low and a high setting as one pair, translating between the slider's whole positions and
 * the settings' values. A move of a thumb goes through valueAt into the store, and refresh then
 * reads both values back for the labels. The store stays the source of truth, so the labels show
 * what it holds rather than what was dragged.
 */
#include "common/settings/ui/altitude_range_slider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/l10n/view_message.h"
#include "common/settings/ephemeris_settings.h"
#include "common/settings/ui/range_slider.h"
#include "common/settings/ui/settings_row_style.h"
#include "platform/core/log.h"

namespace orvane::common::inline settings {

// A step is about one unit of the range: -10 to -2 gives 8 steps. The floor of 1 keeps valueAt
// from dividing by zero; maximum must still differ from minimum, because positionOf divides by
// their difference.
AltitudeRangeSlider::AltitudeRangeSlider(std::string lowKey, std::string highKey, double minimum, double maximum,
                                   QWidget* parent)
    : QWidget(parent),
      lowKey_(std::move(lowKey)),
      highKey_(std::move(highKey)),
      minimum_(minimum),
      maximum_(maximum),
      steps_(std::max(1, static_cast<int>(std::lround(maximum - minimum)))) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 16, 18, 10);
  column->setSpacing(8);
  auto* ends = new QHBoxLayout;
  lowText_ = new QLabel(this);
  highText_ = new QLabel(this);
  styleRowLabel(lowText_, true);
  styleRowLabel(highText_, true);
  ends->addWidget(lowText_);
  ends->addStretch(1);
  ends->addWidget(highText_);
  column->addLayout(ends);
  slider_ = new RangeSlider(steps_, this);
  column->addWidget(slider_);
  refresh();
  slider_->setOnChanged([this](int low, int high) {
    try {
      setEphemerisAltitudeRange(lowKey_, highKey_, valueAt(low), valueAt(high));
    } catch (const EphemerisRangeError& error) {
      // The slider keeps its thumbs in order, so this means a wrong pair of keys.
      platform::logLine(std::string("[ephemeris settings] ") + error.what() + ": " + lowKey_ + ", " + highKey_);
    }
    // Runs after a refused pair too, which puts the labels back to the values still held.
    refresh();
  });
}

// With -10 to -2 in 8 steps, position 3 gives -10 + 8 * 3 / 8 = -7.
double AltitudeRangeSlider::valueAt(int position) const {
  return minimum_ + (maximum_ - minimum_) * position / steps_;
}

// The inverse of valueAt, rounded to the nearest step; a held value outside the range lands on the
// nearer end, so -12 in a range of -10 to -2 gives 0.
int AltitudeRangeSlider::positionOf(double value) const {
  return std::clamp(static_cast<int>(std::lround((value - minimum_) / (maximum_ - minimum_) * steps_)), 0, steps_);
}

void AltitudeRangeSlider::refresh() {
  const double low = ephemerisSetting(lowKey_);
  const double high = ephemerisSetting(highKey_);
  const auto degrees = [this](double value) {
    return viewMessage(this, "eset_degrees", {{"value", static_cast<std::int64_t>(std::lround(value))}});
  };
  lowText_->setText(degrees(low));
  highText_->setText(degrees(high));
  // During a drag the thumbs belong to the pointer, so only the labels follow the store.
  if (!slider_->dragging()) slider_->setPositions(positionOf(low), positionOf(high));
}

}  // namespace orvane::common::settings
