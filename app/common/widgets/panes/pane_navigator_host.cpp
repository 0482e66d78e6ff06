#include "common/widgets/panes/pane_navigator_host.h"

#include <QApplication>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <vector>

#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/bottom_sheet_route.h"
#include "platform/ui/dialog_route.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/side_panel_route.h"

namespace orvane::common::inline widgets {

namespace {

bool isPopupRoute(const platform::ui::Route* route) {
  return dynamic_cast<const platform::ui::DialogRoute*>(route) != nullptr ||
         dynamic_cast<const platform::ui::BottomSheetRoute*>(route) != nullptr ||
         dynamic_cast<const platform::ui::SidePanelRoute*>(route) != nullptr;
}

}  // namespace

PaneNavigatorHost::PaneNavigatorHost(PageBuilder content, bool active, QWidget* parent)
    : QWidget(parent), navigator_(new platform::ui::Navigator(this)), active_(active) {
  setObjectName(QStringLiteral("paneNavigatorHost"));
  platform::ui::provideScope(this, std::make_shared<NestedNavigatorScope>());
  tracker_ = std::make_unique<PaneRouteTracker>(*navigator_);
  content_ = content();
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("paneContent"));
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new PaneRouteScope(content_));
  platform::runDetached(navigator_->push(std::make_unique<platform::ui::PageRoute>(
      page, platform::ui::RouteSettings{.name = kPaneContentRouteName})));
}

PaneNavigatorHost::~PaneNavigatorHost() {
  // The tracker stops observing before the navigator goes.
  tracker_.reset();
}

void PaneNavigatorHost::setActive(bool active) {
  const bool wasActive = active_;
  active_ = active;
  if (!wasActive || active) return;
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback([self = QPointer<PaneNavigatorHost>(this)] {
    if (self && !self->active_) self->closePanePopups();
  });
  frames.scheduleFrame();
}

bool PaneNavigatorHost::ownsPopup(const QWidget* popup) const {
  // A pop-up menu is a window of its own: follow its owners up to the pane.
  for (const QWidget* owner = popup != nullptr ? popup->parentWidget() : nullptr; owner != nullptr;
       owner = owner->parentWidget()) {
    if (owner == this) return true;
  }
  return false;
}

void PaneNavigatorHost::closePanePopups() {
  while (QWidget* menu = QApplication::activePopupWidget()) {
    if (!ownsPopup(menu)) break;
    menu->close();
  }
  const std::vector<platform::ui::Route*> routes = tracker_->routes();
  const std::vector<platform::ui::Route*> present = navigator_->routes();
  for (platform::ui::Route* route : routes) {
    if (!isPopupRoute(route) || !route->isActive()) continue;
    if (std::find(present.begin(), present.end(), route) == present.end()) continue;
    navigator_->removeRoute(*route);
  }
}

void PaneNavigatorHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  navigator_->setGeometry(rect());
}

}  // namespace orvane::common::widgets
