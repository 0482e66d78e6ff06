/*
 * Answers a text query with a ranked list of sky objects. The search walks the sources in turn,
 * compares search keys and records each candidate with its rank, then sorts, removes repeats and
 * cuts the list. Constellations must come before stars and deep-sky objects, because a matched
 * constellation brings in its members. Name lists and the deep-sky index are cached; warmUp can
 * fill the small-body list and the index in steps beforehand, and a search builds them whole if
 * nobody has begun. Cached entries point into the star and catalogue vectors by index, so those
 * must keep their order after construction.
 */
#include "home/search/sky_objects/core/sky_object_finder.h"

#include <algorithm>
#include <array>
#include <utility>

#include "astronomy/engine/constellation.h"
#include "base/unicode_text.h"
#include "home/search/sky_objects/core/sky_search_key.h"

namespace orvane::home {
namespace {

constexpr std::array<std::string_view, 10> kBodies{"Sun",     "Moon",   "Mercury", "Venus",   "Mars",
                                                   "Jupiter", "Saturn", "Uranus",  "Neptune", "Pluto"};
// Searched in addition to the translated labels, so these spellings work in whatever language the
// search runs.
constexpr std::array<std::string_view, 6> kMilkyWayCoreNames{"銀河中心", "银河中心", "銀心", "银心",
                                                              "Galactic Center", "Milky Way Core"};
constexpr std::string_view kStarSuffix = "星";

// Each row has to fill all four places: starAliasesOf copies the whole array, and an unfilled
// place would come out as an empty alias.
struct StarAliases {
  std::string_view star;
  std::array<std::string_view, 4> aliases;
};
constexpr std::array<StarAliases, 3> kStarAliases{{
    {"Vega", {"织女星", "織女星", "织女", "織女"}},
    {"Altair", {"牛郎星", "牛郎", "牵牛星", "牽牛星"}},
    {"Polaris", {"North Star", "Pole Star", "北极星", "北極星"}},
}};

// Links a shower's code to the constellation of its radiant, so that "Perseus" also finds the
// shower with the code PER.
struct RadiantName {
  std::string_view code;
  std::string_view name;
};
constexpr std::array<RadiantName, 11> kRadiantNames{{
    {"QUA", "Quadrans Muralis"},
    {"LYR", "Lyra"},
    {"ETA", "Aquarius"},
    {"CAP", "Capricornus"},
    {"SDA", "Aquarius"},
    {"PER", "Perseus"},
    {"DRA", "Draco"},
    {"ORI", "Orion"},
    {"LEO", "Leo"},
    {"GEM", "Gemini"},
    {"URS", "Ursa Minor"},
}};

std::vector<std::string> starAliasesOf(std::string_view star) {
  for (const StarAliases& entry : kStarAliases) {
    if (entry.star == star) return {entry.aliases.begin(), entry.aliases.end()};
  }
  return {};
}

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// Keeps the first occurrence and the order of arrival. The search is linear, which suits the short
// name lists it is used on.
void addUnique(std::vector<std::string>& set, std::string value) {
  if (std::find(set.begin(), set.end(), value) == set.end()) set.push_back(std::move(value));
}

// Expects a non-empty q, because an empty one is found in any key; findSkyObjects returns early
// for that case.
bool anyContains(const std::vector<std::string>& keys, std::string_view q) {
  return std::any_of(keys.begin(), keys.end(), [&](const std::string& key) { return key.find(q) != std::string::npos; });
}

std::vector<std::string> searchKeys(const std::vector<std::string>& texts) {
  std::vector<std::string> keys;
  keys.reserve(texts.size());
  for (const std::string& text : texts) keys.push_back(skySearchKey(text));
  return keys;
}

// A name in capitals without spaces and without zeros between letters and
// digits, so that "NGC 0224" and "NGC224" compare equal.
std::string normalisedDesignation(std::string_view text) {
  const std::string upper = upperCaseText(text);
  std::string out;
  for (std::size_t i = 0; i < upper.size(); ++i) {
    const char c = upper[i];
    if (c == ' ') continue;
    // Drops zeros only directly after a letter and only when another digit follows them. "NGC
    // 0224" becomes "NGC224", "NGC 2024" keeps its zero because it follows a 2, and "M0" keeps its
    // zero because nothing comes after it.
    if (c == '0' && !out.empty() && out.back() >= 'A' && out.back() <= 'Z') {
      std::size_t next = i;
      while (next < upper.size() && upper[next] == '0') ++next;
      if (next < upper.size() && upper[next] >= '0' && upper[next] <= '9') {
        i = next - 1;
        continue;
      }
    }
    out += c;
  }
  return out;
}

bool isMessierAlias(std::string_view alias) {
  // An M of either case followed by digits only: "M31" and "m31" pass, while "M" and "M 31" do
  // not.
  if (alias.size() < 2 || (alias[0] != 'M' && alias[0] != 'm')) return false;
  return std::all_of(alias.begin() + 1, alias.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A letter counts as lower case when capitalising changes it, so accented letters are covered as
// well. Scripts without case, such as Chinese, give false.
bool hasLowerCaseLetter(std::string_view text) {
  for (const char32_t c : base::decodeUtf8(text)) {
    if (!base::isLetterOrNumber(c)) continue;
    std::string one;
    base::appendUtf8(one, c);
    if (upperCaseText(one) != one) return true;
  }
  return false;
}

// Letters, digits and an optional letter: "NGC224", "M31", "IC434A".
bool isCatalogueForm(std::string_view key) {
  std::size_t i = 0;
  while (i < key.size() && key[i] >= 'A' && key[i] <= 'Z') ++i;
  if (i == 0) return false;
  const std::size_t digits = i;
  while (i < key.size() && key[i] >= '0' && key[i] <= '9') ++i;
  if (i == digits) return false;
  if (i < key.size() && key[i] >= 'A' && key[i] <= 'Z') ++i;
  return i == key.size();
}

std::string englishConstellationName(std::string_view abbreviation) {
  for (const astro::ConstellationName& entry : astro::constellationNames()) {
    if (abbreviation == entry.symbol) return entry.name;
  }
  // An unknown abbreviation stands for itself, so the caller still has some text to search.
  return std::string(abbreviation);
}

std::string asteroidLabel(const SmallBodyElements& asteroid) {
  // Gives "(1) Ceres" for a named asteroid, else the number with the provisional designation; with
  // neither, trimming leaves just "(1)".
  const std::string rest = asteroid.name ? *asteroid.name : asteroid.provisionalDesignation.value_or("");
  return trimmed("(" + asteroid.id + ") " + rest);
}

// "de-DE" and "de_DE" are one locale: language, script and region are equal.
std::string localeKey(std::string_view locale) {
  std::string key(locale);
  std::replace(key.begin(), key.end(), '-', '_');
  return key;
}

}  // namespace

// The asked locale comes first, then English and both Chinese forms, so names in those languages
// are found whatever the user's language is. "de-DE" gives de_DE, en, zh, zh_TW; "en" gives only
// three, as the repeat is dropped.
std::vector<std::string> skySearchLocales(std::string_view locale) {
  std::vector<std::string> locales;
  for (const std::string_view each : {locale, std::string_view("en"), std::string_view("zh"), std::string_view("zh_TW")}) {
    addUnique(locales, localeKey(each));
  }
  return locales;
}

CometSearchRecord cometSearchRecordOf(const CometElementRecord& record) {
  const std::string& name = record.fullName;
  std::string designation;
  // A periodic number: digits and P, D or I, then "/" or the end ("1P/Halley").
  std::size_t start = name.find_first_not_of(" \t\r\n");
  // A blank name puts start at the end, so that no digits are found and the designation comes out
  // empty.
  if (start == std::string::npos) start = name.size();
  std::size_t digitsEnd = start;
  while (digitsEnd < name.size() && name[digitsEnd] >= '0' && name[digitsEnd] <= '9') ++digitsEnd;
  if (digitsEnd > start && digitsEnd < name.size() &&
      (name[digitsEnd] == 'P' || name[digitsEnd] == 'D' || name[digitsEnd] == 'I') &&
      (digitsEnd + 1 == name.size() || name[digitsEnd + 1] == '/')) {
    designation = name.substr(start, digitsEnd + 1 - start);
  } else {
    // Other names are cut before the bracketed part: "C/2020 F3 (NEOWISE)" gives "C/2020 F3".
    // Without " (" the find returns npos and the whole name is kept.
    designation = trimmed(std::string_view(name).substr(0, name.find(" (")));
  }
  return CometSearchRecord{designation, name, record, record.m1, record.k1};
}

// The first Messier alias wins over the catalogue id and is returned in capitals, so an object
// NGC224 with the alias "m31" is called "M31".
std::string deepSkyDesignation(const DeepSkyObject& object) {
  for (const std::string& alias : object.aliases) {
    if (isMessierAlias(alias)) return upperCaseText(alias);
  }
  return object.id;
}

// Takes the first alias that reads like a name. Other spellings of the designation or id are
// skipped, and so are "Messier 31" forms and aliases without a lower-case letter, which are
// treated as catalogue numbers. The order of the aliases therefore decides which name is shown.
std::optional<std::string> deepSkyCommonName(const DeepSkyObject& object, const SkySearchNames& names) {
  const std::string designation = normalisedDesignation(deepSkyDesignation(object));
  const std::string id = normalisedDesignation(object.id);
  const bool flame = object.id == "IC434";
  for (const std::string& alias : object.aliases) {
    const std::string normal = normalisedDesignation(alias);
    if (normal == designation || normal == id) continue;
    if (base::lowerCaseText(alias).starts_with("messier")) continue;
    if (!hasLowerCaseLetter(alias)) continue;
    // Its catalogue alias names only the nebula's bright rim; the table's name is the common one.
    if (flame && base::lowerCaseText(alias) == "flame nebula") continue;
    return alias;
  }
  // The name table is asked for this one object only, and only after its aliases gave no name;
  // other objects without a usable alias have no common name.
  if (flame && names.deepSkyTableNames) {
    const std::vector<std::string> table = names.deepSkyTableNames(id);
    if (!table.empty()) return table.front();
  }
  return std::nullopt;
}

std::vector<std::string> deepSkyNameVariants(const DeepSkyObject& object, const SkySearchNames& names) {
  std::vector<std::string> variants{object.id};
  variants.insert(variants.end(), object.aliases.begin(), object.aliases.end());
  if (names.deepSkyTableNames) {
    // The table is asked once for each distinct normalised form, so aliases "NGC 224" and "NGC
    // 0224" lead to a single lookup. The list returned may still hold repeats.
    std::vector<std::string> normalised{normalisedDesignation(object.id)};
    for (const std::string& alias : object.aliases) addUnique(normalised, normalisedDesignation(alias));
    for (const std::string& each : normalised) {
      for (std::string& common : names.deepSkyTableNames(each)) variants.push_back(std::move(common));
    }
  }
  if (names.deepSkyTranslatedNames) {
    for (std::string& translated : names.deepSkyTranslatedNames(object)) variants.push_back(std::move(translated));
  }
  return variants;
}

// A Chinese shower name is also offered in shorter forms. "宝瓶座η流星雨" gives itself, "宝瓶座η", "宝瓶座"
// and "宝瓶". Names without the suffix give one key only. Sizes are in bytes, but each cut falls at
// the edge of a complete character, so the UTF-8 stays valid.
std::vector<std::string> meteorNameVariants(std::string_view name) {
  static constexpr std::string_view kShowerSuffix = "流星雨";
  static constexpr std::string_view kConstellationMark = "座";
  std::vector<std::string> variants{skySearchKey(name)};
  if (!name.ends_with(kShowerSuffix)) return variants;
  const std::string_view s = name.substr(0, name.size() - kShowerSuffix.size());
  variants.push_back(skySearchKey(s));
  const std::size_t mark = s.find(kConstellationMark);
  if (mark != std::string_view::npos) {
    variants.push_back(skySearchKey(s.substr(0, mark + kConstellationMark.size())));
    variants.push_back(skySearchKey(s.substr(0, mark)));
  }
  return variants;
}

// What one call of findSkyObjects records.
struct SkyObjectFinder::Search {
  std::string q;
  bool digitsOnly = false;
  // Refers to the finder's own map, which the final sort reads by id; a hit added without a rank
  // would make that lookup throw.
  std::map<std::string, SkyMatch>& ranks;
  std::vector<SkyObjectHit> hits;

  void record(SkyObjectHit hit, std::vector<std::string> names, std::vector<std::string> aliases = {},
              bool keysAlready = false, std::optional<SkyMatchKind> priority = std::nullopt) {
    // Callers pass plain text unless they say that the names are keys already; matchPriorityOf
    // compares keys only.
    if (!keysAlready) {
      names = searchKeys(names);
      aliases = searchKeys(aliases);
    }
    const SkyMatchKind kind = priority ? *priority : matchPriorityOf(names, aliases, q);
    // A bare number names catalogue entries; members of a matched constellation would only crowd them.
    if (kind == SkyMatchKind::related && digitsOnly) return;
    // Ranks are stored by id, so a second hit with the same id replaces the rank for both. They
    // then sort as equals, and the result loop keeps one.
    ranks[hit.id] = skyHitRankOf(hit, kind);
    hits.push_back(std::move(hit));
  }
};

SkyObjectFinder::SkyObjectFinder(std::vector<DeepSkyObject> catalogue, std::vector<CatalogueStar> stars,
                                 std::optional<std::vector<MeteorShower>> meteorShowers,
                                 std::vector<CometSearchRecord> comets, std::vector<ConstellationEntry> constellations,
                                 std::vector<SmallBodyElements> asteroids, SkySearchNames names)
    : catalogue_(std::move(catalogue)),
      comets_(std::move(comets)),
      constellations_(std::move(constellations)),
      asteroids_(std::move(asteroids)),
      names_(std::move(names)) {
  for (CatalogueStar& star : stars) {
    // Stars without a name are dropped here, which is what lets the later code dereference
    // star.name without a check.
    if (star.name && !star.name->empty()) stars_.push_back(std::move(star));
  }
  // No list at all selects the built-in table, whereas an empty list is taken as given and leaves
  // the finder without showers.
  if (meteorShowers) {
    meteorShowers_ = std::move(*meteorShowers);
  } else {
    const auto& builtIn = planning::meteorShowerTable();
    meteorShowers_.assign(builtIn.begin(), builtIn.end());
  }
}

SkyObjectFinder::~SkyObjectFinder() = default;

// Returns a function that yields one entry per call and none at the end, which lets warmUp stop
// and resume. The position is shared, so copies of the function advance together. It captures
// this, so the finder must stay at the same address while a producer is in use.
std::function<std::optional<SkyNameEntry>()> SkyObjectFinder::smallBodyNameEntries(std::string_view locale) const {
  // The producer reads the finder's sources; the finder owns every producer it keeps.
  auto position = std::make_shared<std::size_t>(0);
  const std::vector<std::string> locales = skySearchLocales(locale);
  return [this, position, locales]() -> std::optional<SkyNameEntry> {
    // One running number covers asteroids, comets and showers in that order; each block subtracts
    // its length before the next. With 5 asteroids and 2 comets, position 6 becomes 1 after the
    // asteroids and picks the second comet.
    std::size_t at = (*position)++;
    if (at < asteroids_.size()) {
      const SmallBodyElements& asteroid = asteroids_[at];
      SkyObjectHit hit;
      hit.id = "asteroid:" + asteroid.id;
      hit.label = asteroidLabel(asteroid);
      hit.asteroid = asteroid;
      std::vector<std::string> names;
      addUnique(names, skySearchKey(asteroid.id));
      addUnique(names, skySearchKey(hit.label));
      if (asteroid.name) {
        const std::string key = "asteroid_" + asteroid.id + "_" + base::lowerCaseText(*asteroid.name);
        for (const std::string& each : locales) addUnique(names, skySearchKey(names_.constellationNameIn(each, key, *asteroid.name)));
      }
      return SkyNameEntry{std::move(names), std::move(hit)};
    }
    at -= asteroids_.size();
    if (at < comets_.size()) {
      const CometSearchRecord& comet = comets_[at];
      SkyObjectHit hit;
      hit.id = "comet:" + comet.designation;
      hit.label = comet.fullName;
      hit.comet = comet;
      std::vector<std::string> names{skySearchKey(comet.designation), skySearchKey(comet.fullName)};
      for (const std::string& each : locales) names.push_back(skySearchKey(names_.cometNameIn(each, comet.fullName)));
      return SkyNameEntry{std::move(names), std::move(hit)};
    }
    at -= comets_.size();
    if (at < meteorShowers_.size()) {
      const MeteorShower& shower = meteorShowers_[at];
      SkyObjectHit hit;
      hit.id = "meteor:" + shower.code;
      hit.label = names_.meteorShowerNameFor(shower, "en");
      hit.meteorShower = shower;
      // The IAU number is stored as text so that a query of digits can find a shower.
      std::vector<std::string> names{skySearchKey(shower.code), std::to_string(shower.iauNumber)};
      for (const RadiantName& radiant : kRadiantNames) {
        if (radiant.code == shower.code) names.push_back(skySearchKey(radiant.name));
      }
      for (const std::string& each : locales) {
        for (std::string& variant : meteorNameVariants(names_.meteorShowerNameFor(shower, names_.meteorNameLocaleKeyOf(each)))) {
          names.push_back(std::move(variant));
        }
      }
      return SkyNameEntry{std::move(names), std::move(hit)};
    }
    *position = asteroids_.size() + comets_.size() + meteorShowers_.size();  // stays exhausted
    return std::nullopt;
  };
}

// Adds up to count entries and can be called again, since the current size of the index marks
// where to go on. With 250 entries and a count of 100 it handles positions 250 to 349, or stops
// earlier at the end of the catalogue.
void SkyObjectFinder::appendIndexEntries(std::size_t count) {
  if (!sortedCatalogue_) {
    // Sorts positions and not the objects, so catalogue_ keeps its order and the indexes stored in
    // the entries stay valid.
    std::vector<std::size_t> order(catalogue_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [this](std::size_t a, std::size_t b) { return catalogue_[a].id < catalogue_[b].id; });
    sortedCatalogue_ = std::move(order);
  }
  if (!deepSkyIndex_) deepSkyIndex_.emplace();
  // The index is built once with the fixed locales and shared by searches in other languages.
  const std::vector<std::string> searchLocales = skySearchLocales("en");
  const std::size_t end = std::min(sortedCatalogue_->size(), deepSkyIndex_->size() + count);
  for (std::size_t i = deepSkyIndex_->size(); i < end; ++i) {
    const std::size_t objectIndex = (*sortedCatalogue_)[i];
    const DeepSkyObject& object = catalogue_[objectIndex];
    std::string variants;
    for (const std::string& name : deepSkyNameVariants(object, names_)) {
      // The single space between keys marks where one name ends; the whole-name and word-start
      // tests in searchDeepSkyIndex depend on it.
      if (!variants.empty()) variants += ' ';
      variants += skySearchKey(name);
    }
    // Kept apart from variants so that a hit through the constellation's name alone can be told
    // from a hit on the object's own names.
    std::string searchText = variants;
    if (!object.constellation.empty()) {
      const std::string english = englishConstellationName(object.constellation);
      const std::optional<std::string> key = constellationMessageKey(object.constellation);
      std::vector<std::string> constellationNames;
      for (const std::string& each : searchLocales) {
        addUnique(constellationNames, skySearchKey(key ? names_.constellationNameIn(each, *key, english) : english));
      }
      for (const std::string& name : constellationNames) searchText += " " + name;
    }
    deepSkyIndex_->push_back({std::move(variants), objectIndex, std::move(searchText)});
  }
}

// Sorts matches into four groups of falling strength and returns them in that order. For the
// variants "NGC224 M31", the query "M31" is a whole match, "NGC" starts a word and "24" is only a
// substring. A query found just in the constellation names goes to the last group.
std::vector<DeepSkyObject> SkyObjectFinder::searchDeepSkyIndex(std::string_view q) {
  if (!deepSkyIndex_) appendIndexEntries(catalogue_.size());
  std::vector<std::size_t> whole;
  std::vector<std::size_t> wordPrefix;
  std::vector<std::size_t> substring;
  std::vector<std::size_t> other;
  const std::string spaced = " " + std::string(q);
  const std::string spacedBoth = spaced + " ";
  const std::string trailing = std::string(q) + " ";
  for (const DeepSkyIndexEntry& entry : *deepSkyIndex_) {
    if (entry.searchText.find(q) == std::string::npos) continue;
    const std::string& v = entry.variants;
    if (v == q || v.starts_with(trailing) || v.ends_with(spaced) || v.find(spacedBoth) != std::string::npos) {
      // Whole matches have no limit, unlike the other groups, so an exact name is not lost behind
      // weaker matches that came earlier in the index.
      whole.push_back(entry.object);
    } else if (v.starts_with(q) || v.find(spaced) != std::string::npos) {
      if (wordPrefix.size() < kHitLimit) wordPrefix.push_back(entry.object);
    } else if (v.find(q) != std::string::npos) {
      if (substring.size() < kHitLimit) substring.push_back(entry.object);
    } else if (other.size() < kHitLimit) {
      other.push_back(entry.object);
    }
  }
  std::vector<DeepSkyObject> found;
  for (const auto* list : {&whole, &wordPrefix, &substring, &other}) {
    for (const std::size_t index : *list) found.push_back(catalogue_[index]);
  }
  return found;
}

// Does one bounded step of work on the index and one on the small-body list of this locale, and
// returns true once both are complete. Callers repeat it until then. A search made between two
// steps sees the entries gathered so far, because it builds a list only where none exists yet.
bool SkyObjectFinder::warmUp(std::string_view localeView) {
  const std::string locale = localeKey(localeView);
  appendIndexEntries(kWarmUpStep);
  auto list = smallBodies_.find(locale);
  if (list == smallBodies_.end()) {
    list = smallBodies_.emplace(std::string(locale), SmallBodyList{{}, smallBodyNameEntries(locale)}).first;
  }
  // Also skips a locale whose list a search has already built in full.
  if (!completeLocales_.contains(locale)) {
    for (std::size_t taken = 0; taken < kWarmUpStep; ++taken) {
      std::optional<SkyNameEntry> next = list->second.producer ? list->second.producer() : std::nullopt;
      if (!next) {
        // Completion is noticed only when the producer yields none, so a list whose last entry
        // falls exactly at the end of a step needs one more call.
        completeLocales_.emplace(locale);
        break;
      }
      list->second.entries.push_back(std::move(*next));
    }
  }
  return deepSkyIndex_->size() >= catalogue_.size() && completeLocales_.contains(locale);
}

// Builds the name keys of the stars once per locale and reuses them. Each entry holds the star's
// position in stars_, not a copy of the star.
const std::vector<StarNameEntry>& SkyObjectFinder::starEntries(const std::string& locale) {
  const auto found = starEntries_.find(locale);
  if (found != starEntries_.end()) return found->second;
  const std::vector<std::string> locales = skySearchLocales(locale);
  std::vector<StarNameEntry> entries;
  entries.reserve(stars_.size());
  for (std::size_t i = 0; i < stars_.size(); ++i) {
    const std::string& name = *stars_[i].name;
    std::vector<std::string> names{skySearchKey(name)};
    for (const std::string& alias : starAliasesOf(name)) names.push_back(skySearchKey(alias));
    for (const std::string& each : locales) names.push_back(skySearchKey(names_.starNameIn(each, name)));
    entries.push_back({std::move(names), i});
  }
  return starEntries_.emplace(locale, std::move(entries)).first->second;
}

// Remembers the answer for each star, including the empty one, so a position that failed is not
// worked out again.
const std::optional<std::string>& SkyObjectFinder::starConstellation(std::size_t star) {
  const auto found = starConstellations_.find(star);
  if (found != starConstellations_.end()) return found->second;
  std::optional<std::string> abbreviation;
  try {
    abbreviation = astro::constellationAt(stars_[star].raHours, stars_[star].decDeg).symbol;
  } catch (const std::exception&) {
    // A star placed outside every boundary (a bad catalogue row) belongs to no constellation.
  }
  return starConstellations_.emplace(star, std::move(abbreviation)).first->second;
}

std::vector<SkyObjectHit> SkyObjectFinder::findSkyObjects(std::string_view query, std::string_view localeView) {
  // Ranks belong to one query. Clearing comes before the empty-query return, so an empty query
  // leaves no old ranks behind.
  ranks_.clear();
  const std::string q = skySearchKey(query);
  if (q.empty()) return {};
  // The caches are keyed by this form, so "de-DE" and "de_DE" share one set of lists.
  const std::string locale = localeKey(localeView);
  const std::vector<std::string> locales = skySearchLocales(locale);
  Search search{q, std::all_of(q.begin(), q.end(), [](char c) { return c >= '0' && c <= '9'; }), ranks_, {}};

  // Asteroids, comets and meteor showers.
  auto bodies = smallBodies_.find(locale);
  if (bodies == smallBodies_.end()) {
    completeLocales_.insert(locale);
    SmallBodyList list{{}, smallBodyNameEntries(locale)};
    while (std::optional<SkyNameEntry> next = list.producer()) list.entries.push_back(std::move(*next));
    bodies = smallBodies_.emplace(locale, std::move(list)).first;
  }
  // One counter for each match kind, indexed by the enum's value; a new kind would need a larger
  // array.
  std::array<std::size_t, 5> counters{};
  for (const SkyNameEntry& entry : bodies->second.entries) {
    if (!anyContains(entry.names, q)) continue;
    std::vector<std::string> names = entry.names;
    std::vector<std::string> aliases;
    if (entry.hit.meteorShower) {
      const MeteorShower& shower = *entry.hit.meteorShower;
      // Only the code and the translated names count as names here. The full set, with radiant and
      // number, is passed as aliases, so a query equal to the radiant's constellation ranks as an
      // alias match and not as an exact one.
      names = {skySearchKey(shower.code)};
      for (const std::string& each : locales) {
        names.push_back(skySearchKey(names_.meteorShowerNameFor(shower, names_.meteorNameLocaleKeyOf(each))));
      }
      aliases = entry.names;
    }
    const SkyMatchKind priority = matchPriorityOf(names, aliases, q);
    std::size_t& counter = counters[static_cast<std::size_t>(priority)];
    // Weaker kinds are limited one by one while the list is read, but whole matches are let
    // through, since one may stand far down a long list.
    if (priority == SkyMatchKind::exact || priority == SkyMatchKind::alias || counter < kHitLimit) {
      ++counter;
      search.record(entry.hit, std::move(names), std::move(aliases), true, priority);
    }
  }

  // Constellations.
  std::set<std::string> matched;
  for (const ConstellationEntry& constellation : constellations_) {
    std::vector<std::string> names{constellation.abbreviation, constellation.name};
    if (const std::optional<std::string> key = constellationMessageKey(constellation.abbreviation)) {
      for (const std::string& each : locales) names.push_back(names_.constellationNameIn(each, *key, constellation.name));
    }
    if (!anyContains(searchKeys(names), q)) continue;
    // Remembered for the star and deep-sky steps below, which add members of these constellations
    // even when their own names do not match.
    matched.insert(constellation.abbreviation);
    SkyObjectHit hit;
    hit.id = "constellation:" + constellation.abbreviation;
    hit.label = constellation.name;
    hit.skyObject = SkyObjectEntry{AlignmentSkyObjectKind::star, constellation.name, constellation.raHours * 15,
                                   constellation.declination, std::nullopt};
    hit.constellation = constellation;
    search.record(std::move(hit), std::move(names));
  }

  // The Sun, the Moon and the planets.
  for (const std::string_view body : kBodies) {
    std::vector<std::string> names{std::string(body)};
    for (const std::string& each : locales) names.push_back(names_.planetNameIn(each, body));
    if (!anyContains(searchKeys(names), q)) continue;
    SkyObjectHit hit;
    hit.id = "body:" + std::string(body);
    hit.label = std::string(body);
    // The Sun and Moon are set through target, while the planets are given as a sky object
    // identified by name. The zero coordinates are placeholders, not a position.
    if (body == "Sun") {
      hit.target = AlignmentTarget::sun;
    } else if (body == "Moon") {
      hit.target = AlignmentTarget::moon;
    } else {
      hit.skyObject = SkyObjectEntry{AlignmentSkyObjectKind::planet, std::string(body), 0, 0, std::nullopt};
    }
    search.record(std::move(hit), std::move(names));
  }

  // The Milky-Way core.
  {
    std::vector<std::string> names(kMilkyWayCoreNames.begin(), kMilkyWayCoreNames.end());
    for (const std::string& each : locales) names.push_back(names_.milkyWayCoreLabelIn(each));
    if (anyContains(searchKeys(names), q)) {
      SkyObjectHit hit;
      hit.id = "milkyWayCore";
      hit.label = "Milky Way Core";
      hit.skyObject = SkyObjectEntry{AlignmentSkyObjectKind::milkyWayCenter, "Milky Way Core", 0, 0, std::nullopt};
      search.record(std::move(hit), std::move(names));
    }
  }

  // Named stars, and every named star of a matched constellation.
  const bool starQuery = q.ends_with(kStarSuffix);
  // Lets a Chinese star name be typed with the word for star after it: "织女一星" is also compared as
  // "织女一". That comparison needs a complete name, so the shortened text does not widen the
  // substring search.
  const std::string stripped = starQuery ? q.substr(0, q.size() - kStarSuffix.size()) : q;
  for (const StarNameEntry& entry : starEntries(locale)) {
    // The constellation of a star is worked out only when some constellation matched; otherwise
    // the lambda is not called.
    const bool member = !matched.empty() && [&] {
      const std::optional<std::string>& abbreviation = starConstellation(entry.star);
      return abbreviation && matched.contains(*abbreviation);
    }();
    const bool namesStripped = std::find(entry.names.begin(), entry.names.end(), stripped) != entry.names.end();
    if (!member && !anyContains(entry.names, q) && !namesStripped) continue;
    const CatalogueStar& star = stars_[entry.star];
    const std::string& name = *star.name;
    SkyObjectHit hit;
    hit.id = "star:" + name;
    hit.label = name;
    hit.skyObject = SkyObjectEntry{AlignmentSkyObjectKind::star, name, star.raHours * 15, star.decDeg, star.magnitude};
    std::vector<std::string> names{name};
    for (const std::string& each : locales) names.push_back(names_.starNameIn(each, name));
    std::vector<std::string> aliases = starAliasesOf(name);
    // "织女一星": a star's Chinese name with the word for star after it.
    if (starQuery && namesStripped) aliases.push_back(std::string(query));
    search.record(std::move(hit), std::move(names), std::move(aliases));
  }

  // Deep-sky objects: the brightest of the matched constellations, then the index.
  std::vector<DeepSkyObject> candidates;
  if (!matched.empty()) {
    std::vector<const DeepSkyObject*> members;
    for (const DeepSkyObject& object : catalogue_) {
      if (matched.contains(object.constellation)) members.push_back(&object);
    }
    std::stable_sort(members.begin(), members.end(), [](const DeepSkyObject* a, const DeepSkyObject* b) {
      // Objects without a magnitude count as 99 and go behind the measured ones, so they are the
      // first to be lost in the cut below.
      return a->magnitude.value_or(99) < b->magnitude.value_or(99);
    });
    if (members.size() > kHitLimit) members.resize(kHitLimit);
    for (const DeepSkyObject* object : members) candidates.push_back(*object);
  }
  for (DeepSkyObject& object : searchDeepSkyIndex(q)) candidates.push_back(std::move(object));
  std::set<std::string> seen;
  for (const DeepSkyObject& object : candidates) {
    // An object can come both from its constellation and from the index; only the first is
    // recorded.
    if (!seen.insert(object.id).second) continue;
    const std::string designation = deepSkyDesignation(object);
    const std::optional<std::string> commonName = deepSkyCommonName(object, names_);
    const std::string title = commonName ? designation + " - " + *commonName : designation;
    SkyObjectHit hit;
    hit.id = "deepSky:" + object.id;
    hit.label = title;
    hit.skyObject = SkyObjectEntry{AlignmentSkyObjectKind::deepSky, title, object.raDeg, object.decDeg, object.magnitude};
    hit.deepSkyObject = object;
    std::vector<std::string> names{object.id, designation, title};
    if (commonName) names.push_back(*commonName);
    for (const std::string& alias : object.aliases) {
      // Catalogue numbers among the aliases are added to the names, so "NGC224" typed for an
      // object shown as M31 counts as exact. The remaining variants are passed as aliases and rank
      // lower.
      if (isCatalogueForm(skySearchKey(alias))) names.push_back(alias);
    }
    search.record(std::move(hit), std::move(names), deepSkyNameVariants(object, names_));
  }

  std::vector<SkyObjectHit> hits = std::move(search.hits);
  std::stable_sort(hits.begin(), hits.end(), [this](const SkyObjectHit& a, const SkyObjectHit& b) {
    const int order = compareSkyMatches(ranks_.at(a.id), ranks_.at(b.id));
    // Equal ranks fall back to the id, which keeps the order the same from one search to the next.
    return order != 0 ? order < 0 : a.id < b.id;
  });
  // The same object named twice in a source is listed once.
  std::vector<SkyObjectHit> result;
  std::set<std::string> listed;
  for (SkyObjectHit& hit : hits) {
    // The cut comes after sorting, so the best hits across all the sources remain; repeats are
    // skipped without using up a place.
    if (result.size() == kHitLimit) break;
    if (listed.insert(hit.id).second) result.push_back(std::move(hit));
  }
  return result;
}

}  // namespace orvane::home
