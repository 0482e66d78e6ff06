#include "camera/ui/camera_setting_row.h"

#include <algorithm>

#include "camera/ui/read_only_setting_tile.h"

namespace orvane::camera {

bool CameraChoiceSettingRow::usesWheel() const {
  const Fields& f = fields_;
  return f.wheel && f.settable && f.choices.size() >= 2 && f.current &&
         std::ranges::find(f.choices, *f.current) != f.choices.end();
}

QWidget* CameraChoiceSettingRow::buildView(QWidget* parent) const {
  if (usesWheel()) {
    QWidget* wheel = fields_.wheel(parent, *this);
    wheel->setObjectName(QString::fromStdString(fields_.key));
    return wheel;
  }
  auto* tile = new ReadOnlySettingTile({.label = fields_.label, .value = shortValueText(), .choices = fields_.choices},
                                       parent);
  tile->setObjectName(QString::fromStdString(fields_.key));
  return tile;
}

std::string CameraChoiceSettingRow::shortValueText() const { return fields_.current.value_or("—"); }

}  // namespace orvane::camera
