/*
 * Shows the model comparison switch as a row that can be tapped as a whole. Both the switch and
 * the row only report the wanted value through onChanged_; value_ keeps what the constructor was
 * given, so the owner shows a new setting by building a new row. A press has to be accepted first
 * for the matching release to arrive and count as a tap.
 */
#include "weather/range_planner/ui/weather_range_compare_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/device/device_panels.h"
#include "platform/ui/theme.h"

namespace orvane::weather {

using platform::ui::Theme;

WeatherRangeCompareButton::WeatherRangeCompareButton(bool value, std::function<void(bool)> onChanged,
                                                     QWidget* parent)
    : QWidget(parent), value_(value), onChanged_(std::move(onChanged)) {
  setObjectName("weatherRangeCompare");
  setCursor(Qt::PointingHandCursor);
  // Without a parent, theme and messages are looked up from the row itself.
  const QWidget* context = parent ? parent : this;
  const platform::ui::ThemeColors& colors = Theme::of(context).colors();
  const auto messages = common::appLocalizationsOf(context);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 4, 0, 4);
  row->setSpacing(0);
  row->addWidget(common::iconLabel("compare_arrows_rounded", 18, colors.dimText, this), 0, Qt::AlignVCenter);
  row->addSpacing(8);
  auto* label = common::themedLabel(QString::fromStdString(messages->message("weather_range_compare")), this,
                                    13.0 / Theme::kDefaultBaseFontSize, 400, colors.text);
  label->setObjectName("weatherRangeCompareLabel");
  row->addWidget(label, 1, Qt::AlignVCenter);
  switch_ = new common::CompactSwitch(
      value_,
      [this](bool on) {
        if (onChanged_) onChanged_(on);
      },
      this);
  switch_->setObjectName("weatherRangeCompareSwitch");
  row->addWidget(switch_, 0, Qt::AlignVCenter);
}

// Accepted, so that the release of the same press comes back here.
void WeatherRangeCompareButton::mousePressEvent(QMouseEvent* event) { event->accept(); }

void WeatherRangeCompareButton::mouseReleaseEvent(QMouseEvent* event) {
  // Only a left release inside the row counts, so dragging off before letting go cancels the tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onChanged_) {
    onChanged_(!value_);
  }
}

}  // namespace orvane::weather
