#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <string>

#include "common/state/core/port_registry.h"

class QWidget;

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

// The account page, which the feedback form and the menus open. While the
// member is empty, opening it fails with "Account page not available".
struct FeedbackAccountPagePort {
  // Pushes the account page over the screen of `context` in the application's
  // page frame; completes when the page has closed.
  std::function<QCoro::Task<>(const QWidget* context)> pushAccountPage{};
};
inline common::Port<FeedbackAccountPagePort> feedbackAccountPagePort{"community/feedback/FeedbackAccountPage",
                                                                     common::PortNeed::optional};

}  // namespace orvane::community
