#include "planning/exposure/ui/focal_length_picker.h"

#include <cmath>

#include "common/format/value_formatters.h"

namespace orvane::planning {

const std::vector<double>& standardFocalLengths() {
  static const std::vector<double> lengths{8,  10, 12,  14,  16,  18,  20,  24,  28,  35,  40,  50,  60,
                                           70, 85, 100, 105, 135, 150, 200, 300, 400, 500, 600, 800};
  return lengths;
}

common::ValuePicker<double>* buildFocalLengthPicker(double focalMm, std::function<void(double)> onChanged,
                                                    QWidget* parent) {
  common::ValuePickerParams<double> params;
  params.values = standardFocalLengths();
  params.value = focalMm;
  params.labelOf = [](const double& mm) { return QString::fromStdString(common::formatNumberCompact(mm)) + " mm"; };
  params.customFormat = [](const double& mm) { return QString::fromStdString(common::formatNumberCompact(mm)); };
  params.customParse = [](const QString& text) -> std::optional<double> {
    bool ok = false;
    const double mm = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(mm) && mm > 0 ? std::optional(mm) : std::nullopt;
  };
  params.customStep = 1;
  params.onChanged = [onChanged = std::move(onChanged)](const double& mm) { onChanged(mm); };
  auto* picker = new common::ValuePicker<double>(std::move(params), parent);
  picker->setObjectName("focalLengthPicker");
  return picker;
}

}  // namespace orvane::planning
