#pragma once

#include <QWidget>
#include <functional>
#include <string>

namespace orvane::common::inline widgets {

// The page builders of the front page's catalogue entries, by entry id,
// which the areas that own the pages register at start-up and the front
// page reads. It sits below every area so that each registers its own.
using CardPanelFactory = std::function<QWidget*()>;

// The builder of a catalogue entry whose feature lives in an area of its
// own; while it is empty the entry shows the card-unavailable view.
CardPanelFactory& featureCardPageFactory(const std::string& cardId);

// The builders of the three sky cards that the entries dayview, sun_moon and
// milky_way show; while one is empty its entry's page is the missing-adapter view.
CardPanelFactory& dayViewPanelFactory();
CardPanelFactory& sunMoonPanelFactory();
CardPanelFactory& milkyWayPanelFactory();

}  // namespace orvane::common::widgets
