#pragma once

#include <optional>
#include <string>

#include "common/net/card_response_cache.h"

namespace orvane::common::inline net {

// Entries of the card response cache under a key of the caller's own (a
// "orvane_cards-cache://..." name rather than a fetched URL), for small
// remembered texts. Synchronous: the entries are a few bytes.

// Writes {"t": now, "b": body} for `key` under `kind`; a failure (no cache
// folder, write error) is logged by the cache and otherwise ignored.
void storeCardCache(const std::string& key, const std::string& body, const std::string& kind);

// The entry of `key` under `kind`, recorded as a "peek" in networkLog(); none
// when there is no readable entry.
std::optional<CardCacheEntry> peekCardCache(const std::string& key, const std::string& kind);

}  // namespace orvane::common::net
