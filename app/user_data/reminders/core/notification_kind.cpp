/*
 * Maps each notification kind to its name and its label and hint text keys, and a name back to its
 * kind. One table serves both directions: the kind's number is the row index, and the reverse
 * lookup searches the names and turns the index into a kind.
 */
#include "user_data/reminders/core/notification_kind.h"

namespace orvane::user_data {
namespace {

struct KindNames {
  std::string_view name;
  std::string_view label;
  std::string_view hint;
};

// Rows must follow the order of the enum, or kinds get each other's texts. An extra row does not
// compile, but a missing one leaves empty strings at the end without an error.
constexpr std::array<KindNames, kNotificationKindCount> kKinds{{
    {"upcomingPlan", "nset_upcoming", "nset_upcoming_hint"},
    {"tomorrowPlans", "nset_tomorrow", "nset_tomorrow_hint"},
    {"nextWeekPlans", "nset_next_week", "nset_next_week_hint"},
    {"modelReview", "nset_model_review", "nset_model_review_hint"},
    {"feedbackReply", "nset_feedback", "nset_feedback_hint"},
    {"followedDiscussion", "nset_discussion", "nset_discussion_hint"},
    {"transit", "nset_transit", "nset_transit_hint"},
    {"rocketChanges", "nset_rocket_changes", "nset_rocket_changes_hint"},
    {"rocketOpportunities", "nset_rocket_opportunities", "nset_rocket_opportunities_hint"},
    {"landmark", "nset_landmark", "nset_landmark_hint"},
    {"fog", "nset_fog", "nset_fog_hint"},
    {"sunrise", "nset_sunrise", "nset_sunrise_hint"},
    {"sunset", "nset_sunset", "nset_sunset_hint"},
    {"pass", "nset_pass", "nset_pass_hint"},
    {"eclipse", "nset_eclipse", "nset_eclipse_hint"},
    {"planet", "nset_planet", "nset_planet_hint"},
    {"meteor", "nset_meteor", "nset_meteor_hint"},
    {"flare", "nset_flare", "nset_flare_hint"},
    {"aurora", "nset_aurora", "nset_aurora_hint"},
    {"appUpdates", "nset_app_updates", "nset_app_updates_hint"},
}};

// A value outside the table makes at() throw std::out_of_range.
const KindNames& namesOf(NotificationKind kind) { return kKinds.at(static_cast<std::size_t>(kind)); }

}  // namespace

std::string_view notificationKindName(NotificationKind kind) { return namesOf(kind).name; }

std::optional<NotificationKind> notificationKindNamed(std::string_view name) {
  for (std::size_t index = 0; index < kKinds.size(); ++index) {
    // Matches exactly, including case: "fog" gives the kind numbered 10, "Fog" gives none.
    if (kKinds[index].name == name) return static_cast<NotificationKind>(index);
  }
  return std::nullopt;
}

std::string_view notificationKindLabelKey(NotificationKind kind) { return namesOf(kind).label; }
std::string_view notificationKindHintKey(NotificationKind kind) { return namesOf(kind).hint; }

}  // namespace orvane::user_data
