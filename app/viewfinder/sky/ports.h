#pragma once

#include <qcoro/qcorotask.h>

#include <QImage>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "common/state/core/port_registry.h"
#include "common/sky/core/gfs_grid_request.h"
#include "common/sky/core/meteor_streak_frame.h"
#include "platform/core/value_notifier.h"
#include "viewfinder/page/core/viewfinder_setting_rules.h"
#include "viewfinder/sky/core/sky_colour_model.h"
#include "viewfinder/sky/core/sky_view_cone.h"
#include "viewfinder/sky/core/sun_image_sources.h"

namespace orvane::viewfinder {

// What the cloud grid fetch needs of the weather forecast sources: the GFS
// run for a time, the NOMADS filter URL of a run, hour and place, and the
// GRIB2 decoder. Empty: GFS grids are not available.
struct GfsGridSourcePort {
  // None beyond the model's last forecast hour.
  std::function<std::optional<common::GfsRun>(const base::DateTime& target)> chooseGfsRun{};
  std::function<std::string(const common::GfsRun& run, double latitude, double longitude)> gfsFilterUrl{};
  // None when the body holds no usable level pair; throws, naming `source`,
  // for a body cut short or damaged.
  std::function<std::optional<common::GfsGridRequest>(const std::string& body, const base::DateTime& validTime,
                                                      const std::string& source)>
      decodeGfsGrib{};
};
inline common::Port<GfsGridSourcePort> gfsGridSourcePort{"viewfinder/sky/GfsGridSourcePort",
                                                         common::PortNeed::optional};

// The weather provider's own cloud grid for a time and place (none when it
// has none); it may fail. Empty: only GFS is asked.
struct ProviderCloudGridPort {
  std::function<QCoro::Task<std::optional<common::GfsGridRequest>>(std::string provider, base::DateTime time, double latitude,
                                                    double longitude)>
      fetchProviderCloudGrid{};
};
inline common::Port<ProviderCloudGridPort> providerCloudGridPort{"viewfinder/sky/ProviderCloudGridPort",
                                                                 common::PortNeed::optional};

// The app's forecast-model choice, which belongs to the weather forecast
// sources: the sky weather redraws on each change. Empty: not followed.
struct SkyWeatherModelChoicePort {
  std::function<platform::ValueNotifier<std::optional<std::string>>*()> weatherModelChoice{};
};
inline common::Port<SkyWeatherModelChoicePort> skyWeatherModelChoicePort{"viewfinder/sky/SkyWeatherModelChoicePort",
                                                                         common::PortNeed::optional};

// The aerosol optical depth series of the sky's place, which belongs to the
// weather forecast sources: each sky-weather refresh asks for the place's
// series (the fetch keeps it and never fails). Empty: not asked.
struct SkyAerosolPort {
  std::function<QCoro::Task<>(double latitude, double longitude)> fetchAerosolDepth{};
};
inline common::Port<SkyAerosolPort> skyAerosolPort{"viewfinder/sky/SkyAerosolPort", common::PortNeed::optional};

// How sunlight reaches a cloud, which belongs to the camera-cloud layers:
// its colour through the air for a Sun altitude (degrees) and cloud height
// (metres), and how strongly it tints the cloud. Empty: the sky's clouds
// show only their ambient grey.
struct SkyCloudLightPort {
  std::function<std::optional<SkyRgb>(const SkyRgb& aerosolDepth, double sunAltitude, double height)>
      directSunlight{};
  std::function<double(double sunAltitude, double height)> glowWeight{};
};
inline common::Port<SkyCloudLightPort> skyCloudLightPort{"viewfinder/sky/SkyCloudLightPort",
                                                         common::PortNeed::optional};

// One frame of the sky's meteors as the viewfinder asks for it: the
// resolved simulation mode, the shower chosen for the sky (none: the
// simulation resets), the view cone with the share of it the picture shows
// and the seconds since the last frame.
struct MeteorStreakFrameRequest {
  MeteorSimMode mode = MeteorSimMode::off;
  std::optional<std::string> showerCode;
  SkyViewCone cone;
  double openSky = 1;
  double elapsedSeconds = 0;
};

// The frame the sky draws its streaks from.
using common::DrawnMeteorStreak;
using common::MeteorStreakFrame;

// The meteor simulation behind the sky's streaks, which belongs to the
// meteor feature. Empty: the sky shows no streaks.
struct SkyMeteorStreaksPort {
  std::function<MeteorStreakFrame(const MeteorStreakFrameRequest& request)> meteorFrame{};
  // The share of the cone that `isSky` (altitude, azimuth in degrees) calls
  // open sky, 0.01..1.
  std::function<double(const SkyViewCone& cone, const std::function<bool(double, double)>& isSky)>
      openSkyFraction{};
};
inline common::Port<SkyMeteorStreaksPort> skyMeteorStreaksPort{"viewfinder/sky/SkyMeteorStreaksPort",
                                                               common::PortNeed::optional};

// The real Sun image the sky lays on the Sun's disc, which belongs to the Sun
// imagery: the image of the viewfinder's Sun channel (by its code, the Sun
// image type) at the planning time, or none while it loads or when there is
// none; the sky draws the plain disc then, and draws again when the revision
// changes. `activityTitle` shows the load as a background activity.
// `sunImageCatalogue` lists the channels with their codes and plain labels,
// from which the Sun image choice is made. Empty: the disc is always drawn
// plain and no source is offered.
struct SkySunImagePort {
  std::function<std::optional<QImage>(const std::string& channelCode, const base::DateTime& time,
                                      const std::optional<std::string>& activityTitle)>
      sunImage{};
  std::function<platform::ValueNotifier<int>*()> sunImageRevision{};
  std::function<SunImageCatalogue()> sunImageCatalogue{};
};
inline common::Port<SkySunImagePort> skySunImagePort{"viewfinder/sky/SkySunImagePort", common::PortNeed::optional};

}  // namespace orvane::viewfinder
