#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/state/core/port_registry.h"
#include "user_data/sharing/share_card.h"

namespace orvane::user_data {

// The cards that card pages share, which the home screen's card catalogue
// knows by id.
struct ShareCardCataloguePort {
  // The card of `id`; none for an id the catalogue does not know.
  std::function<std::optional<ShareCard>(const std::string& id)> shareCard{};
};
inline common::Port<ShareCardCataloguePort> shareCardCataloguePort{"user_data/sharing/ShareCardCatalogue",
                                                                  common::PortNeed::optional};

}  // namespace orvane::user_data
