/*
 * Turns forecast values such as model ids, log details, confidences and verdicts into the texts
 * shown to the user. The functions are independent of one another, except that cloudAgreementText
 * falls back on cloudConfidenceText. The enum switches have no default case; values without a text
 * of their own leave the switch and get the return after it.
 */
#include "weather/forecast/forecast_model_labels.h"

#include "weather/forecast/core/forecast_model_table.h"
#include "weather/forecast/forecast_service_settings.h"

namespace orvane::weather {

std::string forecastModelLabel(const l10n::cards::Messages& messages, const std::optional<std::string>& modelId) {
  if (!modelId) return messages.weatherModelBest();
  const ForecastModelRow* row = findForecastModel(*modelId);
  // An id that the table does not know is shown as it is, so a model setting without a row still
  // has a label.
  return row ? row->label : *modelId;
}

std::string forecastEndpointKindLabel(const l10n::cards::Messages& messages) {
  // The settings are read on each call, so a changed key shows the next time the label is built.
  return forecastServiceSettings().weatherApiKey.empty() ? messages.weatherApiFree() : messages.weatherApiCommercial();
}

std::string forecastRequestDetailText(const l10n::cards::Messages& messages, const std::string& detail) {
  // forecastErrorLabel produces these two codes. Details such as "HTTP 503" or "timeout" match
  // neither and pass through unchanged.
  if (detail == "weather_error_quota") return messages.weatherErrorQuota();
  if (detail == "weather_error_no_coverage") return messages.weatherErrorNoCoverage();
  return detail;
}

std::string cloudConfidenceText(const l10n::cards::Messages& messages, Confidence confidence) {
  switch (confidence) {
    case Confidence::high:
      return messages.weatherConfHigh();
    case Confidence::medium:
      return messages.weatherConfMedium();
    case Confidence::low:
      break;
  }
  return messages.weatherConfLow();
}

std::string cloudAgreementText(const l10n::cards::Messages& messages, const CloudAgreement& agreement) {
  // The order says more than the confidence level, so it wins whenever it is present.
  if (agreement.modelOrder) return messages.weatherCloudSpreadOrder(*agreement.modelOrder);
  return cloudConfidenceText(messages, agreement.confidence);
}

std::string verdictLabel(const l10n::cards::Messages& messages, Verdict verdict) {
  switch (verdict) {
    case Verdict::good:
      return messages.weatherVerdictGood();
    case Verdict::fair:
      return messages.weatherVerdictFair();
    case Verdict::poor:
      return messages.weatherVerdictPoor();
    case Verdict::none:
      break;
  }
  return "—";
}

std::string sightVerdictLabel(const l10n::cards::Messages& messages, Verdict verdict) {
  switch (verdict) {
    case Verdict::good:
      return messages.weatherVisClear();
    case Verdict::fair:
      return messages.weatherVisPartly();
    case Verdict::poor:
    // No verdict shares the text of a poor one here, whereas verdictLabel shows a dash for it.
    case Verdict::none:
      break;
  }
  return messages.textObstructed();
}

}  // namespace orvane::weather
