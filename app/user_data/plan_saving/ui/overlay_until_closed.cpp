#include "user_data/plan_saving/ui/overlay_until_closed.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/core/completer.h"
#include "platform/ui/overlay_host.h"

namespace orvane::user_data {

QCoro::Task<> showOverlayUntilClosed(QWidget* context, OverlayPanelBuilder builder) {
  platform::ui::OverlayHost* host = context != nullptr ? platform::ui::OverlayHost::rootOf(context) : nullptr;
  if (host == nullptr) throw std::runtime_error("save plan panel: the view has no overlay to show the panel in");
  platform::Completer<void> closed;
  // The entry is known only after the builder ran, so the close action reads it through a shared slot.
  auto entry = std::make_shared<platform::ui::OverlayEntry>();
  QWidget* panel = builder([closed, entry] {
    if (closed.isCompleted()) return;
    entry->remove();
    closed.complete();
  });
  *entry = host->insert(panel, platform::ui::OverlayPlacement::fill());
  if (closed.isCompleted()) entry->remove();  // closed while being built
  co_await closed;
}

}  // namespace orvane::user_data
