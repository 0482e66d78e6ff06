#include "root/startup/install_home_menu.h"

#include "common/widgets/dialogs/legal_documents.h"
#include "community/feedback/ui/routes.h"
#include "home/desktop_menu/desktop_menu_bar.h"
#include "home/front_page/feature_tool_cards.h"
#include "home/front_page/tool_card_catalogue.h"
#include "home/front_page/ui/tool_group_sheet.h"
#include "home/menu/home_menu_actions.h"
#include "home/menu/ports.h"
#include "home/menu/tide_tools_sheet.h"
#include "home/tour/feature_anchor.h"
#include "home/update_check/app_update_check.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/engines/providers/ui/provider_credentials_page.h"
#include "map/overlays/settings_and_about/ports.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "user_data/home_menu/ports.h"

namespace orvane::root {
namespace {

// Opens a card's page by its route name on the root navigator.
auto routeOpener(const char* routeName) {
  return [routeName](const QWidget* context) {
    platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(context);
    if (navigator != nullptr) platform::runDetached(navigator->pushNamed(routeName));
  };
}

}  // namespace

void installHomeMenuPorts() {
  // The settings entries with an id are found by the feature search and the tour.
  map::settingsFeatureLocatorPort.fill(
      {.attachAnchor = [](QWidget* control, std::string anchorId, std::function<void()> activate) -> QObject* {
        return new home::FeatureAnchor(control, std::move(anchorId), std::move(activate));
      }});
  user_data::homeMenuCardsPort.fill(
      // The Sun and Moon card opens the Sun and Moon page: none of the sun and
      // moon tools' own pages is in the app yet, and the group would show only
      // their placeholders. The feature locator still opens the group.
      {.cardOpeners = {{"cards.sun_moon", routeOpener("weather.sun_moon")},
                       {"cards.photo", [](const QWidget* context) { home::openPhotoTools(context); }},
                       {"cards.exposure", [](const QWidget* context) { home::openExposureTools(context); }},
                       {"cards.star", [](const QWidget* context) { home::openStarTools(context); }},
                       {"cards.weather", [](const QWidget* context) { home::openWeatherTools(context); }},
                       {"cards.aurora", [](const QWidget* context) { home::openAuroraTools(context); }},
                       {"cards.measure", [](const QWidget* context) { home::showMeasureToolsSheet(context); }},
                       {"cards.tide", [](const QWidget* context) { home::openTideToolsSheet(context); }}},
       .openModelReviewPage = routeOpener(community::kModelReviewRoute)});
  // The other pages the menu opens are not part of this version; their
  // actions say so.
  home::homeMenuPort.fill(
      {.providerCredentialsPage = [](std::optional<std::string> providerId,
                                     std::optional<std::string> section) -> QWidget* {
         return new map::ProviderCredentialsPage(std::move(providerId), std::move(section));
       },
       .hasProviderKey = [](const std::string& id) { return map::ProviderCredentialsStore::instance().hasProviderKey(id); },
       .isProviderKeyActive =
           [](const std::string& id) { return map::ProviderCredentialsStore::instance().isProviderKeyActive(id); },
       .isToolCardAvailable =
           [](const std::string& cardId) {
             const home::ToolCardEntry* card = home::findGroupToolCard(cardId);
             return card != nullptr && (!card->isAvailable || card->isAvailable());
           },
       .showToolGroupSheet = [](const QWidget* context,
                                home::ToolGroupRequest request) { showToolGroupSheet(context, std::move(request)); },
       .openPrivacyDocument = [](QWidget* context) { platform::runDetached(common::openPrivacyPolicy(context)); },
       .checkForAppUpdate = [](const QWidget* context) -> QCoro::Task<std::optional<QString>> {
         QCoro::Task<std::optional<home::UpdateCheckOutcome>> checking = home::checkForAppUpdate(context, true);
         const std::optional<home::UpdateCheckOutcome> outcome = co_await std::move(checking);
         if (!outcome) co_return std::nullopt;
         const std::optional<std::string> text = home::describeUpdateOutcome(context, *outcome);
         if (!text) co_return std::nullopt;
         co_return QString::fromStdString(*text);
       }});
}

}  // namespace orvane::root
