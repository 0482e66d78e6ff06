/*
 * Serves fixed English texts to views under test through the localization scope of a host object.
 * message() does the lookup and throws for a key outside its table, and formatMessage() starts
 * from that result, so an unlisted key raises an exception on either path instead of showing up as
 * odd text. provideTestMessages() builds one catalogue for each of the two namespaces and puts
 * both on the host in a single call.
 */
#pragma once

#include <QObject>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/l10n/app_localizations.h"
#include "common/l10n/message_lookup.h"

namespace orvane::common::testing {

// A few English texts for the views under test; "{name}" placeholders are
// filled from the arguments.
class TestMessages : public AppLocalizations {
 public:
  TestMessages(std::string_view ns, std::map<std::string, std::string, std::less<>> texts)
      : ns_(ns), texts_(std::move(texts)) {}
  std::string_view messageNamespace() const override { return ns_; }
  std::string localeName() const override { return "en"; }
  std::string message(std::string_view key) const override {
    auto it = texts_.find(key);
    if (it == texts_.end()) throw std::out_of_range(std::string(key));
    return it->second;
  }
  std::string formatMessage(std::string_view key, const MessageArguments& arguments) const override {
    std::string text = message(key);
    for (const auto& [name, value] : arguments) {
      const std::string slot = "{" + name + "}";
      std::string filled;
      if (auto* s = std::get_if<std::string>(&value)) filled = *s;
      if (auto* i = std::get_if<std::int64_t>(&value)) filled = std::to_string(*i);
      // An argument without a slot in the text changes nothing, and a slot is filled at its first
      // occurrence. With age = "3 h", "Saved data · {age} old" becomes "Saved data · 3 h old".
      if (auto pos = text.find(slot); pos != std::string::npos) text.replace(pos, slot.size(), filled);
    }
    return text;
  }

 private:
  // Only a view is kept, so the characters of the namespace name must outlive the catalogue.
  std::string_view ns_;
  // The transparent comparator lets find() take a string_view without building a std::string for
  // each lookup.
  std::map<std::string, std::string, std::less<>> texts_;
};

// Provides the test texts on `host`.
inline void provideTestMessages(QObject* host) {
  LocalizationScope::provide(
      host,
      std::make_shared<TestMessages>(
          kCardsNamespace,
          std::map<std::string, std::string, std::less<>>{
              {"plan_priority_1", "Low priority"},
              {"plan_priority_2", "Medium priority"},
              {"plan_priority_3", "High priority"},
              {"plan_priority_none", "No priority"},
              {"card_saved_data", "Saved data · {age} old"},
              {"action_clear", "Clear"},
              {"action_refresh", "Refresh"},
              {"credit_data_prefix", "Data: "},
              {"card_data_anomaly_report", "Report"},
          }),
      std::make_shared<TestMessages>(kVivizNamespace, std::map<std::string, std::string, std::less<>>{
                                                          {"text_camera", "Camera"},
                                                          {"hmsel_scene", "Scene"},
                                                          {"hmsel_current", "My location"},
                                                          {"hmsel_center", "Map centre"},
                                                      }));
}

}  // namespace orvane::common::testing
