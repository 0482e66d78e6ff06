/*
 * Turns one reading of the camera's exposure values into setting rows, and wraps them with an
 * optional header in a panel surface. All of it happens in the constructor and nothing listens to
 * the camera, so a changed reading needs a new section. Choices travel as camera codes and become
 * text through functions that depend on the brand.
 */
#include "camera/remote/ui/exposure_section.h"

#include <QVBoxLayout>

#include "camera/remote/camera_mode_names.h"
#include "camera/remote/core/exposure_value_labels.h"
#include "camera/remote/ui/camera_setting_wheel.h"
#include "camera/remote/ui/exposure_panel_header.h"
#include "camera/ui/camera_panel_controls.h"
#include "camera/ui/camera_settings_section.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"

namespace orvane::camera {

namespace {

// Gathers what both forms of a setting need: the row with its texts, and the wheel, which works on
// the codes.
struct WheelRow {
  std::string label;
  std::string key;
  std::vector<std::int64_t> codes;
  std::optional<std::int64_t> current;
  bool enabled = true;
  std::function<std::string(std::int64_t)> textOf;
  std::function<void(std::int64_t)> onChosen;
};

// Texts are made in the order of the codes, so both lists share their indexes. The current text
// comes from the current code itself, even if that code is not among the choices.
std::shared_ptr<const CameraSettingRow> settingRow(WheelRow row) {
  CameraChoiceSettingRow::Fields fields;
  fields.label = row.label;
  fields.key = row.key;
  for (std::int64_t code : row.codes) fields.choices.push_back(row.textOf(code));
  if (row.current) fields.current = row.textOf(*row.current);
  fields.settable = row.enabled;
  // The whole row is copied into the builder, because the wheel may be made after this function
  // has returned. The wheel itself is passed true, while row.enabled goes out through settable.
  fields.wheel = [row](QWidget* parent, const CameraChoiceSettingRow&) {
    return buildCameraSettingWheel({row.label, row.key, row.codes, row.current, true, row.textOf, row.onChosen},
                                   parent);
  };
  return std::make_shared<CameraChoiceSettingRow>(std::move(fields));
}

}  // namespace

ExposureSection::ExposureSection(const ExposureSectionReading& reading, ExposureSectionActions actions, QWidget* parent)
    : QWidget(parent) {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  const CameraBrand brand = reading.brand;
  CameraSettingRows rows;
  // Only this row depends on the reading; the three below are added even when their choices are
  // empty.
  if (reading.exposureMode) {
    rows.push_back(
        settingRow({texts.ridizuExposureMode(), "ridizu_wheel_exposure_mode", reading.exposureMode->options,
                    reading.exposureMode->current, true,
                    [brand](std::int64_t code) { return exposureModeName(brand, code); }, actions.onExposureMode}));
  }
  rows.push_back(settingRow({texts.ridizuShutterLabel(), "ridizu_wheel_shutter", reading.shutterChoices,
                             reading.shutter, reading.writable.shutter.value_or(true),
                             [brand](std::int64_t code) { return shutterLabel(brand, code); }, actions.onShutter}));
  rows.push_back(settingRow({texts.textAperture(), "ridizu_wheel_aperture", reading.apertureChoices, reading.aperture,
                             reading.writable.aperture.value_or(true),
                             [brand](std::int64_t code) { return apertureLabel(brand, code); }, actions.onAperture}));
  // The same function serves the wheel and its title, so the current ISO is worded alike in both.
  const auto isoText = [brand](std::int64_t code) { return isoWheelLabel(brand, code); };
  const std::optional<std::string> currentIso = reading.iso ? std::optional(isoText(*reading.iso)) : std::nullopt;
  rows.push_back(
      settingRow({isoWheelTitle(texts.textIso(), reading.isoAuto, currentIso), "ridizu_wheel_iso", reading.isoChoices,
                  reading.iso, reading.writable.iso.value_or(true), isoText, actions.onIso}));

  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 8, 0, 8);
  column->setSpacing(0);
  // The header's close button and the settings section share the back action, so closing here
  // folds the section.
  if (reading.expanded) {
    auto* header = new ExposurePanelHeader({"tune", texts.ridizuExposureParams(), actions.back, {}}, content);
    header->setContentsMargins(16, 0, 16, 0);
    column->addWidget(header);
  }
  column->addWidget(
      new CameraSettingsSection({std::move(rows), reading.expanded, actions.back,
                                 reading.settingsLink ? texts.ridizuWaitingSettings() : texts.ridizuBleModeNote()},
                                content));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new CameraPanelSurface(content, this));
}

}  // namespace orvane::camera
