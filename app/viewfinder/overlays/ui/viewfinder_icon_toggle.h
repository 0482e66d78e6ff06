#pragma once

#include <QString>
#include <functional>
#include <string>

#include "common/widgets/device/device_buttons.h"

namespace orvane::viewfinder {

// A round icon button of the viewfinder's toolbars, 32 × 32 with an icon of
// 20 and a press ink of radius 18. Without a tap callback it is disabled and
// its icon dim; active, the icon is in the accent colour on a circle of the
// accent at 16 %; otherwise in the text colour.
class ViewfinderIconToggle : public common::InkButton {
 public:
  static constexpr int kSize = 32;
  static constexpr int kIconSize = 20;
  static constexpr double kInkRadius = 18;

  ViewfinderIconToggle(std::string icon, QString tooltip, std::function<void()> onTap, bool active,
                       QWidget* parent = nullptr);
  const std::string& icon() const { return icon_; }
  bool isActive() const { return active_; }
  // The icon's colour in the current theme and state.
  QColor iconColor() const;
  QSize sizeHint() const override { return QSize(kSize, kSize); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string icon_;
  bool active_;
};

}  // namespace orvane::viewfinder
