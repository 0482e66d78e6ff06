/*
 * Shows the Sun's elevation in the measuring views, either as an editable field or as plain text
 * rows. The field passes its text and callbacks on to the number control and may carry a chip
 * whose tap runs the caller's callback, so neither of them stores an elevation here. The text rows
 * format their values once, in the constructor, so a changed Sun needs a new widget.
 */
#include "planning/measure/ui/measure_sun_rows.h"

#include <QVBoxLayout>

#include "common/format/ephemeris_formats.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/controls/view_format_context.h"
#include "planning/measure/core/shadow_geometry.h"

namespace orvane::planning {

using common::viewMessage;

// The label and the format are looked up through the parent, because the chip does not exist yet
// while the arguments of its base class are being built.
MeasurePlanSunChip::MeasurePlanSunChip(double elevation, std::function<void()> onTap, QWidget* parent)
    : MeasureChipButton({.label = viewMessage(parent, "measure_use_plan_sun"),
                         .secondLine = QString::fromStdString(
                             common::formatDegreesOneDecimal(common::viewFormatContext(parent), elevation)),
                         .onTap = std::move(onTap)},
                        parent) {
  setObjectName("measurePlanSunChip");
}

MeasureSunElevationField::MeasureSunElevationField(QString text, std::function<void(std::optional<double>)> onChanged,
                                                   std::optional<double> planningElevation,
                                                   std::function<void()> usePlanningSun, QWidget* parent)
    : MeasureFieldRow(parent) {
  auto* field = new common::BoundNumberField(
      {.label = viewMessage(this, "measure_sun_elevation"), .unit = QStringLiteral("°"), .initialText = std::move(text),
       .onChanged = std::move(onChanged), .allowNegative = true, .step = 0.1},
      this);
  field->setObjectName("measureSunElevationField");
  placeField(field);
  // The Sun must be above the horizon to be offered: 12.5 gets a chip, while 0, -3 or no value
  // leave chip_ null.
  if (planningElevation && *planningElevation > 0) {
    chip_ = new MeasurePlanSunChip(*planningElevation, std::move(usePlanningSun), this);
    placeChip(chip_);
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
  // Without an azimuth there is no direction to work out, so the widget ends with the elevation
  // row alone.
  if (!azimuth) return;
  // One angle feeds both the compass point and the degrees, so the two halves of the row cannot
  // disagree.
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
