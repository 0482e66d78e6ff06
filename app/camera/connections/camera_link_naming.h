#pragma once

#include <optional>
#include <string>

namespace orvane::camera {

// The device behind a camera link as the link sees it: the name it reports
// (may be empty) and the name to use when it reports none (for a Bluetooth
// device its address).
struct CameraLinkDevice {
  std::string reportedName;
  std::string fallbackName;
};

// A connection to one camera body. Each kind of link names itself for the
// connection screens.
class CameraLinkNaming {
 public:
  virtual ~CameraLinkNaming() = default;
  virtual std::string displayName() const = 0;
};

// The brands whose Bluetooth links name themselves by default.
enum class BluetoothCameraBrand { canon, fujifilm, nikon, other };

// A Bluetooth link: the device's reported name, else its fallback name, else
// the brand's default ("Canon BLE camera", "Fujifilm BLE camera", "Nikon BLE
// camera", "BLE camera").
class BluetoothLinkNaming : public CameraLinkNaming {
 public:
  BluetoothLinkNaming(BluetoothCameraBrand brand, std::optional<CameraLinkDevice> device)
      : brand_(brand), device_(std::move(device)) {}
  std::string displayName() const override;

 private:
  BluetoothCameraBrand brand_;
  std::optional<CameraLinkDevice> device_;
};

// A link that keeps a name of its own (Wi-Fi and USB links): that name when
// set, else the device's fallback name, else "?".
class StoredLinkNaming : public CameraLinkNaming {
 public:
  StoredLinkNaming(std::string storedName, std::optional<CameraLinkDevice> device)
      : storedName_(std::move(storedName)), device_(std::move(device)) {}
  std::string displayName() const override;

 private:
  std::string storedName_;
  std::optional<CameraLinkDevice> device_;
};

}  // namespace orvane::camera
