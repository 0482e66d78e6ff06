/*
 * Turns a sky-drag status into the texts and flags of a banner and places that banner at the
 * bottom of an area. skyDragBannerContent picks a headline and, when the status has one, a detail
 * line; placeSkyDragChip then works from the banner's own size hints, so the content should be set
 * before it is placed.
 */
#include "viewfinder/page/ui/sky_drag_chip.h"

#include <algorithm>
#include <cmath>

#include "common/format/length_formatters.h"
#include "l10n/generated/viviz_messages.h"

namespace orvane::viewfinder {

namespace {

std::string headlineText(const SkyDragStatus& status, const l10n::viviz::Messages& m) {
  switch (status.headline) {
    case SkyDragHeadline::searching:
      return m.vrSkyDragSearching();
    case SkyDragHeadline::hint:
      return m.vrSkyDragHint();
    case SkyDragHeadline::sunLowerLimb:
      return m.vrSkyDragSunLowerLimb();
    case SkyDragHeadline::sunCentre:
      return m.vrSkyDragSunCentre();
    case SkyDragHeadline::sunUpperLimb:
      return m.vrSkyDragSunUpperLimb();
    case SkyDragHeadline::alignedSun:
      return m.vrSkyDragAlignedSun();
    case SkyDragHeadline::moonLowerLimb:
      return m.vrSkyDragMoonLowerLimb();
    case SkyDragHeadline::moonCentre:
      return m.vrSkyDragMoonCentre();
    case SkyDragHeadline::moonUpperLimb:
      return m.vrSkyDragMoonUpperLimb();
    case SkyDragHeadline::alignedMoon:
      return m.vrSkyDragAlignedMoon();
    case SkyDragHeadline::offset:
      break;
  }
  // Reached for the offset headline; a status that carries no offset is written with a default one
  // instead of being dereferenced empty.
  const SkyDragOffset offset = status.offset.value_or(SkyDragOffset{});
  return m.vrSkyDragOffset(formatSignedDegrees(offset.azimuth), formatSignedDegrees(offset.altitude));
}

std::string detailText(const SkyDragStatus& status, SkyDragDetail detail, const l10n::viviz::Messages& m,
                       const std::function<std::string(std::int64_t)>& formatTime) {
  switch (detail) {
    case SkyDragDetail::noTerrain:
      return m.vrSkyDragNoTerrain();
    case SkyDragDetail::sunNeverReaches:
      return m.vrSkyDragSunNeverReaches();
    case SkyDragDetail::moonNeverReaches:
      return m.vrSkyDragMoonNeverReaches();
    case SkyDragDetail::noGround:
      return m.vrSkyDragNoGround();
    case SkyDragDetail::preview:
      break;
  }
  // The preview is the one detail that reads the status's time and distance, so both must be
  // filled in for it.
  return m.vrSkyDragPreview(formatTime(status.previewTimeMicros),
                            common::formatDistanceMeters(status.previewDistanceMetres));
}

}  // namespace

SkyDragBannerContent skyDragBannerContent(const SkyDragStatus& status, const l10n::viviz::Messages& messages,
                                          const std::function<std::string(std::int64_t timeMicros)>& formatTime,
                                          std::function<void()> onClose) {
  SkyDragBannerContent content{.title = QString::fromStdString(headlineText(status, messages)),
                               .warning = status.error,
                               .searching = status.headline == SkyDragHeadline::searching,
                               .onClose = std::move(onClose)};
  // Without a detail the content keeps its default one, and `formatTime` is not called.
  if (status.detail) {
    content.detail = QString::fromStdString(detailText(status, *status.detail, messages, formatTime));
  }
  return content;
}

void placeSkyDragChip(SkyDragBanner& chip, QSize area, double bottomOccupancy, double bottomInset) {
  const SkyDragChipPlacement placement = skyDragChipPlacement(bottomOccupancy, bottomInset);
  // The margins can exceed a narrow area; the room then is 0 and not negative.
  const int room = std::max(0, area.width() - static_cast<int>(placement.left + placement.right));
  const int width = std::min({chip.sizeHint().width(), SkyDragBanner::kMaxWidth, room});
  // The height follows the final width, since a narrower chip wraps its text onto more lines. A
  // result of 0 or less means the height does not depend on the width, and the size hint serves
  // instead.
  const int height = chip.heightForWidth(width) > 0 ? chip.heightForWidth(width) : chip.sizeHint().height();
  // Centred between the margins: with a left margin of 16, a room of 368 and a width of 300, x is
  // 16 + 34 = 50.
  const int x = static_cast<int>(placement.left) + (room - width) / 2;
  // Measured from the chip's bottom edge: in an area 800 high, a bottom distance of 90 and a
  // height of 60 give y = 650.
  const int y = area.height() - static_cast<int>(std::lround(placement.bottom)) - height;
  chip.setGeometry(x, y, width, height);
}

}  // namespace orvane::viewfinder
