#include "planning/measure/ui/measure_sun_rows.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/format/ephemeris_formats.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/controls/view_format_context.h"
#include "planning/measure/core/shadow_geometry.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using common::viewMessage;

MeasurePlanSunChip::MeasurePlanSunChip(double elevation, std::function<void()> onTap, QWidget* parent)
    : QPushButton(parent) {
  setObjectName("measurePlanSunChip");
  setCursor(Qt::PointingHandCursor);
  const auto& theme = platform::ui::Theme::of(this);
  setText(viewMessage(this, "measure_use_plan_sun") + "\n" +
          QString::fromStdString(common::formatDegreesOneDecimal(common::viewFormatContext(this), elevation)));
  setFont(theme.font(0.85, 700));
  QColor tint = theme.colors().accent;
  tint.setAlphaF(0.16);
  setStyleSheet(QStringLiteral("QPushButton{color:%1;background:%2;border:none;border-radius:10px;padding:4px 10px;}")
                    .arg(theme.colors().accent.name(), tint.name(QColor::HexArgb)));
  connect(this, &QPushButton::clicked, this, [onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
}

MeasureSunElevationField::MeasureSunElevationField(QString text, std::function<void(std::optional<double>)> onChanged,
                                                   std::optional<double> planningElevation,
                                                   std::function<void()> usePlanningSun, QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  field_ = new common::BoundNumberField(
      {.label = viewMessage(this, "measure_sun_elevation"), .unit = QStringLiteral("°"), .initialText = std::move(text),
       .onChanged = std::move(onChanged), .allowNegative = true, .step = 0.1},
      this);
  field_->setObjectName("measureSunElevationField");
  row->addWidget(field_, 1, Qt::AlignBottom);
  if (planningElevation && *planningElevation > 0) {
    chip_ = new MeasurePlanSunChip(*planningElevation, std::move(usePlanningSun), this);
    row->addWidget(chip_, 0, Qt::AlignBottom);
  }
}

MeasureSunRows::MeasureSunRows(double elevation, std::optional<double> azimuth, QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  const auto format = common::viewFormatContext(this);
  column->addWidget(new common::LabeledValueRow(
      {.label = viewMessage(this, "measure_sun_elevation"),
       .value = QString::fromStdString(common::formatDegreesOneDecimal(format, elevation))},
      this));
  if (!azimuth) return;
  const double d = shadowDirection(*azimuth);
  const auto messageText = [this](const std::string& key) { return viewMessage(this, key).toStdString(); };
  auto* direction = new common::LabeledValueRow(
      {.label = viewMessage(this, "measure_shadow_direction"),
       .value = QString::fromStdString(common::compassPointName(messageText, d) + "  " +
                                       common::formatDegreesOneDecimal(format, d))},
      this);
  direction->setObjectName("measureShadowDirection");
  column->addWidget(direction);
}

}  // namespace orvane::planning
