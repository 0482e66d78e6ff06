#include "common/widgets/controls/web_page_bridge.h"

#include <utility>

namespace orvane::common::inline widgets {

QCoro::Task<void> loadPageUrl(WebPageBridge bridge, QUrl url) { co_await bridge.controller.load(std::move(url)); }

QCoro::Task<void> runPageScript(WebPageBridge bridge, QString script) {
  co_await bridge.controller.runScript(std::move(script));
}

}  // namespace orvane::common::widgets
