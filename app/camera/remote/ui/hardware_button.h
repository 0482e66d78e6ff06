#pragma once

#include <functional>

#include "common/l10n/message_lookup.h"
#include "common/widgets/device/device_buttons.h"

namespace orvane::camera {

// The connect panel's "Hardware" button: an outlined accent button (border
// at 70 %, radius 14, at least 48 high) with a devices icon, the label on at
// most two lines and a drop-down arrow; its tooltip asks to add hardware.
// Tapping it calls `onPressed`, which opens the hardware sheet.
class HardwareButton : public common::InkButton {
 public:
  HardwareButton(const common::AppLocalizations& cards, std::function<void()> onPressed, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  const QString& label() const { return label_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont labelFont() const;
  // The label broken into at most two lines for `width`, the second elided.
  QStringList labelLines(double width) const;

  QString label_;
};

}  // namespace orvane::camera
