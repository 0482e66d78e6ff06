#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "common/state/core/port_registry.h"
#include "home/model_review/core/approved_model.h"

namespace orvane::home {

// A tapped push message about a model the user submitted for a marker:
// "model_approved" or "model_review_result", for the owner id.
struct ModelReviewMessage {
  std::string type;
  std::string ownerId;
  std::string markerId;
  std::string modelId;
};

// Who the feedback messages are meant for on this device: the signed-in
// user's id, else this installation's feedback guest id.
QCoro::Task<std::string> feedbackIdentity();

// Where an opened model notice leads. Start-up fills what exists; the page of
// the user's submissions then opens by its route name, and the map's move
// and selection use the home map directly.
struct ModelReviewPort {
  // The page of the user's model submissions focused on a marker.
  std::function<void(QWidget* context, const std::string& markerId)> openModelSubmissions{};
  // Flies the home map to the placement and selects it.
  std::function<void(const ApprovedModelPlacement& placement)> focusOnMap{};
};
inline common::Port<ModelReviewPort> modelReviewPort{"home/model_review/ModelReviewPort", common::PortNeed::optional};

// Opens a tapped model notice from `context` when it is meant for the person
// using the application now: a review result opens the user's submissions;
// an approval asks the backend where the approved model stands, runs
// `beforeOpen` and flies the home map there. A notice for someone else, or
// one the backend refuses (code 202 or 238, status 403), says
// "model_approval_unavailable" and counts as handled; any other failure says
// "feedback_previous_submissions_error". Answers whether the tap was
// handled; false when the view went or the user changed on the way.
QCoro::Task<bool> openModelReviewNotice(QWidget* context, ModelReviewMessage message,
                                        std::function<QCoro::Task<>()> beforeOpen);

}  // namespace orvane::home
