#pragma once

#include <optional>
#include <string>

#include "l10n/generated/cards_messages.h"
#include "weather/forecast/core/cloud_agreement.h"

namespace orvane::weather {

// The label of a forecast model: "Best match (auto)" for none, the model
// table's label for a known id, else the id itself.
std::string forecastModelLabel(const l10n::cards::Messages& messages, const std::optional<std::string>& modelId);

// "Commercial endpoint (customer-)" while a customer key for the forecast
// service is set, else "Free public endpoint".
std::string forecastEndpointKindLabel(const l10n::cards::Messages& messages);

// The text of a request-log detail: the two detail codes become their
// messages ("quota limit", "no coverage"), any other detail stays as it is.
std::string forecastRequestDetailText(const l10n::cards::Messages& messages, const std::string& detail);

// "Cloud models mostly agree", "Some cloud model spread", "Cloud models disagree".
std::string cloudConfidenceText(const l10n::cards::Messages& messages, Confidence confidence);

// The word of a verdict: "GO", "MAYBE", "SKIP"; "—" without one.
std::string verdictLabel(const l10n::cards::Messages& messages, Verdict verdict);

// How well a body or a sunset is seen: "Visible" for good, "May be blocked"
// for fair, "Blocked" for poor (and for no verdict).
std::string sightVerdictLabel(const l10n::cards::Messages& messages, Verdict verdict);

// The agreement pill's text: the models' order when there is one
// ("Cloud models disagree: ECMWF ≥ GFS > ICON"), else the confidence text.
std::string cloudAgreementText(const l10n::cards::Messages& messages, const CloudAgreement& agreement);

}  // namespace orvane::weather
