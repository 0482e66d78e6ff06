#pragma once

#include <map>
#include <string>

#include "platform/core/value_notifier.h"

namespace orvane::map {

// How a tile host answered its last probe.
enum class HomeMapTileSourceHostHealth { unknown, working, slow, unreachable };

// The health of the tile hosts by registrable domain ("amap.com"), as the
// tile-host probes last found it; a domain without an entry is unknown. UI
// thread, for the process.
platform::ValueNotifier<std::map<std::string, HomeMapTileSourceHostHealth>>& tileSourceHostHealth();

// The health of one domain, unknown without an entry.
HomeMapTileSourceHostHealth tileHostHealthOf(const std::string& domain);

// Records how the host of a tile URL answered, under its registrable domain;
// a URL without a host records nothing.
void recordTileHostStatus(const std::string& url, HomeMapTileSourceHostHealth health);

}  // namespace orvane::map
