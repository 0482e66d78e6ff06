#include "common/widgets/cards/feature_card_pages.h"

#include <map>

namespace orvane::common::inline widgets {

CardPanelFactory& featureCardPageFactory(const std::string& cardId) {
  static std::map<std::string, CardPanelFactory> factories;
  return factories[cardId];
}

CardPanelFactory& dayViewPanelFactory() {
  static CardPanelFactory factory;
  return factory;
}

CardPanelFactory& sunMoonPanelFactory() {
  static CardPanelFactory factory;
  return factory;
}

CardPanelFactory& milkyWayPanelFactory() {
  static CardPanelFactory factory;
  return factory;
}

}  // namespace orvane::common::widgets
