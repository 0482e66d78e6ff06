#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "planning/summits/core/cloud_sea_summit.h"
#include "planning/summits/core/summit_suggestion.h"
#include "platform/ui/text_controller.h"

namespace orvane::planning {

// The state of the summit suggestion form, made new (empty texts, both
// flags false) each time the form is opened. UI loop.
class SummitSuggestionFormState {
 public:
  SummitSuggestionFormState();
  ~SummitSuggestionFormState();
  SummitSuggestionFormState(const SummitSuggestionFormState&) = delete;
  SummitSuggestionFormState& operator=(const SummitSuggestionFormState&) = delete;

  // The eight texts, made in this order and released in the same order.
  std::shared_ptr<platform::ui::TextController> nameEnController;
  std::shared_ptr<platform::ui::TextController> nameZhController;
  std::shared_ptr<platform::ui::TextController> countryController;
  std::shared_ptr<platform::ui::TextController> regionController;
  std::shared_ptr<platform::ui::TextController> latitudeController;
  std::shared_ptr<platform::ui::TextController> longitudeController;
  std::shared_ptr<platform::ui::TextController> elevationController;
  std::shared_ptr<platform::ui::TextController> notesController;

  bool submitting = false;  // a submission runs
  bool submitted = false;   // the backend took the suggestion
  // The message key under the fields ("cloud_sea_suggest_invalid", "cloud_sea_suggest_error").
  std::optional<std::string> errorText;
  // The listed summit the suggestion seems to repeat; the warning shows while set.
  std::optional<CloudSeaSummit> duplicate;

  SummitSuggestionTexts texts() const;
};

// Sends a suggestion document; fails when the backend refuses it.
using SummitSuggestionSender = std::function<QCoro::Task<>(nlohmann::ordered_json document)>;

// Posts the document to the backend class "CloudSeaMountain" (12 s); a
// status other than 2xx fails with "Mountain suggestion submit failed: HTTP "
// and the status.
QCoro::Task<> postCloudSeaSuggestion(nlohmann::ordered_json document);

// One submission of the form, as its buttons run it: nothing unless
// `validate` (the form's field check) passes; the invalid-values message for
// a position or elevation that is no number or off the globe; unless
// `skipDuplicateCheck`, a listed summit within 20 km, else one of a similar
// name, becomes the duplicate and stops it; otherwise submitting is set and
// the document sent, ending as submitted, or with the error message. After
// the send only a state still held by its form is changed. `changed` runs
// after every change of the state.
QCoro::Task<> submitCloudSeaSuggestion(std::weak_ptr<SummitSuggestionFormState> state,
                                       std::vector<CloudSeaSummit> summits, bool skipDuplicateCheck,
                                       std::function<bool()> validate, std::function<void()> changed,
                                       std::string locale, SummitSuggestionSender send = postCloudSeaSuggestion);

}  // namespace orvane::planning
