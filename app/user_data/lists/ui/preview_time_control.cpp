/*
 * Builds a row of a flat time button and a slider that both edit one offset in seconds. Everything
 * shown is worked out once in the constructor from the inputs, and a click or a drag goes straight
 * to the onOffsetChanged callback. The pill's text does not follow the slider by itself, so the
 * owner has to build the control again with the new offset to renew the time.
 */
#include "user_data/lists/ui/preview_time_control.h"

#include <cmath>
#include <cstdlib>

#include <QHBoxLayout>
#include <QPushButton>
#include <QSlider>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "platform/ui/theme.h"
#include "user_data/lists/date_groups.h"

namespace orvane::user_data {

PreviewTimeControl::PreviewTimeControl(Inputs inputs, QWidget* parent) : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName("previewTimeControl");
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);

  // The offset is widened to 64 bits before it becomes milliseconds: as an int, anything above
  // 2,147,483 seconds would overflow in the multiplication.
  const base::DateTime shown =
      wallDateTimeIn(zoneAt(inputs_.latitude, inputs_.longitude),
                     inputs_.shotTimeMs + static_cast<std::int64_t>(inputs_.offsetSeconds) * 1000);
  QString text = QString::fromStdString(common::formatTimeWithSeconds(common::formatContextOf(parent), shown));
  const bool offset = inputs_.offsetSeconds != 0;
  if (offset) text += "  " + offsetText(inputs_.offsetSeconds);
  pill_ = new QPushButton(text, this);
  pill_->setObjectName("previewTimePill");
  pill_->setFlat(true);
  pill_->setEnabled(offset);
  pill_->setFont(theme.font(1.0, 600));
  // The spacing grows with the text size.
  const double scale = theme.baseFontSize() / platform::ui::Theme::kDefaultBaseFontSize;
  pill_->setStyleSheet(QString("QPushButton { color: %1; background: rgba(0,0,0,115); border: none;"
                               " border-radius: %2px; padding: %3px %4px; }")
                           .arg((offset ? theme.colors().accent : QColor(Qt::white)).name(QColor::HexArgb))
                           .arg(static_cast<int>(std::lround(14 * scale)))
                           .arg(static_cast<int>(std::lround(6 * scale)))
                           .arg(static_cast<int>(std::lround(12 * scale))));
  connect(pill_, &QPushButton::clicked, this, [this] {
    if (inputs_.offsetSeconds != 0 && inputs_.onOffsetChanged) inputs_.onOffsetChanged(0);
  });
  row->addWidget(pill_);

  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName("previewTimeSlider");
  // The slider clamps a start offset outside this range to the nearer end, while the pill still
  // shows the offset as given.
  slider_->setRange(-inputs_.rangeSeconds, inputs_.rangeSeconds);
  slider_->setSingleStep(1);
  // Set before valueChanged is connected, so building the control reports nothing to the owner.
  slider_->setValue(inputs_.offsetSeconds);
  slider_->setStyleSheet(
      "QSlider::groove:horizontal { height: 2px; } QSlider::handle:horizontal { width: 14px; margin: -6px 0;"
      " border-radius: 7px; }");
  connect(slider_, &QSlider::valueChanged, this, [this](int value) {
    if (inputs_.onOffsetChanged) inputs_.onOffsetChanged(value);
  });
  row->addWidget(slider_, 1);
}

QString PreviewTimeControl::offsetText(int seconds) {
  // The sign is taken off before the division, so that neither part carries it: -605 gives 10
  // minutes and 5 seconds, shown as −10:05. Zero reads +0:00.
  const int magnitude = std::abs(seconds);
  return (seconds < 0 ? QString(QChar(0x2212)) : QString("+")) + QString::number(magnitude / 60) + ":" +
         QString::number(magnitude % 60).rightJustified(2, '0');
}

int PreviewTimeControl::wholeSeconds(double seconds) { return static_cast<int>(std::lround(seconds)); }

}  // namespace orvane::user_data
