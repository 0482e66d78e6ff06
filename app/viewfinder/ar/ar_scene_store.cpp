/*
 * Empties the process-wide store of the AR scene and, when the nodes are mirrored, starts their
 * removal from the native session. Those removals run detached, so a reset returns without waiting
 * for them and their failures only reach the log.
 */
#include "viewfinder/ar/ar_scene_store.h"

#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/method_channel.h"
#include "platform/core/uncaught_error.h"

namespace orvane::viewfinder {
namespace {

// The arguments come by value because the call can outlast the node map entry that the name was
// read from.
QCoro::Task<> removeNativeNode(std::shared_ptr<const platform::MethodChannel> channel, std::string name) {
  try {
    co_await channel->invokeMethod("removeARCoreNode", nlohmann::json{{"nodeName", name}});
  } catch (...) {
    platform::logLine("AR node removal failed (" + name + "): " + platform::describeError(std::current_exception()));
  }
}

}  // namespace

void ArSceneStore::reset() {
  lastFrame.reset();
  for (platform::ListenerHandle& listener : listeners) listener.remove();
  ++generation_;
  // Has to run before the nodes are cleared, as the names come from the map.
  if (mirrorsNativeSession && nativeSession) {
    for (const auto& [name, node] : nodes) platform::runDetached(removeNativeNode(nativeSession, name));
  }
  nodes.clear();
  // Holders of the old list keep theirs; the scene starts a new one.
  sceneItems = std::make_shared<std::vector<nlohmann::json>>();
  sessionFlags.fill(false);
  frameCounter = 0;
}

ArSceneStore& arSceneStore() {
  static ArSceneStore store;
  return store;
}

void resetArScene() { arSceneStore().reset(); }

}  // namespace orvane::viewfinder
