/*
 * Checks how cameras found over USB, Wi-Fi and Bluetooth become one list. A camera is identified
 * by its link and address, as savedCameraIdOf writes them, and that id decides which finds are
 * duplicates. mergeSweepReports stores the latest list of each link and returns the merged result;
 * searchAllLinks runs the three sweeps together and passes on a merged list whenever one reports.
 * The tests compare names, so a duplicate is given a different name to show which copy was kept.
 */
#include "camera/search/camera_search.h"

#include <gtest/gtest.h>

#include "camera/search/sweep_reports.h"
#include "platform/core/completer.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using orvane::testing::runTask;
using Cameras = std::vector<DiscoveredCamera>;

// The three makers fill in just the address field that belongs to their link, so the id depends on
// that one argument.
DiscoveredCamera wifi(const char* name, const char* host) {
  return {.name = name, .brand = CameraBrand::sony, .link = CameraLink::wifi, .host = host};
}
DiscoveredCamera usb(const char* name, const char* device) {
  return {.name = name, .brand = CameraBrand::canon, .link = CameraLink::usb, .iosDeviceId = device};
}
DiscoveredCamera ble(const char* name, const char* remote) {
  return {.name = name, .brand = CameraBrand::nikon, .link = CameraLink::ble, .bleRemoteId = remote};
}

std::vector<std::string> namesOf(const Cameras& cameras) {
  std::vector<std::string> names;
  for (const auto& camera : cameras) names.push_back(camera.name);
  return names;
}

TEST(DiscoveredCamera, TheSavedCameraIdIsTheLinkAndTheAddress) {
  // The cases fix which address wins when there are several: the host comes before iosDeviceId
  // (case f), and that comes before bleRemoteId (case g). The vendor and product numbers serve
  // when no text address is set, and zeros still give a valid id, usb:0-0.
  const struct {
    DiscoveredCamera camera;
    const char* id;
  } cases[] = {
      {wifi("a", "192.168.122.1"), "wifi:192.168.122.1"},
      {usb("b", "usb-3-1"), "usb:usb-3-1"},
      {ble("c", "AA:BB"), "ble:AA:BB"},
      {{.name = "d", .link = CameraLink::usb, .vendorId = 1193, .productId = 12850}, "usb:1193-12850"},
      {{.name = "e", .link = CameraLink::usb, .vendorId = 0, .productId = 0}, "usb:0-0"},
      {{.name = "f", .link = CameraLink::usb, .host = "10.0.0.2", .iosDeviceId = "x"}, "usb:10.0.0.2"},
      {{.name = "g", .link = CameraLink::ble, .iosDeviceId = "x", .bleRemoteId = "y"}, "ble:x"},
  };
  for (const auto& c : cases) EXPECT_EQ(savedCameraIdOf(c.camera), c.id) << c.camera.name;
}

TEST(DiscoveredCamera, BecomesASavedCameraWithEveryField) {
  // Each field gets a value of its own, so a field that is dropped or swapped in the conversion
  // makes the comparison fail.
  const DiscoveredCamera found{.name = "ILCE-7M4",
                               .brand = CameraBrand::sony,
                               .link = CameraLink::wifi,
                               .host = "10.0.0.5",
                               .vendorId = 1,
                               .productId = 2,
                               .iosDeviceId = "ios",
                               .bleRemoteId = "remote",
                               .accessAuthUsername = "user",
                               .accessAuthPassword = "secret"};
  const SavedCamera saved = savedCameraFromDiscovered(found);
  EXPECT_EQ(saved, (SavedCamera{.id = "wifi:10.0.0.5",
                                .model = "ILCE-7M4",
                                .brand = CameraBrand::sony,
                                .link = CameraLink::wifi,
                                .host = "10.0.0.5",
                                .vendorId = 1,
                                .productId = 2,
                                .iosDeviceId = "ios",
                                .bleRemoteId = "remote",
                                .accessAuthUsername = "user",
                                .accessAuthPassword = "secret"}));
}

TEST(SweepReports, TheMergedListFollowsTheOrderTheSweepsFirstReported) {
  // Carried through all the calls below, so every expectation builds on the lists stored before
  // it.
  SweepReports reports;
  EXPECT_EQ(namesOf(mergeSweepReports(reports, CameraLink::ble, {ble("Z 8", "n1")})),
            (std::vector<std::string>{"Z 8"}));
  EXPECT_EQ(namesOf(mergeSweepReports(reports, CameraLink::usb, {usb("EOS R5", "u1"), usb("EOS R6", "u2")})),
            (std::vector<std::string>{"Z 8", "EOS R5", "EOS R6"}));
  // A later list replaces the sweep's earlier one and keeps its place.
  EXPECT_EQ(namesOf(mergeSweepReports(reports, CameraLink::ble, {ble("Z 8", "n1"), ble("Z f", "n2")})),
            (std::vector<std::string>{"Z 8", "Z f", "EOS R5", "EOS R6"}));
  // A camera in two reports is kept from the one stored first, and once within one list.
  EXPECT_EQ(namesOf(mergeSweepReports(reports, CameraLink::wifi,
                                      {wifi("ILCE-7M4", "10.0.0.5"), usb("EOS R5 again", "u1"), ble("Z f again", "n2"),
                                       wifi("ILCE-7M4 twice", "10.0.0.5")})),
            (std::vector<std::string>{"Z 8", "Z f", "EOS R5", "EOS R6", "ILCE-7M4"}));
  // An empty list removes the Bluetooth finds but keeps that link's first place. Z f again now
  // appears because the Wi-Fi list was stored whole: its copy was hidden by the same id, ble:n2,
  // and not thrown away.
  EXPECT_EQ(namesOf(mergeSweepReports(reports, CameraLink::ble, {})),
            (std::vector<std::string>{"EOS R5", "EOS R6", "ILCE-7M4", "Z f again"}));
  // Still three entries, with Bluetooth first, although its list is now empty.
  ASSERT_EQ(reports.size(), 3U);
  EXPECT_EQ(reports[0].first, CameraLink::ble);
}

TEST(SearchAllLinks, ListsFillInAsEachSweepReportsAndMergeInTheOrderFirstStored) {
  // Completers let the test decide when each sweep ends. The lambdas hold copies, and completing
  // the originals below still reaches them.
  platform::Completer<Cameras> usbDone, wifiDone, bleDone;
  const auto waitOn = [](platform::Completer<Cameras> done) -> CameraSweep {
    return [done]() -> QCoro::Task<Cameras> { co_return co_await done; };
  };
  CameraSweeps sweeps{
      .usb = waitOn(usbDone), .wifi = waitOn(wifiDone), .ble = [bleDone](BleSweepReport report) -> QCoro::Task<> {
        // Reported before the first wait, so Bluetooth is stored first and leads the merged list
        // from then on.
        report({ble("Z 6III", "NI:01")});
        report(co_await bleDone);
      }};
  std::vector<std::vector<std::string>> updates;
  // A QCoro task starts when it is called, so the sweeps are already waiting when the completers
  // are answered. The callback writes to updates by reference, which must therefore outlive the
  // search.
  auto search = searchAllLinks([&](const Cameras& merged) { updates.push_back(namesOf(merged)); }, std::move(sweeps));
  // Wi-Fi is answered before USB on purpose. Its USB entry has the id usb:usb-1 and is stored
  // first, so the later EOS R5 with that id is left out and the third update equals the second.
  wifiDone.complete({wifi("ILCE-7M4", "192.168.1.20"), usb("EOS R5 again", "usb-1")});
  usbDone.complete({usb("EOS R5", "usb-1")});
  // The second Bluetooth list replaces the first in its place, so Z f comes in after Z 6III and
  // ahead of the Wi-Fi finds.
  bleDone.complete({ble("Z 6III", "NI:01"), ble("Z f", "NI:02")});
  const Cameras merged = runTask(std::move(search));
  EXPECT_EQ(updates, (std::vector<std::vector<std::string>>{
                         {"Z 6III"},
                         {"Z 6III", "ILCE-7M4", "EOS R5 again"},
                         // The USB camera has the id of one already listed from the Wi-Fi sweep.
                         {"Z 6III", "ILCE-7M4", "EOS R5 again"},
                         {"Z 6III", "Z f", "ILCE-7M4", "EOS R5 again"},
                     }));
  // The answer of the search must match the last update, so a caller can use either one.
  EXPECT_EQ(namesOf(merged), updates.back());
}

TEST(SearchAllLinks, WithoutProgressAnswersTheMergedListOfAllThree) {
  // An empty progress callback is allowed and must not be called. The Bluetooth sweep returns no
  // list, so its report is the only way its camera can get into the answer.
  const Cameras merged =
      runTask(searchAllLinks({}, {.usb = []() -> QCoro::Task<Cameras> { co_return Cameras{usb("EOS R6", "u1")}; },
                                  .wifi = []() -> QCoro::Task<Cameras> { co_return Cameras{}; },
                                  .ble = [](BleSweepReport report) -> QCoro::Task<> {
                                    report({ble("Z f", "b")});
                                    co_return;
                                  }}));
  EXPECT_EQ(namesOf(merged), (std::vector<std::string>{"EOS R6", "Z f"}));
}

}  // namespace
}  // namespace orvane::camera
