/*
 * Replaces a deprecated language subtag with its preferred one by a binary search in a table fixed
 * at compile time. The search depends on the table being ordered by its first column, which the
 * compiler is made to check. A code without an entry comes back as given, so callers get no
 * separate sign that nothing was found.
 */
#include "common/l10n/legacy_language_codes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace orvane::common::inline l10n {
namespace {

// The registry's deprecated language subtags that carry a preferred value,
// sorted by subtag.
constexpr std::array<std::pair<std::string_view, std::string_view>, 78> kDeprecatedLanguages{{
    {"aam", "aas"}, {"adp", "dz"},  {"aue", "ktz"}, {"ayx", "nun"}, {"bgm", "bcg"}, {"bjd", "drl"},
    {"ccq", "rki"}, {"cjr", "mom"}, {"cka", "cmr"}, {"cmk", "xch"}, {"coy", "pij"}, {"cqu", "quh"},
    {"drh", "khk"}, {"drw", "prs"}, {"gav", "dev"}, {"gfx", "vaj"}, {"ggn", "gvr"}, {"gti", "nyc"},
    {"guv", "duz"}, {"hrr", "jal"}, {"ibi", "opa"}, {"ilw", "gal"}, {"in", "id"},   {"iw", "he"},
    {"jeg", "oyb"}, {"ji", "yi"},   {"jw", "jv"},   {"kgc", "tdf"}, {"kgh", "kml"}, {"koj", "kwv"},
    {"krm", "bmf"}, {"ktr", "dtp"}, {"kvs", "gdj"}, {"kwq", "yam"}, {"kxe", "tvd"}, {"kzj", "dtp"},
    {"kzt", "dtp"}, {"lii", "raq"}, {"lmm", "rmx"}, {"meg", "cir"}, {"mo", "ro"},   {"mst", "mry"},
    {"mwj", "vaj"}, {"myt", "mry"}, {"nad", "xny"}, {"ncp", "kdz"}, {"nnx", "ngv"}, {"nts", "pij"},
    {"oun", "vaj"}, {"pcr", "adx"}, {"pmc", "huw"}, {"pmu", "phr"}, {"ppa", "bfy"}, {"ppr", "lcq"},
    {"pry", "prt"}, {"puz", "pub"}, {"sca", "hle"}, {"skk", "oyb"}, {"tdu", "dtp"}, {"thc", "tpo"},
    {"thx", "oyb"}, {"tie", "ras"}, {"tkk", "twm"}, {"tlw", "weo"}, {"tmp", "tyj"}, {"tne", "kak"},
    {"tnf", "prs"}, {"tsf", "taj"}, {"uok", "ema"}, {"xba", "cax"}, {"xia", "acn"}, {"xkh", "waw"},
    {"xsj", "suj"}, {"ybd", "rki"}, {"yma", "lrr"}, {"ymt", "mtm"}, {"yos", "zom"}, {"yuu", "yug"},
}};

}  // namespace

std::string canonicalLanguageCode(std::string_view language) {
  // An entry added out of order stops the build here instead of making the search miss codes.
  static_assert(std::is_sorted(kDeprecatedLanguages.begin(), kDeprecatedLanguages.end()));
  // Finds the first entry not below the code: "iw" lands on its own pair, "he" lands on "hrr", and
  // "zzz" runs to the end.
  const auto found = std::lower_bound(kDeprecatedLanguages.begin(), kDeprecatedLanguages.end(), language,
                                      [](const auto& entry, std::string_view code) { return entry.first < code; });
  // Both checks are needed because the search may stop on a neighbour or at the end. The whole
  // text is compared, case included, so "iw-IL" and "IW" stay unchanged.
  if (found != kDeprecatedLanguages.end() && found->first == language) return std::string(found->second);
  return std::string(language);
}

}  // namespace orvane::common::l10n
