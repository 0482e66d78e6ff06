#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

class QWidget;

namespace orvane::common::inline net {
class IssueLog;
}  // namespace orvane::common::net

namespace orvane::common::inline widgets {


// The screens that cards open but other parts of the application own; start-up
// fills the slots. While a slot is empty, the card's link or tap area does
// nothing.

enum class FeedbackKind { general };

// Opens the feedback form of `kind` from `context`, under the menu title of
// message `titleKey`.
using FeedbackHook = std::function<void(const QWidget* context, FeedbackKind kind, std::string_view titleKey)>;

// Installs the feedback opener (an empty function removes it).
void setFeedbackHook(FeedbackHook hook);
const FeedbackHook& feedbackHook();

// Shows a card's network statistics for its issue log, title and network-log
// sources (none: all sources).
using CardNetworkStatsHook = std::function<void(const QWidget* context, IssueLog& log, const QString& cardTitle,
                                                const std::optional<std::set<std::string>>& sources)>;

// Installs the network-statistics sheet (an empty function removes it).
void setCardNetworkStatsHook(CardNetworkStatsHook hook);
const CardNetworkStatsHook& cardNetworkStatsHook();

}  // namespace orvane::common::widgets
