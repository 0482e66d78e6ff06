#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "camera/usb/usb_device_list_state.h"
#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::common::inline widgets {
class RoundIconButton;
class ToolPageScaffold;
}

namespace orvane::camera {

// One device of the list: its name, its id and, while its details are read,
// a spinner; a tap calls `onTap`. Its object name is its identity key:
// "usb:" + id + ":" + (the system id, else the product name).
class UsbDeviceRow : public QWidget {
 public:
  UsbDeviceRow(const UsbDeviceInfo& device, bool busy, std::function<void()> onTap, QWidget* parent = nullptr);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
};

// The warnings of a scan: each device that claims USB 3 but enumerated
// slower, and a lone hub (which looks like a USB 2.0 one). Hidden when there
// is nothing to warn about.
class UsbScanSummary : public QWidget {
 public:
  explicit UsbScanSummary(const UsbScanResult& result, QWidget* parent = nullptr);
  int warningCount() const { return warnings_; }

 private:
  int warnings_ = 0;
};

// The body of the USB devices page, first matching case: a spinner while a
// scan runs with no device yet; "unavailable on this platform" when the
// platform cannot scan; the list (intro, summary, rows, note) when devices
// were found; else "no USB devices found". Follows the state.
class UsbDevicesPageBody : public QWidget {
 public:
  explicit UsbDevicesPageBody(std::shared_ptr<UsbDeviceListState> state, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void rebuild();

  std::shared_ptr<UsbDeviceListState> state_;
  QVBoxLayout* column_;
  platform::ListenerHandle stateListener_;
};

// The USB devices page: title "USB Devices", a rescan action (enabled while
// no scan runs) and the body; it scans when it opens.
class UsbDevicesPage : public QWidget {
 public:
  explicit UsbDevicesPage(QWidget* parent = nullptr);
  ~UsbDevicesPage() override;

  const std::shared_ptr<UsbDeviceListState>& state() const { return state_; }
  common::RoundIconButton* rescanButton() const { return rescan_; }
  common::ToolPageScaffold* scaffold() const { return scaffold_; }

 protected:
  void showEvent(QShowEvent* event) override;
  // New messages of the view tree: the title and the tooltip are read again.
  void changeEvent(QEvent* event) override;

 private:
  void rescan();
  void setTexts();

  std::shared_ptr<UsbDeviceListState> state_ = std::make_shared<UsbDeviceListState>();
  common::RoundIconButton* rescan_ = nullptr;
  common::ToolPageScaffold* scaffold_ = nullptr;
  bool scannedOnOpen_ = false;
  platform::ListenerHandle stateListener_;
};

}  // namespace orvane::camera
