/*
 * Answers the calls that the desktop host's Help menu makes over a method channel. The installed
 * handler passes each call to a coroutine, which checks the method and the home page, reads the
 * arguments and then searches or opens something. Argument errors are turned into the channel's
 * error type on the way out.
 */
#include "home/locator/desktop_help_menu.h"

#include "home/catalogue/feature_catalog_entry.h"
#include "home/locator/core/help_menu_request.h"
#include "home/locator/feature_locator.h"
#include "home/shell/home_page_slot.h"
#include "platform/core/async.h"
#include "platform/core/method_channel.h"
#include "platform/core/platform_error.h"

namespace orvane::home {

namespace {

// One label context, taken from the home page, serves both the ranking and the titles, so they
// agree. The array exists from the start, so no matches give an empty list and not null.
nlohmann::json searchAnswer(QWidget* home, const HelpSearchRequest& request) {
  nlohmann::json answer = nlohmann::json::array();
  if (request.query.empty()) return answer;
  const FeatureLabelContext context = FeatureLabelContext::of(home);
  for (const FeatureCatalogHit& hit : rankFeatureMatchesWithTours(context, request.query, request.limit)) {
    answer.push_back({{"id", hit.entry->id}, {"title", hit.entry->label(context)}});
  }
  return answer;
}

nlohmann::json answerNow(const std::string& method, const nlohmann::json& arguments) {
  QWidget* home = currentHomePage();
  // Tested before the arguments are read: without a home page, or for an unknown method, even
  // malformed arguments answer null and raise no error.
  if (!home || (method != "search" && method != "openFeature" && method != "showAllHelp")) return nullptr;
  try {
    if (method == "search") return searchAnswer(home, readHelpSearchRequest(arguments));
    const std::string text = readHelpMenuText(arguments);
    if (method == "openFeature") {
      locateAndOpenFeature(home, text);
    } else {
      // Detached, so the host gets its answer without waiting for the index page.
      platform::runDetached(openFeatureIndex(home, text));
    }
    return nullptr;
  } catch (const HelpMenuRequestError& error) {
    throw platform::PlatformError("bad_arguments", std::string(kDesktopMenuChannel) + " " + method + ": " + error.what());
  }
}

}  // namespace

// The parameters are taken by value, so the coroutine owns them. An error thrown inside reaches
// whoever awaits the task.
QCoro::Task<nlohmann::json> handleDesktopMenuCall(std::string method, nlohmann::json arguments) {
  co_return answerNow(method, arguments);
}

void installDesktopHelpMenu() {
  platform::MethodChannel(kDesktopMenuChannel)
      .setMethodCallHandler([](const std::string& method, const nlohmann::json& arguments) {
        return handleDesktopMenuCall(method, arguments);
      });
}

// Installing and removing use separate temporary channel objects; the shared name links them.
void removeDesktopHelpMenu() { platform::MethodChannel(kDesktopMenuChannel).setMethodCallHandler({}); }

}  // namespace orvane::home
