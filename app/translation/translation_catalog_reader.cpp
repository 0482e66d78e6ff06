/*
 * Turns gzip-compressed JSON resources into the sorted list of texts the editor works on. Bytes
 * pass through one chain: resource, gunzip, UTF-8 check, JSON parse, then a decoder that picks the
 * wanted members; a failure in these steps becomes a TranslationCatalogError of the matching kind.
 * readTranslationCatalog joins the English texts, the locale's texts and the usage table by key,
 * and decides which of those failures it survives.
 */
#include "translation/translation_catalog_reader.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>

#include "base/json_parse.h"
#include "base/unicode_text.h"
#include "common/archive/core/gzip_inflate.h"
#include "platform/core/log.h"
#include "translation/core/translation_areas.h"

namespace orvane::translation {
namespace {

using Json = nlohmann::ordered_json;
using Kind = TranslationCatalogError::Kind;

constexpr std::string_view kUnusedArea = "unused";

[[noreturn]] void fail(Kind kind, std::string_view source, const std::string& what) {
  throw TranslationCatalogError(kind, std::string(source) + ": " + what);
}

// The size limit is passed to the inflater itself; exceeding it gives tooLarge, and whatever else
// it rejects gives notGzip.
std::string gunzip(std::string_view bytes, std::string_view source) {
  try {
    return common::inflateGzip(bytes, kMaxTranslationCatalogBytes);
  } catch (const common::GzipInflateError& error) {
    fail(error.kind() == common::GzipInflateError::Kind::tooLarge ? Kind::tooLarge : Kind::notGzip, source, error.what());
  }
}

Json decodeJson(std::string_view bytes, std::string_view source) {
  const std::string text = gunzip(bytes, source);
  // Checked before parsing, so bad bytes are reported as notUtf8 rather than as a JSON error.
  if (!base::isValidUtf8(text)) fail(Kind::notUtf8, source, "the text is not UTF-8");
  try {
    return base::parseJson<Json>(text);
  } catch (const Json::exception& error) {
    fail(Kind::notJson, source, std::string("not JSON (") + error.what() + ")");
  }
}

// For files the catalogue can do without: the error is logged and turned into no value.
std::optional<OrderedTextMap> readOptionalMap(const std::string& assetPath) {
  try {
    return readGzipJsonStringMap(assetPath);
  } catch (const TranslationCatalogError& error) {
    platform::logLine(std::string("translation catalogue: ") + error.what());
    return std::nullopt;
  }
}

}  // namespace

OrderedTextMap decodeGzipJsonStringMap(std::string_view bytes, std::string_view source) {
  const Json document = decodeJson(bytes, source);
  OrderedTextMap texts;
  if (!document.is_object()) return texts;
  for (const auto& [key, value] : document.items()) {
    if (value.is_string()) texts.emplace_back(key, value.get<std::string>());
  }
  return texts;
}

TranslationUsageTable decodeTranslationUsage(std::string_view bytes, std::string_view source) {
  const Json document = decodeJson(bytes, source);
  TranslationUsageTable table;
  if (!document.is_object()) return table;
  for (const auto& [id, value] : document.items()) {
    if (!value.is_array()) continue;
    std::vector<std::string> areas;
    for (const Json& area : value) areas.push_back(area.is_string() ? area.get<std::string>() : area.dump());
    table.insert_or_assign(id, std::move(areas));
  }
  return table;
}

std::string readTranslationAsset(std::string_view assetPath) {
  QFile file(QStringLiteral(":/") + QString::fromUtf8(assetPath.data(), static_cast<qsizetype>(assetPath.size())));
  if (!file.open(QIODevice::ReadOnly)) {
    fail(Kind::unreadable, assetPath, "cannot read (" + file.errorString().toStdString() + ")");
  }
  const QByteArray bytes = file.readAll();
  return bytes.toStdString();
}

OrderedTextMap readGzipJsonStringMap(std::string_view assetPath) {
  return decodeGzipJsonStringMap(readTranslationAsset(assetPath), assetPath);
}

TranslationUsageTable readTranslationUsage(const TranslationEditorConfig& config) {
  return decodeTranslationUsage(readTranslationAsset(config.usageAsset), config.usageAsset);
}

std::vector<TranslationCatalogEntry> readTranslationCatalog(const TranslationEditorConfig& config,
                                                            const std::string& locale) {
  TranslationUsageTable usage;
  try {
    // usage is assigned only when the read succeeds, so after a failure it is still empty and the
    // texts fall into "other".
    usage = readTranslationUsage(config);
  } catch (const TranslationCatalogError& error) {
    platform::logLine(std::string("translation catalogue: ") + error.what());
  }
  std::vector<TranslationCatalogEntry> catalogue;
  for (const TranslationCatalogSource& source : config.sources) {
    // No catch here: without its English file a source has no keys to list, so the error ends the
    // whole read.
    const OrderedTextMap english = readGzipJsonStringMap(source.assetFolder + "/en.json.gz");
    std::unordered_map<std::string, std::string> localized;
    // For "en" the map stays empty, as the English text is used directly below.
    if (locale != "en") {
      if (auto texts = readOptionalMap(source.assetFolder + "/" + locale + ".json.gz")) {
        for (auto& [key, text] : *texts) localized.insert_or_assign(std::move(key), std::move(text));
      }
    }
    for (const auto& [key, englishText] : english) {
      std::string id = translationTextId(source.messageNamespace, key);
      std::vector<std::string> areas{"other"};
      if (const auto row = usage.find(id); row != usage.end() && !row->second.empty()) areas = row->second;
      // One "unused" among several areas is enough to leave the text out, so a row of "home" and
      // "unused" drops it too.
      if (std::find(areas.begin(), areas.end(), kUnusedArea) != areas.end()) continue;
      // Stays without a value when the locale lacks the key, which callers can tell apart from an
      // empty translation.
      std::optional<std::string> text;
      if (locale == "en") {
        text = englishText;
      } else if (const auto found = localized.find(key); found != localized.end()) {
        text = found->second;
      }
      catalogue.push_back({std::move(areas), source.messageNamespace, key, englishText, std::move(text)});
    }
  }
  sortTranslationCatalog(catalogue);
  return catalogue;
}

}  // namespace orvane::translation
