/*
 * Chooses how a saved camera is reached and hands back a factory that makes its driver, or a
 * refusal text. The link is looked at first, then the make; USB and Bluetooth devices are looked
 * up while choosing, whereas a Wi-Fi body is first contacted when a driver runs its opener. The
 * openers and factories outlive the call that built them, so they capture copies of hosts and
 * handles. The only state kept between runs is the list of paired Nikon hosts in the preferences.
 */
#include "camera/drivers/camera_driver_factories.h"

#include <algorithm>

#include "camera/connections/ble_camera_lookup.h"
#include "camera/core/camera_brand.h"
#include "camera/ble/drivers/ble_remote_factory.h"
#include "camera/drivers/canon_camera_driver.h"
#include "camera/drivers/fujifilm_camera_driver.h"
#include "camera/drivers/nikon_camera_driver.h"
#include "camera/drivers/olympus_camera_driver.h"
#include "camera/drivers/panasonic_camera_driver.h"
#include "camera/drivers/sony_camera_driver.h"
#include "camera/drivers/virtual_camera.h"
#include "camera/ptp/native_ptp_transport.h"
#include "camera/ptp/ptp_ip_transport.h"
#include "camera/sony/sony_wifi_connect.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/preferences.h"

namespace orvane::camera {
namespace {

constexpr std::chrono::milliseconds kPlainPtpIpLimit{8000};
const char* const kNikonPairedHostsKey = "ridizu_nikon_wifi_paired_hosts";

QCoro::Task<std::shared_ptr<PtpTransport>> openUsb(UsbCameraHandle camera) {
  co_return co_await openUsbTransport(std::move(camera));
}

// Both strings are taken by value, so the suspended coroutine owns them even if the opener that
// started it is destroyed meanwhile.
QCoro::Task<std::shared_ptr<PtpTransport>> openVendor(std::string host, std::string vendorWord) {
  co_return co_await openVendorPtpIp(std::move(host), std::move(vendorWord));
}

// PTP/IP within 8 s, then the session: the bodies without a vendor
// handshake.
QCoro::Task<std::shared_ptr<PtpTransport>> openPlainPtpIp(std::string host) {
  // A failed connect throws out of here before any session is asked for; the caller gets a
  // transport only after both steps succeed.
  std::shared_ptr<PtpTransport> transport = co_await connectPtpIp(std::move(host), kPlainPtpIpLimit);
  co_await transport->openSession();
  co_return transport;
}

// A refusal is a null factory with a text; the successful choices built in this file carry a
// factory and an empty text.
SavedCameraConnector::Choice refuse(std::string text) { return {nullptr, std::move(text)}; }

// The PTP driver of a make over the given opener.
CameraDriverFactory ptpFactory(CameraBrand brand, PtpTransportOpener opener) {
  // Each lambda holds its own copy of the opener, so one factory can make several drivers, each
  // opening its own transport.
  switch (brand) {
    case CameraBrand::sony:
      return [opener] { return std::make_shared<SonyCameraDriver>(opener); };
    case CameraBrand::canon:
      return [opener] { return std::make_shared<CanonCameraDriver>(opener); };
    case CameraBrand::nikon:
      return [opener] { return std::make_shared<NikonCameraDriver>(opener); };
    case CameraBrand::panasonic:
      return [opener] { return std::make_shared<PanasonicCameraDriver>(opener); };
    case CameraBrand::olympus:
      return [opener] { return std::make_shared<OlympusCameraDriver>(opener); };
    case CameraBrand::fuji:
      return [opener] { return std::make_shared<FujifilmCameraDriver>(opener); };
  }
  // Reached only by a brand value that has no case above; the caller then gets an empty factory.
  return nullptr;
}

SavedCameraConnector::Choice wifiChoice(const SavedCamera& camera) {
  if (!camera.host || camera.host->empty()) return refuse("missing host");
  // Copied because the openers below run after this call, when the referenced camera may be gone.
  const std::string host = *camera.host;
  PtpTransportOpener opener;
  switch (camera.brand) {
    case CameraBrand::canon:
      opener = [host] { return openVendor(host, "canon"); };
      break;
    case CameraBrand::fuji:
      opener = [host] { return openVendor(host, "fuji"); };
      break;
    case CameraBrand::nikon:
      opener = [host] { return openNikonWifi(host); };
      break;
    case CameraBrand::panasonic:
    case CameraBrand::olympus:
      opener = [host] { return openPlainPtpIp(host); };
      break;
    // Sony returns from inside the switch because its Wi-Fi driver takes a second constructor
    // argument, which ptpFactory does not pass. The access authentication is worked out now, from
    // the camera as saved, and not again for each driver.
    case CameraBrand::sony: {
      PtpTransportOpener sonyOpener = sonyWifiTransportOpener(host, sonyAccessAuthFor(camera));
      return {[sonyOpener] { return std::make_shared<SonyCameraDriver>(sonyOpener, true); }, {}};
    }
  }
  return {ptpFactory(camera.brand, std::move(opener)), {}};
}

}  // namespace

CameraDriverFactory virtualCameraFactory(std::shared_ptr<VirtualRig> rig, const common::AppLocalizations& messages,
                                         CameraClock& clock) {
  // The name is resolved once, so cameras made later keep the language that was active here. They
  // all share one rig, and the clock is held by reference, so it must outlive the factory and its
  // cameras.
  std::string name = l10n::viviz::Messages(messages).ridizuVirtualCamera();
  return [rig = std::move(rig), name = std::move(name), &clock] {
    return std::make_shared<VirtualCamera>(rig, name, clock);
  };
}

QCoro::Task<std::shared_ptr<PtpTransport>> openNikonWifi(std::string host) {
  // The host is copied, not moved, because it is needed again below. If opening throws, the lines
  // after it do not run and the host is not recorded as paired.
  std::shared_ptr<PtpTransport> transport = co_await openVendorPtpIp(host, "nikon");
  platform::Preferences& preferences = platform::Preferences::instance();
  // Read only after the connection is up. With no suspension between this read and the write
  // below, another coroutine on the same thread cannot add a host in between and have it
  // overwritten.
  std::vector<std::string> paired =
      preferences.getStringList(kNikonPairedHostsKey).value_or(std::vector<std::string>{});
  // A host already in the list is left alone, so reconnecting neither duplicates it nor writes the
  // preferences.
  if (std::find(paired.begin(), paired.end(), host) == paired.end()) {
    paired.push_back(host);
    preferences.setStringList(kNikonPairedHostsKey, paired);
  }
  co_return transport;
}

// Takes the camera and the lookups by value because both are still used after the lookups suspend.
QCoro::Task<SavedCameraConnector::Choice> chooseSavedCameraFactory(SavedCamera camera, SavedCameraLookups lookups) {
  switch (camera.link) {
    case CameraLink::wifi:
      co_return wifiChoice(camera);
    case CameraLink::usb: {
      HostCameraQuery query;
      query.hostDeviceId = camera.iosDeviceId;
      // An id that was not saved goes into the query as 0.
      query.vendorId = static_cast<std::uint16_t>(camera.vendorId.value_or(0));
      query.productId = static_cast<std::uint16_t>(camera.productId.value_or(0));
      query.model = camera.model;
      const std::optional<UsbCameraHandle> handle =
          co_await (lookups.findHostCamera ? lookups.findHostCamera(query) : findHostCamera(query));
      if (!handle) co_return refuse("camera not plugged in");
      // The factory keeps the handle found now; later drivers open that same handle without
      // another search.
      const UsbCameraHandle found = *handle;
      co_return SavedCameraConnector::Choice{ptpFactory(camera.brand, [found] { return openUsb(found); }), {}};
    }
    case CameraLink::ble: {
      platform::BleCentral& central = lookups.bleCentral != nullptr ? *lookups.bleCentral : platform::bleCentral();
      // Without a Bluetooth lookup of the caller's own, the whole choice, refusals included, is
      // left to chooseBleRemote. The steps below serve only a supplied lookup.
      if (!lookups.findBleCamera) co_return co_await chooseBleRemote(camera, central);
      if (camera.brand == CameraBrand::panasonic) co_return refuse("Panasonic does not support BLE");
      if (camera.brand == CameraBrand::olympus) co_return refuse("Olympus/OM System does not support BLE");
      const std::optional<platform::BleDeviceRef> device = co_await lookups.findBleCamera(camera);
      // A device that was not found is passed on as an empty result, so bleRemoteChoice decides
      // the answer. A found one is wrapped in a scan result with only its device set; the other
      // fields keep their defaults.
      co_return bleRemoteChoice(
          camera, central,
          device ? std::optional<platform::BleScanResult>(platform::BleScanResult{.device = *device}) : std::nullopt);
    }
  }
  // Reached only by a link value that has no case above.
  co_return refuse("camera link not known");
}

// The connector keeps a copy of the lookups for each later choice. The central in them is a plain
// pointer, so it must live as long as the connector is used.
SavedCameraConnector savedCameraConnector(SavedCameraLookups lookups) {
  return {[lookups](const SavedCamera& camera) { return chooseSavedCameraFactory(camera, lookups); }};
}

}  // namespace orvane::camera
