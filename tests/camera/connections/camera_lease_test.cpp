/*
 * Runs the lease table through grants, refusals, release and revocation, turning the outcome of a
 * call into a string so that refusals can be compared by their text. A check weighs three things
 * against the table's state: the connection generation, the driver address and the identity of the
 * lease object. The first test varies these one at a time around a single lease; the second
 * follows a lease past its end, up to the point where another has taken its place.
 */
#include "camera/connections/camera_lease.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "camera/camera_error.h"

namespace orvane::camera {
namespace {

// The lease rules refuse by code; which code tells the caller what happened.
std::string refusal(const std::function<void()>& call) {
  // An exception that matches neither handler escapes to GoogleTest and fails the test, so it
  // cannot pass for a refusal. The prefix keeps a bad argument distinct from a lease code.
  try {
    call();
  } catch (const CameraError& error) {
    return error.what();
  } catch (const std::invalid_argument& error) {
    return std::string("argument: ") + error.what();
  }
  return "accepted";
}

TEST(CameraLeaseTable, ChecksTellAMissingAStaleAndAForeignLeaseApart) {
  const auto table = std::make_shared<CameraLeaseTable>();
  // The drivers are bare addresses with no object behind them, which is enough because the tests
  // compare identity. The empty deleter is essential: the default one would call delete on 0x10.
  const std::shared_ptr<CameraDriver> bodyA(reinterpret_cast<CameraDriver*>(0x10), [](CameraDriver*) {});
  const std::shared_ptr<CameraDriver> bodyB(reinterpret_cast<CameraDriver*>(0x20), [](CameraDriver*) {});

  EXPECT_EQ(refusal([&] { table->checkCameraLease(1, bodyA.get(), nullptr); }), "accepted");
  const std::shared_ptr<CameraLease> lease = table->grantCameraLease(1, bodyA, "scheduled_capture");
  // Same table, generation and body as the granted lease, so a refusal of this one can come only
  // from comparing the lease objects themselves.
  const std::shared_ptr<CameraLease> stranger = std::make_shared<CameraLease>(table, 1, bodyA);

  struct Case {
    const char* what;
    std::int64_t generation;
    const CameraDriver* driver;
    const CameraLease* presented;
    const char* outcome;
  };
  const Case cases[] = {
      {"the current lease", 1, bodyA.get(), lease.get(), "accepted"},
      {"no lease while one is held", 1, bodyA.get(), nullptr, "camera_lease_unavailable"},
      {"another lease object", 1, bodyA.get(), stranger.get(), "camera_lease_unavailable"},
      {"after a reconnect", 2, bodyA.get(), lease.get(), "camera_connection_generation_changed"},
      {"on another body", 1, bodyB.get(), lease.get(), "camera_connection_generation_changed"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(refusal([&] { table->checkCameraLease(c.generation, c.driver, c.presented); }), c.outcome) << c.what;
  }

  // The same generation and body do not help a second owner: one lease is held, so the grant is
  // refused until it is released.
  EXPECT_EQ(refusal([&] { table->grantCameraLease(1, bodyA, "manual_interval"); }), "camera_lease_unavailable");
  CameraLeaseTable::releaseCameraLease(lease);
  EXPECT_FALSE(lease->active());
  EXPECT_EQ(table->current(), nullptr);
  // A released lease is reported as expired, not as unavailable, while a call without a lease
  // passes again because nothing is held.
  EXPECT_EQ(refusal([&] { table->checkCameraLease(1, bodyA.get(), lease.get()); }), "camera_lease_expired");
  EXPECT_EQ(refusal([&] { table->checkCameraLease(1, bodyA.get(), nullptr); }), "accepted");
}

TEST(CameraLeaseTable, AnEmptyOwnerIsAnArgumentErrorAndRevokingOnlyEndsThatDriversLease) {
  const auto table = std::make_shared<CameraLeaseTable>();
  const std::shared_ptr<CameraDriver> bodyA(reinterpret_cast<CameraDriver*>(0x10), [](CameraDriver*) {});
  const std::shared_ptr<CameraDriver> bodyB(reinterpret_cast<CameraDriver*>(0x20), [](CameraDriver*) {});
  EXPECT_EQ(refusal([&] { table->grantCameraLease(1, bodyA, ""); }), "argument: ownerId must be non-empty");
  EXPECT_EQ(table->current(), nullptr);

  const std::shared_ptr<CameraLease> lease = table->grantCameraLease(1, bodyA, "exposure_range_probe");
  table->revokeLeaseOfDriver(bodyB.get());
  EXPECT_TRUE(lease->active());
  table->revokeLeaseOfDriver(bodyA.get());
  EXPECT_FALSE(lease->active());
  EXPECT_EQ(table->current(), nullptr);
  // A lease that is no longer current can be released without touching the
  // one that took its place.
  const std::shared_ptr<CameraLease> next = table->grantCameraLease(2, bodyA, "auto_exposure_write");
  CameraLeaseTable::releaseCameraLease(lease);
  CameraLeaseTable::releaseCameraLease(nullptr);
  EXPECT_EQ(table->current(), next);
  EXPECT_TRUE(next->active());
  CameraLeaseTable::releaseCameraLease(next);
  EXPECT_EQ(table->current(), nullptr);
  EXPECT_FALSE(next->active());
}

}  // namespace
}  // namespace orvane::camera
