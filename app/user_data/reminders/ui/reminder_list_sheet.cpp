/*
 * Hosts the reminder list in a dialog that has a navigator of its own. The dialog route goes on
 * the root navigator and the list route on the inner one, so pages opened from the list stack
 * inside the dialog, while the list's back button acts on the navigator around it.
 */
#include "user_data/reminders/ui/reminder_list_sheet.h"

#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

#include "platform/core/async.h"
#include "platform/ui/dialog_route.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "user_data/reminders/reminder_list.h"
#include "user_data/reminders/ui/reminder_list_panel.h"

namespace orvane::user_data {
namespace {

// The sheet's body: a fixed size hint, so that the dialog route lays it out
// at the sheet's size.
class ReminderSheetBody : public QWidget {
 public:
  explicit ReminderSheetBody(QSize size) : size_(size) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    navigator_ = new platform::ui::Navigator(this);
    layout->addWidget(navigator_);
  }
  QSize sizeHint() const override { return size_; }
  platform::ui::Navigator* navigator() const { return navigator_; }

 private:
  QSize size_;
  platform::ui::Navigator* navigator_ = nullptr;
};

}  // namespace

std::unique_ptr<platform::ui::Route> ReminderListRoute(QWidget* sheetContext) {
  // The callback is needed because the list is the first route of the inner navigator; closing the
  // sheet means popping the one that holds sheetContext.
  auto* panel = new ReminderListPanel(ReminderList::instance(), [sheetContext] {
    if (platform::ui::Navigator* navigator = platform::ui::Navigator::of(sheetContext)) {
      if (navigator->canPop()) navigator->pop();
    }
  });
  return std::make_unique<platform::ui::PageRoute>(panel, platform::ui::RouteSettings{.name = "ReminderList"});
}

// The size is worked out once, at opening: a window of 1000 x 700 gives 760 x 636. As this is a
// coroutine, the exception reaches the caller when the task is awaited.
QCoro::Task<nlohmann::json> showReminderListSheet(QWidget* context) {
  platform::ui::Navigator* root = context ? platform::ui::Navigator::rootOf(context) : nullptr;
  if (!root) throw std::logic_error("the reminder list sheet needs a navigator");
  const QSize window = root->size();
  const QSize size(std::min(kReminderSheetMaxWidth, window.width() - kReminderSheetWindowMargin),
                   std::min(kReminderSheetMaxHeight, window.height() - kReminderSheetWindowMargin));
  // A window smaller than the margin would give a negative size, so each side is at least 1.
  auto* body = new ReminderSheetBody(size.expandedTo({1, 1}));
  platform::runDetached(body->navigator()->push(ReminderListRoute(body)));
  co_return co_await root->push(std::make_unique<platform::ui::DialogRoute>(body));
}

}  // namespace orvane::user_data
