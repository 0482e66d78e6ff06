#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <functional>
#include <optional>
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

namespace orvane::community {

// The application's update check, run as the user's own request from a
// tapped update notice. While the member is empty the tap says
// "update_notice_retry" and stays pending.
struct FeedbackUpdateCheckPort {
  // Runs the check over `context`; answers the text that tells its outcome,
  // none when there is nothing to say.
  std::function<QCoro::Task<std::optional<QString>>(const QWidget* context)> checkForAppUpdate{};
};
inline common::Port<FeedbackUpdateCheckPort> feedbackUpdateCheckPort{"community/feedback/FeedbackUpdateCheck",
                                                                     common::PortNeed::optional};

}  // namespace orvane::community
