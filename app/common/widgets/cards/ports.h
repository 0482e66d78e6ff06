#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/state/core/port_registry.h"

class QWidget;

namespace orvane::common::inline net {
class IssueLog;
}  // namespace orvane::common::net

namespace orvane::common::inline widgets {

enum class FeedbackKind { general };

// The screens that cards open but the home screen owns. While a member is
// empty, the card's link or tap area does nothing.
struct CardsHomePort {
  // Opens the feedback form of `kind` from `context`, under the menu title of
  // message `titleKey`.
  std::function<void(const QWidget* context, FeedbackKind kind, std::string_view titleKey)> openFeedback{};
  // Shares the cards `cards` (ids, at least one) of a card page showing
  // `value`: all at once for one card, else those the user picks; the share
  // page opens only while `context` is still shown.
  std::function<void(const QWidget* context, const std::vector<std::string>& cards, const std::string& value)>
      shareCards{};
};
inline Port<CardsHomePort> cardsHomePort{"common/widgets/cards/CardsHomePort", PortNeed::optional};

// The network statistics sheet that a card's data footer opens, which the
// weather area shows. While it is empty, the footer's tap does nothing.
struct CardsNetworkStatsPort {
  // Shows a card's network statistics for its issue log, title and
  // network-log sources (none: all sources).
  std::function<void(const QWidget* context, IssueLog& log, const QString& cardTitle,
                     const std::optional<std::set<std::string>>& sources)>
      showNetworkStats{};
};
inline Port<CardsNetworkStatsPort> cardsNetworkStatsPort{"common/widgets/cards/CardsNetworkStatsPort",
                                                        PortNeed::optional};

}  // namespace orvane::common::widgets
