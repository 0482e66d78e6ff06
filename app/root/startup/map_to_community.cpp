/*
 * Fills the community's post page port with a coroutine that pushes the post's page as a map
 * route, waits until it yields a JSON result and reduces that to a bool.
 */
#include "root/startup/map_to_community.h"

#include <utility>

#include "community/feedback/ui/community_ports.h"
#include "community/feedback/ui/public_post_page.h"
#include "map/overlays/controller/ui/app_route.h"

namespace orvane::root {

void connectMapToCommunity() {
  // The page answers true when the list should reload.
  community::communityPostPagePort.fill(
      {.openPublicPost = [](const QWidget* context, community::FeedbackFormConfig config,
                            community::FeedbackPost post) -> QCoro::Task<bool> {
        QCoro::Task<nlohmann::json> shown =
            map::pushAppRoute(context, new community::PublicPostPage(std::move(post), std::move(config)));
        const nlohmann::json result = co_await std::move(shown);
        // The type is checked first because get<bool>() throws on other JSON types; a null result
        // counts as false.
        co_return result.is_boolean() && result.get<bool>();
      }});
}

}  // namespace orvane::root
