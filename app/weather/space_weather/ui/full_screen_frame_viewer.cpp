#include "weather/space_weather/ui/full_screen_frame_viewer.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QSlider>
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
// the frame nearest now as a white 54 % secondary track from the start.
class FrameSlider : public QSlider {
 public:
  FrameSlider(int nowIndex, QWidget* parent) : QSlider(Qt::Horizontal, parent), nowIndex_(nowIndex) {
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
    const double span = std::max(1, maximum() - minimum());
    auto xOf = [&](int value) { return left + (right - left) * (value - minimum()) / span; };
    const double thumb = xOf(value());
    painter.setPen(QPen(QColor(255, 255, 255, 0x3D), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(left, y), QPointF(right, y));
    painter.setPen(QPen(QColor(255, 255, 255, 0x8A), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(left, y), QPointF(xOf(std::clamp(nowIndex_, minimum(), maximum())), y));
    painter.setPen(QPen(accent, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(left, y), QPointF(thumb, y));
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    painter.drawEllipse(QPointF(thumb, y), 7, 7);
  }

 private:
  int nowIndex_;
};

}  // namespace

FullScreenFrameViewer::FullScreenFrameViewer(std::vector<AnimationFrame> frames, int startIndex, int nowIndex,
                                             std::function<base::DateTime()> now, QWidget* parent)
    : QWidget(parent), frames_(std::move(frames)), now_(std::move(now)), nowIndex_(nowIndex) {
  setObjectName("fullScreenFrameViewer");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  const int last = std::max(0, static_cast<int>(frames_.size()) - 1);
  index_ = std::clamp(startIndex, 0, last);

  image_ = new AuroraImageView(this);
  image_->setKeepsImageWhileLoading(true);
  closeButton_ = new RoundCloseControl(this);
  connect(static_cast<QAbstractButton*>(closeButton_), &QAbstractButton::clicked, this, [this] { closeViewer(); });

  timeChip_ = new QLabel(this);
  timeChip_->setObjectName("fullScreenFrameTime");
  timeChip_->setTextFormat(Qt::RichText);
  timeChip_->setStyleSheet(
      QStringLiteral("QLabel { color: white; background: rgba(0,0,0,115); border-radius: 10px; padding: 5px 10px; }"));

  playTimer_ = new QTimer(this);
  playTimer_->setInterval(kPlaybackIntervalMs);
  connect(playTimer_, &QTimer::timeout, this, [this] { advance(); });

  bottomBar_ = new QWidget(this);
  auto* row = new QHBoxLayout(bottomBar_);
  row->setContentsMargins(12, 0, 16, 10);
  row->setSpacing(12);
  playButton_ = new common::PlayPauseButton([this] { toggle(); }, false, true, std::nullopt, bottomBar_);
  row->addWidget(playButton_);
  slider_ = new FrameSlider(nowIndex_, bottomBar_);
  slider_->setRange(0, last);
  slider_->setValue(index_);
  connect(slider_, &QSlider::sliderMoved, this, [this](int value) { scrubTo(value); });
  connect(slider_, &QSlider::actionTriggered, this, [this](int) {
    if (!slider_->isSliderDown()) scrubTo(slider_->sliderPosition());
  });
  row->addWidget(slider_, 1);
  showFrame(index_);
}

FullScreenFrameViewer::~FullScreenFrameViewer() { playTimer_->stop(); }

QString FullScreenFrameViewer::timeChipText() const {
  if (frames_.empty()) return {};
  const AnimationFrame& frame = frames_[static_cast<std::size_t>(index_)];
  const common::FormatContext format = common::viewFormatContext(this);
  const QString when =
      QString::fromStdString(common::formatDateAndClockTime(format, frame.time.toLocal()))
          .toHtmlEscaped()
          .replace(QStringLiteral("  "), QStringLiteral("&nbsp;&nbsp;"));  // rich text would fold the two spaces
  const bool forecast = frame.time.microsecondsSinceEpoch() > now_().microsecondsSinceEpoch();
  const QString tag = common::viewMessage(this, forecast ? "text_forecast" : "sw_measured").toHtmlEscaped();
  const QString colour =
      forecast ? common::toQColor(common::currentPalette().accent).name() : QStringLiteral("rgba(255,255,255,153)");
  const int tagPixels = std::max(1, static_cast<int>(std::lround(QFontInfo(font()).pixelSize() * 0.85)));
  return QStringLiteral("<b>%1</b>&nbsp;&nbsp;<span style=\"color:%2; font-weight:700; font-size:%3px\">%4</span>")
      .arg(when, colour)
      .arg(tagPixels)
      .arg(tag);
}

void FullScreenFrameViewer::showFrame(int index) {
  if (frames_.empty()) return;
  index_ = std::clamp(index, 0, static_cast<int>(frames_.size()) - 1);
  image_->setUrl(frames_[static_cast<std::size_t>(index_)].url);
  // Texts need the messages above the page: set once it is shown.
  if (isVisible()) {
    timeChip_->setText(timeChipText());
    timeChip_->adjustSize();
  }
  if (slider_->value() != index_) {
    const QSignalBlocker quiet(slider_);
    slider_->setValue(index_);
  }
  layoutOverlays();
}

void FullScreenFrameViewer::replacePlayButton() {
  // The button shows its state from construction: put a new one in its place.
  auto* row = static_cast<QHBoxLayout*>(bottomBar_->layout());
  auto* next = new common::PlayPauseButton([this] { toggle(); }, playing_, true, std::nullopt, bottomBar_);
  delete row->replaceWidget(playButton_, next);
  // It may be the sender of this press: hidden now, deleted after it.
  playButton_->hide();
  playButton_->deleteLater();
  playButton_ = next;
  next->show();
  row->activate();
}

void FullScreenFrameViewer::toggle() {
  playing_ = !playing_;
  playTimer_->stop();
  if (playing_) playTimer_->start();
  replacePlayButton();
}

void FullScreenFrameViewer::advance() {
  if (!isVisible() || frames_.empty()) return;
  showFrame((index_ + 1) % static_cast<int>(frames_.size()));
}

void FullScreenFrameViewer::scrubTo(double value) {
  if (playing_) toggle();
  const double rounded = std::isfinite(value) ? std::round(value) : 0;
  showFrame(static_cast<int>(std::clamp(rounded, 0.0, std::max(0.0, static_cast<double>(frames_.size()) - 1))));
}

void FullScreenFrameViewer::closeViewer() {
  playTimer_->stop();
  if (platform::ui::Route* route = platform::ui::Route::of(this)) route->close(index_);
}

void FullScreenFrameViewer::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
    closeViewer();
    return;
  }
  QWidget::keyPressEvent(event);
}

void FullScreenFrameViewer::resizeEvent(QResizeEvent*) { layoutOverlays(); }

void FullScreenFrameViewer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  static_cast<RoundCloseControl*>(closeButton_)->refreshTexts();
  showFrame(index_);
}

void FullScreenFrameViewer::layoutOverlays() {
  const QRect area = rect().marginsRemoved(contentsMargins());  // the safe area
  image_->setGeometry(area);
  closeButton_->move(area.left() + 6, area.top() + 6);
  timeChip_->move(area.right() + 1 - 10 - timeChip_->width(), area.top() + 10);
  const int barHeight = bottomBar_->sizeHint().height();
  bottomBar_->setGeometry(area.left(), area.bottom() + 1 - barHeight, area.width(), barHeight);
  bottomBar_->raise();
  closeButton_->raise();
  timeChip_->raise();
}

void FullScreenFrameViewer::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
}

QCoro::Task<std::optional<int>> openFullScreenFrameViewer(QWidget* context, std::vector<AnimationFrame> frames,
                                                          int startIndex, int nowIndex) {
  platform::ui::Navigator* navigator = platform::ui::Navigator::rootOf(context);
  if (!navigator || frames.empty()) co_return std::nullopt;
  auto* viewer = new FullScreenFrameViewer(std::move(frames), startIndex, nowIndex);
  const platform::ui::PageRouteOptions noTransition{.enter = {std::chrono::milliseconds(0), platform::ui::curves::linear},
                                                    .exit = {std::chrono::milliseconds(0), platform::ui::curves::linear}};
  auto route = std::make_unique<platform::ui::PageRoute>(
      viewer, platform::ui::RouteSettings{.name = "weather.full_screen_frames"}, noTransition);
  QPointer<FullScreenFrameViewer> page(viewer);
  route->setPopGuard([page] {
    // A back request closes with the frame on screen at that moment.
    if (page) page->closeViewer();
    return false;
  });
  const nlohmann::json result = co_await navigator->push(std::move(route));
  if (!result.is_number_integer()) co_return std::nullopt;
  co_return result.get<int>();
}

}  // namespace orvane::weather
