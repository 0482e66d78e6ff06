/*
 * Reads one channel's frames from an archive with a folder per UTC day. It describes the folders
 * and the listing reader, and the shared day-folder code does the fetching, the choice of frames
 * and the error results.
 */
#include "weather/sun_imagery/sdo_browse_frame_source.h"

#include <utility>

#include "weather/sun_imagery/core/sun_frame_listing.h"
#include "weather/sun_imagery/sun_day_folder_archive.h"
#include "weather/sun_imagery/sun_imagery_services.h"

namespace orvane::weather {
namespace {

// `code` is copied into the reader, so the archive does not depend on the source object while a
// fetch is suspended.
SunDayFolderArchive sdoArchive(std::string code) {
  return {
      .source = "SDO browse",
      .folderUrl = [](const base::DateTime& day) {
        return sunImageryServiceAddress(kSdoHostKey, kDefaultSdoHost) + sdoDayFolderPath(day);
      },
      .framesOf = [code](std::string_view listing, const std::string& folderUrl) {
        return listedSdoFrames(listing, code, folderUrl);
      },
      .listFailureLog = "SDO browse fetch failed (",
      .atFailureLog = "fetchSunFrameAt failed (",
  };
}

}  // namespace

QCoro::Task<SunFrameListResult> SdoBrowseFrameSource::frameList(base::Duration window) const {
  // A local, not a temporary: GCC 12 destroys aggregate temporaries of a
  // co_await expression twice.
  SunDayFolderArchive archive = sdoArchive(code_);
  co_return co_await scanSunDayFolders(std::move(archive), window);
}

QCoro::Task<SunFrameResult> SdoBrowseFrameSource::frameAt(base::DateTime moment) const {
  SunDayFolderArchive archive = sdoArchive(code_);
  // Only the moment's own UTC day is searched; a day whose listing has no frame gives notFound,
  // not a neighbouring day's frame.
  co_return co_await nearestInSunDayFolder(std::move(archive), moment);
}

}  // namespace orvane::weather
