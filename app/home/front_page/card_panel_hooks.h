#pragma once

#include <QString>
#include <QWidget>

#include "common/widgets/cards/feature_card_pages.h"

namespace orvane::home {

// The catalogue's page builders are registered by the areas that own the
// pages (common/widgets/cards/feature_card_pages.h).
using common::widgets::CardPanelFactory;
using common::widgets::dayViewPanelFactory;
using common::widgets::featureCardPageFactory;
using common::widgets::milkyWayPanelFactory;
using common::widgets::sunMoonPanelFactory;

// The error view of an entry whose builder is missing: "Missing OrvaneCards
// adapter: " followed by the adapter's name ("dayview", "sunMoon", "milkyWay").
QWidget* missingCardAdapterView(const QString& adapterName);

}  // namespace orvane::home
