#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "common/state/core/port_registry.h"

namespace orvane::map {

// The offline translation engine: a hidden page that runs the translation
// models and answers requests {"id", "method", "args"}. Its failures (not
// available, a request that timed out, an unsupported pair) are exceptions.
class OfflineTranslationCalls {
 public:
  virtual ~OfflineTranslationCalls() = default;
  // Sends one request and gives the engine's answer.
  virtual QCoro::Task<nlohmann::json> request(std::string method, nlohmann::json args) = 0;
  // Makes the models of a language pair ready (directly, or through English),
  // fetching missing files after the user confirmed the download.
  virtual QCoro::Task<> prepareTranslationPair(std::string source, std::string target) = 0;
};

// The engine's single instance, created on first use by a higher area.
// Left empty, every call fails with "Offline engine unavailable".
struct OfflineTranslationPort {
  std::function<OfflineTranslationCalls&()> engine{};
};
inline common::Port<OfflineTranslationPort> offlineTranslationPort{"map/translation/OfflineTranslation",
                                                                   common::PortNeed::optional};

// The engine's failure when there is none to ask.
class OfflineTranslationUnavailable : public std::runtime_error {
 public:
  OfflineTranslationUnavailable() : std::runtime_error("Offline engine unavailable") {}
};

// The language code of `text` as the engine identifies it.
QCoro::Task<std::string> identifyLanguageOffline(std::string text);

// Makes the engine's models of the pair ready; nothing for equal languages.
QCoro::Task<> prepareOfflinePair(std::string sourceLanguage, std::string targetLanguage);

}  // namespace orvane::map
