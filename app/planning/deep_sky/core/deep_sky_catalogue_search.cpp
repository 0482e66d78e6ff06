/*
 * Searches a catalogue by free text and type, grades each hit with a match level and returns the
 * best ones in order. The query is compared in two forms, lower-cased and normalised, against
 * texts built from each object's names and codes. Those texts are built on first need and kept in
 * a process-wide memo that concurrent searches share under its mutex. Results point into the
 * catalogue's objects, so the caller must keep the catalogue alive while using them.
 */
#include "planning/deep_sky/core/deep_sky_catalogue_search.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

#include "base/text_trim.h"
#include "base/unicode_text.h"
#include "planning/deep_sky/core/deep_sky_names.h"
#include "planning/deep_sky/core/sky_names.h"

namespace orvane::planning {

namespace {

// Sorts objects without a magnitude after those with ordinary values, since smaller means
// brighter.
constexpr double kMissingMagnitude = 99;

void appendWord(std::string& text, std::string_view word) {
  if (word.empty()) return;
  if (!text.empty()) text += ' ';
  text += word;
}

std::vector<std::string> nameVariants(const common::DeepSkyObject& object) {
  std::vector<std::string> names;
  deepSkyNameVariants(object, [&](std::string_view name) {
    names.emplace_back(name);
    return true;
  });
  return names;
}

std::vector<std::string> constellationNames(const common::DeepSkyObject& object) {
  std::vector<std::string> names;
  deepSkyConstellationNames(object, [&](std::string_view name) {
    names.emplace_back(name);
    return true;
  });
  return names;
}

// The type code and the constellation code go into this text alone, so a query that matches only
// through them ends at level 2.
std::string fullText(const common::DeepSkyObject& object, const std::vector<std::string>& variants,
                     const std::vector<std::string>& constellations) {
  std::string text;
  appendWord(text, object.constellation);
  appendWord(text, object.type);
  for (const std::string& name : variants) appendWord(text, name);
  for (const std::string& name : constellations) appendWord(text, name);
  return base::lowerCaseText(text);
}

std::string compactText(const std::vector<std::string>& variants, const std::vector<std::string>& constellations) {
  std::string text;
  for (const std::string& name : variants) appendWord(text, normaliseDeepSkyName(name));
  for (const std::string& name : constellations) appendWord(text, normaliseDeepSkyName(name));
  return text;
}

// Holds each name lower-cased and normalised, so both query forms can be looked up here.
// Constellation names are left out: matching one alone does not count as a name match.
std::string nameText(const std::vector<std::string>& variants) {
  std::string text;
  for (const std::string& name : variants) appendWord(text, base::lowerCaseText(name));
  for (const std::string& name : variants) appendWord(text, normaliseDeepSkyName(name));
  return text;
}

// The three texts of one object; the name variants are produced once for all three.
struct SearchTexts {
  std::string full;
  std::string compact;
  std::string name;
};

SearchTexts searchTextsOf(const common::DeepSkyObject& object) {
  const std::vector<std::string> variants = nameVariants(object);
  const std::vector<std::string> constellations = constellationNames(object);
  return {fullText(object, variants, constellations), compactText(variants, constellations), nameText(variants)};
}

// The texts of every catalogue searched so far, by catalogue, kept while the
// catalogue lives (a new catalogue at a reused address is another owner).
class SearchTextMemo {
 public:
  // The texts of the object at `index` of `catalogue`; the caller holds the lock.
  const SearchTexts& texts(const std::shared_ptr<const DeepSkyCatalogue>& catalogue, std::size_t index) {
    std::vector<std::optional<SearchTexts>>& slots = slotsOf(catalogue);
    std::optional<SearchTexts>& slot = slots[index];
    // Built only for objects that get past the type filter of a search with a query, then reused
    // by later searches.
    if (!slot) slot = searchTextsOf(catalogue->objects[index]);
    return *slot;
  }

  std::mutex& mutex() { return mutex_; }

 private:
  std::vector<std::optional<SearchTexts>>& slotsOf(const std::shared_ptr<const DeepSkyCatalogue>& catalogue) {
    const std::weak_ptr<const DeepSkyCatalogue> key = catalogue;
    auto found = entries_.find(key);
    if (found == entries_.end()) {
      // Entries of dead catalogues are cleared only when a new catalogue arrives; until then their
      // texts stay in memory.
      std::erase_if(entries_, [](const auto& entry) { return entry.first.expired(); });
      // The number of slots is fixed here, so the object list must not grow once the catalogue has
      // been searched.
      found = entries_.emplace(key, std::vector<std::optional<SearchTexts>>(catalogue->objects.size())).first;
    }
    return found->second;
  }

  std::mutex mutex_;
  // Ordering by owner stays the same after a catalogue expires, which keeps the map's order valid
  // until the dead keys are erased.
  std::map<std::weak_ptr<const DeepSkyCatalogue>, std::vector<std::optional<SearchTexts>>,
           std::owner_less<std::weak_ptr<const DeepSkyCatalogue>>>
      entries_;
};

SearchTextMemo& memo() {
  static SearchTextMemo instance;
  return instance;
}

double magnitudeOf(const DeepSkySearchResult& result) { return result.object->magnitude.value_or(kMissingMagnitude); }

}  // namespace

std::string deepSkyFullSearchText(const common::DeepSkyObject& object) { return searchTextsOf(object).full; }

std::string deepSkyCompactSearchText(const common::DeepSkyObject& object) { return searchTextsOf(object).compact; }

std::string deepSkyNameSearchText(const common::DeepSkyObject& object) { return searchTextsOf(object).name; }

// Magnitude counts only for an empty query or level 2; levels 0 and 1 go straight to the id. At
// level 2, magnitude 4.6 comes before a missing one, which counts as 99. Ids compare as plain
// text, so "NGC10" precedes "NGC2".
bool compareDeepSkyMatches(const DeepSkySearchResult& a, const DeepSkySearchResult& b, bool queryEmpty) {
  if (a.matchLevel != b.matchLevel) return a.matchLevel < b.matchLevel;
  if (queryEmpty || a.matchLevel == 2) {
    const double magnitudeA = magnitudeOf(a);
    const double magnitudeB = magnitudeOf(b);
    if (magnitudeA != magnitudeB) return magnitudeA < magnitudeB;
  }
  return a.object->id < b.object->id;
}

std::vector<DeepSkySearchResult> searchDeepSkyCatalogue(const std::shared_ptr<const DeepSkyCatalogue>& catalogue,
                                                        std::string_view query, const std::set<std::string>& types) {
  std::vector<DeepSkySearchResult> results;
  if (!catalogue) return results;
  const std::string q = base::lowerCaseText(base::trimmedText(query));
  const std::string k = normaliseDeepSkyName(query);
  // An empty k would be found in every compact text, so a query that normalises to nothing matches
  // no object. A query of blanks alone leaves q empty and lists the catalogue instead.
  if (!q.empty() && k.empty()) return results;

  SearchTextMemo& texts = memo();
  {
    // Held for the whole loop, because the loop both fills memo slots and reads references into
    // them.
    const std::lock_guard lock(texts.mutex());
    const std::vector<common::DeepSkyObject>& objects = catalogue->objects;
    for (std::size_t i = 0; i < objects.size(); ++i) {
      const common::DeepSkyObject& object = objects[i];
      if (!types.empty() && !types.contains(object.type)) continue;
      if (q.empty()) {
        // All hits share one level here, so brightness and then id decide the order.
        results.push_back({&object, 0});
        continue;
      }
      const SearchTexts& own = texts.texts(catalogue, i);
      if (own.full.find(q) == std::string::npos && own.compact.find(k) == std::string::npos) continue;
      // Level 0 is the exact id ignoring case, 1 a hit inside a name, and 2 a hit only through
      // codes or constellation names.
      int level = 2;
      if (base::lowerCaseText(object.id) == q) {
        level = 0;
      } else if (own.name.find(q) != std::string::npos || own.name.find(k) != std::string::npos) {
        level = 1;
      }
      results.push_back({&object, level});
    }
  }
  const bool queryEmpty = q.empty();
  const auto order = [queryEmpty](const DeepSkySearchResult& a, const DeepSkySearchResult& b) {
    return compareDeepSkyMatches(a, b, queryEmpty);
  };
  // Only the entries that will be returned need ordering, so a long result list is sorted just as
  // far as the limit and then cut.
  if (results.size() > kDeepSkySearchLimit) {
    std::partial_sort(results.begin(), results.begin() + kDeepSkySearchLimit, results.end(), order);
    results.resize(kDeepSkySearchLimit);
  } else {
    std::sort(results.begin(), results.end(), order);
  }
  return results;
}

}  // namespace orvane::planning
