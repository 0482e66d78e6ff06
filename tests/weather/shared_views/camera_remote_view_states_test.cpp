/*
 * Checks what two view states register while they live and give back on dispose() or destruction.
 * CameraDeviceListState gets two notifiers, an event subscription and a refresh callback that
 * counts, so a listener left behind shows in hasListeners() or in the count.
 * CameraFocusSourceState acts through the global cameraViewsCameraPort, which the tests swap and
 * put back. The peers have to outlive the state made from them, so they are declared first.
 */
#include "weather/shared_views/camera_remote_view_states.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <vector>

#include "platform/core/microtask_queue.h"

namespace orvane::weather {
namespace {

// The SharpCap bridge client, the native astro source provider and the camera event stream, as plain notifiers.
struct DeviceListPeers {
  common::CoalescedNotifier bridge;
  common::CoalescedNotifier provider;
  platform::ListenerList<> cameraEvents;
  int refreshes = 0;

  std::unique_ptr<CameraDeviceListState> makeState() {
    return std::make_unique<CameraDeviceListState>(
        bridge, provider, [this](std::function<void()> onEvent) { return cameraEvents.add(std::move(onEvent)); },
        [this] { ++refreshes; });
  }
};

TEST(CameraDeviceListState, ListensWhileShownAndReleasesEverythingOnDispose) {
  DeviceListPeers peers;
  auto state = peers.makeState();
  EXPECT_TRUE(peers.bridge.hasListeners());
  EXPECT_TRUE(peers.provider.hasListeners());
  EXPECT_FALSE(peers.cameraEvents.empty());
  EXPECT_TRUE(state->refreshTimerActive());

  peers.bridge.notifyChanged();
  // The notifier delivers through the microtask queue, so it is drained before counting; the
  // camera event calls its listeners directly. That makes one refresh each, two in all.
  platform::drainMicrotasks();
  peers.cameraEvents.notify();
  EXPECT_EQ(peers.refreshes, 2);

  // Closed while a refresh is due: nothing of it stays registered and nothing fires afterwards.
  state->dispose();
  EXPECT_TRUE(state->disposed());
  EXPECT_EQ(state->changes(), nullptr);
  EXPECT_FALSE(peers.bridge.hasListeners());
  EXPECT_FALSE(peers.provider.hasListeners());
  EXPECT_TRUE(peers.cameraEvents.empty());
  EXPECT_FALSE(state->refreshTimerActive());
  // All three sources fire again and every queue is run, so a late delivery would raise the count
  // above 2.
  peers.bridge.notifyChanged();
  peers.provider.notifyChanged();
  platform::drainMicrotasks();
  peers.cameraEvents.notify();
  QCoreApplication::processEvents();
  EXPECT_EQ(peers.refreshes, 2);
  state->dispose();  // a second disposal does nothing
  state.reset();
}

TEST(CameraDeviceListState, DestroyingReleasesAndNoEventStreamIsFine) {
  DeviceListPeers peers;
  {
    auto state = peers.makeState();
    EXPECT_TRUE(peers.bridge.hasListeners());
  }
  EXPECT_FALSE(peers.bridge.hasListeners());
  EXPECT_FALSE(peers.provider.hasListeners());
  EXPECT_TRUE(peers.cameraEvents.empty());

  // An empty subscribe function is allowed: the state then works with the two notifiers and its
  // timer alone.
  CameraDeviceListState noEvents(peers.bridge, peers.provider, {}, [] {});
  EXPECT_TRUE(noEvents.refreshTimerActive());
  noEvents.dispose();
  EXPECT_FALSE(peers.bridge.hasListeners());
}

class CameraFocusSourceStateTest : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = cameraViewsCameraPort.exchange(CameraViewsCameraPort{
        .setFocusCameraSource = [this](const std::optional<FocusCameraOffer>& offer) { calls_.push_back(offer); }});
  }
  void TearDown() override { cameraViewsCameraPort.exchange(std::move(previous_)); }

  std::optional<CameraViewsCameraPort> previous_;
  std::vector<std::optional<FocusCameraOffer>> calls_;
};

TEST_F(CameraFocusSourceStateTest, WithdrawsTheOfferOnlyWhenConfiguredToMakeIt) {
  {
    CameraFocusSourceState offering(true);
    ASSERT_NE(offering.changes(), nullptr);
    offering.dispose();
    EXPECT_EQ(offering.changes(), nullptr);
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_FALSE(calls_.front().has_value());
  }
  EXPECT_EQ(calls_.size(), 1u);  // the destructor after dispose withdraws nothing twice

  { CameraFocusSourceState silent(false); }
  EXPECT_EQ(calls_.size(), 1u);  // a view that never offered leaves the binding untouched
}

TEST(CameraFocusSourceState, EmptyPortWithdrawsNothing) {
  // With no port set there is nothing to call, and the destructor has to cope with that.
  auto previous = cameraViewsCameraPort.exchange(std::nullopt);
  { CameraFocusSourceState offering(true); }
  cameraViewsCameraPort.exchange(std::move(previous));
}

}  // namespace
}  // namespace orvane::weather
