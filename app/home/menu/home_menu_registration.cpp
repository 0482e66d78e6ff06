#include "home/menu/home_menu_registration.h"

#include "common/l10n/view_message.h"
#include "common/widgets/dialogs/legal_documents.h"
#include "common/widgets/messages/snack_messages.h"
#include "home/catalogue/feature_catalog.h"
#include "home/date_time/time_slider_state.h"
#include "home/desktop_menu/desktop_menu_bar.h"
#include "home/desktop_menu/ports.h"
#include "home/front_page/feature_tool_cards.h"
#include "home/front_page/tool_card_catalogue.h"
#include "home/front_page/ui/tool_group_sheet.h"
#include "home/locator/feature_locator.h"
#include "home/menu/home_menu_actions.h"
#include "home/menu/ports.h"
#include "home/menu/tide_tools_sheet.h"
#include "home/prompts/home_prompt_actions.h"
#include "home/shell/home_page_slot.h"
#include "home/tour/feature_anchor.h"
#include "home/update_check/app_update_check.h"
#include "map/engines/providers/provider_credentials_store.h"
#include "map/overlays/settings_and_about/ports.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route_registry.h"
#include "user_data/home_menu/ports.h"
#include "user_data/views/ports.h"

namespace orvane::home {
namespace {

// Opens a card's page by its route name on the root navigator.
auto routeOpener(const char* routeName) {
  return [routeName](const QWidget* context) {
    platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(context);
    if (navigator != nullptr) platform::runDetached(navigator->pushNamed(routeName));
  };
}

// Pushes a page by its route name on the root navigator; a page that this
// version does not have is told to the user.
QCoro::Task<> pushNamedPage(QPointer<QWidget> home, std::string route) {
  platform::ui::Navigator* navigator = home ? platform::ui::Navigator::rootOf(home) : nullptr;
  if (!navigator) co_return;
  try {
    auto pushed = navigator->pushNamed(route);
    co_await pushed;
  } catch (const platform::ui::UnknownRouteError&) {
    platform::logLine("[desktop menu] " + route + " is not available");
    if (home) common::showSnackMessage(home, common::viewMessage(home, "front_page_card_unavailable"));
  }
}

}  // namespace

void registerHomeMenu() {
  // The settings entries with an id are found by the feature search and the tour.
  map::settingsFeatureLocatorPort.fill(
      {.attachAnchor = [](QWidget* control, std::string anchorId, std::function<void()> activate) -> QObject* {
        return new FeatureAnchor(control, std::move(anchorId), std::move(activate));
      }});
  user_data::homeMenuCardsPort.fill(
      // The Sun and Moon card opens the Sun and Moon page: none of the sun and
      // moon tools' own pages is in the app yet, and the group would show only
      // their placeholders. The feature locator still opens the group.
      {.cardOpeners = {{"cards.sun_moon", routeOpener("weather.sun_moon")},
                       {"cards.photo", [](const QWidget* context) { openPhotoTools(context); }},
                       {"cards.exposure", [](const QWidget* context) { openExposureTools(context); }},
                       {"cards.star", [](const QWidget* context) { openStarTools(context); }},
                       {"cards.weather", [](const QWidget* context) { openWeatherTools(context); }},
                       {"cards.aurora", [](const QWidget* context) { openAuroraTools(context); }},
                       {"cards.measure", [](const QWidget* context) { showMeasureToolsSheet(context); }},
                       {"cards.tide", [](const QWidget* context) { openTideToolsSheet(context); }}},
       .openModelReviewPage = routeOpener("ModelReviewPage")});
  // The other pages the menu opens are not part of this version; their
  // actions say so.
  homeMenuPort.fill(
      {.hasProviderKey = [](const std::string& id) { return map::ProviderCredentialsStore::instance().hasProviderKey(id); },
       .isProviderKeyActive =
           [](const std::string& id) { return map::ProviderCredentialsStore::instance().isProviderKeyActive(id); },
       .isToolCardAvailable =
           [](const std::string& cardId) {
             const ToolCardEntry* card = findGroupToolCard(cardId);
             return card != nullptr && (!card->isAvailable || card->isAvailable());
           },
       .showToolGroupSheet = [](const QWidget* context,
                                ToolGroupRequest request) { showToolGroupSheet(context, std::move(request)); },
       // The feature locator opens the date-time panel fully, with its slider
       // row, before it points at one of its controls.
       .resetDateTimeSlider =
           [] {
             TimeSliderState& slider = TimeSliderState::instance();
             slider.setTimeSliderPosition(0);
             slider.setTimeScaleStep(0);
           },
       .openPrivacyDocument = [](QWidget* context) { platform::runDetached(common::openPrivacyPolicy(context)); },
       .checkForAppUpdate = [](const QWidget* context) -> QCoro::Task<std::optional<QString>> {
         QCoro::Task<std::optional<UpdateCheckOutcome>> checking = checkForAppUpdate(context, true);
         const std::optional<UpdateCheckOutcome> outcome = co_await std::move(checking);
         if (!outcome) co_return std::nullopt;
         const std::optional<std::string> text = describeUpdateOutcome(context, *outcome);
         if (!text) co_return std::nullopt;
         co_return QString::fromStdString(*text);
       }});
  // The pages the desktop menu bar opens from the home page, by their route
  // names: the settings, about and tutorials pages and the import guide of
  // the mobile edition.
  desktopMenuPagesPort.fill({
      .openSettingsPage = [](QWidget* home) { platform::runDetached(pushNamedPage(home, "SettingsPage")); },
      .openAboutPage = [](QWidget* home) { platform::runDetached(pushNamedPage(home, "AboutPage")); },
      .openTutorials = [](QWidget* home) { platform::runDetached(pushNamedPage(home, "TutorialsPage")); },
      .openProMigration =
          [](QWidget* home) { platform::runDetached(pushNamedPage(home, kImportGuideRouteName)); },
  });
  user_data::featureFinderIndexPort.fill({
      .pathText =
          [](const QWidget* view, const std::string& featureId, const std::string& fallback) {
            return featurePathText(FeatureLabelContext::of(view), featureId, fallback);
          },
      .isAvailable = [](const std::string& featureId) { return featureCatalogContains(featureId); },
      .canOpen = [](const std::string& featureId) { return canLocateInPlace(featureId); },
      .open =
          [](QWidget* /*view*/, const std::string& featureId) {
            // The feature opens from the home page, which closes the pages above it.
            QWidget* home = currentHomePage();
            if (!home || !locateAndOpenFeature(home, featureId)) {
              platform::logLine("[feature finder] " + featureId + " cannot be opened");
            }
          },
  });
}

}  // namespace orvane::home
