#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "common/sky/core/deep_sky_object.h"
#include "common/state/core/port_registry.h"
#include "planning/deep_sky/core/sky_target_ref.h"

namespace orvane::planning {

// The object views the deep-sky pages show: the object card of an expanded
// result row of the catalogue browser; the target header rows and
// year-visibility card of the selected target (catalogue tab and night page);
// the year-visibility card is also the names row of an expanded night target.
// Optional: while a member is empty the row expands to nothing (the night row
// to its exposure details) and the selected target shows its title alone.
struct DeepSkyTargetViewsPort {
  std::function<QWidget*(const common::DeepSkyObject& object, QWidget* parent)> objectCard{};
  std::function<QWidget*(const common::DeepSkyObject& object, bool showTitle, QWidget* parent)> targetHeader{};
  std::function<QWidget*(const common::DeepSkyObject& object, QWidget* parent)> yearVisibilityCard{};
  // The year-visibility card of any fixed target (a star, a constellation)
  // under its facts card; while empty the facts card shows its facts alone.
  std::function<QWidget*(const SkyTargetRef& target, const QString& title, const QStringList& aliases,
                         QWidget* parent)>
      targetYearVisibilityCard{};
};
inline common::Port<DeepSkyTargetViewsPort> deepSkyTargetViewsPort{"planning/deep_sky/ui/DeepSkyTargetViewsPort",
                                                                   common::PortNeed::optional};

}  // namespace orvane::planning
