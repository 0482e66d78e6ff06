/*
 * Keeps the texts and flags of one suggestion form and runs its submission as a coroutine. Field
 * check, position parsing and duplicate search run in that order, and each can end the submission
 * before anything is sent. The document is then built from the texts and sent while only a weak
 * pointer to the state is kept, and the outcome is written back if the state still exists.
 */
#include "planning/summits/summit_suggestion_form_state.h"

#include <chrono>
#include <exception>
#include <stdexcept>
#include <utility>

#include "common/backend/backend_rest_client.h"
#include "platform/core/log.h"
#include "platform/services/package_info.h"

namespace orvane::planning {
namespace {

std::shared_ptr<platform::ui::TextController> newController() {
  return std::make_shared<platform::ui::TextController>();
}

std::string textOf(const std::shared_ptr<platform::ui::TextController>& controller) {
  return controller->text().toStdString();
}

}  // namespace

SummitSuggestionFormState::SummitSuggestionFormState()
    : nameEnController(newController()),
      nameZhController(newController()),
      countryController(newController()),
      regionController(newController()),
      latitudeController(newController()),
      longitudeController(newController()),
      elevationController(newController()),
      notesController(newController()) {}

SummitSuggestionFormState::~SummitSuggestionFormState() {
  // Member destruction alone would release the controllers in reverse order, so they are reset
  // here first to last.
  for (auto* controller : {&nameEnController, &nameZhController, &countryController, &regionController,
                           &latitudeController, &longitudeController, &elevationController, &notesController}) {
    controller->reset();
  }
}

SummitSuggestionTexts SummitSuggestionFormState::texts() const {
  return {textOf(nameEnController),    textOf(nameZhController),  textOf(countryController),
          textOf(regionController),    textOf(latitudeController), textOf(longitudeController),
          textOf(elevationController), textOf(notesController)};
}

QCoro::Task<> postCloudSeaSuggestion(nlohmann::ordered_json document) {
  const common::BackendRestClient client;
  const platform::HttpResponse reply = co_await client.sendBackendRequest(
      "POST", common::backendClassUrl("CloudSeaMountain"), document.dump(), std::chrono::milliseconds(12000));
  // A redirect such as 302 counts as a failure too; the exception reaches
  // submitCloudSeaSuggestion, which logs it and shows the send error.
  if (reply.status < 200 || reply.status > 299) {
    throw std::runtime_error("Mountain suggestion submit failed: HTTP " + std::to_string(reply.status));
  }
}

QCoro::Task<> submitCloudSeaSuggestion(std::weak_ptr<SummitSuggestionFormState> weak,
                                       std::vector<CloudSeaSummit> summits, bool skipDuplicateCheck,
                                       std::function<bool()> validate, std::function<void()> changed,
                                       std::string locale, SummitSuggestionSender send) {
  const auto notify = [&changed] {
    if (changed) changed();
  };
  // Declared outside the block because it must outlive the lock on the state.
  std::optional<nlohmann::ordered_json> document;
  {
    // Held only up to the send: a form closed meanwhile lets its state go.
    const std::shared_ptr<SummitSuggestionFormState> state = weak.lock();
    // The running check comes before validate, so a second press during a send does not run the
    // field check again.
    if (!state || state->submitting || (validate && !validate())) co_return;
    const SummitSuggestionTexts texts = state->texts();
    const std::optional<SuggestedPoint> point =
        parseSuggestedPoint(texts.latitude, texts.longitude, texts.elevation);
    if (!point) {
      state->errorText = "cloud_sea_suggest_invalid";
      notify();
      co_return;
    }
    if (!skipDuplicateCheck) {
      // The distance search goes first; names are compared only when no summit is near.
      std::optional<CloudSeaSummit> duplicate = findNearestSummitWithin20Km(summits, point->latitude, point->longitude);
      if (!duplicate) duplicate = findDuplicateSummitByName(summits, texts.nameEn);
      if (duplicate) {
        state->duplicate = std::move(duplicate);
        notify();
        co_return;
      }
    }
    // Set before the coroutine first suspends, so a press during the send finds it and returns.
    state->submitting = true;
    state->errorText.reset();
    state->duplicate.reset();
    notify();
    const platform::services::PackageInfo& package = platform::services::appPackageInfo();
    document = suggestionDocument(texts, *point, locale, package.versionName, package.buildNumber);
  }
  bool sent = false;
  try {
    co_await send(std::move(*document));
    sent = true;
  } catch (const std::exception& error) {
    platform::logLine(std::string("Mountain suggestion not sent: ") + error.what());
  }
  const std::shared_ptr<SummitSuggestionFormState> shown = weak.lock();
  if (!shown) co_return;
  if (sent) {
    // submitting stays true after a success, so the same state cannot be sent twice; only a
    // failure clears it for another try.
    shown->submitted = true;
  } else {
    shown->submitting = false;
    shown->errorText = "cloud_sea_suggest_error";
  }
  notify();
}

}  // namespace orvane::planning
