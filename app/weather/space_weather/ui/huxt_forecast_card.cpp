/*
 * Draws the HUXt card from a HuxtForecastState and builds its contents anew whenever that state
 * reports a change. The first show creates the state, connects its callbacks, starts it and builds
 * the card. Buttons and slider act on the state through weak pointers, and the result comes back
 * as a queued rebuild. The decoded still image is kept in the card, outside the rebuilt widgets,
 * so it survives each rebuild. Image loading and the full-screen pages run as detached coroutines
 * that check that the card still exists before they touch it.
 */
#include "weather/space_weather/ui/huxt_forecast_card.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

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
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/space_weather/space_weather_card_cycle.h"
#include "weather/space_weather/ui/full_screen_frame_player.h"
#include "weather/space_weather/ui/full_screen_image_view.h"

namespace orvane::weather {
namespace {

class OverlayIconButton : public QAbstractButton {
 public:
  OverlayIconButton(const char* icon, std::function<void()> action, QWidget* parent)
      : QAbstractButton(parent), icon_(icon) {
    // 22 + 2 × 7 makes a square of 36 px, which the painted circle fills.
    setFixedSize(kIconSize + 2 * kPadding, kIconSize + 2 * kPadding);
    setCursor(Qt::PointingHandCursor);
    // An empty std::function throws when called, hence the test.
    connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
      if (action) action();
    });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // No pen for the disc, or it would get an outline. The white pen set further down is for the
    // icon's glyph.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 115));
    painter.drawEllipse(rect());
    painter.setFont(platform::ui::materialIconFont(kIconSize));
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, platform::ui::materialIcon(icon_));
  }

 private:
  static constexpr int kIconSize = 22;
  static constexpr int kPadding = 7;
  // Only the pointer is kept, so the name must outlive the button, as a string literal does.
  const char* icon_;
};

// The dashboard image or a frame on black, fitted inside the full width and
// clipped to corners of 10; a 160 px box with a broken-image icon when the
// image cannot be shown. Overlay buttons are its children, placed by
// `placeButtons` on each resize.
class HuxtImageBox : public QWidget {
 public:
  HuxtImageBox(QImage image, bool failed, QWidget* parent)
      : QWidget(parent), image_(std::move(image)), failed_(failed) {
    setObjectName("huxtImage");
    // Also holds for very wide pictures: one of 1600 × 400 asks for 80 px at a width of 320, gets
    // 160 and is centred on black.
    setMinimumHeight(kFallbackHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  }

  void setImage(QImage image, bool failed) {
    image_ = std::move(image);
    failed_ = failed;
    // The new picture usually wants another height, so the layout has to ask again. Without this
    // the box would keep the height it had before the picture arrived.
    updateGeometry();
    update();
  }
  bool failed() const { return failed_; }
  bool hasImage() const { return !image_.isNull(); }
  // The placer runs on resize events alone, so set it before the box is laid out, as both callers
  // do.
  void setButtonPlacer(std::function<void(HuxtImageBox*)> placer) { placer_ = std::move(placer); }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    // Without a picture the height is fixed, which also keeps a zero width out of the division
    // below.
    if (image_.isNull() || image_.width() <= 0) return kFallbackHeight;
    // Multiplies before dividing, to keep the integer result exact enough: 800 × 600 at a width of
    // 400 gives 400 × 600 / 800 = 300. The lower bound of 1 keeps extremely flat pictures from
    // vanishing.
    return std::max(1, width * image_.height() / image_.width());
  }
  QSize sizeHint() const override { return QSize(320, heightForWidth(320)); }

 protected:
  void resizeEvent(QResizeEvent*) override {
    if (placer_) placer_(this);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 10, 10);
    // Set before the fill, so that the black ground gets the rounded corners as well as the
    // picture.
    painter.setClipPath(clip);
    painter.fillRect(rect(), Qt::black);
    if (!image_.isNull()) {
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      // A 1600 × 400 picture in a box of 320 × 160 is scaled to 320 × 80 and starts 40 px down.
      const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
      const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
      painter.drawImage(target, image_);
    } else if (failed_) {
      // Reached only after a failure. A picture that is still loading leaves the box plain black.
      painter.setFont(platform::ui::materialIconFont(48));
      painter.setPen(QColor(255, 255, 255, 61));
      painter.drawText(rect(), Qt::AlignCenter, platform::ui::materialIcon("broken_image_outlined"));
    }
  }

 private:
  static constexpr int kFallbackHeight = 160;
  QImage image_;
  bool failed_ = false;
  std::function<void(HuxtImageBox*)> placer_;
};

}  // namespace

// Lets other files make the button while its class stays local to this one.
QAbstractButton* buildOverlayIconButton(const char* icon, std::function<void()> action, QWidget* parent) {
  return new OverlayIconButton(icon, std::move(action), parent);
}

// Lays out an empty card only. The contents need the state, which the first show event creates.
HuxtForecastCard::HuxtForecastCard(QWidget* parent) : QWidget(parent) {
  setObjectName("huxtForecastCard");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  content_ = new QWidget(this);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  outer->addWidget(common::buildRoundedCard(content_, this));
  // Takes up spare height, so the card stays at the top at its own size.
  outer->addStretch(1);
}

// A card that was never shown has no state. The callbacks are removed before dispose, so nothing
// it reports can reach a card being destroyed. The children are deleted by hand because QWidget's
// own destructor would do it only after the member state_ had been released.
HuxtForecastCard::~HuxtForecastCard() {
  if (state_) {
    state_->setOnRebuild({});
    state_->setOnFramesUnavailable({});
    state_->dispose();
  }
  // The footer follows the state's issue log: it goes before the state does.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void HuxtForecastCard::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events come again each time the card reappears, but the state is made and started once.
  if (state_) return;
  // The texts of the issues need the messages above the card.
  state_ = HuxtForecastState::create(spaceWeatherCardTexts(common::appLocalizationsOf(this)).outcome);
  const QPointer<HuxtForecastCard> self(this);
  // Queued instead of run at once, because a rebuild clears the widgets and the report may come
  // from the click handler of one of them.
  state_->setOnRebuild([self] {
    if (self) self->queuedRebuild_.schedule();
  });
  state_->setOnFramesUnavailable([self] {
    if (self) common::showSnackMessage(self, common::viewMessage(self, "sw_unavailable"));
  });
  // Started after both callbacks are in place, so that no early report is missed. The direct build
  // below gives the card its first contents without waiting for one.
  state_->start();
  buildHuxtCard();
}

void HuxtForecastCard::buildHuxtCard() {
  // Public, so it can be called before the first show, when there is nothing to build from.
  if (!state_) return;
  // The cast relies on the constructor having given content_ a QVBoxLayout.
  auto* column = static_cast<QVBoxLayout*>(content_->layout());
  common::clearLayout(column);
  const HuxtForecastState& state = *state_;
  // Shown at once, so that a rebuild on a playback tick never paints a frame
  // without them.
  const auto add = [column](QWidget* widget) {
    column->addWidget(widget);
    widget->show();
  };
  add(buildHeader());
  column->addSpacing(10);
  // The spinner is for a check with no known image. When a new check runs while the image is
  // available, the image and controls stay.
  if (state.probing() && !state.available()) {
    auto* box = new QWidget(content_);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 40, 0, 40);
    auto* spinner = new common::LoadingSpinner(std::nullopt, 4, {}, box);
    spinner->setObjectName("huxtLoading");
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    add(box);
  } else if (!state.available()) {
    auto* caption = common::themedLabel(common::viewMessage(this, "sw_unavailable"), content_, 0.85, 400,
                                        platform::ui::Theme::of(this).colors().dimText);
    caption->setObjectName("huxtUnavailable");
    caption->setAlignment(Qt::AlignCenter);
    caption->setContentsMargins(0, 24, 0, 24);
    add(caption);
  } else {
    add(buildHuxtImageArea());
    column->addSpacing(8);
    add(buildHuxtControls());
  }
  column->addSpacing(6);
  add(new common::DataStatusFooter(
      state_->issues(),
      common::DataStatusFooterParams{.sourceName = common::viewMessage(this, "huxt_attribution"),
                                     .cardTitle = common::viewMessage(this, "title_huxt"),
                                     .sources = std::set<std::string>{"space_weather"}},
      content_));
}

QWidget* HuxtForecastCard::buildHeader() {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QString title = common::viewMessage(this, "title_huxt");
  auto* header = new QWidget(content_);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(common::iconLabel("air", 20, theme.colors().accent, header));
  row->addSpacing(8);
  auto* heading = common::themedLabel(title, header, 1.15, 700, {}, false);
  heading->setObjectName("huxtTitle");
  row->addWidget(heading, 1);
  // The button holds the state weakly, so it neither extends the state's life nor calls one that
  // is gone.
  const std::weak_ptr<HuxtForecastState> weak = state_;
  auto* refresh = new common::RefreshButton(
      [weak] {
        if (const auto state = weak.lock()) platform::runDetached(state->refreshHuxtCard());
      },
      state_->refreshing(), header);
  refresh->setObjectName("huxtRefresh");
  row->addWidget(refresh);
  row->addWidget(common::buildInfoButton(common::viewMessage(this, "info_huxt_body"), title, header));
  return header;
}

QWidget* HuxtForecastCard::buildHuxtImageArea() {
  const HuxtForecastState& state = *state_;
  const std::weak_ptr<HuxtForecastState> weak = state_;
  const QPointer<HuxtForecastCard> self(this);
  if (!state.frames().empty()) {
    const int count = static_cast<int>(state.frames().size());
    // Clamped in case the index lies outside the list: index 12 with 10 frames shows frame 9. The
    // list is known not to be empty here, which std::clamp needs for its bounds to be in order.
    const std::string& frame = state.frames()[static_cast<std::size_t>(std::clamp(state.frameIndex(), 0, count - 1))];
    // Decoded here, so that the new box paints its frame at once and
    // playback does not blink.
    const QImage image = QImage::fromData(QByteArray::fromStdString(frame), "JPEG");
    // Data that cannot be decoded gives a null image, which is passed on as a failure and shows
    // the broken-image icon.
    auto* box = new HuxtImageBox(image, image.isNull(), content_);
    auto* close = buildOverlayIconButton("close_rounded", [weak] {
      if (const auto s = weak.lock()) s->dropHuxtFrames();
    }, box);
    close->setObjectName("huxtCloseFrames");
    auto* fullScreen = buildOverlayIconButton("fullscreen_rounded", [self] {
      if (self) self->openHuxtFramePlayer();
    }, box);
    fullScreen->setObjectName("huxtFullScreen");
    // Raw pointers suffice, as both buttons are children of the box that calls the placer. In a
    // box of 320 × 180 the 36 px full-screen button lands at (278, 138), 6 px from both edges.
    box->setButtonPlacer([close, fullScreen](HuxtImageBox* area) {
      close->move(6, 6);
      fullScreen->move(area->width() - 6 - fullScreen->width(), area->height() - 6 - fullScreen->height());
    });
    return box;
  }
  const CachedUrlImage picture = state.forecastImage();
  // The kept image counts only for the revision it was read for. Before the first load no revision
  // is held, so the load below runs.
  const bool current = stillRevision_ == picture.revision;
  // Until the right revision is loaded the box gets neither image nor failure, and so shows no
  // broken-image icon too early.
  auto* box = new HuxtImageBox(current ? stillImage_ : QImage(), current && stillFailed_, content_);
  auto* fullScreen = buildOverlayIconButton("fullscreen_rounded", [self] {
    if (self) self->openHuxtImageViewer();
  }, box);
  fullScreen->setObjectName("huxtFullScreen");
  box->setButtonPlacer([fullScreen](HuxtImageBox* area) {
    fullScreen->move(area->width() - 6 - fullScreen->width(), area->height() - 6 - fullScreen->height());
  });
  if (!current) {
    // Everything is passed as a parameter instead of captured: the lambda object dies at the end
    // of this statement, while parameters live on in the coroutine's own frame.
    platform::runDetached([](QPointer<HuxtForecastCard> card, QPointer<HuxtImageBox> target,
                             CachedUrlImage picture) -> QCoro::Task<> {
      QImage image;
      try {
        image = co_await picture.load();
      } catch (const std::exception&) {
        // The broken-image box says it; the availability check logs failures.
      }
      // The card may have been destroyed during the wait.
      if (!card) co_return;
      // Stored even if a rebuild has replaced the box meanwhile, so the next build can use it. A
      // failure is remembered with its revision too, so rebuilds do not repeat the load until the
      // revision changes.
      card->stillImage_ = image;
      card->stillRevision_ = picture.revision;
      card->stillFailed_ = image.isNull();
      if (target) target->setImage(image, image.isNull());
    }(self, QPointer<HuxtImageBox>(box), picture));
  }
  return box;
}

QWidget* HuxtForecastCard::buildHuxtControls() {
  const HuxtForecastState& state = *state_;
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const std::weak_ptr<HuxtForecastState> weak = state_;
  auto* controls = new QWidget(content_);
  auto* row = new QHBoxLayout(controls);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  // While frames are being cut, the spinner and progress text take the place of the play button
  // and slider.
  if (state.extracting()) {
    auto* box = new QWidget(controls);
    box->setFixedSize(36, 36);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* spinner = new common::LoadingSpinner(22, 2.4, {}, box);
    spinner->setObjectName("huxtExtracting");
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    row->addWidget(box);
    auto* text = common::themedLabel(common::viewMessage(this, "huxt_extracting") + QString::number(state.progress()),
                                     controls, 0.85, 400, theme.colors().dimText);
    text->setObjectName("huxtProgress");
    row->addWidget(text, 1);
    return controls;
  }
  const bool hasFrames = !state.frames().empty();
  // One button for both stages: the state decides whether a press cuts the frames first or toggles
  // playback.
  auto* play = new common::PlayPauseButton(
      [weak] {
        if (const auto s = weak.lock()) platform::runDetached(s->playOrExtractHuxtFrames());
      },
      hasFrames && state.playing(), false, std::nullopt, controls);
  play->setObjectName("huxtPlay");
  row->addWidget(play);
  auto* slider = new QSlider(Qt::Horizontal, controls);
  slider->setObjectName("huxtSlider");
  slider->setFocusPolicy(Qt::NoFocus);
  // Ten frames give a range of 0 to 9. Without frames the slider is disabled at 0 of a nominal
  // range of 0 to 1.
  const int last = hasFrames ? static_cast<int>(state.frames().size()) - 1 : 1;
  slider->setRange(0, last);
  slider->setValue(hasFrames ? std::clamp(state.frameIndex(), 0, last) : 0);
  slider->setEnabled(hasFrames);
  // This signal comes only from dragging, so the setValue call above cannot feed playback back
  // into the state as a scrub.
  connect(slider, &QSlider::sliderMoved, slider, [weak](int value) {
    if (const auto s = weak.lock()) s->scrubHuxtFrames(value);
  });
  // Covers moves without a drag, such as a click on the groove. A drag triggers actions as well,
  // so those are skipped here to avoid scrubbing twice.
  connect(slider, &QSlider::actionTriggered, slider, [weak, slider](int) {
    if (slider->isSliderDown()) return;
    // Qt emits this signal before it updates value(), so the new place has to be read from
    // sliderPosition().
    if (const auto s = weak.lock()) s->scrubHuxtFrames(slider->sliderPosition());
  });
  row->addWidget(slider, 1);
  return controls;
}

void HuxtForecastCard::openHuxtFramePlayer() {
  if (!state_ || state_->frames().empty()) return;
  // Playback is paused so the card's frame stands still behind the player. The test matters
  // because the call toggles and would start a paused animation.
  if (state_->playing()) state_->toggleHuxtPlayback();
  std::vector<QByteArray> frames;
  frames.reserve(state_->frames().size());
  // Copied, because the state may drop or replace its frames while the player is open.
  for (const std::string& frame : state_->frames()) frames.push_back(QByteArray::fromStdString(frame));
  platform::runDetached([](QPointer<HuxtForecastCard> self, std::weak_ptr<HuxtForecastState> weak,
                           std::vector<QByteArray> frames, int index) -> QCoro::Task<> {
    // Resumes when the player closes. The frame it closed at goes to the state only if card and
    // state both still exist.
    const std::optional<int> closedAt = co_await openFullScreenFramePlayer(self, std::move(frames), index);
    if (!self) co_return;
    if (const auto s = weak.lock()) s->applyPlayerIndex(closedAt);
  }(QPointer<HuxtForecastCard>(this), state_, std::move(frames), state_->frameIndex()));
}

// Passes only the address of the image, so the viewer obtains the picture itself and does not
// depend on stillImage_ being loaded.
void HuxtForecastCard::openHuxtImageViewer() {
  if (!state_) return;
  platform::runDetached(openFullScreenImageView(this, state_->forecastImage().url));
}

}  // namespace orvane::weather
