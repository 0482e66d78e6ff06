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

}  // namespace orvane::home
