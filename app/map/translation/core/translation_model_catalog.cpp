#include "map/translation/core/translation_model_catalog.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace orvane::map {
namespace {

constexpr const char* kInvalidManifest = "Invalid offline translation model manifest";

[[noreturn]] void typeError(const std::string& what) {
  throw OfflineTranslationError(OfflineTranslationErrorKind::type, "Offline translation model manifest: " + what);
}

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

bool isDigest(const std::string& text) {
  return text.size() == 64 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Scheme and host of an absolute URL as a URL parser normalises them (both
// lower-cased, the host without user part and port); empty when the text
// is no absolute URL with an authority.
std::pair<std::string, std::string> schemeAndHost(std::string_view url) {
  const auto colon = url.find("://");
  if (colon == std::string_view::npos || colon == 0) return {};
  const std::string_view scheme = url.substr(0, colon);
  if (!std::all_of(scheme.begin(), scheme.end(),
                   [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; })) {
    return {};
  }
  std::string_view authority = url.substr(colon + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
  std::string_view host = authority;
  if (host.starts_with('[')) {
    host = host.substr(0, host.find(']') == std::string_view::npos ? host.size() : host.find(']') + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  return {lowered(scheme), lowered(host)};
}

TranslationModelFile parseModelFile(const nlohmann::json& entry, std::string_view modelFileHost) {
  if (!entry.is_object()) typeError("a file entry is not an object");
  const auto digest = entry.find("sha256");
  const auto size = entry.find("size");
  const auto url = entry.find("url");
  if (digest == entry.end() || !digest->is_string()) typeError("\"sha256\" is not a string");
  if (size == entry.end() || !(size->is_number_integer())) typeError("\"size\" is not an integer");
  if (url == entry.end() || !url->is_string()) typeError("\"url\" is not a string");
  TranslationModelFile file{.sha256 = digest->get<std::string>(),
                            .size = size->is_number_unsigned() && size->get<std::uint64_t>() > INT64_MAX
                                        ? -1
                                        : size->get<std::int64_t>(),
                            .url = url->get<std::string>()};
  const auto [scheme, host] = schemeAndHost(file.url);
  if (!isDigest(file.sha256) || file.size <= 0 || scheme != "https" || host.empty() || host != modelFileHost) {
    throw OfflineTranslationError(OfflineTranslationErrorKind::format, kInvalidManifest);
  }
  return file;
}

}  // namespace

TranslationModelCatalog TranslationModelCatalog::parse(const nlohmann::json& document, std::string_view modelFileHost) {
  if (!document.is_object()) typeError("the manifest is not an object");
  const auto pairs = document.find("pairs");
  if (pairs == document.end() || !pairs->is_object()) typeError("\"pairs\" is not an object");
  TranslationModelCatalog catalog;
  for (const auto& [key, entry] : pairs->items()) {
    if (!entry.is_object()) typeError("the pair " + key + " is not an object");
    const auto files = entry.find("files");
    if (files == entry.end() || !files->is_object()) typeError("the files of " + key + " are not an object");
    std::vector<TranslationModelFile> list;
    for (const auto& file : *files) list.push_back(parseModelFile(file, modelFileHost));
    catalog.pairs_.emplace_back(key, std::move(list));
  }
  return catalog;
}

const std::vector<TranslationModelFile>* TranslationModelCatalog::find(const std::string& pairKey) const {
  for (const auto& [key, files] : pairs_) {
    if (key == pairKey) return &files;
  }
  return nullptr;
}

std::vector<std::string> TranslationModelCatalog::routeFor(const std::string& source, const std::string& target) const {
  if (source == target) return {};
  const std::string direct = source + ":" + target;
  if (find(direct) != nullptr) return {direct};
  return {source + ":en", "en:" + target};
}

std::vector<TranslationModelFile> TranslationModelCatalog::filesFor(const std::string& source,
                                                                    const std::string& target) const {
  std::vector<TranslationModelFile> out;
  std::set<std::string> seen;
  for (const std::string& leg : routeFor(source, target)) {
    const auto* files = find(leg);
    if (files == nullptr) {
      throw OfflineTranslationError(OfflineTranslationErrorKind::state, std::string(kUnsupportedOfflinePair));
    }
    for (const TranslationModelFile& file : *files) {
      if (seen.insert(file.sha256).second) out.push_back(file);
    }
  }
  return out;
}

bool TranslationModelCatalog::hasLanguage(std::string_view code) const {
  for (const auto& [key, files] : pairs_) {
    const auto colon = key.find(':');
    if (colon == std::string::npos) {
      if (key == code) return true;
      continue;
    }
    const std::string_view view(key);
    if (view.substr(0, colon) == code || view.substr(colon + 1) == code) return true;
  }
  return false;
}

}  // namespace orvane::map
