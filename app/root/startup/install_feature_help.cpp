/*
 * Serves the desktop menu and the feature finder. Menu entries with a route go through
 * pushNamedPage as detached tasks, so the menu callback does not wait for the page; the others
 * call the map's or the community's own openers. The finder takes its path texts and its checks
 * from the home area, and it opens a feature from the current home page, not from the view that
 * asked.
 */
#include "root/startup/install_feature_help.h"

#include "common/l10n/view_message.h"
#include "common/widgets/messages/snack_messages.h"
#include "community/feedback/ui/open_feedback.h"
#include "home/catalogue/feature_catalog.h"
#include "home/desktop_menu/ports.h"
#include "home/locator/feature_locator.h"
#include "home/shell/home_page_slot.h"
#include "home/prompts/home_prompt_actions.h"
#include "map/overlays/settings_and_about/ui/about_page.h"
#include "map/overlays/settings_and_about/ui/routes.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route_registry.h"
#include "user_data/tutorials/ui/tutorials_page.h"
#include "user_data/views/ports.h"

namespace orvane::root {

namespace {

// Pushes a page by its route name on the root navigator; a page that this
// version does not have is told to the user.
QCoro::Task<> pushNamedPage(QPointer<QWidget> home, std::string route) {
  // Without a home widget or a root navigator the task ends quietly, with no log line and no
  // message.
  platform::ui::Navigator* navigator = home ? platform::ui::Navigator::rootOf(home) : nullptr;
  if (!navigator) co_return;
  try {
    // Both the call and the await stand inside the try, so an unknown route is caught whether it
    // is reported at once or only when awaited. Other exceptions are not handled here.
    auto pushed = navigator->pushNamed(route);
    co_await pushed;
  } catch (const platform::ui::UnknownRouteError&) {
    platform::logLine("[desktop menu] " + route + " is not available");
    // The home widget may have been destroyed while the push was awaited. The QPointer is then
    // null and the message is skipped, while the log line above is still written.
    if (home) common::showSnackMessage(home, common::viewMessage(home, "front_page_card_unavailable"));
  }
}

}  // namespace

void installFeatureHelp() {
  home::desktopMenuPagesPort.fill({
      .openSettingsPage = [](QWidget* home) { platform::runDetached(pushNamedPage(home, map::kSettingsIndexRoute)); },
      .showAboutDialog = [](QWidget* home, const std::string& versionText) { map::showAboutAppDialog(home, versionText); },
      .openAboutPage = [](QWidget* home) { platform::runDetached(pushNamedPage(home, map::kAboutRoute)); },
      .openTutorials = [](QWidget* home) { platform::runDetached(pushNamedPage(home, user_data::kTutorialsRouteName)); },
      .openProMigration =
          [](QWidget* home) { platform::runDetached(pushNamedPage(home, home::kImportGuideRouteName)); },
      .openCommunity =
          [](QWidget* home) { platform::runDetached(community::openFeedback(home, community::FeedbackRequest{})); },
      .openFeedbackComposer =
          [](QWidget* home, const std::string& source) {
            // Passes on where the composer was opened from; openCommunity sends a request with
            // nothing set.
            platform::runDetached(community::openFeedback(home, community::FeedbackRequest{.source = source}));
          },
  });
  user_data::featureFinderIndexPort.fill({
      .pathText =
          [](const QWidget* view, const std::string& featureId, const std::string& fallback) {
            // The label context is built from the asking view at each call, and the fallback text
            // is handed on to the home area's lookup.
            return home::featurePathText(home::FeatureLabelContext::of(view), featureId, fallback);
          },
      .isAvailable = [](const std::string& featureId) { return home::featureCatalogContains(featureId); },
      .canOpen = [](const std::string& featureId) { return home::canLocateInPlace(featureId); },
      .open =
          [](QWidget* /*view*/, const std::string& featureId) {
            // The feature opens from the home page, which closes the pages above it.
            QWidget* home = home::currentHomePage();
            // The null check comes first, so the locator is not called without a home page. Either
            // failure ends in the same log line, and the user is shown nothing from here.
            if (!home || !home::locateAndOpenFeature(home, featureId)) {
              platform::logLine("[feature finder] " + featureId + " cannot be opened");
            }
          },
  });
}

}  // namespace orvane::root
