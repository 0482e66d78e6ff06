#pragma once

#include <QByteArray>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/listener_handle.h"

namespace orvane::platform {
class MethodChannel;
}

namespace orvane::viewfinder {

// One node of the AR scene, named uniquely within the scene.
struct ArSceneNode {
  std::string name;
  nlohmann::json properties = nlohmann::json::object();
};

// The working data of the AR page's scene, one store for the process,
// emptied whenever the AR page closes. Results computed for a scene carry
// the generation they were computed for; a reset moves the generation on, so
// late results of an older scene are recognised and dropped. UI thread.
class ArSceneStore {
 public:
  // The number of notifier registrations the AR page keeps here.
  static constexpr std::size_t kListenerSlots = 8;
  // The number of session flags.
  static constexpr std::size_t kSessionFlags = 5;

  // The last camera frame (encoded picture), none before the first.
  std::optional<QByteArray> lastFrame;
  // The scene's nodes by name.
  std::map<std::string, ArSceneNode> nodes;
  // The items placed in the scene, in placing order.
  std::shared_ptr<std::vector<nlohmann::json>> sceneItems = std::make_shared<std::vector<nlohmann::json>>();
  // The flags of the running AR session.
  std::array<bool, kSessionFlags> sessionFlags{};
  // Frames seen since the session started.
  int frameCounter = 0;
  // The listeners the AR page registered on application notifiers.
  std::array<platform::ListenerHandle, kListenerSlots> listeners;

  // Whether the nodes are mirrored into a native AR session over
  // `nativeSession` (each removed node is then removed there too); the AR
  // page's own store does not mirror.
  bool mirrorsNativeSession = false;
  std::shared_ptr<const platform::MethodChannel> nativeSession;

  int generation() const { return generation_; }
  // Whether a result computed for `generation` belongs to an older scene.
  bool isStale(int generation) const { return generation != generation_; }

  // Empties the scene: drops the last frame, detaches the listeners, moves
  // the generation on, removes the nodes (from the native session too when
  // mirrored: "removeARCoreNode" with {"nodeName": name}, not awaited),
  // replaces the scene items by a new empty list, clears the session flags
  // and the counter.
  void reset();

 private:
  int generation_ = 0;
};

// The application's AR scene store (made on first use).
ArSceneStore& arSceneStore();

// Empties the application's AR scene store.
void resetArScene();

}  // namespace orvane::viewfinder
