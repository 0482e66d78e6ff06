// Fuzzes the reading of tapped notification payloads as plan-notice links
// (parsePlanNoticePayloadSafely), which come from the local notification store. It must
// answer none or a notice without throwing; a notice it reads must hold its
// invariants, and its narrowed link must read back as one plan of the notice.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "home/notifications/core/plan_notice_link.h"
#include "support/finding.h"

namespace {

using orvane::fuzz::finding;
using orvane::home::NotificationKind;
using orvane::home::PlanNoticePayload;

void checkNotice(const PlanNoticePayload& notice) {
  const std::int64_t from = notice.from.millisecondsSinceEpoch();
  const std::int64_t until = notice.until.millisecondsSinceEpoch();
  if (notice.owner.empty()) finding("a notice without owner");
  if (!(from < until) || until - from > orvane::home::kMaxPlanNoticeSpanMs) finding("a notice out of its span");
  if (notice.kind == NotificationKind::upcomingPlan && (!notice.planId || notice.planId->empty())) {
    finding("an upcoming plan without sid");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto notice = orvane::home::parsePlanNoticePayloadSafely(std::string_view(text));
  if (!notice) return 0;
  checkNotice(*notice);
  const auto narrowed = orvane::home::narrowedPlanNoticeLink(text, "fuzz plan");
  if (!narrowed) finding("a readable link gave no narrowed link");
  // The narrowed link may grow past the length limit, or its end (a second
  // after the start) past the date range; only a readable one is checked.
  if (narrowed->size() > orvane::home::kMaxPlanNoticeLinkLength) return 0;
  if (notice->from.millisecondsSinceEpoch() > 8'640'000'000'000'000 - 1000) return 0;
  const auto one = orvane::home::parsePlanNoticePayloadSafely(*narrowed);
  if (!one) finding("the narrowed link does not read back: " + *narrowed);
  if (one->planId != "fuzz plan" || one->kind != NotificationKind::upcomingPlan || one->owner != notice->owner) {
    finding("the narrowed link names another plan: " + *narrowed);
  }
  return 0;
}
