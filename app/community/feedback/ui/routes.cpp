/*
 * Binds route names to functions that build their pages. Registration creates no page; each call
 * of a stored function makes a new one inside its own PageRoute.
 */
#include "community/feedback/ui/routes.h"

#include <memory>

#include "community/feedback/community_list_state.h"
#include "community/feedback/feedback_reply_tracker.h"
#include "community/feedback/ui/community_page.h"
#include "community/feedback/ui/model_review_queue_page.h"
#include "community/feedback/ui/my_submissions_page.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"

namespace orvane::community {

void registerModelReviewRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kModelReviewRoute, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(new ModelReviewQueuePage);
  });
  registry.add(kModelSubmissionsRoute, [](const nlohmann::json& arguments) {
    std::optional<std::string> markerId;
    if (arguments.is_object()) {
      const auto found = arguments.find("markerId");
      // The type is tested before get_ref, which throws on a value that is not a string. Arguments
      // such as {"markerId": 7}, an empty text or no object at all open the page with no marker
      // chosen.
      if (found != arguments.end() && found->is_string() && !found->get_ref<const std::string&>().empty()) {
        markerId = found->get<std::string>();
      }
    }
    return std::make_unique<platform::ui::PageRoute>(new MySubmissionsPage(markerId));
  });
}

void registerCommunityRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kCommunityPageRoute, [](const nlohmann::json&) {
    // Each page gets a list state of its own and takes ownership of it.
    auto* page = new CommunityPage(std::make_unique<CommunityListState>(applicationCommunityListSources()),
                                   replyTracker());
    return std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = kCommunityPageRoute});
  });
}

}  // namespace orvane::community
