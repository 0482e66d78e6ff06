/*
 * Shows a series of forecast or measured images as a card that can be played, scrubbed and opened
 * full screen. AnimationPlayer holds the frames, the index and the playback state; its rebuild
 * callback queues a rebuild(), which clears the content and builds it again from that state. Input
 * runs the other way: the buttons and the slider call the player, mostly through weak pointers,
 * and the next rebuild shows the result. What has to outlast a rebuild, such as the last image, is
 * therefore kept in the card and not in the widgets.
 */
#include "weather/space_weather/ui/animation_player_card.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "common/format/date_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/view_format_context.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/cards/cached_network_image.h"
#include "weather/space_weather/animation_product_label.h"
#include "weather/space_weather/ui/full_screen_frame_viewer.h"
#include "weather/space_weather/ui/model_source_picker.h"

namespace orvane::weather {
namespace {

QColor withAlpha(QColor colour, double opacity) {
  colour.setAlphaF(static_cast<float>(opacity));
  return colour;
}

// The frame image on black, fitted inside the full width (contain) and
// clipped to corners of 10; a 160 px box with a broken-image icon when the
// image cannot be shown. While it loads it shows `previous`, the image of the
// box it replaces, so that playback does not blink. The full-screen button
// sits 6 px from the bottom right.
class FrameImageBox : public QWidget {
 public:
  FrameImageBox(std::string url, QImage previous, std::function<void(const QImage&)> onLoaded,
                std::function<void()> onFullScreen, QWidget* parent)
      : QWidget(parent), url_(std::move(url)), image_(std::move(previous)) {
    setObjectName("animationFrameImage");
    auto* button = new FullScreenButton(std::move(onFullScreen), this);
    button_ = button;
    setMinimumHeight(kFallbackHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const QPointer<FrameImageBox> self(this);
    // The load may end after a rebuild has deleted this box, hence the QPointer checked below. The
    // address and the callback are passed as arguments, not captured: a coroutine keeps its
    // parameters in its own frame, while the captures of this temporary lambda would be gone after
    // the first suspension.
    platform::runDetached([](QPointer<FrameImageBox> box, std::string address,
                             std::function<void(const QImage&)> loaded) -> QCoro::Task<> {
      QImage image;
      try {
        image = co_await CachedUrlImage{.url = address}.load();
      } catch (const std::exception&) {
        // The broken-image box says it; the pre-cache logs the failure.
      }
      if (!box) co_return;
      // Replaces the previous frame's image even after a failure. The null image then makes
      // paintEvent() draw the icon, where the old picture would pass for the new frame.
      box->image_ = std::move(image);
      box->failed_ = box->image_.isNull();
      // The new image may have other proportions, so the layout has to ask heightForWidth() again.
      box->updateGeometry();
      box->update();
      if (loaded) loaded(box->image_);
    }(self, url_, std::move(onLoaded)));
  }

  bool failed() const { return failed_; }
  bool hasImage() const { return !image_.isNull(); }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    if (image_.isNull() || image_.width() <= 0) return kFallbackHeight;
    // Keeps the image's proportions: 1200 x 800 at a width of 600 gives 600 * 800 / 1200 = 400.
    // The lower bound of 1 covers very flat images, whose integer division would give 0.
    return std::max(1, width * image_.height() / image_.width());
  }
  QSize sizeHint() const override { return QSize(320, heightForWidth(320)); }

 protected:
  void resizeEvent(QResizeEvent*) override {
    button_->move(width() - 6 - button_->width(), height() - 6 - button_->height());
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 10, 10);
    painter.setClipPath(clip);
    painter.fillRect(rect(), Qt::black);
    if (!image_.isNull()) {
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      // The height can differ from heightForWidth(), so the image is fitted and centred: 1200 x
      // 800 in a box of 600 x 500 becomes 600 x 400, with 50 px of black above and below.
      const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
      const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
      painter.drawImage(target, image_);
    } else if (failed_) {
      painter.setFont(platform::ui::materialIconFont(48));
      painter.setPen(QColor(255, 255, 255, 61));
      painter.drawText(rect(), Qt::AlignCenter, platform::ui::materialIcon("broken_image_outlined"));
    }
  }

 private:
  static constexpr int kFallbackHeight = 160;

  class FullScreenButton : public QAbstractButton {
   public:
    FullScreenButton(std::function<void()> onPressed, QWidget* parent) : QAbstractButton(parent) {
      setObjectName("animationFullScreenButton");
      setFixedSize(36, 36);
      setCursor(Qt::PointingHandCursor);
      connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] { onPressed(); });
    }

   protected:
    void paintEvent(QPaintEvent*) override {
      QPainter painter(this);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(0, 0, 0, 115));
      painter.drawEllipse(rect());
      painter.setFont(platform::ui::materialIconFont(22));
      painter.setPen(Qt::white);
      painter.drawText(rect(), Qt::AlignCenter, platform::ui::materialIcon("fullscreen_rounded"));
    }
  };

  std::string url_;
  QImage image_;
  bool failed_ = false;
  QWidget* button_ = nullptr;
};

// The player's slider: 3 px track, accent before the thumb, border after,
// dim text at 50 % up to the frame nearest now; thumb of radius 7.
class PlayerSlider : public QSlider {
 public:
  PlayerSlider(int nowIndex, QWidget* parent) : QSlider(Qt::Horizontal, parent), nowIndex_(nowIndex) {
    setObjectName("animationSlider");
    setMinimumHeight(28);
    setFocusPolicy(Qt::NoFocus);
  }
  int nowIndex() const { return nowIndex_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    const platform::ui::ThemeColors& colours = platform::ui::Theme::of(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The thumb has a radius of 7, so insets of 14 keep it whole at both ends.
    const double left = 14, right = width() - 14.0, y = height() / 2.0;
    // A single frame gives the range 0 to 0; a span of at least 1 avoids the division by zero in
    // xOf() and leaves the thumb at the left end.
    const double span = std::max(1, maximum() - minimum());
    // For frames 0 to 10 and a width of 228, the track runs from 14 to 214 and frame 5 lies at 14
    // + 200 * 5 / 10 = 114.
    auto xOf = [&](int value) { return left + (right - left) * (value - minimum()) / span; };
    const double thumb = xOf(value());
    // The order of the three lines matters, as each covers the one before. The dim stretch shows
    // only between the thumb and the frame nearest now, and is hidden once the thumb has passed
    // that frame.
    painter.setPen(QPen(colours.border, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(left, y), QPointF(right, y));
    painter.setPen(QPen(withAlpha(colours.dimText, 0.5), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(left, y), QPointF(xOf(std::clamp(nowIndex_, minimum(), maximum())), y));
    painter.setPen(QPen(colours.accent, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(left, y), QPointF(thumb, y));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.accent);
    painter.drawEllipse(QPointF(thumb, y), 7, 7);
  }

 private:
  int nowIndex_;
};

// The rounded button that shows the current product and opens the sheet.
class ModelSourceButton : public QAbstractButton {
 public:
  ModelSourceButton(QString label, std::function<void()> onPressed, QWidget* parent) : QAbstractButton(parent) {
    setObjectName("modelSourceButton");
    setText(label);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] { onPressed(); });
  }
  QSize sizeHint() const override {
    const QFontMetrics metrics(labelFont());
    // Padding, text, gap, icon, padding: a label of 100 px gives 9 + 100 + 2 + 16 + 9 = 136.
    // paintEvent() uses the same numbers, so change both together or the label is cut off.
    return QSize(9 + metrics.horizontalAdvance(text()) + 2 + 16 + 9, std::max(metrics.height(), 16) + 12);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const platform::ui::ThemeColors& colours = platform::ui::Theme::of(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colours.border, 1));
    painter.setBrush(withAlpha(colours.dimText, 0.12));
    // Moved in by half a pixel, so that the 1 px outline falls inside the widget instead of being
    // cut at its edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.setFont(labelFont());
    painter.setPen(colours.text);
    const QRect textArea = rect().adjusted(9, 0, -(9 + 2 + 16), 0);
    painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft, text());
    painter.setFont(platform::ui::materialIconFont(16));
    painter.drawText(QRect(width() - 9 - 16, 0, 16, height()), Qt::AlignCenter,
                     platform::ui::materialIcon("keyboard_arrow_down_rounded"));
  }

 private:
  QFont labelFont() const {
    QFont font = this->font();
    // QFontInfo gives the size in pixels even for a font set in points, where QFont::pixelSize()
    // is -1. The product is truncated: 16 px gives 13.6, hence 13.
    font.setPixelSize(std::max(1, static_cast<int>(QFontInfo(font).pixelSize() * 0.85)));
    font.setWeight(QFont::DemiBold);
    return font;
  }
};

QLabel* kindPill(const QString& text, QColor colour, QWidget* parent) {
  auto* pill = new QLabel(text, parent);
  pill->setObjectName("animationFrameKind");
  QFont font = pill->font();
  font.setPixelSize(std::max(1, static_cast<int>(QFontInfo(font).pixelSize() * 0.72)));
  font.setWeight(QFont::Bold);
  pill->setFont(font);
  // HexArgb carries the alpha into the style sheet; the default form of name() would drop it and
  // paint the background solid.
  pill->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 6px; padding: 2px 7px; }")
                          .arg(colour.name(QColor::HexArgb), withAlpha(colour, 0.15).name(QColor::HexArgb)));
  return pill;
}

}  // namespace

// Builds just the empty card. The player and the content wait for showEvent().
AnimationPlayerCard::AnimationPlayerCard(AnimationPlayerVariant variant, AnimationPlayer::Clock now, QWidget* parent)
    : QWidget(parent), variant_(std::move(variant)), now_(std::move(now)) {
  setObjectName(variant_.hasModelSource ? "modelAnimationCard" : "solarWindForecastCard");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  content_ = new QWidget(this);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  outer->addWidget(common::buildRoundedCard(content_, this));
  outer->addStretch(1);
}

// The callback is removed before dispose(), so that nothing schedules a rebuild of a card being
// destroyed. The children are deleted here because the base class would do it only after the
// members, `state_` among them, are gone.
AnimationPlayerCard::~AnimationPlayerCard() {
  if (state_) {
    state_->setOnRebuild({});
    state_->dispose();
  }
  // The footer follows the state's issue log: it goes before the state does.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void AnimationPlayerCard::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events come again each time a hidden card reappears; the player is made on the first one
  // and then kept.
  if (state_) return;
  // The texts of the issues need the messages above the card.
  state_ = AnimationPlayer::create(variant_, spaceWeatherCardTexts(common::appLocalizationsOf(this)), now_);
  const QPointer<AnimationPlayerCard> self(this);
  // Queued rather than run on the spot: the change may come from a click on a widget in the
  // content, which rebuild() clears away.
  state_->setOnRebuild([self] {
    if (self) self->queuedRebuild_.schedule();
  });
  state_->start();
  rebuild();
}

void AnimationPlayerCard::rebuild() {
  if (!state_) return;
  auto* column = static_cast<QVBoxLayout*>(content_->layout());
  common::clearLayout(column);
  const AnimationPlayer& state = *state_;
  // Shown at once, so that a rebuild on a playback tick never paints a frame
  // without them.
  const auto add = [column](QWidget* widget, Qt::Alignment alignment = {}) {
    column->addWidget(widget, 0, alignment);
    widget->show();
  };
  add(buildHeader());
  column->addSpacing(10);
  if (variant_.hasModelSource) {
    const QPointer<AnimationPlayerCard> self(this);
    auto* button = new ModelSourceButton(QString::fromStdString(productLabel(state.product(), this)), [self] {
      if (self) self->showModelSourcePicker();
    }, content_);
    button->setToolTip(QStringLiteral("Model source"));
    add(button, Qt::AlignLeft);
    column->addSpacing(10);
  }
  if (state.warning()) {
    add(new common::WarningWithFeedbackLink(QString::fromStdString(*state.warning()), content_));
  }
  // Frames already loaded stay on screen during a reload. The spinner appears only when there are
  // none yet, and the "unavailable" text when loading has ended without any.
  if (state.loading() && state.frames().empty()) {
    auto* box = new QWidget(content_);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 40, 0, 40);
    auto* spinner = new common::LoadingSpinner(std::nullopt, 4, {}, box);
    spinner->setObjectName("animationLoading");
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    add(box);
  } else if (!state.frames().empty()) {
    add(buildPlayer());
  } else {
    auto* caption = common::themedLabel(common::viewMessage(this, "sw_unavailable"), content_, 0.85, 400,
                                        platform::ui::Theme::of(this).colors().dimText);
    caption->setObjectName("animationUnavailable");
    caption->setAlignment(Qt::AlignCenter);
    caption->setContentsMargins(0, 24, 0, 24);
    add(caption);
  }
  column->addSpacing(6);
  add(new common::DataStatusFooter(
      state_->issues(),
      common::DataStatusFooterParams{.sourceName = common::viewMessage(this, variant_.sourceKey.c_str()),
                                     .cardTitle = common::viewMessage(this, variant_.titleKey.c_str()),
                                     .sources = std::set<std::string>{"space_weather"},
                                     .dataTime = state.savedAt()},
      content_));
}

QWidget* AnimationPlayerCard::buildHeader() {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QString title = common::viewMessage(this, variant_.titleKey.c_str());
  auto* header = new QWidget(content_);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(common::iconLabel("public_rounded", 20, theme.colors().accent, header));
  row->addSpacing(8);
  auto* heading = common::themedLabel(title, header, 1.15, 700, {}, false);
  heading->setObjectName("animationTitle");
  row->addWidget(heading, 1);
  // Held weakly, so that the button does not keep the player alive beyond the card.
  const std::weak_ptr<AnimationPlayer> weak = state_;
  auto* refresh = new common::RefreshButton(
      [weak] {
        if (const auto player = weak.lock()) platform::runDetached(player->refresh());
      },
      state_->refreshing(), header);
  refresh->setObjectName("animationRefresh");
  row->addWidget(refresh);
  row->addWidget(common::buildInfoButton(common::viewMessage(this, variant_.infoKey.c_str()), title, header));
  return header;
}

// Needs at least one frame: with none, the upper bound of the clamp below would be -1, under its
// lower bound of 0. rebuild() checks this before it calls.
QWidget* AnimationPlayerCard::buildPlayer() {
  const AnimationPlayer& state = *state_;
  const platform::ui::ThemeColors& colours = platform::ui::Theme::of(this).colors();
  const int count = static_cast<int>(state.frames().size());
  const int shown = std::clamp(state.index(), 0, count - 1);
  const AnimationFrame& frame = state.frames()[static_cast<std::size_t>(shown)];
  const std::weak_ptr<AnimationPlayer> weak = state_;
  const QPointer<AnimationPlayerCard> self(this);

  auto* player = new QWidget(content_);
  auto* column = new QVBoxLayout(player);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Each rebuild, those on playback ticks included, makes a new box. `lastImage_` hands the
  // picture from one box to the next; after a failed load it is null, so the next box starts out
  // black.
  column->addWidget(new FrameImageBox(
      frame.url, lastImage_,
      [self](const QImage& image) {
        if (self) self->lastImage_ = image;
      },
      [self] {
        if (self) self->openFullScreenFrames();
      },
      player));
  column->addSpacing(8);

  auto* controls = new QHBoxLayout;
  controls->setSpacing(10);
  auto* play = new common::PlayPauseButton(
      [weak] {
        if (const auto p = weak.lock()) p->toggleFramePlayback();
      },
      state.playing(), false, std::nullopt, player);
  play->setObjectName("animationPlayButton");
  controls->addWidget(play);
  auto* slider = new PlayerSlider(state.nowIndex(), player);
  // The range comes before the value, because QSlider bounds a value to its current range, 0 to 99
  // by default: frame 120 would otherwise end up as 99.
  slider->setRange(0, count - 1);
  slider->setValue(shown);
  // sliderMoved reports drags by the user and not setValue(), so building the slider at the
  // current frame does not scrub the player.
  connect(slider, &QSlider::sliderMoved, slider, [weak](int value) {
    if (const auto p = weak.lock()) p->scrubToFrame(value);
  });
  // Covers steps without a drag, such as a click on the track. The signal comes before value()
  // changes, so the new frame is read from sliderPosition(). A drag triggers it too, but
  // sliderMoved has dealt with that, hence the return while the slider is down.
  connect(slider, &QSlider::actionTriggered, slider, [weak, slider](int) {
    if (slider->isSliderDown()) return;
    if (const auto p = weak.lock()) p->scrubToFrame(slider->sliderPosition());
  });
  controls->addWidget(slider, 1);
  column->addLayout(controls);

  auto* timeRow = new QHBoxLayout;
  timeRow->setContentsMargins(0, 2, 0, 0);
  timeRow->setSpacing(8);
  const common::FormatContext format = common::viewFormatContext(this);
  auto* time = common::themedLabel(QString::fromStdString(common::formatDateAndClockTime(format, frame.time.toLocal())),
                                   player, 1.0, 700, {}, false);
  time->setObjectName("animationFrameTime");
  timeRow->addWidget(time);
  const bool forecast = state.isForecast(frame);
  timeRow->addWidget(kindPill(common::viewMessage(this, forecast ? "text_forecast" : "sw_measured"),
                              forecast ? colours.accent : colours.dimText, player));
  timeRow->addStretch(1);
  column->addLayout(timeRow);
  return player;
}

void AnimationPlayerCard::openFullScreenFrames() {
  if (!state_ || state_->frames().empty()) return;
  // Stops the card from playing on beneath the viewer. The check is needed because the call is a
  // toggle and would start a paused player.
  if (state_->playing()) state_->toggleFramePlayback();
  const std::weak_ptr<AnimationPlayer> weak = state_;
  // The viewer works on its own copy of the frames, so a reload meanwhile does not change them
  // under it. The card and the player may both be gone when it closes, so each is checked before
  // the index it closed at is applied.
  platform::runDetached([](QPointer<AnimationPlayerCard> self, std::weak_ptr<AnimationPlayer> player,
                           std::vector<AnimationFrame> frames, int index, int nowIndex) -> QCoro::Task<> {
    const std::optional<int> closedAt = co_await openFullScreenFrameViewer(self, std::move(frames), index, nowIndex);
    if (!self) co_return;
    if (const auto p = player.lock()) p->applyViewerIndex(closedAt);
  }(QPointer<AnimationPlayerCard>(this), weak, state_->frames(), state_->index(), state_->nowIndex()));
}

void AnimationPlayerCard::showModelSourcePicker() {
  if (!state_) return;
  // The `weather::` is needed: inside the class the bare name finds this member, which takes no
  // arguments and hides the free function.
  platform::runDetached(weather::showModelSourcePicker(this, state_));
}

}  // namespace orvane::weather
