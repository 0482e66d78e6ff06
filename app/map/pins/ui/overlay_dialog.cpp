/*
 * Shows a dialog as a coroutine: it puts a barrier and the content into the overlay host, then
 * waits on a completer until something closes them. The barrier, the content, the popup dismissal
 * and the destruction of the content all end in OpenDialog::close, which tears down once and
 * delivers the result.
 */
#include "map/pins/ui/overlay_dialog.h"

#include <QPointer>
#include <memory>
#include <stdexcept>

#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/dialogs/popup_dismissers.h"
#include "platform/core/completer.h"
#include "platform/ui/overlay_host.h"
#include "platform/ui/scope.h"

namespace orvane::map {

namespace {

constexpr int kDialogMargin = 24;
const QColor kDialogBarrier(0, 0, 0, 138);  // 54 %

struct OpenDialog {
  platform::ui::OverlayEntry barrier;
  platform::ui::OverlayEntry entry;
  std::function<void()> removeDismisser;
  platform::Completer<nlohmann::json> done;
  bool closed = false;

  void close(nlohmann::json result) {
    if (closed) return;
    // Set before the removals, because the content's destruction calls close again and must find
    // the dialog already closed.
    closed = true;
    barrier.remove();
    entry.remove();
    if (removeDismisser) removeDismisser();
    done.complete(std::move(result));
  }
};

}  // namespace

QCoro::Task<nlohmann::json> showOverlayDialog(const QWidget* context,
                                              std::function<QWidget*(OverlayDialogClose close)> build) {
  platform::ui::OverlayHost* host = context != nullptr ? platform::ui::OverlayHost::rootOf(context) : nullptr;
  // Thrown inside the coroutine body, so the caller meets it when awaiting the task.
  if (host == nullptr) throw std::logic_error("showOverlayDialog: the context lies in no overlay host");
  auto dialog = std::make_shared<OpenDialog>();
  // The close callback is handed to the barrier, the content and the dismisser, so it holds the
  // state weakly and does not prolong its life. Called after the state is gone, it does nothing.
  std::weak_ptr<OpenDialog> weak = dialog;
  OverlayDialogClose close = [weak](nlohmann::json result) {
    if (auto d = weak.lock()) d->close(std::move(result));
  };
  dialog->barrier = host->insertBarrier(kDialogBarrier, true, [close] { close(nullptr); });
  QWidget* content = build(close);
  platform::ui::provideScope(content, std::make_shared<common::SheetCloserScope>(common::SheetCloserScope{close}));
  // The window going takes the dialog with it: the waiter gets null.
  QObject::connect(content, &QObject::destroyed, [dialog] { dialog->close(nullptr); });
  dialog->removeDismisser = common::registerPopupDismisser([close] { close(nullptr); });
  dialog->entry = host->insert(content, platform::ui::OverlayPlacement::aligned(
                                            Qt::AlignCenter, QMargins(kDialogMargin, kDialogMargin, kDialogMargin,
                                                                      kDialogMargin)));
  platform::Completer<nlohmann::json> done = dialog->done;
  nlohmann::json result = co_await done;
  co_return result;
}

}  // namespace orvane::map
