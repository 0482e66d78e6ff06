/*
 * Maps a forecast model's id to the id and host under which its run metadata is filed. The two ids
 * may differ, as with gfs_seamless and ncep_gfs013, so a model id can't stand in for the metadata
 * id.
 */
#include "weather/forecast/core/model_metadata_sources.h"

namespace orvane::weather {

const std::map<std::string, ModelMetadataSource, std::less<>>& modelMetadataSources() {
  // Built once, on the first call, and the returned reference stays valid afterwards. The
  // transparent std::less<> lets callers look up a string_view without building a string.
  static const std::map<std::string, ModelMetadataSource, std::less<>> sources{
      {"google_weathernext2_ensemble_mean", {"google_weathernext2_ensemble", OmMetaHost::ensemble}},
      {"ecmwf_ifs025", {"ecmwf_ifs025", OmMetaHost::forecast}},
      {"gfs_seamless", {"ncep_gfs013", OmMetaHost::forecast}},
      {"icon_seamless", {"dwd_icon", OmMetaHost::forecast}},
      {"ukmo_seamless", {"ukmo_global_deterministic_10km", OmMetaHost::forecast}},
      {"meteofrance_seamless", {"meteofrance_arpege_world025", OmMetaHost::forecast}},
      {"jma_seamless", {"jma_gsm", OmMetaHost::forecast}},
      {"gem_seamless", {"cmc_gem_gdps", OmMetaHost::forecast}},
      {"cma_grapes_global", {"cma_grapes_global", OmMetaHost::forecast}},
      {"gfs_hrrr", {"ncep_hrrr_conus", OmMetaHost::forecast}},
      {"icon_d2", {"dwd_icon_d2", OmMetaHost::forecast}},
      {"arome_france_hd", {"meteofrance_arome_france_hd", OmMetaHost::forecast}},
      {"ukmo_uk_deterministic_2km", {"ukmo_uk_deterministic_2km", OmMetaHost::forecast}},
      {"jma_msm", {"jma_msm", OmMetaHost::forecast}},
  };
  return sources;
}

}  // namespace orvane::weather
