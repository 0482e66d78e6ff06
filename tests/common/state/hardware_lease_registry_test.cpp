/*
 * Checks how a registry hands out leases on sets of device keys and who may then treat a leased
 * device as free. A set is taken with leaseHardware, worked under through runWithHardwareLease,
 * which hands the job a HardwareZone, and given back with releaseHardwareLease. Queries that carry
 * the zone see the lease's own devices as free, while queries with no zone or another lease's zone
 * see them as busy. The zone travels as a plain argument, so it stays usable after an await and
 * inside a timer callback.
 */
#include "common/state/hardware_lease_registry.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>

#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "support/task_runner.h"

namespace orvane::common {
namespace {

using namespace std::chrono_literals;

TEST(HardwareLeaseRegistry, TheLesseesZoneSeesItsDevicesFreeAcrossAwaitsAndTimers) {
  HardwareLeaseRegistry registry;
  const auto lease = registry.leaseHardware({"mount:eq6", "camera:Z6_2"});
  ASSERT_NE(lease, nullptr);

  struct Seen {
    bool atStart = false, afterAwait = false, inTimer = false, otherwiseFree = false;
  } seen;
  auto job = [&](HardwareZone zone) -> QCoro::Task<int> {
    seen.atStart = registry.isHardwareFree("mount:eq6", zone);
    co_await platform::delay(5ms);
    seen.afterAwait = registry.isHardwareFree("camera:Z6_2", zone);
    platform::Completer<void> fired;
    // The zone and the completer are captured by value, the locals by reference. Those references
    // stay valid because the job suspends on fired below and cannot finish before this callback
    // has run.
    QTimer::singleShot(5ms, [&, zone, fired] {
      seen.inTimer = registry.isHardwareFree("mount:eq6", zone);
      fired.complete();
    });
    co_await fired;
    seen.otherwiseFree = registry.isHardwareFree("focuser:1", zone);
    // A throw here would leave the job before it returns 42, so the check on the result also
    // proves that this call passed.
    registry.requireHardwareFree("mount:eq6", zone);
    co_return 42;
  };

  EXPECT_EQ(testing::runTask(registry.runWithHardwareLease(lease, job)), 42);
  EXPECT_TRUE(seen.atStart);
  EXPECT_TRUE(seen.afterAwait);
  EXPECT_TRUE(seen.inTimer);
  EXPECT_TRUE(seen.otherwiseFree);

  EXPECT_FALSE(registry.isHardwareFree("mount:eq6")) << "outside the zone the device is busy";
  EXPECT_TRUE(registry.isHardwareFree("focuser:1"));
  try {
    registry.requireHardwareFree("camera:Z6_2");
    // Without this line the test would pass silently if nothing were thrown.
    ADD_FAILURE() << "expected hardware_busy";
  } catch (const HardwareLeaseError& error) {
    EXPECT_STREQ(error.what(), "hardware_busy");
  }
}

TEST(HardwareLeaseRegistry, AnotherJobsZoneDoesNotOpenTheDevice) {
  HardwareLeaseRegistry registry;
  const auto goTo = registry.leaseHardware({"mount:eq6"});
  const auto focus = registry.leaseHardware({"focuser:1"});
  auto probe = [&](HardwareZone zone) -> QCoro::Task<bool> { co_return registry.isHardwareFree("mount:eq6", zone); };
  EXPECT_FALSE(testing::runTask(registry.runWithHardwareLease(focus, probe)));
}

TEST(HardwareLeaseRegistry, ALeaseIsAllOrNothing) {
  HardwareLeaseRegistry registry;
  // The lease is held in a local so that the camera is taken while the two refusals below are
  // checked.
  const auto capture = registry.leaseHardware({"camera:Z6_2"});
  EXPECT_EQ(registry.leaseHardware({"mount:eq6", "camera:Z6_2"}), nullptr);
  EXPECT_TRUE(registry.isHardwareFree("mount:eq6")) << "a refused lease takes nothing";
  EXPECT_EQ(registry.leaseHardware({"camera:Z6_2"}), nullptr) << "not even its own holder may lease twice";
}

TEST(HardwareLeaseRegistry, ReleaseFreesOnlyKeysStillMappedToTheLease) {
  HardwareLeaseRegistry registry;
  const auto first = registry.leaseHardware({"mount:eq6", "usb:2"});
  registry.releaseHardwareLease(*first);
  EXPECT_TRUE(first->released());
  EXPECT_TRUE(registry.isHardwareFree("mount:eq6"));

  const auto second = registry.leaseHardware({"mount:eq6"});
  ASSERT_NE(second, nullptr);
  // The first lease still names the mount, but that key now belongs to the second lease, so a
  // release has to check who holds a key before freeing it.
  registry.releaseHardwareLease(*first);
  EXPECT_FALSE(registry.isHardwareFree("mount:eq6")) << "a second release does nothing";
  EXPECT_TRUE(registry.isHardwareFree("usb:2"));
}

TEST(HardwareLeaseRegistry, WorkUnderAReleasedLeaseFails) {
  HardwareLeaseRegistry registry;
  const auto lease = registry.leaseHardware({"focuser:sharpcap:10.0.0.2:4000"});
  registry.releaseHardwareLease(*lease);
  // Proves that the failure comes before the job's body starts, not from inside it.
  bool ran = false;
  auto work = [&](HardwareZone) -> QCoro::Task<> {
    ran = true;
    co_return;
  };
  const auto error = testing::failureOf<HardwareLeaseError>(registry.runWithHardwareLease(lease, work));
  ASSERT_TRUE(error.has_value());
  EXPECT_STREQ(error->what(), "hardware_lease_released");
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace orvane::common
