/*
 * Keeps one builder slot for the whole process, filled and emptied as views start and end, and
 * builds a header from it on request.
 */
#include "planning/ephemeris/transit_preview/aircraft_sheet_header_hook.h"

#include "planning/ephemeris/transit_preview/ui/transit_preview_host.h"

namespace orvane::planning::ephemeris {

AircraftSheetHeaderHook& AircraftSheetHeaderHook::instance() {
  static AircraftSheetHeaderHook hook;
  return hook;
}

std::shared_ptr<const AircraftSheetHeaderBuilder> AircraftSheetHeaderHook::viewStarted(bool fullSection) {
  // The null token returned here makes this view's later viewDisposed call a no-op.
  if (fullSection) {
    slot_.reset();
    return nullptr;
  }
  auto own = std::make_shared<const AircraftSheetHeaderBuilder>(
      [](QWidget* parent, const SkyTargetKinds& kinds, const std::vector<TransitSkyItem>& items) -> QWidget* {
        return new TransitPreviewHost(kinds, items, parent);
      });
  slot_ = own;
  return own;
}

void AircraftSheetHeaderHook::viewDisposed(const std::shared_ptr<const AircraftSheetHeaderBuilder>& own) {
  // Compares pointer identity: if view B starts before view A is disposed, the slot holds B's
  // builder and A's disposal leaves it in place.
  if (own && slot_ == own) slot_.reset();
}

QWidget* AircraftSheetHeaderHook::buildHeader(QWidget* parent, const SkyTargetKinds& kinds,
                                              const std::vector<TransitSkyItem>& items) const {
  if (!slot_) return nullptr;
  return (*slot_)(parent, kinds, items);
}

}  // namespace orvane::planning::ephemeris
