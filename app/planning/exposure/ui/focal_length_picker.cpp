#include "planning/exposure/ui/focal_length_picker.h"

#include <cmath>

#include "common/l10n/view_message.h"
#include "common/settings/camera_sensor.h"

namespace orvane::planning {

std::vector<double> focalLengthChoices(std::optional<double> maxFocalMm) {
  std::vector<double> choices;
  for (const double mm : common::standardFocalLengths()) {
    if (!maxFocalMm || mm <= *maxFocalMm) choices.push_back(mm);
  }
  return choices;
}

QString focalLengthEntryText(double mm) {
  const double whole = std::round(mm);
  if (std::fabs(mm - whole) < 0.05) return QString::number(static_cast<long long>(whole));
  return QString::number(mm, 'f', 1);
}

common::ValuePicker<double>* buildFocalLengthPicker(double focalMm, std::function<void(double)> onChanged,
                                                    QWidget* parent, std::optional<double> maxFocalMm) {
  common::ValuePickerParams<double> params;
  if (parent != nullptr) params.label = common::viewMessage(parent, "text_focal_length");
  params.values = focalLengthChoices(maxFocalMm);
  params.value = focalMm;
  params.labelOf = [](const double& mm) { return QString::number(std::llround(mm)) + " mm"; };
  params.customFormat = [](const double& mm) { return focalLengthEntryText(mm); };
  params.customParse = [](const QString& text) -> std::optional<double> {
    bool ok = false;
    const double mm = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(mm) && mm > 0 ? std::optional(mm) : std::nullopt;
  };
  params.customStep = 0.1;
  params.onChanged = [onChanged = std::move(onChanged)](const double& mm) { onChanged(mm); };
  auto* picker = new common::ValuePicker<double>(std::move(params), parent);
  picker->setObjectName("focalLengthPicker");
  return picker;
}

}  // namespace orvane::planning
