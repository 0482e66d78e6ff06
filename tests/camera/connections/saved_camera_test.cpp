/*
 * Pins down the rules for saved cameras: how a list of them is sorted, what label a link gets,
 * when two records mean the same camera, and which records need a stored password. Two small
 * builders make the records, one with an id and a last-connected time for sorting, the other with
 * link, brand and model. The label, sameness and password rules are tables of cases, and each
 * failure prints the text that tells its row. Records are plain values, so the cases open no
 * connection and share no state.
 */
#include "camera/connections/saved_camera.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvane::camera {
namespace {

SavedCamera camera(std::string model, std::optional<base::DateTime> lastConnected = std::nullopt) {
  SavedCamera saved;
  // The id is built while model still holds its text; the move on the next line leaves the
  // parameter unspecified.
  saved.id = "wifi:" + model;
  saved.model = std::move(model);
  saved.lastConnected = lastConnected;
  return saved;
}

TEST(SavedCameraOrder, ConnectedCamerasComeFirstNewestFirstThenTheOthersByModel) {
  std::vector<SavedCamera> list = {
      camera("Z 6II"),
      camera("A7 IV", base::DateTime::utc(2026, 5, 1)),
      camera("EOS R5"),
      camera("X-T5", base::DateTime::utc(2026, 6, 1)),
      camera("Alpha"),
  };
  // std::sort does not keep the order of equal elements, so the list holds no ties: the two dates
  // differ and the three undated models differ. X-T5 (June) therefore comes before A7 IV (May),
  // and the undated ones follow.
  std::sort(list.begin(), list.end(), compareSavedCameras);
  std::vector<std::string> models;
  for (const SavedCamera& saved : list) models.push_back(saved.model);
  // Code-unit order puts upper-case "EOS" before "Z" and "Alpha".
  EXPECT_EQ(models, (std::vector<std::string>{"X-T5", "A7 IV", "Alpha", "EOS R5", "Z 6II"}));
}

TEST(SavedCameraLinkLabel, EachLinkAndWifiNetworkHasItsLabel) {
  struct Case {
    CameraLink link;
    std::optional<std::string> host;
    const char* label;
  };
  const Case cases[] = {
      {CameraLink::ble, std::nullopt, "Bluetooth"},
      {CameraLink::ble, "192.168.122.1", "Bluetooth"},
      {CameraLink::usb, std::nullopt, "USB"},
      {CameraLink::wifi, std::nullopt, "Wi-Fi"},
      {CameraLink::wifi, "", "Wi-Fi"},
      {CameraLink::wifi, "192.168.122.1", "Wi-Fi Direct · 192.168.122.1"},
      {CameraLink::wifi, "192.168.122.10", "Wi-Fi AP · 192.168.122.10"},
      {CameraLink::wifi, "10.0.0.7", "Wi-Fi AP · 10.0.0.7"},
  };
  for (const Case& c : cases) {
    SavedCamera saved;
    saved.link = c.link;
    saved.host = c.host;
    EXPECT_EQ(savedCameraLinkLabel(saved), c.label) << c.host.value_or("none");
  }
}

SavedCamera body(CameraLink link, CameraBrand brand = CameraBrand::sony, std::string model = "") {
  SavedCamera saved;
  saved.link = link;
  saved.brand = brand;
  saved.model = std::move(model);
  return saved;
}

TEST(SameSavedCamera, EachLinkComparesItsOwnAddress) {
  SavedCamera wifiA = body(CameraLink::wifi, CameraBrand::sony, "ILCE-7M4");
  wifiA.host = "192.168.122.1";
  SavedCamera wifiB = body(CameraLink::wifi, CameraBrand::canon, "EOS R6");
  wifiB.host = "192.168.122.1";
  // Copied after the host was set, so only the host differs from wifiA.
  SavedCamera wifiOther = wifiA;
  wifiOther.host = "192.168.122.2";

  SavedCamera usbIds = body(CameraLink::usb);
  usbIds.vendorId = 0x054c;
  usbIds.productId = 0x0da7;
  SavedCamera usbOtherProduct = usbIds;
  usbOtherProduct.productId = 0x0da8;
  SavedCamera usbOtherVendor = usbIds;
  usbOtherVendor.vendorId = 0x04b0;
  // A device id on one side only is no match, even with equal vendor and product ids. Once both
  // sides have one, it decides alone: usbHostOtherIds still matches with product 0x0da8.
  SavedCamera usbHost = usbIds;
  usbHost.iosDeviceId = "dev-1";
  SavedCamera usbHostOtherIds = usbOtherProduct;
  usbHostOtherIds.iosDeviceId = "dev-1";
  SavedCamera usbHostOther = usbIds;
  usbHostOther.iosDeviceId = "dev-2";

  SavedCamera nikon = body(CameraLink::ble, CameraBrand::nikon, "Z 6II");
  nikon.bleRemoteId = "AA:01";
  SavedCamera nikonNewRemote = nikon;
  nikonNewRemote.bleRemoteId = "AA:02";
  SavedCamera nikonOtherModel = nikon;
  nikonOtherModel.model = "Z 8";
  // Taken from nikonNewRemote, so it carries AA:02 and no model. Without two models to compare,
  // the remote id decides, and AA:02 against nikon's AA:01 is no match.
  SavedCamera nikonNoModel = nikonNewRemote;
  nikonNoModel.model.clear();
  SavedCamera nikonNoModelSameRemote = nikon;
  nikonNoModelSameRemote.model.clear();
  // Has the Nikon's model name on purpose: equal models stand in for equal remote ids only when
  // both bodies are Nikon, so AA:02 against AA:01 stays a mismatch.
  SavedCamera canonBle = body(CameraLink::ble, CameraBrand::canon, "Z 6II");
  canonBle.bleRemoteId = "AA:02";
  SavedCamera canonBleSameRemote = canonBle;
  canonBleSameRemote.bleRemoteId = "AA:01";
  canonBleSameRemote.model = "EOS R6";

  SavedCamera usbAtHost = usbIds;
  usbAtHost.host = "192.168.122.1";

  struct Case {
    const char* what;
    SavedCamera a;
    SavedCamera b;
    bool same;
  };
  const Case cases[] = {
      {"wifi same host, other make and model", wifiA, wifiB, true},
      {"wifi other host", wifiA, wifiOther, false},
      {"usb other product", usbIds, usbOtherProduct, false},
      {"usb other vendor", usbIds, usbOtherVendor, false},
      {"usb ids equal", usbIds, usbIds, true},
      {"usb one host device id", usbIds, usbHost, false},
      {"usb same host device, other ids", usbHost, usbHostOtherIds, true},
      {"usb other host device", usbHost, usbHostOther, false},
      {"nikon ble remote changed, same model", nikon, nikonNewRemote, true},
      {"nikon ble other model, same remote", nikon, nikonOtherModel, false},
      {"nikon ble one without model, other remote", nikon, nikonNoModel, false},
      {"nikon ble one without model, same remote", nikon, nikonNoModelSameRemote, true},
      {"nikon and canon with one model, other remote", nikon, canonBle, false},
      {"canon ble same remote, other model", canonBleSameRemote, nikonNoModelSameRemote, true},
      {"other links, same host", wifiA, usbAtHost, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isSameSavedCamera(c.a, c.b), c.same) << c.what;
    // The comparison must be symmetric, so each pair is also asked the other way round.
    EXPECT_EQ(isSameSavedCamera(c.b, c.a), c.same) << c.what << " (turned round)";
  }
}

TEST(SavedCameraSecret, OnlySonyWifiBodiesWithAUserNameKeepAPassword) {
  struct Case {
    CameraLink link;
    CameraBrand brand;
    std::optional<std::string> user;
    bool needs;
  };
  // The user name counts only if something is left besides white space: " admin " needs a secret,
  // while "\t\n" is treated like no name at all.
  const Case cases[] = {
      {CameraLink::wifi, CameraBrand::sony, "admin", true},
      {CameraLink::wifi, CameraBrand::sony, " admin ", true},
      {CameraLink::wifi, CameraBrand::sony, "   ", false},
      {CameraLink::wifi, CameraBrand::sony, "\t\n", false},
      {CameraLink::wifi, CameraBrand::sony, "", false},
      {CameraLink::wifi, CameraBrand::sony, std::nullopt, false},
      {CameraLink::usb, CameraBrand::sony, "admin", false},
      {CameraLink::ble, CameraBrand::sony, "admin", false},
      {CameraLink::wifi, CameraBrand::nikon, "admin", false},
  };
  for (const Case& c : cases) {
    SavedCamera saved = body(c.link, c.brand);
    saved.accessAuthUsername = c.user;
    EXPECT_EQ(needsSecret(saved), c.needs) << c.user.value_or("none");
  }
  // The key is a set prefix followed by the id as it stands, including the colon inside the id.
  EXPECT_EQ(secretKeyFor("wifi:192.168.122.1"), "ridizu_sony_access_auth_password:wifi:192.168.122.1");
}

}  // namespace
}  // namespace orvane::camera
