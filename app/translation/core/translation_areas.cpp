#include "translation/core/translation_areas.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "base/unicode_text.h"

namespace orvane::translation {
namespace {

constexpr std::array<TranslationArea, 12> kAreas{{
    {"menu", "translation_editor_area_menu"},
    {"home", "translation_editor_area_home"},
    {"settings", "translation_editor_area_settings"},
    {"feedback", "translation_editor_area_feedback"},
    {"planning", "translation_editor_area_planning"},
    {"cards", "translation_editor_area_cards"},
    {"plans", "translation_editor_area_plans"},
    {"vr", "translation_editor_area_vr"},
    {"ar", "translation_editor_area_ar"},
    {"gear", "translation_editor_area_gear"},
    {"other", "translation_editor_area_other"},
    {"help", "translation_editor_area_help"},
}};
constexpr int kUnknownAreaRank = static_cast<int>(kAreas.size());
constexpr std::string_view kOtherLabelKey = "translation_editor_area_other";

}  // namespace

std::span<const TranslationArea> translationAreas() { return kAreas; }

int translationAreaRankOf(std::string_view area) {
  const auto found = std::find_if(kAreas.begin(), kAreas.end(), [&](const TranslationArea& a) { return a.name == area; });
  return found == kAreas.end() ? kUnknownAreaRank : static_cast<int>(found - kAreas.begin());
}

int translationAreaRank(const TranslationCatalogEntry& entry) {
  // The reader never leaves the areas empty; an empty list ranks with "other".
  return translationAreaRankOf(entry.areas.empty() ? std::string_view("other") : std::string_view(entry.areas.front()));
}

std::string_view translationAreaLabelKey(std::string_view area) {
  const int rank = translationAreaRankOf(area);
  return rank == kUnknownAreaRank ? kOtherLabelKey : kAreas[static_cast<std::size_t>(rank)].labelKey;
}

int compareTranslationCatalogEntries(const TranslationCatalogEntry& a, const TranslationCatalogEntry& b) {
  const int byRank = translationAreaRank(a) - translationAreaRank(b);
  if (byRank != 0) return byRank;
  const std::size_t lengthA = base::utf16Length(a.englishText);
  const std::size_t lengthB = base::utf16Length(b.englishText);
  return lengthA < lengthB ? -1 : (lengthA > lengthB ? 1 : 0);
}

void sortTranslationCatalog(std::vector<TranslationCatalogEntry>& catalogue) {
  // The keys are computed once per entry rather than once per comparison.
  struct Keyed {
    int rank;
    std::size_t length;
    std::size_t index;
  };
  std::vector<Keyed> keys;
  keys.reserve(catalogue.size());
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    keys.push_back({translationAreaRank(catalogue[i]), base::utf16Length(catalogue[i].englishText), i});
  }
  std::sort(keys.begin(), keys.end(), [](const Keyed& a, const Keyed& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.length < b.length;
  });
  std::vector<TranslationCatalogEntry> sorted;
  sorted.reserve(catalogue.size());
  for (const Keyed& key : keys) sorted.push_back(std::move(catalogue[key.index]));
  catalogue = std::move(sorted);
}

}  // namespace orvane::translation
