/*
 * Launches the catalogue work of a chooser state as detached tasks, without awaiting their
 * results.
 */
#include "equipment/mount/go_to_target_list_start.h"

#include "equipment/mount/ports.h"
#include "platform/core/async.h"

namespace orvane::equipment {

void startGoToTargetList(const std::shared_ptr<GoToTargetChooserState>& state) {
  if (state->started) return;
  state->started = true;
  platform::runDetached(mountGoToCataloguePort.get().loadTargets(state));
  state->refreshTimer = std::make_unique<QTimer>();
  state->refreshTimer->setInterval(kGoToTargetRefreshPeriod);
  // The state owns the timer, so a strong pointer in its callback would form a cycle and keep both
  // alive. The lock holds the state while a refresh is launched.
  const std::weak_ptr<GoToTargetChooserState> weak = state;
  QObject::connect(state->refreshTimer.get(), &QTimer::timeout, [weak] {
    if (const std::shared_ptr<GoToTargetChooserState> alive = weak.lock()) {
      platform::runDetached(mountGoToCataloguePort.get().refreshPositions(alive));
    }
  });
  state->refreshTimer->start();
}

}  // namespace orvane::equipment
