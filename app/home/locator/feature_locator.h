#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <qcoro/qcorotask.h>

#include "home/catalogue/feature_catalog_entry.h"

namespace orvane::home {

// Whether the feature has a guided tour: it is in the catalogue (and
// visible), the tour plan has steps for it now, and it is not a marker
// selection feature (whose plan only points at the add-marker button).
bool hasFeatureTour(std::string_view id);

// Whether a found feature is opened by its own opener rather than shown by
// a tour: a visible catalogue feature with a tour plan, not a marker
// selection feature, under one of the directly opened groups (cards,
// planning, map layers, viewfinder settings, the date-time panel, the pins'
// sheets) or one of the directly opened pages and rail buttons.
bool canLocateInPlace(std::string_view id);

// The catalogue features below the sections that match `query`, best first,
// at most `limit` (default 12): at equal match score a feature with a tour
// first, then catalogue order. Empty for an empty query or a limit below 1.
std::vector<FeatureCatalogHit> rankFeatureMatchesWithTours(const FeatureLabelContext& context,
                                                           std::string_view query, int limit = 12);

// A feature found by the help search, as a result row shows it.
struct FeatureSearchResult {
  std::string title{};       // the entry's label in the view's language
  std::string breadcrumb{};  // the ancestors' labels joined with " > "
  std::optional<std::string> icon{};
  std::optional<std::string> badgeText{};
  FeatureIconPainter iconBuilder{};
  FeatureCatalogHit hit{};
};

// The result rows of `query` in the language of `view`, in ranked order.
std::vector<FeatureSearchResult> searchFeatures(const QWidget* view, std::string_view query);
// The same with the texts of `context`.
std::vector<FeatureSearchResult> searchFeatures(const FeatureLabelContext& context, std::string_view query);

// Shows the feature index page with `initialText` in its search field, as a
// page shown alone over the workspace; completes when it closes.
QCoro::Task<> openFeatureIndex(const QWidget* view, std::optional<std::string> initialText = std::nullopt);

// Opens a found feature from the home page `home`: by its own opener when it
// can be opened directly and an opener is installed, else with its tour when
// it has one, else in the feature index page searching for its label.
QCoro::Task<> openFeatureFromHit(QWidget* home, FeatureCatalogHit hit);

// The feature `id` opened as openFeatureFromHit does; false when the
// catalogue has no visible feature with that id.
bool locateAndOpenFeature(QWidget* home, std::string_view id);

// Where a feature lives, for a text that mentions it: the labels from its
// top-level section down to it joined by " > ", led by "Menu" for the
// sections of the home menu (library, explore, planning, shooting, cards,
// general, settings); `fallback` without a feature id or for an id the
// catalogue lacks.
std::string featurePathText(const FeatureLabelContext& context, std::optional<std::string_view> featureId,
                            const std::string& fallback);

}  // namespace orvane::home
