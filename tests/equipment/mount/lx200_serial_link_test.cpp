// The LX200 driver over a serial port: its line transport on a serial byte
// link to the LX200 simulator behind a pseudo-terminal.
#include <gtest/gtest.h>

#include <chrono>

#include "equipment/mount/drivers/lx200_driver.h"
#include "equipment/mount/mount_line_transport.h"
#include "platform/services/serial/serial_byte_link.h"
#include "platform/services/serial/serial_ports.h"
#include "support/async_test_helpers.h"
#include "support/devices/mount_sim/lx200_simulator.h"
#include "support/devices/pty_endpoint.h"
#include "support/task_runner.h"

namespace orvane::equipment {
namespace {

using namespace std::chrono_literals;
using testing::runTask;

TEST(Lx200SerialLink, TheDriverReadsModelAndStatusAndStopsTheMountOverASerialPort) {
  testing::devices::PtyEndpoint endpoint;
  testing::devices::Lx200Simulator mount(endpoint);
  mount.product = "ZWO AM3";
  mount.version = "2.0";
  mount.statusLetters = "NH";
  auto link = std::make_unique<platform::SerialByteLink>(platform::openSerialPort(endpoint.slavePath(), {}));
  auto transport = MountLineTransport::create(std::move(link), 0ms, "serial");
  EXPECT_EQ(transport->linkDescription(), endpoint.slavePath());
  Lx200Driver driver(transport, 2s);
  runTask(driver.prepare());
  const MountModelInfo model = runTask(driver.readModel());
  EXPECT_EQ(model.product, "ZWO AM3");
  EXPECT_EQ(model.version, "2.0");
  EXPECT_TRUE(driver.isZwoAm());
  const MountStatus status = runTask(driver.readStatus(true, 0ms, {}));
  EXPECT_EQ(status.tracking, std::optional<bool>(true));
  EXPECT_EQ(status.atHome, std::optional<bool>(true));
  runTask(driver.stop());
  // Stop has no answer: it is done once written.
  EXPECT_TRUE(testing::runLoopUntil([&] { return mount.count(":Q#") == 1; }));
  EXPECT_FALSE(driver.isLinkClosed());
  runTask(driver.close());
  EXPECT_TRUE(driver.isLinkClosed());
}

}  // namespace
}  // namespace orvane::equipment
