#pragma once

#include <functional>
#include <map>
#include <string>

#include "common/state/core/port_registry.h"

class QWidget;

namespace orvane::user_data {

// What the home menu's card entries and its staff entry open: the card
// openers by entry identifier ("cards.photo", ...) and the model review page.
// Start-up fills those whose feature exists; an entry without an opener tells
// the user that its tool is not part of this version yet.
struct HomeMenuCardsPort {
  std::map<std::string, std::function<void(const QWidget* context)>> cardOpeners{};
  std::function<void(const QWidget* context)> openModelReviewPage{};
};
inline common::Port<HomeMenuCardsPort> homeMenuCardsPort{"user_data/home_menu/HomeMenuCards",
                                                         common::PortNeed::optional};

}  // namespace orvane::user_data
