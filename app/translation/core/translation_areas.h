#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "translation/core/translation_catalog_entry.h"

namespace orvane::translation {

// One usage area of the editor: its name in the usage table and the cards
// message that labels it.
struct TranslationArea {
  std::string_view name;
  std::string_view labelKey;
};

// The areas in their fixed order; an area's rank is its position.
std::span<const TranslationArea> translationAreas();

// The rank of an area name: its position among translationAreas(), 12 for a
// name that is not there.
int translationAreaRankOf(std::string_view area);

// The rank of the entry's first area.
int translationAreaRank(const TranslationCatalogEntry& entry);

// The label message of an area; "other" and unknown names give the label of
// "other".
std::string_view translationAreaLabelKey(std::string_view area);

// The catalogue order: by area rank, then by the length of the English text
// in UTF-16 code units, shorter first. Negative, zero or positive.
int compareTranslationCatalogEntries(const TranslationCatalogEntry& a, const TranslationCatalogEntry& b);

// Sorts `catalogue` into the catalogue order; entries equal in both keys keep
// no particular order.
void sortTranslationCatalog(std::vector<TranslationCatalogEntry>& catalogue);

}  // namespace orvane::translation
