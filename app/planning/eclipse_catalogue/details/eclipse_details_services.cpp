#include "planning/eclipse_catalogue/details/eclipse_details_services.h"

#include "planning/eclipse_planner/ui/eclipse_exposure_table_page.h"

namespace orvane::planning {

EclipseDetailsServices appEclipseDetailsServices() {
  return {appEclipsePlayerServices(), [](const QWidget* context, const EclipsePlayerInput& eclipse) {
            openEclipseExposureTablePage(context, eclipse.entry,
                                         SelectedEclipseCircumstances{false, {}, eclipse.solar, eclipse.lunar});
          }};
}

}  // namespace orvane::planning
