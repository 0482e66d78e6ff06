#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>

namespace orvane::home {

// Builders of the three sky cards that the catalogue's entries dayview,
// sun_moon and milky_way show. Start-up fills them once; while one is empty
// its entry's page is the missing-adapter view.
using CardPanelFactory = std::function<QWidget*()>;
CardPanelFactory& dayViewPanelFactory();
CardPanelFactory& sunMoonPanelFactory();
CardPanelFactory& milkyWayPanelFactory();

// The page builder of a catalogue entry whose feature lives in another
// area (the tide tools), by entry id; start-up fills it. While it is empty
// the entry shows the card-unavailable view.
CardPanelFactory& featureCardPageFactory(const std::string& cardId);

// The error view of an entry whose builder is missing: "Missing OrvaneCards
// adapter: " followed by the adapter's name ("dayview", "sunMoon", "milkyWay").
QWidget* missingCardAdapterView(const QString& adapterName);

}  // namespace orvane::home
