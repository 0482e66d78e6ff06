#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/geo/map_app_links.h"

namespace orvane::geodata {

// Builds one link of a map application for a place: its WGS-84 point, the
// point moved to GCJ-02 when it lies in mainland China (else the same point),
// and its name.
using MapLinkBuilder = std::string (*)(const common::GeoPoint& point, const common::GeoPoint& converted,
                                       const std::optional<std::string>& name);

// The icon of a chooser row.
enum class MapAppIcon { place, taxi, share };

// A map or navigation application a place can be opened in.
struct ExternalMapApp {
  std::string_view label{};
  std::optional<std::string_view> androidPackage{};
  // Regions of the place where the entry is offered (empty: everywhere) and
  // where it is not (empty: nowhere).
  std::vector<common::MapAppRegion> offeredIn{};
  std::vector<common::MapAppRegion> hiddenIn{};
  MapAppIcon icon = MapAppIcon::place;
  // Petal Maps opens through its own channel method, not a link.
  bool isPetal = false;
  // Each link the entry has; null where it has none.
  MapLinkBuilder androidLink = nullptr;
  MapLinkBuilder iosLink = nullptr;
  MapLinkBuilder webLink = nullptr;
  MapLinkBuilder harmonyLink = nullptr;
  MapLinkBuilder shareLink = nullptr;
  // The scheme of harmonyLink, when it has one.
  std::optional<std::string_view> harmonyScheme{};

  // Whether a place in `region` passes the entry's offered-in and hidden-in sets.
  bool allowsRegion(common::MapAppRegion region) const;
};

// The 18 entries in the chooser's order, made on first use.
const std::vector<ExternalMapApp>& externalMapApps();

// The Google Maps web search for a WGS-84 point (GCJ-02 in mainland China):
// what opening a place in another map application does where the system
// offers none of the entries.
std::string googleMapsSearchLink(const common::GeoPoint& point);

}  // namespace orvane::geodata
