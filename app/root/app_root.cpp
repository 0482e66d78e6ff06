#include "root/app_root.h"

#include <QEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

#include "common/l10n/message_override_store.h"
#include "common/widgets/dialogs/page_route_observer.h"
#include "common/widgets/dialogs/route_stack_tracker.h"
#include "common/widgets/messages/snack_messages.h"
#include "home/banners/home_banner_center.h"
#include "home/banners/ui/home_banner_strip.h"
#include "home/desktop_menu/desktop_menu_bar.h"
#include "home/shell/ui/home_side_split.h"
#include "map/surface/map_popup_route_hook.h"
#include "map/translation/ui/offline_engine_host_setup.h"
#include "platform/core/async.h"
#include "platform/core/listenable.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route.h"
#include "root/locales/root_localization.h"
#include "root/settings/language_names.h"
#include "root/splash/splash_host.h"

namespace orvane::root {
namespace {

constexpr int kBannerMargin = 12;
constexpr int kBannerMaxWidth = 560;
// Room between a plan strip and the banner below it.
constexpr int kBannerGap = 4;

QPointer<AppRoot>& currentRoot() {
  static QPointer<AppRoot> root;
  return root;
}

}  // namespace

AppRoot::AppRoot(QWidget* parent)
    : QWidget(parent),
      navigator_(new platform::ui::Navigator(this)),
      routeTracker_(std::make_unique<common::RouteStackTracker>(*navigator_)),
      pageRoutes_(std::make_unique<common::PageRouteObserver>(*navigator_)),
      mapPopupRouteHook_(map::dismissMapPopupsOnNavigatorPush(*navigator_)) {
  setObjectName(QStringLiteral("appRoot"));
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The native menu bar is declared around the pages.
  layout->addWidget(new home::DesktopMenuBar(navigator_, this), 1);
  // The banner floats over the top of the home page: its card folding away
  // on its timer must not move what lies under the pointer.
  bannerStrip_ = new home::HomeBannerStrip(home::HomeBannerCenter::instance(), this);
  bannerStrip_->raise();
  messenger_ = std::make_unique<common::SnackBarMessenger>(this, navigator_);
  // The root's messages are provided anew on these changes; the banner reads
  // its texts once they are.
  languageListener_ = platform::listenToAll(
      {&common::chosenLocaleNotifier(), &common::MessageOverrideStore::instance().revision()}, [this] {
        platform::scheduleMicrotask([view = QPointer<home::HomeBannerStrip>(bannerStrip_)] {
          if (view) view->refresh();
        });
      });
  // The strip shows while it has a banner (its card may still be closing
  // after the last banner went) and the home page is in front: over another
  // page it would cover that page's top bar.
  bannerStrip_->setOnShownChanged([this] { placeBanner(); });
  splashListener_ = splashShowing().addListener([this] { placeBanner(); });
  navigationListener_ = navigator_->addObserver([this](const platform::ui::NavigationEvent&) { placeBanner(); });
  placeBanner();
  // The offline translator's hidden page lives as long as the root.
  map::createOfflineEngineHost(this, languageDisplayName);
  currentRoot() = this;
}

AppRoot::~AppRoot() = default;

void AppRoot::placeBanner() {
  const platform::ui::Route* front = navigator_->currentRoute();
  const bool homeInFront = front != nullptr && front->name() == kHomeRoute;
  // Nothing over the start-up splash, which covers the whole window.
  bannerStrip_->setVisible(homeInFront && !bannerStrip_->shownId().empty() && !splashShowing().value());
  // Below the plan strips at the top of the home page's panes, which the
  // banner would otherwise cover; they tell when they move.
  int top = kBannerMargin;
  if (homeInFront && front->page() != nullptr) {
    for (QWidget* strip : front->page()->findChildren<QWidget*>(QStringLiteral("homePlanStrip"))) {
      strip->installEventFilter(this);  // installed once however often asked
      if (strip->isVisibleTo(this)) top = std::max(top, strip->mapTo(this, QPoint(0, strip->height())).y() + kBannerGap);
    }
  }
  const int width = std::min(this->width() - 2 * kBannerMargin, kBannerMaxWidth);
  bannerStrip_->setGeometry((this->width() - width) / 2, top, width, bannerStrip_->heightForWidth(width));
}

bool AppRoot::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      placeBanner();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void AppRoot::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeBanner();
}

bool AppRoot::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // The strip asks for a new height as its card opens and closes.
  if (event->type() == QEvent::LayoutRequest) placeBanner();
  return handled;
}

AppRoot* AppRoot::current() { return currentRoot(); }

std::shared_ptr<const common::AppLocalizations> AppRoot::currentMessages() {
  AppRoot* root = current();
  if (root == nullptr || common::LocalizationScope::nearest(&root->navigator()) == nullptr) return nullptr;
  return common::appMessagesOf(&root->navigator());
}

void AppRoot::showHome(QWidget* home) {
  // The home page stays for the run: nothing pops the navigator's first page.
  // Beside it, on a wide window, the side pane shows the pages opened from it.
  platform::runDetached(navigator_->push(std::make_unique<platform::ui::PageRoute>(
      new home::HomeSideSplit(home), platform::ui::RouteSettings{.name = kHomeRoute})));
}

}  // namespace orvane::root
