#include "common/terrain/three_d_tiles_ground.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "common/terrain/camera_pin_ground_state.h"
#include "common/terrain/ports.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline terrain {
namespace {

constexpr const char* kAutoGroundKey = "g3d_auto_ground";

QCoro::Task<std::optional<double>> sampleGround(ThreeDTilesGroundServices services, GeoPoint point) {
  const std::shared_ptr<const HomePageContext> context =
      services.homePageContext ? services.homePageContext() : nullptr;
  if (!threeDTilesAutoGroundSetting().value() || !services.isThreeDTilesAvailable ||
      !services.isThreeDTilesAvailable() || !context) {
    co_return std::nullopt;
  }
  if (!services.sampleThreeDTilesGround) {
    throw std::runtime_error("3D-tiles sampling is not available");
  }

  std::optional<double> terrain;
  if (services.lookupElevation) terrain = co_await services.lookupElevation(point);
  if (!context->isShown()) co_return std::nullopt;

  const std::optional<ThreeDTilesSurfaceReport> report =
      co_await services.sampleThreeDTilesGround(context, terrain.value_or(0), point, false);
  if (!report) co_return std::nullopt;
  const ThreeDTilesGround ground = classifyThreeDTilesGround(report, terrain);

  if (ground.deckHeight && ground.groundHeight && services.offerThreeDTilesDeckHeight) {
    platform::runDetached(services.offerThreeDTilesDeckHeight(point, ground, *ground.groundHeight));
  }
  if (!ground.groundHeight || ground.kind == Google3DGroundKind::disagree ||
      ground.kind == Google3DGroundKind::none) {
    co_return std::nullopt;
  }
  threeDTilesGroundElevation().setValue(ground.groundHeight);
  co_return std::as_const(ground.groundHeight);
}

}  // namespace

platform::ValueNotifier<bool>& threeDTilesAutoGroundSetting() {
  static platform::ValueNotifier<bool> setting{
      platform::Preferences::instance().getBool(kAutoGroundKey).value_or(false)};
  return setting;
}

platform::ValueNotifier<std::optional<double>>& threeDTilesGroundElevation() {
  static platform::ValueNotifier<std::optional<double>> elevation;
  return elevation;
}

QCoro::Task<std::optional<double>> threeDTilesGroundAt(GeoPoint point) {
  std::optional<double> elevation;
  try {
    elevation = co_await sampleGround(threeDTilesGroundServicesPort.get(), point);
  } catch (...) {
    platform::logLine("[3d-tiles] ground check failed: " + platform::describeError(std::current_exception()));
  }
  co_return elevation;
}

QCoro::Task<> applyThreeDTilesGround(int generation, GeoPoint point) {
  const std::optional<double> elevation = co_await threeDTilesGroundAt(point);
  auto& ground = CameraPinGroundState::instance();
  if (!elevation || ground.groundCheckGeneration() != generation || ground.explicitGroundElevationSet ||
      ground.appliedCameraElevation.value()) {
    co_return;
  }
  const auto& marker = ground.cameraMarkerLink.value();
  if (marker && marker->heightIsElevation) co_return;
  ground.cameraGroundElevationOverride.setValue(elevation);
}

}  // namespace orvane::common::terrain
