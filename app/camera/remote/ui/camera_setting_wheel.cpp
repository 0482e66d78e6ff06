/*
 * Turns one camera setting into a widget: a value picker that reports the chosen raw code, or a
 * read-only tile that only shows texts, either one named after the setting's key.
 */
#include "camera/remote/ui/camera_setting_wheel.h"

#include "camera/remote/core/focus_panel_rules.h"
#include "camera/ui/read_only_setting_tile.h"
#include "common/widgets/sheets/value_picker.h"

namespace orvane::camera {

QWidget* buildCameraSettingWheel(const CameraSettingWheelFields& fields, QWidget* parent) {
  QWidget* view = nullptr;
  if (cameraSettingInteractive(fields.writable, fields.choices, fields.current)) {
    common::ValuePickerParams<std::int64_t> params;
    params.label = QString::fromStdString(fields.label);
    params.values = fields.choices;
    // Dereferenced unchecked, so this branch relies on the condition above failing when there is
    // no current value.
    params.value = *fields.current;
    // The callbacks copy their functions because `fields` is only borrowed for this call, while
    // the picker lives on.
    params.labelOf = [textOf = fields.textOf](const std::int64_t& code) {
      return QString::fromStdString(textOf(code));
    };
    params.onChanged = [onChosen = fields.onChosen](const std::int64_t& code) {
      if (onChosen) onChosen(code);
    };
    params.customStep = 0.1;
    params.showTitle = true;
    view = new common::ValuePicker<std::int64_t>(std::move(params), parent);
  } else {
    ReadOnlySettingTile::Fields tile{fields.label, fields.current ? fields.textOf(*fields.current) : "—", {}};
    for (std::int64_t code : fields.choices) tile.choices.push_back(fields.textOf(code));
    view = new ReadOnlySettingTile(std::move(tile), parent);
  }
  view->setObjectName(QString::fromStdString(fields.key));
  return view;
}

}  // namespace orvane::camera
