/*
 * Reads H-alpha frames from an archive with one folder of images per UTC day. One description of
 * that archive, with its folder address, listing reader and log prefixes, goes to the shared
 * day-folder code. That code fetches the listings and turns failures into results.
 */
#include "weather/sun_imagery/gong_halpha_frame_source.h"

#include <utility>

#include "weather/sun_imagery/core/sun_frame_listing.h"
#include "weather/sun_imagery/sun_day_folder_archive.h"
#include "weather/sun_imagery/sun_imagery_services.h"

namespace orvane::weather {
namespace {

SunDayFolderArchive gongArchive() {
  return {
      .source = "GONG H-alpha",
      .folderUrl = [](const base::DateTime& day) {
        return sunImageryServiceAddress(kGongHostKey, kDefaultGongHost) + gongDayFolderPath(day);
      },
      .framesOf = [](std::string_view listing, const std::string& folderUrl) {
        return listedGongFrames(listing, folderUrl);
      },
      .listFailureLog = "GONG H-alpha browse fetch failed (",
      .atFailureLog = "_fetchGongHalphaFrameAt failed (",
  };
}

}  // namespace

QCoro::Task<SunFrameListResult> GongHalphaFrameSource::frameList(base::Duration window) const {
  // A local, not a temporary: GCC 12 destroys aggregate temporaries of a
  // co_await expression twice.
  SunDayFolderArchive archive = gongArchive();
  co_return co_await scanSunDayFolders(std::move(archive), window);
}

QCoro::Task<SunFrameResult> GongHalphaFrameSource::frameAt(base::DateTime moment) const {
  SunDayFolderArchive archive = gongArchive();
  // Only the folder of the moment's UTC day is read: for 00:05 the answer is never a frame of
  // 23:58 the evening before.
  co_return co_await nearestInSunDayFolder(std::move(archive), moment);
}

}  // namespace orvane::weather
