#include "map/translation/offline_translation_backend.h"

#include <utility>

namespace orvane::map {
namespace {

// The backend keeps no state: each call asks the engine's single instance.
OfflineTranslationCalls& engine() {
  const OfflineTranslationPort& port = offlineTranslationPort.get();
  if (!port.engine) throw OfflineTranslationUnavailable();
  return port.engine();
}

// Built outside the coroutine: GCC 12 miscompiles initializer lists in one.
nlohmann::json identifyArguments(std::string text) {
  nlohmann::json arguments = nlohmann::json::object();
  arguments["text"] = std::move(text);
  return arguments;
}

}  // namespace

QCoro::Task<std::string> identifyLanguageOffline(std::string text) {
  OfflineTranslationCalls& target = engine();
  const nlohmann::json answer = co_await target.request("identify", identifyArguments(std::move(text)));
  if (!answer.is_string()) throw std::runtime_error("Offline engine gave no language for the text");
  co_return answer.get<std::string>();
}

QCoro::Task<> prepareOfflinePair(std::string sourceLanguage, std::string targetLanguage) {
  OfflineTranslationCalls& target = engine();
  if (sourceLanguage == targetLanguage) co_return;
  co_await target.prepareTranslationPair(std::move(sourceLanguage), std::move(targetLanguage));
}

}  // namespace orvane::map
