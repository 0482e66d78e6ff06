#pragma once

#include "platform/core/listenable.h"

namespace orvane::common::inline state {

// One listenable over two others: a listener added here hears both, and its
// handle removes it from both.
class CombinedListenable : public platform::Listenable {
 public:
  CombinedListenable(platform::Listenable& first, platform::Listenable& second) : first_(first), second_(second) {}

  platform::ListenerHandle addListener(std::function<void()> listener) override {
    return platform::listenToAll({&first_, &second_}, listener);
  }

 private:
  platform::Listenable& first_;
  platform::Listenable& second_;
};

}  // namespace orvane::common::state
