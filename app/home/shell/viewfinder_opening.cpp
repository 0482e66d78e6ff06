/*
 * Asks for the viewfinder by adding one to a shared counter, so that a repeated request is a new
 * value too, not an unchanged flag.
 */
#include "home/shell/viewfinder_opening.h"

#include <QWidget>

#include "common/context/viewfinder_open_requests.h"

namespace orvane::home {

void openViewfinderPage(const QWidget* /*context*/) {
  platform::ValueNotifier<std::int64_t>& requests = common::viewfinderOpenRequests();
  requests.setValue(requests.value() + 1);
}

void openViewfinderFromHome(const QWidget* context) {
  if (context == nullptr || !context->isVisible()) return;
  openViewfinderPage(context);
}

}  // namespace orvane::home
