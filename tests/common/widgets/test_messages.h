#pragma once

#include <QObject>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/l10n/app_localizations.h"
#include "common/l10n/message_lookup.h"

namespace orvane::common::testing {

using MessageTable = std::map<std::string, std::string, std::less<>>;

// What a test catalogue does with a key its table lacks.
enum class MissingKey {
  kThrow,     // as the generated catalogues do: std::out_of_range
  kEchoKey,   // the key itself with the arguments appended as " name=value",
              // so that a test sees which key and arguments a view used
};

// The one message catalogue of the view tests: English texts from a table,
// "{name}" placeholders filled from the arguments.
class TestMessages : public AppLocalizations {
 public:
  TestMessages(std::string_view ns, MessageTable texts, MissingKey missing = MissingKey::kThrow)
      : ns_(ns), texts_(std::move(texts)), missing_(missing) {}

  std::string_view messageNamespace() const override { return ns_; }
  std::string localeName() const override { return "en"; }
  std::string message(std::string_view key) const override { return formatMessage(key, {}); }

  std::string formatMessage(std::string_view key, const MessageArguments& arguments) const override {
    const auto it = texts_.find(key);
    if (it == texts_.end()) {
      if (missing_ == MissingKey::kThrow) throw std::out_of_range(std::string(key));
      std::string text(key);
      for (const auto& [name, value] : arguments) text += " " + name + "=" + argumentText(value);
      return text;
    }
    std::string text = it->second;
    for (const auto& [name, value] : arguments) {
      const std::string slot = "{" + name + "}";
      if (const auto at = text.find(slot); at != std::string::npos) text.replace(at, slot.size(), argumentText(value));
    }
    return text;
  }

 private:
  static std::string argumentText(const MessageArgument& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value)) return std::to_string(*d);
    return {};
  }

  std::string ns_;
  MessageTable texts_;
  MissingKey missing_;
};

// The English texts the view tests read, by namespace.
inline MessageTable cardsTestTexts() {
  return {
      {"action_cancel", "Cancel"},
      {"action_clear", "Clear"},
      {"action_done", "Done"},
      {"action_refresh", "Refresh"},
      {"action_settings", "Settings"},
      {"action_show_details", "Show details"},
      {"card_data_anomaly_report", "Report"},
      {"card_status_none", "No issues logged"},
      {"card_saved_data", "Saved data · {age} old"},
      {"credit_data_prefix", "Data: "},
      {"hardware_error_details_title", "Error details"},
      {"label_ar_share", "Share"},
      {"plan_priority_1", "Low priority"},
      {"plan_priority_2", "Medium priority"},
      {"plan_priority_3", "High priority"},
      {"plan_priority_none", "No priority"},
      {"text_connect", "Connect"},
      {"text_details", "Details"},
      {"text_disconnect", "Disconnect"},
      {"text_hide_details", "Hide details"},
      {"text_name", "Name"},
      {"text_pause", "Pause"},
      {"text_play", "Play"},
      // The app's own text; in this table because an echoing cards table answers first.
      {"text_status", "Status"},
  };
}
inline MessageTable vivizTestTexts() {
  return {
      {"hmsel_center", "Map centre"},
      {"hmsel_current", "My location"},
      {"hmsel_marker_lower", "marker"},
      {"hmsel_marker_show_layer", "Show layer"},
      {"hmsel_scene", "Scene"},
      {"station_passes_shoot_test_fire_firing", "Firing…"},
      {"station_passes_shoot_test_fire_label", "Test fire"},
      {"text_camera", "Camera"},
  };
}

// Provides the test texts of both namespaces on `host` (and so to every view
// below it).
inline void provideTestMessages(QObject* host, MissingKey missing = MissingKey::kThrow) {
  LocalizationScope::provide(host, std::make_shared<TestMessages>(kCardsNamespace, cardsTestTexts(), missing),
                             std::make_shared<TestMessages>(kVivizNamespace, vivizTestTexts(), missing));
}

}  // namespace orvane::common::testing
