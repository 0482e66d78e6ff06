#pragma once

#include <QWidget>
#include <functional>

#include "platform/core/listener_handle.h"

class QToolButton;

namespace orvane::common::inline widgets {
class NumberField;
}

namespace orvane::planning {

// Feet per metre of the height inputs under US units.
inline constexpr double kHeightFeetPerMetre = 3.280839895;

// The "Find spots" row of the height above the local ground of the surface
// the camera will stand on (0 to 1000 m), in the display unit, with a help
// button that explains it and quotes the camera's own height. Every change
// goes to the callback in metres. A change of the unit system builds the
// field anew in the new unit over the same height.
class SurfaceHeightRow : public QWidget {
 public:
  SurfaceHeightRow(double surfaceHeight, double cameraHeight, std::function<void(double metres)> onChanged,
                   QWidget* parent = nullptr);
  ~SurfaceHeightRow() override;

  double surfaceHeight() const { return surfaceHeight_; }
  common::NumberField* field() const { return field_; }
  QToolButton* helpButton() const { return help_; }
  // Opens the help dialog.
  void showHelp();

 private:
  void buildField();

  double surfaceHeight_;
  double cameraHeight_;
  std::function<void(double)> onChanged_;
  common::NumberField* field_ = nullptr;
  QToolButton* help_ = nullptr;
  platform::ListenerHandle unitsListener_;
};

}  // namespace orvane::planning
