/*
 * Forwards scripts to the pane's page until the handle is closed.
 */
#include "viewfinder/panorama/panorama_page_handle.h"

#include "platform/web/web_page_host.h"

namespace orvane::viewfinder {

QCoro::Task<QVariant> PanoramaPageHandle::runScript(QString script) {
  // Being in a coroutine, the throw reaches the caller when it awaits the task.
  if (closed_ || !page_) {
    throw platform::web::WebPageError(platform::web::WebPageErrorKind::pageGone, "the panorama page was closed");
  }
  co_return co_await page_->runScript(std::move(script));
}

}  // namespace orvane::viewfinder
