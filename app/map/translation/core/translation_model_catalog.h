#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane::map {

// Why the offline translation engine refused a request or its data: a member
// of the wrong JSON type, an entry that breaks the catalogue's rules, or a
// call the engine's current state cannot serve.
enum class OfflineTranslationErrorKind { type, format, state };

class OfflineTranslationError : public std::runtime_error {
 public:
  OfflineTranslationError(OfflineTranslationErrorKind kind, const std::string& message)
      : std::runtime_error(message), kind_(kind) {}
  OfflineTranslationErrorKind kind() const noexcept { return kind_; }

 private:
  OfflineTranslationErrorKind kind_;
};

// One model file: its digest names it everywhere (on disk, in the page
// server, across pairs that share it).
struct TranslationModelFile {
  std::string sha256;  // 64 lowercase hexadecimal digits
  std::int64_t size = 0;
  std::string url;  // https on the model-file host

  bool operator==(const TranslationModelFile&) const = default;
};

// The translation directions with models and the files each needs, in the
// order of the packaged "models.json".
class TranslationModelCatalog {
 public:
  // Reads the decoded asset. Throws OfflineTranslationError: type for a member
  // of the wrong type, format "Invalid offline translation model manifest"
  // for an entry with a bad digest, size, scheme or host. One bad entry fails
  // the whole catalogue.
  static TranslationModelCatalog parse(const nlohmann::json& document, std::string_view modelFileHost);

  // The legs of the direction: none for equal codes, the direct pair when
  // listed, else through English (whether those legs exist is not checked).
  std::vector<std::string> routeFor(const std::string& source, const std::string& target) const;
  // The files the route needs, each digest once at its first position.
  // Throws state "Unsupported offline translation pair" for a missing leg.
  std::vector<TranslationModelFile> filesFor(const std::string& source, const std::string& target) const;
  bool hasLanguage(std::string_view code) const;

  // Every pair key and its files, in the asset's order.
  const std::vector<std::pair<std::string, std::vector<TranslationModelFile>>>& pairs() const { return pairs_; }
  const std::vector<TranslationModelFile>* find(const std::string& pairKey) const;

 private:
  std::vector<std::pair<std::string, std::vector<TranslationModelFile>>> pairs_;
};

inline constexpr std::string_view kUnsupportedOfflinePair = "Unsupported offline translation pair";

}  // namespace orvane::map
