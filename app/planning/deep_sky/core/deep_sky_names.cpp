/*
 * Derives the comparable forms, designation, common name and name-table key of a deep-sky object
 * from its id and aliases. Two forms serve comparison: the normalised one keeps only letters and
 * digits and is the key form of the well-known names, while the compact one drops only spaces and
 * padding zeros. The first alias that qualifies wins, so the order of an object's aliases decides
 * its designation and common name.
 */
#include "planning/deep_sky/core/deep_sky_names.h"

#include "base/unicode_text.h"
#include "planning/deep_sky/core/deep_sky_name_tables.h"

namespace orvane::planning {

namespace {

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isAsciiLower(char c) { return c >= 'a' && c <= 'z'; }

std::string asciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Bytes of multi-byte UTF-8 characters never fall in a to z, so they pass unchanged and the
    // text stays decodable.
    if (isAsciiLower(c)) c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// With `text` holding zeros from `zerosStart`: where the zeros end in a
// digit (one of them counts when only zeros follow), the end of the zeros to
// drop; npos when no digit follows ("0+(\d)").
std::size_t droppedZerosEnd(std::string_view text, std::size_t zerosStart) {
  std::size_t end = zerosStart;
  while (end < text.size() && text[end] == '0') ++end;
  if (end == zerosStart) return std::string_view::npos;
  // For "M0031" with zeros from 1, this returns 3 and the caller gets M31. "M100" has no zero
  // right after the letter and is left whole.
  if (end < text.size() && isAsciiDigit(text[end])) return end;
  // Only zeros: the last one is the digit that ends the number.
  return end - zerosStart >= 2 ? end - 1 : std::string_view::npos;
}

bool hasAsciiLowerLetter(std::string_view text) {
  for (char c : text) {
    if (isAsciiLower(c)) return true;
  }
  return false;
}

bool isMessierName(std::string_view name) {
  if (name.size() < 2 || (name[0] != 'M' && name[0] != 'm')) return false;
  // Only digits may follow, so "M31" and "m31" qualify but "M 31" and "Mel071" do not.
  for (std::size_t i = 1; i < name.size(); ++i) {
    if (!isAsciiDigit(name[i])) return false;
  }
  return true;
}

}  // namespace

std::string normaliseDeepSkyName(std::string_view text) {
  std::string kept;
  for (char32_t codePoint : base::decodeUtf8(asciiUpper(text))) {
    if (base::isLetterOrNumber(codePoint)) base::appendUtf8(kept, codePoint);
  }
  for (std::string_view prefix : {std::string_view("NGC"), std::string_view("IC"), std::string_view("M")}) {
    // At most one prefix can fit, as none begins with another. MEL071 fits "M", but no zero
    // follows the M directly, so it keeps its 0.
    if (!kept.starts_with(prefix)) continue;
    const std::size_t zerosEnd = droppedZerosEnd(kept, prefix.size());
    if (zerosEnd != std::string_view::npos) kept.erase(prefix.size(), zerosEnd - prefix.size());
    break;
  }
  return kept;
}

std::string compactDesignation(std::string_view text) {
  std::string upper;
  for (char c : asciiUpper(text)) {
    if (c != ' ') upper.push_back(c);
  }
  std::string out;
  std::size_t at = 0;
  while (at < upper.size()) {
    if (!isAsciiUpper(upper[at])) {
      out.push_back(upper[at++]);
      continue;
    }
    std::size_t lettersEnd = at;
    while (lettersEnd < upper.size() && isAsciiUpper(upper[lettersEnd])) ++lettersEnd;
    out.append(upper, at, lettersEnd - at);
    at = lettersEnd;
    // Zeros are dropped after any run of letters, not just the three prefixes: "Mel 071" gives
    // MEL71 and "IC0010" gives IC10. Zeros after a digit or hyphen stay.
    const std::size_t zerosEnd = droppedZerosEnd(upper, at);
    if (zerosEnd != std::string_view::npos) {
      // The match ends with the digit after the zeros; scanning resumes after it.
      out.push_back(upper[zerosEnd]);
      at = zerosEnd + 1;
    }
  }
  return out;
}

std::string deepSkyDesignation(const common::DeepSkyObject& object) {
  for (const std::string& name : object.aliases) {
    if (isMessierName(name)) return asciiUpper(name);
  }
  return object.id;
}

bool isIc434FlameNebulaName(const common::DeepSkyObject& object, std::string_view name) {
  return normaliseDeepSkyName(object.id) == "IC434" && base::lowerCaseText(name) == "flame nebula";
}

std::optional<std::string> deepSkyCommonName(const common::DeepSkyObject& object) {
  const std::string designation = compactDesignation(deepSkyDesignation(object));
  const std::string id = compactDesignation(object.id);
  const bool isIc434 = normaliseDeepSkyName(object.id) == "IC434";
  bool sawFlameNebula = false;
  for (const std::string& name : object.aliases) {
    const std::string compact = compactDesignation(name);
    // Compact forms are compared so that "NGC 0224" counts as a repeat of the id "NGC224".
    if (compact == designation || compact == id) continue;
    const std::string lower = base::lowerCaseText(name);
    // An alias without a lower-case ASCII letter, such as "UGC 454", is taken for a catalogue
    // number; this also passes over purely Chinese names.
    if (lower.starts_with("messier") || !hasAsciiLowerLetter(name)) continue;
    // The name is only remembered here, so a later usable alias still takes precedence over the
    // table's name.
    if (isIc434 && lower == "flame nebula") {
      sawFlameNebula = true;
      continue;
    }
    return name;
  }
  // Taking the front relies on the IC434 row being present and not empty; it gives "Horsehead
  // Nebula".
  if (sawFlameNebula) return std::string(wellKnownNames("IC434").front());
  return std::nullopt;
}

std::string deepSkyPlainTitle(const common::DeepSkyObject& object) {
  const std::optional<std::string> common = deepSkyCommonName(object);
  const std::string designation = deepSkyDesignation(object);
  return common ? designation + " - " + *common : designation;
}

std::optional<std::string> deepSkyNameKey(const common::DeepSkyObject& object) {
  // The id is tried as written, so a padded "IC0434" finds no key by itself, but an alias "IC434"
  // does.
  if (const auto key = nameKeyForDesignation(object.id)) return std::string(*key);
  for (const std::string& name : object.aliases) {
    if (const auto key = nameKeyForDesignation(name)) return std::string(*key);
  }
  return std::nullopt;
}

// Tests designations, not names: "ngc 0281" is true, "Crab Nebula" false.
bool hasWellKnownName(std::string_view text) { return !wellKnownNames(normaliseDeepSkyName(text)).empty(); }

}  // namespace orvane::planning
