#pragma once

#include <functional>
#include <string>

#include "common/state/core/port_registry.h"

namespace orvane::community {

// What the feedback services need of the application root. While the member
// is empty, the language reported is "en".
struct FeedbackRootHooks {
  // The language tag of the interface language the user chose ("zh-Hant"),
  // or "en" when none is chosen.
  std::function<std::string()> chosenLocaleTag{};
};
inline common::Port<FeedbackRootHooks> feedbackRootHooksPort{"community/feedback/FeedbackRootHooks",
                                                             common::PortNeed::optional};

}  // namespace orvane::community
