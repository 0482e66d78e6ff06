#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace orvane::home {

// Builders of the three sky cards that the catalogue's entries dayview,
// sun_moon and milky_way show. Start-up fills them once; while one is empty
// its entry's page is the missing-adapter view.
using CardPanelFactory = std::function<QWidget*()>;
CardPanelFactory& dayViewPanelFactory();
CardPanelFactory& sunMoonPanelFactory();
CardPanelFactory& milkyWayPanelFactory();
// The tide station card of the entry noaa_tides.
CardPanelFactory& tideStationPanelFactory();

// The error view of an entry whose builder is missing: "Missing OrvaneCards
// adapter: " followed by the adapter's name ("dayview", "sunMoon", "milkyWay").
QWidget* missingCardAdapterView(const QString& adapterName);

}  // namespace orvane::home
