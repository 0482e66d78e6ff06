/*
 * Runs a looping frame player over black and hands the shown frame's index back to whoever opened
 * it. Timer ticks, slider moves and the first show all end in showFrame(), which clamps the index,
 * has the subclass put up the image, brings the slider in line and places the overlays again.
 * Closing goes through closeViewer(), which gives the index to the page's route.
 * pushFullScreenPage() puts such a page on the navigator and waits for that result.
 */
#include "weather/space_weather/ui/full_screen_frame_page.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "common/l10n/view_message.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/cards/card_controls.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route.h"
#include "weather/aurora/ui/aurora_image_view.h"

namespace orvane::weather {
namespace {

const QColor kScrim(0, 0, 0, 115);  // black at 45 %

// The round close control: a white close icon of 22 on black at 45 % with
// 7 px around it; the whole square takes the tap.
class RoundCloseControl : public QAbstractButton {
 public:
  explicit RoundCloseControl(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(36, 36);
    setCursor(Qt::PointingHandCursor);
    setObjectName("fullScreenFrameClose");
  }
  // Looked up when the page is shown, not in the constructor, because the message lookup starts
  // from this widget.
  void refreshTexts() {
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
    painter.setFont(platform::ui::materialIconFont(22));
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, platform::ui::materialIcon("close"));
  }
};

// The frame slider: 3 px track, accent before the thumb, white 24 % after,
// and (when given) the frame nearest now as a white 54 % secondary track.
class FrameSlider : public QSlider {
 public:
  FrameSlider(std::optional<int> nowIndex, QWidget* parent) : QSlider(Qt::Horizontal, parent), nowIndex_(nowIndex) {
    setMinimumHeight(28);
    setFocusPolicy(Qt::NoFocus);
    setObjectName("fullScreenFrameSlider");
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = common::toQColor(common::currentPalette().accent);
    const double left = 14, right = width() - 14.0, y = height() / 2.0;
    // At least 1, so that a single frame, with the range 0 to 0, does not divide by zero.
    const double span = std::max(1, maximum() - minimum());
    // Maps a value to its x between the 14 px insets. At a width of 228 with the range 0 to 10,
    // value 5 lands at 14 + 200 * 5 / 10 = 114.
    auto xOf = [&](int value) { return left + (right - left) * (value - minimum()) / span; };
    const double thumb = xOf(value());
    painter.setPen(QPen(QColor(255, 255, 255, 0x3D), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(left, y), QPointF(right, y));
    // Drawn before the accent line, which covers it up to the thumb. With the thumb at 5 and the
    // now frame at 8, the stretch from 5 to 8 stays visible.
    if (nowIndex_) {
      painter.setPen(QPen(QColor(255, 255, 255, 0x8A), 3, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(QPointF(left, y), QPointF(xOf(std::clamp(*nowIndex_, minimum(), maximum())), y));
    }
    painter.setPen(QPen(accent, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(left, y), QPointF(thumb, y));
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawEllipse(QPointF(thumb, y), 7, 7);
  }

 private:
  std::optional<int> nowIndex_;
};

}  // namespace

// The count is kept at 1 or more even for an empty list, so the clamps to count_ - 1 and the
// modulo in advance() stay valid. No frame is shown here: showImage() is pure virtual at this
// point, so the subclass calls showFirstFrame() once its own members are set.
FullScreenFramePage::FullScreenFramePage(int count, int startIndex, std::optional<int> nowIndex, QWidget* parent)
    : QWidget(parent), count_(std::max(1, count)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  index_ = std::clamp(startIndex, 0, count_ - 1);

  image_ = new AuroraImageView(this);
  closeButton_ = new RoundCloseControl(this);
  connect(static_cast<QAbstractButton*>(closeButton_), &QAbstractButton::clicked, this, [this] { closeViewer(); });

  playTimer_ = new QTimer(this);
  playTimer_->setInterval(kPlaybackIntervalMs);
  connect(playTimer_, &QTimer::timeout, this, [this] { advance(); });

  bottomBar_ = new QWidget(this);
  auto* row = new QHBoxLayout(bottomBar_);
  row->setContentsMargins(12, 0, 16, 10);
  row->setSpacing(12);
  playButton_ = new common::PlayPauseButton([this] { toggle(); }, false, true, std::nullopt, bottomBar_);
  row->addWidget(playButton_);
  slider_ = new FrameSlider(nowIndex, bottomBar_);
  slider_->setRange(0, count_ - 1);
  slider_->setValue(index_);
  connect(slider_, &QSlider::sliderMoved, this, [this](int value) { scrubTo(value); });
  // Covers moves without a drag, such as a click on the track or the wheel. The signal comes
  // before value() changes, hence sliderPosition(). During a drag it is sent too, and sliderMoved
  // already handles that.
  connect(slider_, &QSlider::actionTriggered, this, [this](int) {
    if (!slider_->isSliderDown()) scrubTo(slider_->sliderPosition());
  });
  row->addWidget(slider_, 1);
}

FullScreenFramePage::~FullScreenFramePage() { playTimer_->stop(); }

void FullScreenFramePage::showFrame(int index) {
  index_ = std::clamp(index, 0, count_ - 1);
  showImage(index_);
  // The first call comes from a constructor, before the page is visible, so frameChanged() is left
  // out there and made up for by showEvent().
  if (isVisible()) frameChanged();
  if (slider_->value() != index_) {
    // With its signals blocked, the slider can follow the frame without reaching scrubTo(), which
    // would stop the playback.
    const QSignalBlocker quiet(slider_);
    slider_->setValue(index_);
  }
  layoutOverlays();
}

void FullScreenFramePage::replacePlayButton() {
  // The button shows its state from construction: put a new one in its place.
  auto* row = static_cast<QHBoxLayout*>(bottomBar_->layout());
  // Reads playing_, so toggle() must flip it before calling here.
  auto* next = new common::PlayPauseButton([this] { toggle(); }, playing_, true, std::nullopt, bottomBar_);
  // replaceWidget() hands back the old layout item, which the caller owns. Deleting it leaves the
  // old button itself alive.
  delete row->replaceWidget(playButton_, next);
  // It may be the sender of this press: hidden now, deleted after it.
  playButton_->hide();
  playButton_->deleteLater();
  playButton_ = next;
  next->show();
  // Places the new button at once instead of on a later layout pass.
  row->activate();
}

void FullScreenFramePage::toggle() {
  playing_ = !playing_;
  playTimer_->stop();
  if (playing_) playTimer_->start();
  replacePlayButton();
}

void FullScreenFramePage::advance() {
  // The timer keeps running while the page is hidden, but the frame stands still.
  if (!isVisible()) return;
  // Wraps round: with 10 frames, 9 is followed by 0.
  showFrame((index_ + 1) % count_);
}

void FullScreenFramePage::scrubTo(double value) {
  if (playing_) toggle();
  // NaN and both infinities become frame 0, and 3.6 becomes 4. The clamp below works on doubles
  // because converting an out-of-range double to int is undefined.
  const double rounded = std::isfinite(value) ? std::round(value) : 0;
  showFrame(static_cast<int>(std::clamp(rounded, 0.0, static_cast<double>(count_ - 1))));
}

void FullScreenFramePage::closeViewer() {
  playTimer_->stop();
  // Without a route around the page the call just stops the timer.
  if (platform::ui::Route* route = platform::ui::Route::of(this)) route->close(index_);
}

void FullScreenFramePage::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
    closeViewer();
    return;
  }
  QWidget::keyPressEvent(event);
}

void FullScreenFramePage::resizeEvent(QResizeEvent*) { layoutOverlays(); }

void FullScreenFramePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  static_cast<RoundCloseControl*>(closeButton_)->refreshTexts();
  // Shows the same frame again now that the page is visible, so that frameChanged() runs and its
  // texts get set.
  showFrame(index_);
}

void FullScreenFramePage::layoutOverlays() {
  const QRect area = rect().marginsRemoved(contentsMargins());  // the safe area
  image_->setGeometry(area);
  closeButton_->move(area.left() + 6, area.top() + 6);
  const int barHeight = bottomBar_->sizeHint().height();
  // QRect::bottom() is the last row inside, hence the + 1. In an area of rows 0 to 799 a bar 60
  // high starts at 740 and ends on 799.
  bottomBar_->setGeometry(area.left(), area.bottom() + 1 - barHeight, area.width(), barHeight);
  bottomBar_->raise();
  closeButton_->raise();
  // Comes last, so a subclass can raise its own overlays above the shared ones.
  layoutExtras(area);
}

void FullScreenFramePage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
}

QCoro::Task<nlohmann::json> pushFullScreenPage(QWidget* context, QWidget* page, std::string routeName,
                                               std::function<void()> close) {
  platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(context);
  if (!navigator) {
    // The page is owned here until a route takes it, so it is deleted when there is no navigator.
    // The null result tells the caller that nothing was opened.
    delete page;
    co_return nlohmann::json();
  }
  const platform::ui::PageRouteOptions noTransition{.enter = {std::chrono::milliseconds(0), platform::ui::curves::linear},
                                                    .exit = {std::chrono::milliseconds(0), platform::ui::curves::linear}};
  auto route = std::make_unique<platform::ui::PageRoute>(
      page, platform::ui::RouteSettings{.name = std::move(routeName)}, noTransition);
  // Becomes null when the page is destroyed, so the guard does not call `close` for a page that is
  // gone.
  const QPointer<QWidget> shown(page);
  route->setPopGuard([shown, close = std::move(close)] {
    // A back request closes with the page's own result.
    if (shown) close();
    return false;
  });
  co_return co_await navigator->push(std::move(route));
}

}  // namespace orvane::weather
