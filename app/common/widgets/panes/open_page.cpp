#include "common/widgets/panes/open_page.h"

#include <memory>
#include <utility>

#include "common/widgets/dialogs/app_navigation.h"
#include "platform/ui/page_route.h"

namespace orvane::common::inline widgets {

QCoro::Task<void> openPage(const QWidget* context, PageBuilder builder) {
  if (const NestedPageScope* pane = nestedPageOf(context); pane != nullptr && pane->pushNestedPage) {
    QCoro::Task<void> closed = pane->pushNestedPage(pane->index, std::move(builder));
    co_await closed;
    co_return;
  }
  auto route = std::make_unique<platform::ui::PageRoute>(builder());
  QCoro::Task<nlohmann::json> popped = pushPage(context, std::move(route));
  co_await popped;
}

}  // namespace orvane::common::widgets
