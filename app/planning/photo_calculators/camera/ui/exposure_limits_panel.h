#pragma once

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "camera/camera_driver.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::planning {

template <typename T>
class ValueDropdownRow;

// A small bold caption in the accent colour that opens a group of rows.
class SectionLabel : public QLabel {
 public:
  explicit SectionLabel(const std::string& text, QWidget* parent = nullptr);
};

// The ramping priority as a menu button: its face shows the current order;
// the menu offers the six orders.
class RampingPriorityRow : public QPushButton {
 public:
  RampingPriorityRow(int current, std::function<void(int)> onChanged, QWidget* parent = nullptr);
  void setCurrent(int current);
  // The whole order, before any shortening to the width.
  const QString& face() const { return face_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fillMenu();
  void showFace();
  int current_;
  QString face_;
  QLabel* faceLabel_ = nullptr;
  std::function<void(int)> onChanged_;
};

// "Exposure ramp", with the read-from-camera button while a connected camera
// is attached.
class ExposureRampHeader : public QWidget {
 public:
  explicit ExposureRampHeader(QWidget* parent = nullptr);

 private:
  void rebuild();
  QToolButton* readButton_ = nullptr;
  platform::ListenerHandle driverListener_;
};

// The shutter, aperture and ISO limits, the preferred aperture and ISO and
// the ramping priority, each a pick from its ladder.
class ExposureLimitsCard : public QWidget {
 public:
  explicit ExposureLimitsCard(QWidget* parent = nullptr);

 private:
  void refresh();
  ValueDropdownRow<double>* longest_;
  ValueDropdownRow<double>* shortest_;
  ValueDropdownRow<double>* aperture_;
  ValueDropdownRow<double>* widest_;
  ValueDropdownRow<double>* narrowest_;
  ValueDropdownRow<std::int64_t>* iso_;
  ValueDropdownRow<std::int64_t>* lowestIso_;
  ValueDropdownRow<std::int64_t>* maxUsableIso_;
  ValueDropdownRow<std::int64_t>* highestIso_;
  RampingPriorityRow* ramping_;
  std::vector<platform::ListenerHandle> listeners_;
};

// Where the limits and the attached, connected camera disagree: one line per
// issue, out of reach in the alert colour, room to spare dimmed.
class CameraReachWarnings : public QWidget {
 public:
  explicit CameraReachWarnings(QWidget* parent = nullptr);

 private:
  void rebuild();
  QVBoxLayout* lines_;
  platform::ListenerHandle driverListener_;
  std::vector<platform::ListenerHandle> limitListeners_;
};

// The header, the limits card and the camera warnings; the header and the
// warnings are left out where a page embeds only the limits.
class ExposureLimitsPanel : public QWidget {
 public:
  ExposureLimitsPanel(bool showHeader, bool showWarnings, QWidget* parent = nullptr);
};

}  // namespace orvane::planning
