/*
 * Turns name-table keys into localised text for constellations and deep-sky objects, and lists the
 * names a search can match. A lookup goes from the locale to one table column through
 * skyNamesForLocale; constellationName then falls back from that column to the English one and
 * last to the caller's text. The title functions first derive a key from an abbreviation or an
 * object, and return untranslated text when there is none. The two visitor functions hand names to
 * a callback and stop once it answers false, so the lookups later in their order are skipped.
 */
#include "planning/deep_sky/core/sky_names.h"

#include <algorithm>
#include <array>
#include <vector>

#include "planning/deep_sky/core/deep_sky_name_tables.h"
#include "planning/deep_sky/core/deep_sky_names.h"

namespace orvane::planning {

namespace {

// Changes only A to Z, so the result does not depend on the process locale and the bytes of
// non-ASCII UTF-8 text pass through untouched.
std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Deprecated language subtags and their current ones.
std::string canonicalLanguage(std::string_view language) {
  // Lower-casing comes first so that "IW" meets the entry "iw" and gives "he". A code outside the
  // list comes back lower-cased, which the comparisons with "zh" and "en" rely on.
  const std::string lower = asciiLower(language);
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kLegacy = {
      {{"iw", "he"}, {"in", "id"}, {"ji", "yi"}, {"jw", "jv"}, {"mo", "ro"}}};
  for (const auto& [old, current] : kLegacy) {
    if (lower == old) return std::string(current);
  }
  return lower;
}

std::optional<std::string_view> textIn(SkyNameColumn column, std::string_view key) {
  // The first entry wins when a key is repeated. An entry with empty text still counts as found
  // and ends the caller's fallback chain.
  const auto found =
      std::find_if(column.begin(), column.end(), [&](const SkyNameText& entry) { return entry.key == key; });
  if (found == column.end()) return std::nullopt;
  return found->text;
}

const std::array<SkyNameLocale, 3>& lookupLocales() {
  // The order here is the order in which the visitors hand out names. The second entry has neither
  // script nor country and so reads Simplified Chinese; the third reaches the Traditional column
  // through its country.
  static const std::array<SkyNameLocale, 3> kLocales = {
      {{"en", "", ""}, {"zh", "", ""}, {"zh", "", "TW"}}};
  return kLocales;
}

}  // namespace

SkyNameColumn skyNamesForLocale(const SkyNameLocale& locale) {
  const std::string language = canonicalLanguage(locale.language);
  // Script and country matter for Chinese alone; {"pt", "", "BR"} reads the same column as {"pt",
  // "", ""}.
  if (language != "zh") {
    return skyNameColumn(skyNameColumnOfLanguage(language).value_or(SkyNameColumnId::english));
  }
  // Unlike the language, script and country are compared exactly as written, so they have to
  // arrive in the forms "Hant" and "TW".
  std::string country = locale.country;
  // Deprecated region codes in their current form.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kLegacyRegions = {
      {{"BU", "MM"}, {"DD", "DE"}, {"FX", "FR"}, {"TP", "TL"}, {"YD", "YE"}, {"ZR", "CD"}}};
  for (const auto& [old, current] : kLegacyRegions) {
    if (country == old) country = current;
  }
  // One match is enough, so {"zh", "Hans", "TW"} gives Traditional as well. A script code placed
  // in the country field also counts: {"zh", "", "Hant"} is Traditional.
  const bool traditional = locale.script == "Hant" || country == "Hant" || country == "TW" || country == "HK" ||
                           country == "MO";
  return skyNameColumn(traditional ? SkyNameColumnId::traditionalChinese : SkyNameColumnId::simplifiedChinese);
}

std::string constellationName(const SkyNameLocale& locale, std::string_view key, std::string_view fallback) {
  if (const auto text = textIn(skyNamesForLocale(locale), key)) return std::string(*text);
  if (const auto text = textIn(skyNameColumn(SkyNameColumnId::english), key)) return std::string(*text);
  return std::string(fallback);
}

std::string localizedSkyName(const std::optional<SkyNameLocale>& locale, std::string_view key,
                             std::string_view fallback) {
  // Without a locale the table is not read at all, not even its English column.
  return locale ? constellationName(*locale, key, fallback) : std::string(fallback);
}

std::optional<std::string> constellationMessageKey(std::string_view abbreviation) {
  const auto abbreviations = constellationAbbreviations();
  // The match is case-sensitive: "CVn" is accepted and "cvn" is not. Lower-casing happens only
  // afterwards, to form the key.
  if (std::find(abbreviations.begin(), abbreviations.end(), abbreviation) == abbreviations.end()) return std::nullopt;
  return "constellation_" + asciiLower(abbreviation);
}

std::string constellationTitleWithTranslation(const std::optional<SkyNameLocale>& locale, std::string_view key,
                                              std::string_view englishName) {
  // English is ruled out before the lookup; otherwise an English table text spelled differently
  // from englishName would appear in parentheses as a translation.
  if (!locale || canonicalLanguage(locale->language) == "en") return std::string(englishName);
  const std::string translated = constellationName(*locale, key, englishName);
  // Also covers a language without its own column, where the lookup ends in English text: the
  // title stays "Orion" and not "Orion (Orion)".
  if (translated == englishName) return std::string(englishName);
  return std::string(englishName) + " (" + translated + ")";
}

std::string constellationDisplayName(const std::optional<SkyNameLocale>& locale, std::string_view abbreviation,
                                     std::string_view englishName) {
  const std::optional<std::string> key = constellationMessageKey(abbreviation);
  if (!key) return std::string(englishName);
  return constellationTitleWithTranslation(locale, *key, englishName);
}

std::string constellationLabel(const std::optional<SkyNameLocale>& locale, std::string_view abbreviation) {
  const std::optional<std::string> key = constellationMessageKey(abbreviation);
  if (!key) return std::string(abbreviation);
  return localizedSkyName(locale, *key, abbreviation);
}

std::string deepSkyDisplayTitle(const std::optional<SkyNameLocale>& locale, const common::DeepSkyObject& object) {
  const std::optional<std::string> key = deepSkyNameKey(object);
  if (!key) return deepSkyPlainTitle(object);
  const std::optional<std::string> common = deepSkyCommonName(object);
  // An object can have a key but no common name. Its id is then the fallback, and the designation
  // is not put in front of it.
  const std::string name = localizedSkyName(locale, *key, common ? *common : object.id);
  return common ? deepSkyDesignation(object) + " - " + name : name;
}

void deepSkyNameVariants(const common::DeepSkyObject& object, const std::function<bool(std::string_view)>& visit) {
  if (!visit(object.id)) return;
  for (const std::string& name : object.aliases) {
    if (isIc434FlameNebulaName(object, name)) continue;
    if (!visit(name)) return;
  }
  // Normalised forms already expanded. An id and an alias that normalise to the same form would
  // otherwise hand out the same well-known names twice.
  std::vector<std::string> forms;
  auto visitWellKnown = [&](std::string_view designation) {
    std::string form = normaliseDeepSkyName(designation);
    // True means "carry on", not "found": a repeated form is skipped and the walk continues. False
    // is kept for a visitor that wants to stop.
    if (std::find(forms.begin(), forms.end(), form) != forms.end()) return true;
    for (std::string_view name : wellKnownNames(form)) {
      if (!visit(name)) return false;
    }
    // Stored only after the loop, because the move takes the text out of form, which the lookup
    // above still reads.
    forms.push_back(std::move(form));
    return true;
  };
  if (!visitWellKnown(object.id)) return;
  for (const std::string& name : object.aliases) {
    if (!visitWellKnown(name)) return;
  }
  const std::optional<std::string> key = deepSkyNameKey(object);
  if (!key) return;
  for (const SkyNameLocale& locale : lookupLocales()) {
    if (!visit(constellationName(locale, *key, object.id))) return;
  }
}

void deepSkyConstellationNames(const common::DeepSkyObject& object,
                               const std::function<bool(std::string_view)>& visit) {
  const std::optional<std::string> key = constellationMessageKey(object.constellation);
  if (!key) return;
  for (const SkyNameLocale& locale : lookupLocales()) {
    if (!visit(constellationName(locale, *key, object.constellation))) return;
  }
}

}  // namespace orvane::planning
