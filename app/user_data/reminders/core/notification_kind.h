#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace orvane::user_data {

// The kinds of notification the application raises, in their index order
// (which breaks ties between plan notices). Stored settings and plan-notice
// links name a kind by its member name.
enum class NotificationKind {
  upcomingPlan,
  tomorrowPlans,
  nextWeekPlans,
  modelReview,
  feedbackReply,
  followedDiscussion,
  transit,
  rocketChanges,
  rocketOpportunities,
  landmark,
  fog,
  sunrise,
  sunset,
  pass,
  eclipse,
  planet,
  meteor,
  flare,
  aurora,
  appUpdates,
};

inline constexpr int kNotificationKindCount = 20;

// The member name ("upcomingPlan", ...).
std::string_view notificationKindName(NotificationKind kind);
// The kind of a member name, or none.
std::optional<NotificationKind> notificationKindNamed(std::string_view name);
// The message keys of the kind's label and hint ("nset_upcoming", "nset_upcoming_hint").
std::string_view notificationKindLabelKey(NotificationKind kind);
std::string_view notificationKindHintKey(NotificationKind kind);

}  // namespace orvane::user_data
