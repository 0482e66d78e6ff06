#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "user_data/reminders/core/notification_kind.h"

namespace orvane::home {

using user_data::NotificationKind;
using user_data::notificationKindName;

// What a tapped plan notification points at: the plans of `owner` (the
// account's object id, or "local") due between `from` and `until`, or the
// one plan with the sid `planId`.
struct PlanNoticePayload {
  NotificationKind kind = NotificationKind::upcomingPlan;
  std::string owner;
  base::DateTime from;
  base::DateTime until;
  std::optional<std::string> planId;
};

// The longest payload read as a link, characters.
inline constexpr std::size_t kMaxPlanNoticeLinkLength = 4096;
// The longest span a notice may cover: eight days, milliseconds.
inline constexpr std::int64_t kMaxPlanNoticeSpanMs = 691'200'000;

// Reads a plan-notice link "orvaneearth://plan-notice?kind=…&from=…&until=…
// &owner=…&sid=…" (from and until in milliseconds since the epoch). None for
// anything else: a missing or over-long text, another scheme or host, a kind
// that is not a plan kind, an empty owner, times that are not integers, out of
// the date range, not in order or more than eight days apart, an upcoming
// plan without a sid, or a malformed escape in the query.
std::optional<PlanNoticePayload> parsePlanNoticePayloadSafely(std::optional<std::string_view> text);

// The link the plan chooser opens for one plan of a notice: `link` with its
// query kept, "kind" set to "upcomingPlan", "sid" to `planId` and "until" to
// the notice's from time plus one second. None when `link` is not a
// plan-notice link.
std::optional<std::string> narrowedPlanNoticeLink(std::string_view link, std::string_view planId);

}  // namespace orvane::home
