#pragma once

#include <optional>
#include <utility>

#include "common/state/core/port_registry.h"

namespace orvane::testing {

// Fills a port for the life of the object with what `edit` makes of the
// services it holds (all members empty when it is empty), and puts back what
// it held when it goes. Fills of one port nest: the last one made must go
// first.
template <typename Services>
class ScopedPortFill {
 public:
  template <typename Edit>
  ScopedPortFill(common::Port<Services>& port, Edit&& edit) : port_(port), previous_(port.exchange(std::nullopt)) {
    Services services = previous_.value_or(Services{});
    std::forward<Edit>(edit)(services);
    port_.fill(std::move(services));
  }
  ~ScopedPortFill() { port_.exchange(std::move(previous_)); }
  ScopedPortFill(const ScopedPortFill&) = delete;
  ScopedPortFill& operator=(const ScopedPortFill&) = delete;

 private:
  common::Port<Services>& port_;
  std::optional<Services> previous_;
};

}  // namespace orvane::testing
