/*
 * Produces the two text lines shown for a sky-object hit. The title is chosen by the kind of
 * object and translated through the supplied name lookups. The subtitle builds the same title
 * first, so that it can leave out whatever would only repeat it; both must therefore be asked with
 * the same locale and names.
 */
#include "home/search/sky_objects/core/sky_hit_text.h"

#include <algorithm>
#include <vector>

#include "base/unicode_text.h"
#include "home/search/sky_objects/core/sky_object_finder.h"
#include "home/search/sky_objects/core/sky_search_key.h"

namespace orvane::home {
namespace {

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// A designation split so that spacing and leading zeros no longer matter; the number may end in a
// capital letter, as in "434A".
struct CatalogueDesignation {
  std::string letters;
  std::string number;
};

// "NGC 0224" as NGC and 224: capital letters, optional spaces, a number
// (leading zeros dropped) and an optional capital; none for other forms.
std::optional<CatalogueDesignation> catalogueDesignation(std::string_view raw) {
  const std::string text = trimmed(raw);
  std::size_t i = 0;
  while (i < text.size() && text[i] >= 'A' && text[i] <= 'Z') ++i;
  if (i == 0) return std::nullopt;
  CatalogueDesignation designation{text.substr(0, i), {}};
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  std::size_t digits = i;
  while (digits < text.size() && text[digits] == '0') ++digits;
  // Steps back onto the last zero when no other digit follows, so "M0" keeps the number "0". In
  // "NGC 0224" a 2 follows the zero, and the number becomes "224".
  if (digits > i && (digits == text.size() || text[digits] < '0' || text[digits] > '9')) --digits;  // "M0"
  std::size_t end = digits;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  if (end == digits) return std::nullopt;
  if (end < text.size() && text[end] >= 'A' && text[end] <= 'Z') ++end;
  // Anything left over makes this a name and not a designation: "M31 Core" gives none.
  if (end != text.size()) return std::nullopt;
  designation.number = text.substr(digits);
  return designation;
}

std::optional<std::string> deepSkyLocalizedName(const DeepSkyObject& object, std::string_view locale,
                                                const SkySearchNames& names) {
  if (names.deepSkyLocalizedName) {
    if (const std::optional<std::string> translated = names.deepSkyLocalizedName(locale, object)) {
      // A translation that merely repeats the id or the designation is not a name, so the common
      // name from the aliases gets its chance.
      if (*translated != object.id && *translated != deepSkyDesignation(object)) return translated;
    }
  }
  return deepSkyCommonName(object, names);
}

}  // namespace

std::string skyTargetDisplayName(const SkyObjectHit& hit, std::string_view locale, const SkySearchNames& names) {
  if (hit.deepSkyObject) {
    return deepSkyLocalizedName(*hit.deepSkyObject, locale, names).value_or(deepSkyDesignation(*hit.deepSkyObject));
  }
  if (hit.asteroid) {
    const SmallBodyElements& asteroid = *hit.asteroid;
    if (asteroid.name) {
      // Asteroid names are looked up in the constellation names under a key made of number and
      // lower-case name: number 1, Ceres, gives "asteroid_1_ceres". The finder builds the same
      // key, so a change here must be made there too.
      const std::string key = "asteroid_" + asteroid.id + "_" + base::lowerCaseText(*asteroid.name);
      return "(" + asteroid.id + ") " + names.constellationNameIn(locale, key, *asteroid.name);
    }
    // Trimming removes the space left after the bracket when there is no provisional designation
    // either.
    return trimmed("(" + asteroid.id + ") " + asteroid.provisionalDesignation.value_or(""));
  }
  if (hit.comet) return names.cometNameIn(locale, hit.comet->fullName);
  if (hit.meteorShower) return names.meteorShowerNameFor(*hit.meteorShower, names.meteorNameLocaleKeyOf(locale));
  if (hit.constellation) {
    const std::optional<std::string> key = constellationMessageKey(hit.constellation->abbreviation);
    // An abbreviation without a message key keeps the constellation's own name.
    return key ? names.constellationNameIn(locale, *key, hit.constellation->name) : hit.constellation->name;
  }
  if (hit.id.starts_with("star:")) return names.starNameIn(locale, hit.label);
  if (hit.id == "milkyWayCore") return names.milkyWayCoreLabelIn(locale);
  return names.planetNameIn(locale, hit.label);
}

std::optional<std::string> skyHitSubtitle(const SkyObjectHit& hit, std::string_view locale,
                                          const SkySearchNames& names) {
  const std::string title = skyTargetDisplayName(hit, locale, names);
  const std::string titleKey = skySearchKey(title);
  std::string text;
  if (hit.deepSkyObject) {
    const DeepSkyObject& object = *hit.deepSkyObject;
    // The order of the sources is the order on screen: the preferred designation, then the id,
    // then the aliases. An object NGC224 with the alias M31 reads "M31 · NGC224".
    std::vector<std::string> sources{deepSkyDesignation(object), object.id};
    sources.insert(sources.end(), object.aliases.begin(), object.aliases.end());
    std::vector<std::string> designations;
    for (const std::string& source : sources) {
      const std::optional<CatalogueDesignation> designation = catalogueDesignation(source);
      // Survey numbers say nothing to a photographer.
      if (!designation || designation->letters == "PGC" || designation->letters == "UGC" ||
          designation->letters == "LEDA" || designation->letters == "IRAS") {
        continue;
      }
      const std::string joined = designation->letters + designation->number;
      // "NGC 224" and "NGC 0224" both join to "NGC224" and are listed once.
      if (std::find(designations.begin(), designations.end(), joined) != designations.end()) continue;
      designations.push_back(joined);
    }
    // Done before the cut to three, so a designation already shown as the title does not use up a
    // place. With the title "M31", the line starts at "NGC224".
    std::erase_if(designations, [&](const std::string& each) { return skySearchKey(each) == titleKey; });
    for (std::size_t i = 0; i < designations.size() && i < 3; ++i) {
      if (i > 0) text += " · ";
      text += designations[i];
    }
  } else if (hit.constellation) {
    text = hit.constellation->abbreviation;
  } else if (hit.meteorShower) {
    text = hit.meteorShower->code;
  } else {
    text = hit.label;
  }
  // Comparing search keys and not raw text also drops a line that differs from the title only in
  // ways the key ignores.
  if (text.empty() || skySearchKey(text) == titleKey) return std::nullopt;
  return text;
}

}  // namespace orvane::home
