/*
 * Plays timed frames loaded by URL and labels each with its time and whether it lies ahead of the
 * clock. The base page drives the order: showImage() starts the image, frameChanged() writes the
 * chip, then layoutExtras() places it. The opening coroutine pushes the page and returns the index
 * it closed with.
 */
#include "weather/space_weather/ui/full_screen_frame_viewer.h"

#include <QFontInfo>
#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "common/format/date_formatters.h"
#include "common/l10n/view_message.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/view_format_context.h"
#include "weather/aurora/ui/aurora_image_view.h"

namespace orvane::weather {

FullScreenFrameViewer::FullScreenFrameViewer(std::vector<AnimationFrame> frames, int startIndex, int nowIndex,
                                             std::function<base::DateTime()> now, QWidget* parent)
    : FullScreenFramePage(static_cast<int>(frames.size()), startIndex, nowIndex, parent),
      frames_(std::move(frames)),
      now_(std::move(now)),
      nowIndex_(nowIndex) {
  setObjectName("fullScreenFrameViewer");
  imageView()->setKeepsImageWhileLoading(true);
  timeChip_ = new QLabel(this);
  timeChip_->setObjectName("fullScreenFrameTime");
  timeChip_->setTextFormat(Qt::RichText);
  timeChip_->setStyleSheet(
      QStringLiteral("QLabel { color: white; background: rgba(0,0,0,115); border-radius: 10px; padding: 5px 10px; }"));
  // Must follow the making of the chip and the image settings, as it already loads an image and
  // lays out the overlays.
  showFirstFrame();
}

QString FullScreenFrameViewer::timeChipText() const {
  if (frames_.empty()) return {};
  const AnimationFrame& frame = frames_[static_cast<std::size_t>(index())];
  const common::FormatContext format = common::viewFormatContext(this);
  const QString when =
      QString::fromStdString(common::formatDateAndClockTime(format, frame.time.toLocal()))
          .toHtmlEscaped()
          .replace(QStringLiteral("  "), QStringLiteral("&nbsp;&nbsp;"));  // rich text would fold the two spaces
  // Compared with the clock each time the text is made, so a frame's tag can change while the page
  // is open. A frame exactly at the current time counts as measured.
  const bool forecast = frame.time.microsecondsSinceEpoch() > now_().microsecondsSinceEpoch();
  const QString tag = common::viewMessage(this, forecast ? "text_forecast" : "sw_measured").toHtmlEscaped();
  const QString colour =
      forecast ? common::toQColor(common::currentPalette().accent).name() : QStringLiteral("rgba(255,255,255,153)");
  // QFontInfo gives pixels even for a font set in points, where QFont::pixelSize() is -1. A 16 px
  // font gives 13.6, rounded to 14.
  const int tagPixels = std::max(1, static_cast<int>(std::lround(QFontInfo(font()).pixelSize() * 0.85)));
  // The first arg() fills %1 and %2 together, then each further call fills the lowest marker left:
  // the size %3, the tag %4.
  return QStringLiteral("<b>%1</b>&nbsp;&nbsp;<span style=\"color:%2; font-weight:700; font-size:%3px\">%4</span>")
      .arg(when, colour)
      .arg(tagPixels)
      .arg(tag);
}

void FullScreenFrameViewer::showImage(int index) {
  if (frames_.empty()) return;
  imageView()->setUrl(frames_[static_cast<std::size_t>(index)].url);
}

void FullScreenFrameViewer::frameChanged() {
  // Texts need the messages above the page: set once it is shown.
  timeChip_->setText(timeChipText());
  // The chip must have its new size before layoutExtras() runs, which places it by its width.
  timeChip_->adjustSize();
}

void FullScreenFrameViewer::layoutExtras(const QRect& area) {
  if (!timeChip_) return;
  // Keeps the right edge fixed while the text width varies. With area.right() at 399 and a chip
  // 120 wide, x is 270, which leaves 10 px free at the right.
  timeChip_->move(area.right() + 1 - 10 - timeChip_->width(), area.top() + 10);
  timeChip_->raise();
}

QCoro::Task<std::optional<int>> openFullScreenFrameViewer(QWidget* context, std::vector<AnimationFrame> frames,
                                                          int startIndex, int nowIndex) {
  if (frames.empty()) co_return std::nullopt;
  auto* viewer = new FullScreenFrameViewer(std::move(frames), startIndex, nowIndex);
  // The back request may come after the page was destroyed, and this pointer is then null.
  const QPointer<FullScreenFrameViewer> page(viewer);
  const nlohmann::json result = co_await pushFullScreenPage(context, viewer, "weather.full_screen_frames", [page] {
    if (page) page->closeViewer();
  });
  if (!result.is_number_integer()) co_return std::nullopt;
  co_return result.get<int>();
}

}  // namespace orvane::weather
