/*
 * Shows the corridor panel as a single bottom-aligned overlay entry and sizes it by the
 * controller's state. The entry sits in a function-local static shared by the opening coroutine,
 * the close callback and the frame's listener. Opening waits for the settings, checks its
 * conditions again, clears what is open, inserts a new frame and stays suspended until that frame
 * is destroyed. The sheet's switch starts this coroutine detached, so it can go on to switch the
 * layer.
 */
#include "aerospace/corridors/ui/aircraft_corridor_panel_entry.h"

#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/state/map_popup_overlay.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/log.h"
#include "platform/ui/overlay_host.h"

namespace orvane::aerospace {
namespace {

constexpr int kPanelMaxWidth = 640;
constexpr double kPanelHeightBeforeResult = 0.48;
constexpr double kPanelHeightWithResult = 0.55;

// The one corridor panel of the layers sheet that is open.
platform::ui::OverlayEntry& openPanel() {
  static platform::ui::OverlayEntry entry;
  return entry;
}

// The window's overlay: the outermost one above `context`, or, for a window
// given as the context (the layers sheet's, which closes first), the first
// one inside it.
platform::ui::OverlayHost* windowOverlay(QWidget* context) {
  if (platform::ui::OverlayHost* host = platform::ui::OverlayHost::rootOf(context)) return host;
  for (QWidget* child : context->findChildren<QWidget*>()) {
    if (auto* host = dynamic_cast<platform::ui::OverlayHost*>(child)) return host;
  }
  return nullptr;
}

}  // namespace

AircraftCorridorPanelFrame::AircraftCorridorPanelFrame(AircraftCorridorController& controller, QWidget* content,
                                                       QWidget* parent)
    : QWidget(parent), controller_(controller), content_(content) {
  setObjectName("aircraft-corridor-panel");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  content_->setParent(this);
  layout->addWidget(content_);
  // The rebuild is tied to the frame in the shared slot, so a frame that is not yet inserted or
  // has been replaced does not lay out another one's entry.
  listening_ = controller_.addListener([this] {
    updateGeometry();
    if (openPanel().widget() == this) openPanel().rebuild();
  });
}

QSize AircraftCorridorPanelFrame::sizeHint() const {
  const QWidget* host = parentWidget();
  const QSize wanted = content_->sizeHint();
  if (!host) return wanted;
  const double fraction = controller_.siteResult() ? kPanelHeightWithResult : kPanelHeightBeforeResult;
  // The inner maximum is at least 640, so the width comes to the smaller of 640 and the host's
  // width. In a 1000 × 800 host, content wanting a height of 500 gets 384 (0.48 × 800) before a
  // result and 440 after; content wanting 300 keeps 300.
  return {std::min({kPanelMaxWidth, host->width(), std::max(wanted.width(), kPanelMaxWidth)}),
          std::min(wanted.height(), static_cast<int>(host->height() * fraction))};
}

QCoro::Task<> openAircraftCorridorPanel(AircraftCorridorController& controller, QWidget* context,
                                        CorridorPanelBuilder buildPanel) {
  if (!controller.staffToolsEnabled()) co_return;
  // The widget may be destroyed while the coroutine is suspended below, hence the guarded pointer
  // and the second test of both conditions after the wait.
  const QPointer<QWidget> shown(context);
  co_await controller.ensureCorridorSettingsLoaded();
  if (!shown || !controller.staffToolsEnabled()) co_return;
  if (!buildPanel) {
    platform::logLine("[aircraft corridors] The corridor panel is not available");
    common::showSnackMessage(shown, QString::fromStdString(common::appMessagesOf(shown)->message("home_not_available")),
                             std::nullopt, std::chrono::seconds(2));
    co_return;
  }
  platform::ui::OverlayHost* host = windowOverlay(shown);
  if (!host) {
    platform::logLine("[aircraft corridors] no overlay to show the corridor panel in");
    co_return;
  }
  map::dismissOverlayFlow();
  // The slot is emptied before the removal, so code that the removal runs already finds no open
  // panel.
  std::exchange(openPanel(), {}).remove();

  platform::Completer<void> closed;
  QWidget* content = buildPanel(nullptr, [] { std::exchange(openPanel(), {}).remove(); });
  auto* frame = new AircraftCorridorPanelFrame(controller, content);
  // Completion hangs on the frame's destruction, so the wait ends both when the panel's own
  // callback closes it and when a later opening replaces it.
  QObject::connect(frame, &QObject::destroyed, [closed] {
    if (!closed.isCompleted()) closed.complete();
  });
  openPanel() = host->insert(frame, platform::ui::OverlayPlacement::aligned(Qt::AlignBottom | Qt::AlignHCenter));
  map::setOverlayFlow(openPanel());
  if (!controller.siteResult() && !controller.pendingRequestMatchesObserver()) {
    platform::runDetached(controller.refreshCorridors());
  }
  co_await closed;
}

QCoro::Task<> toggleAircraftCorridorsFromSheet(AircraftCorridorController& controller, QWidget* context,
                                               std::function<void()> closeSheet, CorridorPanelBuilder buildPanel) {
  if (controller.siteResult()) {
    co_await controller.setCorridorLayerEnabled(!controller.enabled());
    co_return;
  }
  // The sheet goes away: the panel opens over the application's root overlay.
  QWidget* root = context ? platform::ui::OverlayHost::rootOf(context) : nullptr;
  if (closeSheet) closeSheet();
  // Awaiting this would hold back the switch below until the panel closes. With a null root the
  // opening gives up after loading, and the layer is still switched on.
  platform::runDetached(openAircraftCorridorPanel(controller, root, std::move(buildPanel)));
  co_await controller.setCorridorLayerEnabled(true);
}

}  // namespace orvane::aerospace
