#include "root/startup/install_measure_height_pages.h"

#include <memory>

#include "common/context/device_attitude.h"
#include "home/front_page/card_panel_hooks.h"
#include "planning/measure/measure_aim_source.h"
#include "planning/measure/ui/angle_height_page.h"
#include "planning/measure/ui/photo_ruler_page.h"
#include "planning/measure/ui/reference_ruler_page.h"
#include "planning/measure/ui/shadow_height_page.h"

namespace orvane::root {
namespace {

// The aim follows the view direction of the 3D view. The attitude notifies on
// any change; only a change of the elevation takes a sample.
planning::AimSource viewDirectionAimSource() {
  auto& attitude = common::DeviceAttitude::instance();
  return {
      .elevation = [&attitude] { return attitude.viewAltitudeDeg(); },
      .heading = [&attitude] { return attitude.viewHeadingDeg(); },
      .listenToElevation =
          [&attitude](std::function<void()> listener) {
            auto last = std::make_shared<double>(attitude.viewAltitudeDeg());
            return attitude.addListener([&attitude, last, listener = std::move(listener)] {
              if (attitude.viewAltitudeDeg() == *last) return;
              *last = attitude.viewAltitudeDeg();
              listener();
            });
          },
      // The sheet's listener handle ends the following; nothing else is held.
      .release = [] {},
  };
}

}  // namespace

void installMeasureHeightPages() {
  home::featureCardPageFactory("angle_height") = planning::buildAngleHeightPage;
  home::featureCardPageFactory("shadow_height") = planning::buildShadowHeightPage;
  home::featureCardPageFactory("photo_height") = planning::buildPhotoRulerPage;
  home::featureCardPageFactory("reference_height") = planning::buildReferenceRulerPage;
  planning::measureAimSourceHook() = [] { return std::optional<planning::AimSource>(viewDirectionAimSource()); };
}

}  // namespace orvane::root
