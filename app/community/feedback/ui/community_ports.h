#pragma once

#include <qcoro/qcorotask.h>

#include <functional>

#include "common/state/core/port_registry.h"
#include "community/feedback/core/feedback_post.h"
#include "community/feedback/ui/feedback_form_config.h"

class QWidget;

namespace orvane::community {

// The public post page, which the community list opens for a post of
// someone else or a public own post. While the member is empty, opening such
// a post tells the user that the page is not available.
struct CommunityPostPagePort {
  // Pushes the page over `context`; completes with whether the list should reload.
  std::function<QCoro::Task<bool>(const QWidget* context, FeedbackFormConfig config, FeedbackPost post)> openPublicPost{};
};
inline common::Port<CommunityPostPagePort> communityPostPagePort{"community/feedback/CommunityPostPage",
                                                                 common::PortNeed::optional};

}  // namespace orvane::community
