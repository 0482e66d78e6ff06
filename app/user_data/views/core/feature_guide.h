#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::user_data {

// One note of the feature finder: where a feature of the mobile edition
// (Orvane Zid) was, and where the same function lives in this application.
struct FeatureFinderEntry {
  std::string title{};    // "title", else the "old" text
  std::string section{};  // the "title" of the section that holds it
  std::string oldPath{};  // "old"
  std::string newPath{};  // "new"
  std::string note{};     // "note", else empty
  std::vector<std::string> keywords{};   // "keywords", trimmed, empty ones dropped
  std::optional<std::string> featureId{};  // "feature": a dotted id of the feature index

  bool operator==(const FeatureFinderEntry&) const = default;
};

// The guide file is not JSON; its text says where decoding stopped.
class FeatureGuideDecodeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The entries of a guide file {"sections": [{"title", "entries": [{"old",
// "new", "title", "note", "keywords", "feature"}]}]} in file order. Texts
// count only as JSON strings and are trimmed; an empty text counts as absent.
// Sections without a title or an "entries" list and entries without "old" or
// "new" are skipped; a document of another shape gives no entries. Throws
// FeatureGuideDecodeError when the text is not JSON.
std::vector<FeatureFinderEntry> parseFeatureGuide(std::string_view json);

// The guide asset for a language code: the Chinese notes for "zh" (any case,
// any script or region after "-" or "_"), the English ones for every other
// language.
std::string featureGuideAssetPath(std::string_view languageCode);

// The distinct section titles in order of first appearance.
std::vector<std::string> featureGuideSections(const std::vector<FeatureFinderEntry>& entries);

// Title, section, old and new paths, note and keywords joined by one space,
// with its ASCII letters lower-cased (the guides are English and Chinese,
// and Chinese has no case).
std::string featureGuideSearchText(const FeatureFinderEntry& entry);

// The entries to show, in guide order: an entry stays when its feature is
// none or available, no section is chosen or it is the entry's, and every
// word of `query` (lower-cased, split on white space) occurs in its search
// text.
std::vector<FeatureFinderEntry> filterFeatureGuide(const std::vector<FeatureFinderEntry>& entries,
                                                   const std::optional<std::string>& selectedSection,
                                                   std::string_view query,
                                                   const std::function<bool(const std::string&)>& isAvailable);

// The symbol of a section's card header, chosen from the lower-cased title
// by the first rule that matches.
enum class FeatureSectionSymbol { map, vrText, cropFrame, photoCamera, sparkles, menu, calendarMonth, newReleases, route };
FeatureSectionSymbol featureSectionSymbol(std::string_view sectionTitle);

}  // namespace orvane::user_data
