#include "camera/connections/saved_camera.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orvane::camera {
namespace {

SavedCamera camera(std::string model, std::optional<base::DateTime> lastConnected = std::nullopt) {
  SavedCamera saved;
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

}  // namespace
}  // namespace orvane::camera
