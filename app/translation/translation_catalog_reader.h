#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "translation/core/translation_catalog_entry.h"
#include "translation/translation_editor_config.h"

namespace orvane::translation {

// Catalogue data that could not be read, naming the resource and what was wrong.
class TranslationCatalogError : public std::runtime_error {
 public:
  enum class Kind {
    unreadable,  // the resource is missing or cannot be read
    notGzip,     // not one complete gzip stream
    tooLarge,    // unpacks to more than kMaxTranslationCatalogBytes
    notUtf8,     // the unpacked bytes are not well-formed UTF-8
    notJson,     // the text is not JSON (or nests too deep)
  };

  TranslationCatalogError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const noexcept { return kind_; }

 private:
  Kind kind_;
};

// The most a catalogue file may unpack to; the shipped ones are far smaller.
inline constexpr std::size_t kMaxTranslationCatalogBytes = 32u << 20;

// Texts by key in the order of the file.
using OrderedTextMap = std::vector<std::pair<std::string, std::string>>;

// Where each text is used: area names by "namespace:key".
using TranslationUsageTable = std::map<std::string, std::vector<std::string>, std::less<>>;

// Unpacks gzip-compressed UTF-8 JSON and keeps the members of its top-level
// object whose values are texts (a top level that is no object gives an empty
// map). `source` names the bytes in errors. Throws TranslationCatalogError.
OrderedTextMap decodeGzipJsonStringMap(std::string_view bytes, std::string_view source);

// The usage table from the same kind of bytes: every member whose value is a
// list gives a row of its elements as texts (numbers and the like in their
// JSON form). Throws TranslationCatalogError.
TranslationUsageTable decodeTranslationUsage(std::string_view bytes, std::string_view source);

// The bytes of a resource of the application ("assets/l10n_catalog/viviz/en.json.gz"
// is read from ":/assets/..."). Throws TranslationCatalogError (unreadable).
std::string readTranslationAsset(std::string_view assetPath);

// readTranslationAsset and decodeGzipJsonStringMap. Blocks: run it off the UI loop.
OrderedTextMap readGzipJsonStringMap(std::string_view assetPath);

// The configuration's usage table. Blocks: run it off the UI loop.
TranslationUsageTable readTranslationUsage(const TranslationEditorConfig& config);

// The editor's catalogue for `locale`, sorted into the catalogue order: for each
// source in turn, every key of its English file with its usage areas (["other"]
// without a row or with an empty one; texts used nowhere, "unused", are left
// out) and the locale's text (the English one for "en"; none where the
// locale's file lacks the key or cannot be read). A usage table that cannot be
// read counts as empty. Blocks: run it off the UI loop. Throws
// TranslationCatalogError when an English file cannot be read.
std::vector<TranslationCatalogEntry> readTranslationCatalog(const TranslationEditorConfig& config,
                                                            const std::string& locale);

}  // namespace orvane::translation
