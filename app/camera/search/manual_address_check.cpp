#include "camera/search/manual_address_check.h"

#include "base/text_trim.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/connections/saved_camera_store.h"
#include "camera/ptp/ptp_ip_transport.h"
#include "camera/search/core/camera_brand_from_name.h"
#include "camera/search/core/ipv4_address_rule.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::camera {

namespace {

std::optional<std::pair<std::uint16_t, std::uint16_t>>& testPorts() {
  static std::optional<std::pair<std::uint16_t, std::uint16_t>> ports;
  return ports;
}

DiscoveredCamera foundFromSaved(const SavedCamera& saved, const std::optional<SonyAccessAuth>& typed) {
  DiscoveredCamera camera;
  camera.name = saved.model;
  camera.brand = saved.brand;
  camera.link = saved.link;
  camera.host = saved.host;
  camera.accessAuthUsername = typed ? std::optional(typed->user) : saved.accessAuthUsername;
  camera.accessAuthPassword = typed ? std::optional(typed->password) : saved.accessAuthPassword;
  return camera;
}

}  // namespace

std::optional<SonyAccessAuth> formCredentials(const ManualAddressEntry& entry) {
  if (!entry.needAuthentication) return std::nullopt;
  const std::string user(base::trimmedText(entry.user));
  if (user.empty() || entry.password.empty()) return std::nullopt;
  return SonyAccessAuth{user, entry.password};
}

std::optional<SavedCamera> connectedSavedCameraAt(const std::string& address, const CameraConnectionManager& manager,
                                                  const std::vector<SavedCamera>& saved) {
  const std::optional<std::string> connected = manager.activeSavedCameraId();
  if (!connected) return std::nullopt;
  for (const SavedCamera& camera : saved) {
    if (camera.id == *connected && camera.link == CameraLink::wifi && camera.host == address) return camera;
  }
  return std::nullopt;
}

std::optional<SavedCamera> connectedSavedCameraAt(const std::string& address) {
  return connectedSavedCameraAt(address, CameraConnectionManager::instance(), savedCameras().value());
}

ManualAddressCheckSettings defaultManualAddressCheckSettings() {
  ManualAddressCheckSettings settings;
  if (const auto& ports = testPorts()) {
    settings.ptpIpPort = ports->first;
    settings.sshPort = ports->second;
  }
  return settings;
}

void setManualAddressPortsForTesting(std::uint16_t ptpIpPort, std::uint16_t sshPort) {
  testPorts() = std::pair{ptpIpPort, sshPort};
}

void resetManualAddressPortsForTesting() { testPorts().reset(); }

QCoro::Task<ManualAddressOutcome> checkManualAddress(ManualAddressEntry entry, ManualAddressCheckSettings settings) {
  const std::string address(base::trimmedText(entry.address));
  if (!isValidIpv4(address)) co_return ManualAddressOutcome{.failure = ManualAddressFailure::invalidAddress};
  const std::optional<SonyAccessAuth> credentials = formCredentials(entry);
  if (entry.needAuthentication && !credentials) {
    co_return ManualAddressOutcome{.failure = ManualAddressFailure::credentialsMissing};
  }
  const std::optional<SavedCamera> connected =
      settings.connectedSavedCameraAt ? settings.connectedSavedCameraAt(address) : connectedSavedCameraAt(address);
  // The camera in use answers for itself: a knock could disturb its session.
  if (connected) co_return ManualAddressOutcome{.camera = foundFromSaved(*connected, credentials)};

  if (settings.checking) settings.checking(address);
  const auto stillOpen = [&settings] { return !settings.stillOpen || settings.stillOpen(); };
  try {
    const bool open = co_await probePtpIpPort(QString::fromStdString(address),
                                              credentials ? settings.sshPort : settings.ptpIpPort, settings.portLimit);
    if (!stillOpen()) co_return ManualAddressOutcome{};
    if (!open) co_return ManualAddressOutcome{.failure = ManualAddressFailure::portClosed};
    if (credentials) {
      // Behind access authentication the body tells nothing before the SSH login.
      co_return ManualAddressOutcome{.camera = DiscoveredCamera{.name = "Sony Camera",
                                                           .brand = CameraBrand::sony,
                                                           .link = CameraLink::wifi,
                                                           .host = address,
                                                           .accessAuthUsername = credentials->user,
                                                           .accessAuthPassword = credentials->password}};
    }
    settings.identify.ptpIpPort = settings.ptpIpPort;
    const std::optional<std::string> name = co_await identifyCameraName(address, settings.identify);
    if (!stillOpen()) co_return ManualAddressOutcome{};
    const std::optional<CameraBrand> brand = name ? cameraBrandFromName(*name) : std::nullopt;
    if (!brand) co_return ManualAddressOutcome{.failure = ManualAddressFailure::notFound};
    co_return ManualAddressOutcome{
        .camera = DiscoveredCamera{.name = *name, .brand = *brand, .link = CameraLink::wifi, .host = address}};
  } catch (const PtpIpInitRefused&) {
    if (!stillOpen()) co_return ManualAddressOutcome{};
    co_return ManualAddressOutcome{.failure = ManualAddressFailure::rejected};
  } catch (...) {
    platform::logLine("ridizu[find]: manual wifi identify failed for " + address + ": " +
                      platform::describeError(std::current_exception()));
  }
  if (!stillOpen()) co_return ManualAddressOutcome{};
  co_return ManualAddressOutcome{.failure = ManualAddressFailure::notFound};
}

}  // namespace orvane::camera
