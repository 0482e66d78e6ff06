#pragma once

#include <QWidget>
#include <functional>

#include <QString>
#include <QStringList>

#include "common/sky/core/deep_sky_object.h"
#include "common/state/core/port_registry.h"
#include "planning/deep_sky/core/sky_target_ref.h"

namespace orvane::planning {

// The object views the catalogue browser and tab show: the object card of an
// expanded result row, and the target header rows and year-visibility card
// of the selected target; and the year-visibility card of any fixed target
// (star, constellation) under its facts card. Optional: while a member is
// empty the row expands to nothing, the selected target shows its title
// alone and a facts card shows its facts alone.
struct DeepSkyTargetViewsPort {
  std::function<QWidget*(const common::DeepSkyObject& object, QWidget* parent)> objectCard{};
  std::function<QWidget*(const common::DeepSkyObject& object, bool showTitle, QWidget* parent)> targetHeader{};
  std::function<QWidget*(const common::DeepSkyObject& object, QWidget* parent)> yearVisibilityCard{};
  std::function<QWidget*(const SkyTargetRef& target, const QString& title, const QStringList& aliases,
                         QWidget* parent)>
      targetYearVisibilityCard{};
};
inline common::Port<DeepSkyTargetViewsPort> deepSkyTargetViewsPort{"planning/deep_sky/ui/DeepSkyTargetViewsPort",
                                                                   common::PortNeed::optional};

}  // namespace orvane::planning
