#include "user_data/account_page/ui/widget_action_view.h"

#include <utility>

#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/ui/route.h"
#include "user_data/account_sheet/ui/account_sheet_dialogs.h"

namespace orvane::user_data {

WidgetActionView::WidgetActionView(const QWidget* widget, std::function<void()> onRefresh)
    : widget_(widget), onRefresh_(std::move(onRefresh)) {}

bool WidgetActionView::isShown() const {
  if (!widget_) return false;
  // A page on its way out (popped, still animating) no longer counts.
  const platform::ui::Route* route = platform::ui::Route::of(widget_);
  return route == nullptr || route->isActive();
}

std::string WidgetActionView::message(std::string_view key) const {
  return widget_ ? common::viewMessage(widget_, key).toStdString() : std::string(key);
}

void WidgetActionView::showMessage(std::string text) {
  if (isShown()) common::showSnackMessage(widget_, QString::fromStdString(text));
}

void WidgetActionView::refresh() {
  if (widget_ && onRefresh_) onRefresh_();
}

QCoro::Task<bool> WidgetActionView::confirmAccountDeletion() {
  if (!isShown()) co_return false;
  QCoro::Task<bool> asked = showAccountDeleteDialog(widget_);
  const bool confirmed = co_await std::move(asked);
  co_return confirmed;
}

}  // namespace orvane::user_data
