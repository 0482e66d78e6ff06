#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/settings/front_page.h"
#include "common/settings/system_bar_style.h"
#include "common/state/core/port_registry.h"

class QWidget;

namespace orvane::common::inline settings {

// The home screen's operations on front pages, which the display settings
// call while loading and saving the page list.
struct FrontPageServices {
  // The pages of a stored "front_pages" text: at most 10; one empty page when
  // the text is not a JSON list or gives no page.
  std::function<std::vector<FrontPage>(const std::string& storedText)> parseFrontPages{};
  // The built-in default pages.
  std::function<std::vector<FrontPage>()> defaultFrontPages{};
  // One page built from the legacy preferences "front_page_card_order",
  // "front_page_hidden_cards" and "front_page_persona".
  std::function<std::vector<FrontPage>()> frontPagesFromLegacyPreferences{};
  // A page's JSON object ("name", "items", "cards", "persona"), keys in that order.
  std::function<nlohmann::ordered_json(const FrontPage&)> frontPageToJson{};
  // Brings the built-in pages of an older layout up to date in place; true
  // when it changed a page.
  std::function<bool(std::vector<FrontPage>&)> upgradeDefaultFrontPages{};
  // The card ids a page shows, in order, its persona groups expanded into
  // their cards.
  std::function<std::vector<std::string>(const FrontPage&)> flattenCardIds{};
};
inline Port<FrontPageServices> frontPageServicesPort{"common/settings/FrontPageServices", PortNeed::required};

// The window's system bars, on platforms that have them. The desktop window
// has none, so the port stays empty and applying a style does nothing.
struct SettingsSystemBarsPort {
  SystemBarStyleHandler systemBarStyleHandler{};
};
inline Port<SettingsSystemBarsPort> settingsSystemBarsPort{"common/settings/SettingsSystemBarsPort",
                                                           PortNeed::optional};

// Opens the ephemeris settings page over `context` (the settings buttons of
// the night-sky views). Empty until start-up fills it; an empty port offers
// no button.
struct EphemerisSettingsOpener {
  std::function<void(QWidget* context)> openEphemerisSettings{};
};
inline Port<EphemerisSettingsOpener> ephemerisSettingsOpenerPort{"common/settings/EphemerisSettingsOpener",
                                                                 PortNeed::optional};

}  // namespace orvane::common::settings
