#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "home/search/sky_objects/core/sky_hit_rank.h"
#include "home/search/sky_objects/core/sky_object_hit.h"
#include "home/search/sky_objects/core/sky_search_names.h"

namespace orvane::home {

// The search names of one asteroid, comet or meteor shower.
struct SkyNameEntry {
  std::vector<std::string> names;  // search keys
  SkyObjectHit hit;
};

// The search names of one named star.
struct StarNameEntry {
  std::vector<std::string> names;  // search keys
  std::size_t star = 0;            // in the finder's named stars
};

// One deep-sky object of the name index.
struct DeepSkyIndexEntry {
  std::string variants;    // the search keys of its names, joined by " "
  std::size_t object = 0;  // in the finder's catalogue
  std::string searchText;  // the variants and its constellation's names
};

// Finds sky objects by name in one group of sources, keeping what does not
// depend on the query (name entries per locale, the deep-sky index, each
// star's constellation) for the next query. Everything runs on one thread.
class SkyObjectFinder {
 public:
  // At most this many hits per search, and small bodies of each weak priority.
  static constexpr std::size_t kHitLimit = 30;
  // Index entries and small-body entries made per warm-up step.
  static constexpr std::size_t kWarmUpStep = 100;

  // Keeps only the named stars. Without meteor showers the eleven built-in ones.
  SkyObjectFinder(std::vector<DeepSkyObject> catalogue, std::vector<CatalogueStar> stars,
                  std::optional<std::vector<MeteorShower>> meteorShowers = std::nullopt,
                  std::vector<CometSearchRecord> comets = {}, std::vector<ConstellationEntry> constellations = {},
                  std::vector<SmallBodyElements> asteroids = {}, SkySearchNames names = {});
  ~SkyObjectFinder();
  SkyObjectFinder(const SkyObjectFinder&) = delete;
  SkyObjectFinder& operator=(const SkyObjectFinder&) = delete;

  // At most kHitLimit hits for the query, best first, searched in `locale`,
  // English, Chinese and Chinese of Taiwan.
  std::vector<SkyObjectHit> findSkyObjects(std::string_view query, std::string_view locale);
  // The rank of every hit recorded by the last search (also beyond the first
  // kHitLimit), by hit id.
  const std::map<std::string, SkyMatch>& rankMap() const { return ranks_; }

  // The deep-sky objects whose search text holds the search key `q`: whole
  // words of their names first, then word prefixes, substrings and the rest
  // (at most kHitLimit in each of the last three).
  std::vector<DeepSkyObject> searchDeepSkyIndex(std::string_view q);

  // The next step of filling the deep-sky index and the locale's small-body
  // names ahead of searches; true once both are complete.
  bool warmUp(std::string_view locale);

  const std::vector<ConstellationEntry>& constellations() const { return constellations_; }

  // The producer of a locale's small-body entries (asteroids, comets, then
  // meteor showers); gives none once exhausted.
  std::function<std::optional<SkyNameEntry>()> smallBodyNameEntries(std::string_view locale) const;

  struct Search;  // one search's state (defined in the .cpp)

 private:
  struct SmallBodyList {
    std::vector<SkyNameEntry> entries;
    std::function<std::optional<SkyNameEntry>()> producer;
  };

  void appendIndexEntries(std::size_t count);
  const std::vector<StarNameEntry>& starEntries(const std::string& locale);
  const std::optional<std::string>& starConstellation(std::size_t star);

  std::vector<DeepSkyObject> catalogue_;
  std::vector<CatalogueStar> stars_;  // named ones only
  std::vector<MeteorShower> meteorShowers_;
  std::vector<CometSearchRecord> comets_;
  std::vector<ConstellationEntry> constellations_;
  std::vector<SmallBodyElements> asteroids_;
  SkySearchNames names_;

  std::map<std::string, SmallBodyList, std::less<>> smallBodies_;
  std::set<std::string, std::less<>> completeLocales_;
  std::optional<std::vector<DeepSkyIndexEntry>> deepSkyIndex_;
  std::optional<std::vector<std::size_t>> sortedCatalogue_;
  std::map<std::size_t, std::optional<std::string>> starConstellations_;
  std::map<std::string, std::vector<StarNameEntry>, std::less<>> starEntries_;
  std::map<std::string, SkyMatch> ranks_;
};

// The four locales a search reads: `locale`, then "en", "zh" and "zh_TW",
// each once.
std::vector<std::string> skySearchLocales(std::string_view locale);

// The search record of a comet: its designation ("1P" of "1P/Halley", else
// the name before " (": "C/1861 G1" of "C/1861 G1 (Thatcher)").
CometSearchRecord cometSearchRecordOf(const CometElementRecord& record);

// The object's designation: its first Messier alias in capitals, else its id.
std::string deepSkyDesignation(const DeepSkyObject& object);
// The object's common name: its first alias that is not a designation, not a
// Messier form and has a small letter; none without one.
std::optional<std::string> deepSkyCommonName(const DeepSkyObject& object, const SkySearchNames& names);
// The object's search names: id, aliases, table names, translated names.
std::vector<std::string> deepSkyNameVariants(const DeepSkyObject& object, const SkySearchNames& names);

// The search keys of a shower's name and of its Chinese short forms
// ("英仙座流星雨" also gives "英仙座" twice and "英仙").
std::vector<std::string> meteorNameVariants(std::string_view name);

}  // namespace orvane::home
