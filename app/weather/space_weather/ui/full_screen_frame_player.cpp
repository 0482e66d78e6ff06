/*
 * Plays encoded images held in memory, decoding the one at the index the base page asks for. The
 * opening coroutine makes the page, pushes it and turns the route's JSON result into an optional
 * index.
 */
#include "weather/space_weather/ui/full_screen_frame_player.h"

#include <QImage>
#include <QPointer>

#include "weather/aurora/ui/aurora_image_view.h"

namespace orvane::weather {

// The base is initialised first, so frames.size() is read before the list is moved into frames_.
FullScreenFramePlayer::FullScreenFramePlayer(std::vector<QByteArray> frames, int startIndex, QWidget* parent)
    : FullScreenFramePage(static_cast<int>(frames.size()), startIndex, std::nullopt, parent),
      frames_(std::move(frames)) {
  setObjectName("fullScreenFramePlayer");
  showFirstFrame();
}

void FullScreenFramePlayer::showImage(int index) {
  // The base counts one frame even for an empty list, so index 0 would reach past its end.
  if (frames_.empty()) return;
  imageView()->setImage(QImage::fromData(frames_[static_cast<std::size_t>(index)]));
}

QCoro::Task<std::optional<int>> openFullScreenFramePlayer(QWidget* context, std::vector<QByteArray> frames,
                                                          int startIndex) {
  if (frames.empty()) co_return std::nullopt;
  auto* player = new FullScreenFramePlayer(std::move(frames), startIndex);
  const QPointer<FullScreenFramePlayer> page(player);
  const nlohmann::json result = co_await pushFullScreenPage(context, player, "weather.full_screen_frame_player", [page] {
    if (page) page->closeViewer();
  });
  // A null result, as when no navigator was found, is not an integer and becomes none.
  if (!result.is_number_integer()) co_return std::nullopt;
  co_return result.get<int>();
}

}  // namespace orvane::weather
