/*
 * Connects the exposure solver to whatever capture source is present. A source that is a
 * CameraShootController contributes its ranges, choice values and snapping; other sources and null
 * go through the same solver without them. Limits are worked out first and then passed to
 * solveExposureWithin, which searches inside them.
 */
#include "planning/eclipse_planner/sequence/camera_exposure_limits.h"

#include "camera/remote/camera_shoot_controller.h"

namespace orvane::planning {
namespace {

CameraExposureOffer offerOf(const camera::CameraShootController& controller) {
  CameraExposureOffer offer{controller.apertureRange(),
                            controller.isoRange(),
                            controller.shutterRange(),
                            controller.cameraChoiceValues(),
                            std::nullopt,
                            std::nullopt,
                            std::nullopt};
  // Without a current exposure the three present values stay empty, so the solver can tell unknown
  // from zero.
  if (const std::optional<common::ExposureSetting> present = controller.currentExposure()) {
    offer.presentFNumber = present->fNumber;
    offer.presentIso = present->iso;
    offer.presentShutterSeconds = present->shutterSeconds;
  }
  return offer;
}

}  // namespace

std::optional<ExposureLimits> cameraExposureLimits(const camera::AstroCaptureSource* source, int overheadMs, int maxIso,
                                                   int isoCeiling, int minIso, double maxFNumber, double minFNumber,
                                                   double intervalS, double maxShutterSeconds,
                                                   double minShutterSeconds) {
  // Filled by position: several neighbours share a type, so swapping two would still compile.
  const ExposureLimitRequest request{overheadMs, maxIso,    isoCeiling,        minIso,           maxFNumber,
                                     minFNumber, intervalS, maxShutterSeconds, minShutterSeconds};
  const auto* controller = dynamic_cast<const camera::CameraShootController*>(source);
  if (!controller) {
    // A source without exposure control cannot take any exposure it is sent.
    if (source && !source->canChangeSettings()) return std::nullopt;
    // Also reached with a null source; the request is then narrowed without a camera's offer.
    return narrowExposureLimits(request, nullptr);
  }
  const CameraExposureOffer offer = offerOf(*controller);
  return narrowExposureLimits(request, &offer);
}

std::optional<ExposureTriple> solveExposureWithin(const std::optional<ExposureLimits>& limits,
                                                  const camera::AstroCaptureSource* source, int userIso,
                                                  int priorityMode, double ev, double userAperture) {
  const auto* controller = dynamic_cast<const camera::CameraShootController*>(source);
  // No snap is passed here, so the result is not fitted to camera choices.
  if (!controller) return solveSnappedExposure(limits, nullptr, userIso, priorityMode, ev, userAperture);
  // The snap borrows the controller pointer and lives only for this call. Each candidate is
  // converted to a setting, snapped by the camera and converted back, with the fourth member reset
  // to 0.
  const ExposureSnap snap{[controller](const ExposureTriple& triple) {
                            const common::ExposureSetting s = controller->snapToChoices(exposureFromTriple(triple));
                            return ExposureTriple{static_cast<int>(s.iso), s.fNumber, s.shutterSeconds, 0};
                          },
                          controller->cameraChoiceValues()};
  return solveSnappedExposure(limits, &snap, userIso, priorityMode, ev, userAperture);
}

common::ExposureSetting exposureFromTriple(const ExposureTriple& triple) {
  common::ExposureSetting exposure;
  // A triple carries no time, so a fixed placeholder fills the field; do not read it as a shot
  // time.
  exposure.time = base::DateTime::utc(1970);
  exposure.iso = triple.iso;
  exposure.fNumber = triple.fNumber;
  exposure.shutterSeconds = triple.shutterSeconds;
  return exposure;
}

}  // namespace orvane::planning
