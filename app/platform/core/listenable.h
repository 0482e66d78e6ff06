#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/core/listener_handle.h"

namespace orvane::platform {

// Something views can listen to for "changed" (a state object, a value
// notifier). Views hold the returned handle for as long as they listen.
class Listenable {
 public:
  virtual ~Listenable() = default;
  virtual ListenerHandle addListener(std::function<void()> listener) = 0;
};

// Listens to several listenables with one callback; the handle removes all.
inline ListenerHandle listenToAll(std::initializer_list<Listenable*> sources, const std::function<void()>& listener) {
  auto handles = std::make_shared<std::vector<ListenerHandle>>();
  for (Listenable* source : sources) handles->push_back(source->addListener(listener));
  return ListenerHandle([handles] { handles->clear(); });
}

}  // namespace orvane::platform
