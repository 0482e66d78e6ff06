#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "camera/connections/saved_camera.h"
#include "camera/search/discovered_camera.h"
#include "camera/search/ptp_ip_probe.h"
#include "camera/sony/core/sony_access_auth.h"
#include "camera/sony/sony_identify.h"

namespace orvane::camera {

class CameraConnectionManager;

// What the user typed in the Wi-Fi address form.
struct ManualAddressEntry {
  std::string address;  // as typed
  bool needAuthentication = false;
  std::string user;
  std::string password;
};

// The access-authentication credentials of the form: only with
// `needAuthentication`, a user that is not blank once trimmed and a password
// that is not empty as typed; then the trimmed user and the password.
std::optional<SonyAccessAuth> formCredentials(const ManualAddressEntry& entry);

// The saved camera that `manager` has connected now (connected with a
// driver) when it is a Wi-Fi camera at exactly `address`: the first such
// entry of `saved`.
std::optional<SavedCamera> connectedSavedCameraAt(const std::string& address, const CameraConnectionManager& manager,
                                                  const std::vector<SavedCamera>& saved);
// The same over the process's manager and saved cameras.
std::optional<SavedCamera> connectedSavedCameraAt(const std::string& address);

// Why the check did not end with a camera, each one line of the form.
enum class ManualAddressFailure {
  invalidAddress,      // not four dotted numbers of 0..255
  credentialsMissing,  // authentication asked for without user or password
  portClosed,          // no connection on the camera's port within the limit
  notFound,            // no camera name, an unknown make, or a failure
  rejected,            // the camera refused the PTP/IP init
};

// A found camera, a failure, or neither when the form closed meanwhile.
struct ManualAddressOutcome {
  std::optional<DiscoveredCamera> camera;
  std::optional<ManualAddressFailure> failure;
};

// Where the check knocks and what it asks of its form.
struct ManualAddressCheckSettings {
  std::uint16_t ptpIpPort = kPtpIpPort;
  // The Sony access-authentication channel.
  std::uint16_t sshPort = 22;
  std::chrono::milliseconds portLimit{3000};
  // The identify's own settings; its port is ptpIpPort.
  SonyIdentifySettings identify;
  // Empty: the process's connectedSavedCameraAt.
  std::function<std::optional<SavedCamera>(const std::string& address)> connectedSavedCameraAt;
  // Told, with the trimmed address, just before the network check starts.
  std::function<void(const std::string& address)> checking;
  // Whether the form still waits for the answer; empty: it does.
  std::function<bool()> stillOpen;
};

// The process's settings: the standard ports, or those a test put in their
// place.
ManualAddressCheckSettings defaultManualAddressCheckSettings();
// Points the process's check at a test's simulated camera, until reset.
void setManualAddressPortsForTesting(std::uint16_t ptpIpPort, std::uint16_t sshPort);
void resetManualAddressPortsForTesting();

// Checks a typed address: the address trimmed must be a valid IPv4 address
// and, when authentication is asked for, the form must give credentials (no
// network traffic otherwise). A Wi-Fi camera connected now at that address
// is answered from its saved entry with the typed credentials or its own.
// Else, after `checking`, a TCP connection must open within the limit, to
// the SSH port with credentials (then "Sony Camera", Sony, Wi-Fi), else to
// the PTP/IP port, where the identify must tell a name of a known make. An
// init refusal of the identify is `rejected`, any other failure `notFound`
// (logged).
QCoro::Task<ManualAddressOutcome> checkManualAddress(
    ManualAddressEntry entry, ManualAddressCheckSettings settings = defaultManualAddressCheckSettings());

}  // namespace orvane::camera
