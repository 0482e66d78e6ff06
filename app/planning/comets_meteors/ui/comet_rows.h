#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "base/date_time.h"
#include "common/l10n/app_localizations.h"
#include "planning/comets_meteors/core/comet_entry.h"
#include "planning/comets_meteors/core/minor_body_ephemeris.h"
#include "planning/comets_meteors/ui/comet_row_parts.h"

namespace orvane::planning {

// The rows of the comet list card. Each shows what it is given and calls the
// actions it is handed; the whole altitude and peak rows are one tap target
// (the select action when given, else the open-details action).

// A comet brighter than the limit now: name, perihelion and altitude,
// elongation badge, trend arrow and magnitude.
class CometAltitudeRow : public CometTapTarget {
 public:
  CometAltitudeRow(const common::AppLocalizations& messages, const CometEntry& comet,
                   const std::optional<CometSkyState>& sky, const base::DateTime& reference,
                   std::function<void()> select, std::function<void()> openDetails, QWidget* parent = nullptr);
};

// A comet that will peak brighter than the limit: name, peak date and current
// magnitude, and the peak magnitude.
class CometPeakRow : public CometTapTarget {
 public:
  CometPeakRow(const common::AppLocalizations& messages, const CometEntry& comet, const base::DateTime& reference,
               std::function<void()> select, std::function<void()> openDetails, QWidget* parent = nullptr);
};

// The selected comet's card: magnitudes, altitude and azimuth (tapping it
// aims the camera when `aimCamera` is given) and elongation.
class CometRow : public QWidget {
 public:
  CometRow(const common::AppLocalizations& messages, const CometEntry& comet, const std::optional<CometSkyState>& sky,
           bool showHeader, std::function<void()> openDetails,
           std::function<void(double azimuth, double altitude)> aimCamera, QWidget* parent = nullptr);
};

}  // namespace orvane::planning
