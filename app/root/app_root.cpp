#include "root/app_root.h"

#include <QPointer>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "common/l10n/message_override_store.h"
#include "common/widgets/dialogs/route_stack_tracker.h"
#include "common/widgets/messages/snack_messages.h"
#include "home/banners/home_banner_center.h"
#include "home/banners/ui/home_banner_strip.h"
#include "home/desktop_menu/desktop_menu_bar.h"
#include "home/shell/ui/home_side_split.h"
#include "map/surface/map_popup_route_hook.h"
#include "platform/core/async.h"
#include "platform/core/listenable.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/root_localization.h"

namespace orvane::root {
namespace {

constexpr int kBannerMargin = 12;
constexpr int kBannerMaxWidth = 560;

QPointer<AppRoot>& currentRoot() {
  static QPointer<AppRoot> root;
  return root;
}

}  // namespace

AppRoot::AppRoot(QWidget* parent)
    : QWidget(parent),
      navigator_(new platform::ui::Navigator(this)),
      routeTracker_(std::make_unique<common::RouteStackTracker>(*navigator_)),
      mapPopupRouteHook_(map::dismissMapPopupsOnNavigatorPush(*navigator_)) {
  setObjectName(QStringLiteral("appRoot"));
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The banner takes its room above the pages rather than covering their
  // top bars.
  bannerRow_ = new QWidget(this);
  auto* row = new QHBoxLayout(bannerRow_);
  row->setContentsMargins(kBannerMargin, kBannerMargin, kBannerMargin, 0);
  bannerStrip_ = new home::HomeBannerStrip(home::HomeBannerCenter::instance(), bannerRow_);
  bannerStrip_->setMaximumWidth(kBannerMaxWidth);
  // Centred between two equal stretches; an alignment would lose the
  // height-for-width of its wrapped text.
  row->addStretch(1);
  row->addWidget(bannerStrip_, 1000);
  row->addStretch(1);
  layout->addWidget(bannerRow_);
  // The native menu bar is declared around the pages.
  layout->addWidget(new home::DesktopMenuBar(navigator_, this), 1);
  messenger_ = std::make_unique<common::SnackBarMessenger>(this, navigator_);
  // The root's messages are provided anew on these changes; the banner reads
  // its texts once they are.
  languageListener_ = platform::listenToAll(
      {&common::chosenLocaleNotifier(), &common::MessageOverrideStore::instance().revision()}, [this] {
        platform::scheduleMicrotask([view = QPointer<home::HomeBannerStrip>(bannerStrip_)] {
          if (view) view->refresh();
        });
      });
  // The row takes room only while the strip shows a banner (its card may
  // still be closing after the last banner went).
  bannerStrip_->setOnShownChanged([this] { bannerRow_->setVisible(!bannerStrip_->shownId().empty()); });
  bannerRow_->setVisible(!bannerStrip_->shownId().empty());
  currentRoot() = this;
}

AppRoot::~AppRoot() = default;

AppRoot* AppRoot::current() { return currentRoot(); }

void AppRoot::showHome(QWidget* home) {
  // The home page stays for the run: nothing pops the navigator's first page.
  // Beside it, on a wide window, the side pane shows the pages opened from it.
  platform::runDetached(navigator_->push(std::make_unique<platform::ui::PageRoute>(
      new home::HomeSideSplit(home), platform::ui::RouteSettings{.name = kHomeRoute})));
}

}  // namespace orvane::root
