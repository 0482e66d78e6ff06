#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orvane::camera {

class PtpTransport;

// A camera driven over PTP: its transport and the device properties it has
// read, for the camera report and the capability sweep. Offered by a driver
// through CameraDriver::ptpAccess().
class CameraPtpAccess {
 public:
  virtual ~CameraPtpAccess() = default;

  virtual std::shared_ptr<PtpTransport> ptpTransport() const = 0;
  // Property code → integer value, access value, accepted values and text value.
  virtual std::map<std::uint32_t, std::int64_t> propertyValues() const { return {}; }
  virtual std::map<std::uint32_t, std::string> propertyAccess() const { return {}; }
  virtual std::map<std::uint32_t, std::vector<std::int64_t>> propertyChoices() const { return {}; }
  virtual std::map<std::uint32_t, std::string> stringProperties() const { return {}; }
  // Whether the body's events arrive only when asked for.
  virtual bool eventsNeedPolling() const { return false; }
};

}  // namespace orvane::camera
