#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

#include "common/state/core/port_registry.h"
#include "equipment/mount/go_to_target_chooser_state.h"

namespace orvane::equipment {

// What the Go To target chooser needs of the root: its target catalogue.
// The chooser calls loadTargets when it opens and refreshPositions whenever
// it wants fresher positions.
struct MountGoToCataloguePort {
  std::function<QCoro::Task<>(std::shared_ptr<GoToTargetChooserState> state)> loadTargets{};
  std::function<QCoro::Task<>(std::shared_ptr<GoToTargetChooserState> state)> refreshPositions{};
};
inline common::Port<MountGoToCataloguePort> mountGoToCataloguePort{"equipment/mount/MountGoToCatalogue",
                                                                   common::PortNeed::required};

}  // namespace orvane::equipment
