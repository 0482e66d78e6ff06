/*
 * Shows a list of aurora frames full screen on black, with a close button, a time label and, for
 * two or more frames, a play button and slider. Timer ticks, slider moves and the first show all
 * end in showFrame, which keeps frameIndex_ in range and brings picture, label, slider and layout
 * into line with it. openAuroraFrameViewer pushes the viewer as a page and waits. Closing hands
 * frameIndex_ to the route, and that number comes back to the caller as the frame last looked at.
 */
#include "weather/aurora/ui/aurora_frame_viewer.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "common/format/date_formatters.h"
#include "common/l10n/view_message.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/controls/view_format_context.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route.h"
#include "weather/aurora/ui/aurora_image_view.h"

namespace orvane::weather {
namespace {

constexpr int kMargin = 12;
const QColor kScrim(0, 0, 0, 115);  // black at 45 %

// The round close button: a white close icon on black at 45 %.
class RoundCloseButton : public QAbstractButton {
 public:
  explicit RoundCloseButton(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(44, 44);
    setCursor(Qt::PointingHandCursor);
  }

  // The tooltip is read once the button sits under the page's messages.
  void refreshTexts() {
    // Called from the viewer's showEvent, not from the constructor, because the message lookup
    // goes through the widget's place in the tree.
    setToolTip(common::viewMessage(this, "action_close"));
    setAccessibleName(toolTip());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kScrim);
    painter.drawEllipse(rect());
    painter.setFont(platform::ui::materialIconFont(24));
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, platform::ui::materialIcon("close"));
  }
};

// The frame slider: accent track and thumb, white 54 % for the rest, and a
// white 24 % mark at the frame nearest now.
class FrameSlider : public QSlider {
 public:
  FrameSlider(int nowIndex, QWidget* parent) : QSlider(Qt::Horizontal, parent), nowIndex_(nowIndex) {
    setMinimumHeight(36);
    // Without focus the slider leaves key presses to the viewer, which closes on Escape and Back.
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = common::toQColor(common::currentPalette().accent);
    // The 10 px inset leaves room for the thumb's radius of 9 at both ends of the track.
    const double left = 10, right = width() - 10.0, y = height() / 2.0;
    // At least 1, so a range with a single value doesn't divide by zero. With width 220 and range
    // 0 to 10, value 5 lands at 10 + 200 * 5 / 10 = 110.
    const double span = std::max(1, maximum() - minimum());
    auto xOf = [&](int value) { return left + (right - left) * (value - minimum()) / span; };
    const double thumb = xOf(value());
    painter.setPen(QPen(QColor(255, 255, 255, 138), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(thumb, y), QPointF(right, y));
    // An index outside the range is marked at the nearer end. The accent line is drawn after the
    // mark, so it covers the mark once the thumb has passed it.
    const double mark = xOf(std::clamp(nowIndex_, minimum(), maximum()));
    painter.setPen(QPen(QColor(255, 255, 255, 61), 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(mark - 3, y), QPointF(mark + 3, y));
    painter.setPen(QPen(accent, 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(left, y), QPointF(thumb, y));
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawEllipse(QPointF(thumb, y), 9, 9);
  }

 private:
  int nowIndex_;
};

// Builds rich text for the time label, so the formatted time and the message are escaped before
// they go into the markup. A frame timed at or before the present moment counts as observed and is
// greyed; a later one is a forecast in the accent colour. The choice is made on each call, so a
// frame can change kind while the viewer is open.
QString frameTimeHtml(const QWidget* view, const AuroraFrame& frame) {
  const common::FormatContext format = common::viewFormatContext(view);
  const base::DateTime local = frame.time.toLocal();
  const QString when = QString::fromStdString(common::formatMonthDay(format, local) + "  " +
                                              common::formatClockTime(format, local))
                           .toHtmlEscaped();
  const bool observed = frame.time.microsecondsSinceEpoch() <= base::DateTime::now().microsecondsSinceEpoch();
  const QString kind = common::viewMessage(view, observed ? "text_observed" : "text_forecast").toHtmlEscaped();
  const QString colour = observed ? QStringLiteral("rgba(255,255,255,153)")
                                  : common::toQColor(common::currentPalette().accent).name();
  return QStringLiteral("<b>%1</b>&nbsp;&nbsp;<span style=\"color:%2\">%3</span>").arg(when, colour, kind);
}

}  // namespace

AuroraFrameViewer::AuroraFrameViewer(std::vector<AuroraFrame> frames, int startIndex, int nowIndex, QWidget* parent)
    : QWidget(parent), frames_(std::move(frames)), nowIndex_(nowIndex) {
  // Qt won't clear the background first, which holds only as long as paintEvent fills the whole
  // rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
  setFocusPolicy(Qt::StrongFocus);
  // Stays 0 for an empty list, so the clamp below has valid bounds.
  const int last = std::max(0, static_cast<int>(frames_.size()) - 1);
  frameIndex_ = std::clamp(startIndex, 0, last);

  image_ = new AuroraImageView(this);
  closeButton_ = new RoundCloseButton(this);
  connect(static_cast<QAbstractButton*>(closeButton_), &QAbstractButton::clicked, this, [this] { closeViewer(); });

  timeLabel_ = new QLabel(this);
  timeLabel_->setTextFormat(Qt::RichText);
  timeLabel_->setStyleSheet(QStringLiteral("QLabel { color: white; background: rgba(0,0,0,115); border-radius: 10px;"
                                           " padding: 6px 10px; }"));

  playbackTimer_ = new QTimer(this);
  playbackTimer_->setInterval(kPlaybackIntervalMs);
  connect(playbackTimer_, &QTimer::timeout, this, [this] { advance(); });

  // A single frame has nothing to play or scrub, so the bar, button and slider aren't created;
  // showFrame and layoutOverlays check for that.
  if (frames_.size() >= 2) {
    bottomBar_ = new QWidget(this);
    auto* row = new QHBoxLayout(bottomBar_);
    row->setContentsMargins(kMargin, 0, kMargin, kMargin);
    row->setSpacing(8);
    playButton_ = new common::PlayPauseButton([this] { togglePlayback(); }, false, true, std::nullopt, bottomBar_);
    row->addWidget(playButton_);
    slider_ = new FrameSlider(nowIndex_, bottomBar_);
    slider_->setRange(0, last);
    slider_->setValue(frameIndex_);
    connect(slider_, &QSlider::sliderMoved, this, [this](int value) { scrubTo(value); });
    // Qt emits this signal before the value is updated, so the new place is read from
    // sliderPosition, not value. While the thumb is held, sliderMoved already does the work.
    connect(slider_, &QSlider::actionTriggered, this, [this](int) {
      // A click on the track: the slider's own step, taken as a scrub.
      if (!slider_->isSliderDown()) scrubTo(slider_->sliderPosition());
    });
    row->addWidget(slider_, 1);
  }
  showFrame(frameIndex_);
}

AuroraFrameViewer::~AuroraFrameViewer() { playbackTimer_->stop(); }

QWidget* AuroraFrameViewer::closeButton() const { return closeButton_; }

// Out-of-range indexes go to the nearest frame and an empty list changes nothing. The
// constructor's call sets the picture but no time text, as the viewer isn't visible yet; showEvent
// calls again to fill it in.
void AuroraFrameViewer::showFrame(int index) {
  if (frames_.empty()) return;
  frameIndex_ = std::clamp(index, 0, static_cast<int>(frames_.size()) - 1);
  const AuroraFrame& frame = frames_[static_cast<std::size_t>(frameIndex_)];
  image_->setUrl(frame.imageUrl);
  // Texts need the messages above the page: set once it is shown.
  if (isVisible()) {
    timeLabel_->setText(frameTimeHtml(this, frame));
    timeLabel_->adjustSize();
  }
  if (slider_ && slider_->value() != frameIndex_) {
    // setValue can emit sliderMoved while the thumb is held down, and that would come back through
    // scrubTo and stop playback.
    const QSignalBlocker quiet(slider_);
    slider_->setValue(frameIndex_);
  }
  // The label is aligned by its right edge, so a new text width means a new position.
  layoutOverlays();
}

void AuroraFrameViewer::togglePlayback() {
  if (frames_.size() < 2) return;
  playing_ = !playing_;
  // Stopping first gives the current frame a full interval before the first advance.
  playbackTimer_->stop();
  if (playing_) playbackTimer_->start();
  // The button shows its state from construction: put a new one in its place.
  auto* row = static_cast<QHBoxLayout*>(bottomBar_->layout());
  auto* next = new common::PlayPauseButton([this] { togglePlayback(); }, playing_, true, std::nullopt, bottomBar_);
  // replaceWidget returns the old layout item, which the caller owns; deleting it doesn't delete
  // the button.
  delete row->replaceWidget(playButton_, next);
  // It may be the sender of this press: hidden now, deleted after it.
  playButton_->hide();
  playButton_->deleteLater();
  playButton_ = next;
  next->show();
  row->activate();
}

void AuroraFrameViewer::advance() {
  // The timer keeps running while the viewer is hidden, but the frame holds still.
  if (!isVisible() || frames_.size() < 2) return;
  // Wraps round to the start: with 5 frames, index 4 is followed by (4 + 1) % 5 = 0.
  showFrame((frameIndex_ + 1) % static_cast<int>(frames_.size()));
}

void AuroraFrameViewer::scrubTo(double value) {
  // Taking hold of the slider ends playback, so the timer doesn't move the frame away from the
  // user's choice.
  if (playing_) togglePlayback();
  // A NaN or infinite value becomes 0, since casting it to int would be undefined.
  const double rounded = std::isfinite(value) ? std::round(value) : 0;
  showFrame(static_cast<int>(std::clamp(rounded, 0.0, static_cast<double>(frames_.size()) - 1)));
}

void AuroraFrameViewer::closeViewer() {
  playbackTimer_->stop();
  // The index passed here becomes the result that openAuroraFrameViewer is waiting for.
  if (platform::ui::Route* route = platform::ui::Route::of(this)) route->close(frameIndex_);
}

void AuroraFrameViewer::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
    closeViewer();
    return;
  }
  QWidget::keyPressEvent(event);
}

void AuroraFrameViewer::resizeEvent(QResizeEvent*) { layoutOverlays(); }

void AuroraFrameViewer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The cast holds because the constructor puts a RoundCloseButton in this member.
  static_cast<RoundCloseButton*>(closeButton_)->refreshTexts();
  showFrame(frameIndex_);
}

void AuroraFrameViewer::layoutOverlays() {
  const QMargins safe = contentsMargins();
  const QRect area = rect().marginsRemoved(safe);
  image_->setGeometry(area);
  closeButton_->move(area.left() + kMargin, area.top() + kMargin);
  timeLabel_->move(area.right() - kMargin - timeLabel_->width(), area.top() + kMargin + 4);
  if (bottomBar_) {
    const int barHeight = bottomBar_->sizeHint().height();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. In an area of height
    // 600 from row 0, a bar of 48 starts at 599 - 48 + 1 = 552 and ends on row 599.
    bottomBar_->setGeometry(area.left(), area.bottom() - barHeight + 1, area.width(), barHeight);
    bottomBar_->raise();
  }
  closeButton_->raise();
  timeLabel_->raise();
}

void AuroraFrameViewer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
}

QCoro::Task<int> openAuroraFrameViewer(QWidget* context, std::vector<AuroraFrame> frames, int startIndex,
                                       int nowIndex) {
  platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(context);
  // Worked out before the frames are moved into the viewer. It is returned when there is no
  // navigator, no frame, or no integer result from the route.
  const int fallback = std::clamp(startIndex, 0, std::max(0, static_cast<int>(frames.size()) - 1));
  if (!navigator || frames.empty()) co_return fallback;
  auto* viewer = new AuroraFrameViewer(std::move(frames), startIndex, nowIndex);
  auto route = std::make_unique<platform::ui::PageRoute>(viewer, platform::ui::RouteSettings{.name = "weather.aurora_viewer"});
  // The guard is kept by the route and may be called after the viewer is gone, so it holds a
  // pointer that turns null.
  QPointer<AuroraFrameViewer> page(viewer);
  route->setPopGuard([page] {
    // A back request closes with the frame on screen at that moment.
    if (page) page->closeViewer();
    return false;
  });
  // context isn't used after this suspension, so it needn't outlive the open viewer.
  const nlohmann::json result = co_await navigator->push(std::move(route));
  co_return result.is_number_integer() ? result.get<int>() : fallback;
}

}  // namespace orvane::weather
