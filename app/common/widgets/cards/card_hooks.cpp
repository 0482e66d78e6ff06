/*
 * Stores two replaceable callbacks in function-local statics, which are created on first use and
 * so do not depend on initialisation order between source files. The getters return a reference to
 * the slot itself, so it shows later replacements too.
 */
#include "common/widgets/cards/card_hooks.h"

namespace orvane::common::inline widgets {

namespace {
FeedbackHook& feedbackSlot() {
  static FeedbackHook hook;
  return hook;
}
CardNetworkStatsHook& networkStatsSlot() {
  static CardNetworkStatsHook hook;
  return hook;
}
}  // namespace

void setFeedbackHook(FeedbackHook hook) { feedbackSlot() = std::move(hook); }
const FeedbackHook& feedbackHook() { return feedbackSlot(); }

void setCardNetworkStatsHook(CardNetworkStatsHook hook) { networkStatsSlot() = std::move(hook); }
const CardNetworkStatsHook& cardNetworkStatsHook() { return networkStatsSlot(); }

}  // namespace orvane::common::widgets
