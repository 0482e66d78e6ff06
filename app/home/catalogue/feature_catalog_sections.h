#pragma once

#include "home/catalogue/feature_catalog_entry.h"

namespace orvane::home {

// The top-level sections of the feature catalogue, each built once by
// featureCatalog on its first use.
FeatureCatalogEntry buildHomeSection();
FeatureCatalogEntry buildLearnSection();
FeatureCatalogEntry buildLibrarySection();
FeatureCatalogEntry buildExploreSection();
FeatureCatalogEntry buildPlanningSection();
FeatureCatalogEntry buildShootingSection();
FeatureCatalogEntry buildCardsSection();
FeatureCatalogEntry buildGeneralSection();
FeatureCatalogEntry buildMapLayersSection();
FeatureCatalogEntry buildViewfinderSettingsSection();
FeatureCatalogEntry buildSettingsSection();

// The glyph of the planning page at `pageIndex` (clamped to the five pages),
// or none for the alignment page, which is drawn.
std::optional<std::string> planningPageIcon(int pageIndex);

// The key of the tool card that a cards entry stands for ("cards.aurora.dst" ->
// "dst_index"), or none for any other id. The pictures and the feature
// locator share this binding.
std::optional<std::string_view> featureToolCardKey(std::string_view id);

// The anchor name of the viewfinder control that stands for a viewfinder
// settings entry ("vr_settings.overlays.composition.grid" -> "vr.overlay.grid";
// the section itself: the viewfinder's settings button), or none for any
// other id.
std::optional<std::string_view> viewfinderControlAnchor(std::string_view id);

}  // namespace orvane::home
