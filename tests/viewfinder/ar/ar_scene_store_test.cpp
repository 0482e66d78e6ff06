/*
 * Checks what a reset does to the AR scene store. It empties the scene and moves the generation on
 * by one, so a result tagged with an earlier generation counts as stale. A store that mirrors the
 * native session also asks it, over a method channel, to remove the nodes. One helper gives the
 * fields non-default values first, so a field that a reset skipped would show.
 */
#include "viewfinder/ar/ar_scene_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/channel_registry.h"
#include "platform/core/method_channel.h"
#include "platform/core/value_notifier.h"
#include "support/task_runner.h"

namespace orvane::viewfinder {
namespace {

void fill(ArSceneStore& store, platform::ValueNotifier<int>& notifier) {
  store.lastFrame = QByteArray("frame");
  store.nodes["sun"] = ArSceneNode{.name = "sun"};
  store.nodes["moon"] = ArSceneNode{.name = "moon"};
  store.sceneItems->push_back({{"kind", "pin"}});
  store.sessionFlags.fill(true);
  store.frameCounter = 12;
  // Every slot gets its own handle on the same notifier, so hasListeners() turns false only once
  // reset() has released them all.
  for (platform::ListenerHandle& slot : store.listeners) slot = notifier.addListener([] {});
}

TEST(ArSceneStoreTest, ClosingTwiceLeavesItEmptyAndTwoGenerationsOn) {
  ArSceneStore store;
  platform::ValueNotifier<int> notifier{0};
  fill(store, notifier);
  const int before = store.generation();
  // This second reference keeps the old vector alive over both resets. Its contents can still be
  // read, and the new list cannot land at the same address.
  const std::shared_ptr<std::vector<nlohmann::json>> oldItems = store.sceneItems;

  store.reset();
  store.reset();

  EXPECT_EQ(store.generation(), before + 2);
  EXPECT_FALSE(store.lastFrame);
  EXPECT_TRUE(store.nodes.empty());
  EXPECT_TRUE(store.sceneItems->empty());
  EXPECT_NE(store.sceneItems, oldItems) << "a new list; holders of the old one keep theirs";
  EXPECT_EQ(oldItems->size(), 1u);
  EXPECT_EQ(store.frameCounter, 0);
  for (const bool flag : store.sessionFlags) EXPECT_FALSE(flag);
  EXPECT_FALSE(notifier.hasListeners()) << "the page's listeners are detached";
}

TEST(ArSceneStoreTest, AResultOfTheSceneBeforeAResetIsStale) {
  ArSceneStore store;
  const int tagged = store.generation();
  EXPECT_FALSE(store.isStale(tagged));
  store.reset();
  EXPECT_TRUE(store.isStale(tagged));
  EXPECT_FALSE(store.isStale(store.generation()));
}

TEST(ArSceneStoreTest, AMirroringStoreRemovesItsNodesFromTheNativeSession) {
  const std::string channelName = "test/ar_session";
  std::vector<nlohmann::json> removed;
  platform::ChannelRegistry::instance().setMethodHandler(
      channelName, [&](const std::string& method, const nlohmann::json& args) -> QCoro::Task<nlohmann::json> {
        if (method == "removeARCoreNode") removed.push_back(args);
        co_return nlohmann::json();
      });
  ArSceneStore store;
  store.nodes["sun"] = ArSceneNode{.name = "sun"};
  store.nativeSession = std::make_shared<platform::MethodChannel>(channelName);
  // Not mirroring: nothing is sent (calls arrive in order, so a removal sent
  // here would come first below).
  store.reset();

  store.nodes["sun"] = ArSceneNode{.name = "sun"};
  store.nodes["moon"] = ArSceneNode{.name = "moon"};
  store.mirrorsNativeSession = true;
  store.reset();
  EXPECT_TRUE(store.nodes.empty()) << "emptied without waiting for the session";
  // The removals reach the handler only while the loop runs. ASSERT guards the indexing below.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return removed.size() == 2; }, std::chrono::seconds(5)));
  EXPECT_EQ(removed[0], (nlohmann::json{{"nodeName", "moon"}})) << "nothing came from the store that did not mirror";
  EXPECT_EQ(removed[1], (nlohmann::json{{"nodeName", "sun"}}));
  // The handler refers to the local `removed`, so it is taken out of the shared registry before
  // that goes.
  platform::ChannelRegistry::instance().setMethodHandler(channelName, {});
}

}  // namespace
}  // namespace orvane::viewfinder
