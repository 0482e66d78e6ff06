/*
 * Wraps a host's panel callbacks so that each one checks a shared flag at the moment it is called.
 * The wrappers hold the flag weakly and never extend the host's life.
 */
#include "home/shell/ui/date_panel_view.h"

#include <utility>

namespace orvane::home {
namespace {

template <typename... Args>
std::function<void(Args...)> guarded(const std::weak_ptr<const bool>& alive, std::function<void(Args...)> call) {
  // An empty callback stays empty, so a panel testing for one still sees that it is absent.
  if (!call) return {};
  return [alive, call = std::move(call)](Args... args) {
    const std::shared_ptr<const bool> held = alive.lock();
    // Both tests count: the flag may already be false while something still holds it.
    if (held && *held) call(std::forward<Args>(args)...);
  };
}

}  // namespace

DatePanelCallbacks whileHostAlive(std::weak_ptr<const bool> alive, DatePanelCallbacks callbacks) {
  return {
      .stepUp = guarded(alive, std::move(callbacks.stepUp)),
      .stepDown = guarded(alive, std::move(callbacks.stepDown)),
      .levelDragStart = guarded(alive, std::move(callbacks.levelDragStart)),
      .levelDragUpdate = guarded(alive, std::move(callbacks.levelDragUpdate)),
      .levelDragEnd = guarded(alive, std::move(callbacks.levelDragEnd)),
      .handleTap = guarded(alive, std::move(callbacks.handleTap)),
      .positionDragStart = guarded(alive, std::move(callbacks.positionDragStart)),
      .positionDragUpdate = guarded(alive, std::move(callbacks.positionDragUpdate)),
      .positionDragEnd = guarded(alive, std::move(callbacks.positionDragEnd)),
  };
}

}  // namespace orvane::home
