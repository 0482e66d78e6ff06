#pragma once

#include <memory>

#include "planning/photo_calculators/camera/ui/coc_card.h"

namespace orvane::common::inline widgets {
class NumberField;
}
namespace orvane::platform::ui {
class TextController;
}

namespace orvane::planning {

// The capture file card: the file format and the size of one frame, typed or
// (empty) the estimate from the selected camera and the format. The size text
// stays as the user typed it; the page calls refresh() when the camera, the
// format or the size changes.
class CaptureFileCard : public CameraSettingsCardFrame {
 public:
  explicit CaptureFileCard(QWidget* parent = nullptr);
  ~CaptureFileCard() override;

  void refresh();
  // The estimate of one frame (MB) for the selected camera and format.
  double estimateMb() const;
  common::NumberField* sizeField() const { return sizeField_; }
  platform::ui::TextController& sizeText() const { return *controller_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  QWidget* buildFormatRow();
  QString hintText() const;

  std::shared_ptr<platform::ui::TextController> controller_;
  QWidget* format_ = nullptr;
  common::NumberField* sizeField_ = nullptr;
  platform::ListenerHandle textListener_;
  bool built_ = false;
};

}  // namespace orvane::planning
