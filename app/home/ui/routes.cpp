#include "home/ui/routes.h"

#include <QPointer>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/widgets/dialogs/app_modal.h"
#include "home/locator/ui/feature_index_page.h"
#include "home/notifications/plan_notice_plans_page.h"
#include "home/shell/return_to_home_map.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"

namespace orvane::home {

void registerHomeRoutes(platform::ui::RouteRegistry& registry) {
  // The Feature Index, shown alone over the workspace; {"query": text} starts it searching.
  registry.add(kFeatureIndexRouteName, [](const nlohmann::json& arguments) {
    std::optional<std::string> query;
    if (arguments.is_object() && arguments.contains("query") && arguments["query"].is_string()) {
      query = arguments["query"].get<std::string>();
    }
    return std::make_unique<common::WorkspaceOverlayRoute>(new FeatureIndexPage(std::move(query)));
  });
  // The chooser of a plan notice without a plan, for the link given as
  // {"link": "orvaneearth://plan-notice?…"}; a pick opens its plan over the
  // plain home map.
  registry.add(kPlanChooserRoute, [](const nlohmann::json& arguments) {
    const auto link = arguments.is_object() ? arguments.find("link") : arguments.end();
    const std::optional<PlanNoticePayload> notice =
        link != arguments.end() && link->is_string() ? parsePlanNoticePayloadSafely(link->get<std::string>())
                                                     : std::nullopt;
    if (!notice) {
      throw std::invalid_argument(std::string(kPlanChooserRoute) + ": no plan-notice link in the arguments " +
                                  arguments.dump());
    }
    auto page = std::make_shared<QPointer<QWidget>>();
    QWidget* chooser = planChooserView(*notice, link->get<std::string>(), [page] { returnToHomeMap(*page); });
    *page = chooser;
    return std::make_unique<platform::ui::PageRoute>(
        chooser, platform::ui::RouteSettings{.name = kPlanChooserRoute, .arguments = arguments});
  });
}

}  // namespace orvane::home
