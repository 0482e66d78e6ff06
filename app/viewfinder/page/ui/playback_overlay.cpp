/*
 * Builds the playback clock and the playback button as child widgets of the page and keeps them in
 * step with it. Both start hidden and are registered with a callback that reads the layer plan,
 * shows or hides the widget, and only when shown fills, sizes, places and raises it. Taps travel
 * the other way: the button calls its actions, which toggle or reset playback and, for a toggle,
 * restart a timer on the page that later dims the button again. The callbacks hold the page and
 * the widgets through QPointer, so one that outlives either does nothing.
 */
#include "viewfinder/page/ui/playback_overlay.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "common/context/planning_dates.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "viewfinder/page/core/scene_layer_rules.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_playback.h"

namespace orvane::viewfinder {

namespace {

constexpr int kClockTop = 12;
// Applies to the painted icon only: a dimmed button still takes taps.
constexpr double kDimmedOpacity = 0.35;

// A round button that runs its action when tapped.
class RoundResetButton : public QWidget {
 public:
  RoundResetButton(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("playbackReset"));
    setCursor(Qt::PointingHandCursor);
    resize(PlaybackButton::kResetSide, PlaybackButton::kResetSide);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(platform::ui::withAlpha(colors.surface, 0.85));
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    platform::ui::paintMaterialIcon(painter, QRectF(rect()).adjusted(9, 9, -9, -9), "settings_backup_restore",
                                    colors.text, 24);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // A release outside the widget's rectangle does nothing, so a press can be abandoned by
    // dragging off the button first.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    event->accept();
    if (onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

bool layerShown(const ViewfinderPage& page, SceneLayer layer) {
  const std::vector<SceneLayer>& layers = sceneViewPlan(page.layerFlags()).layers;
  return std::find(layers.begin(), layers.end(), layer) != layers.end();
}

// Looks at direct children only and returns the first match, or null when there is none. The
// overlays are found because the installer makes the page their parent; moving one into a
// container would hide it from this search.
template <typename T>
T* childOfType(const ViewfinderPage& page) {
  // By dynamic_cast: the views declare no meta-object of their own.
  for (QObject* child : page.children()) {
    if (auto* view = dynamic_cast<T*>(child)) return view;
  }
  return nullptr;
}

}  // namespace

PlaybackClockLabel::PlaybackClockLabel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("playbackClock"));
  // Lets clicks on the clock reach whatever lies beneath it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  clock_ = new QLabel(this);
  date_ = new QLabel(this);
  QFont big = clock_->font();
  big.setBold(true);
  // A QFont holds its size in pixels or in points, and pixelSize() is -1 when it was set in
  // points. Doubling whichever is in use turns 13 px into 26 px, or 10 pt into 20 pt.
  if (big.pixelSize() > 0) {
    big.setPixelSize(big.pixelSize() * 2);
  } else {
    big.setPointSizeF(big.pointSizeF() * 2);
  }
  clock_->setFont(big);
  for (QLabel* label : {clock_, date_}) {
    label->setAlignment(Qt::AlignHCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    column->addWidget(label);
  }
  // Shown, it reads its texts from the page's messages; hidden, it waits for the next showing.
  clockListening_ = common::context::PlanningContext::instance().clock().addListener([this] {
    // isVisible() is also false while a parent is hidden, so clock changes then cost no
    // formatting.
    if (isVisible()) refresh();
  });
}

void PlaybackClockLabel::refresh() {
  const common::FormatContext format = common::formatContextOf(this);
  const base::DateTime shown =
      common::planningWallClock(common::context::PlanningContext::instance().currentPlanningTime());
  clock_->setText(QString::fromStdString(common::formatClockTime(format, shown)));
  date_->setText(QString::fromStdString(common::formatDateWithWeekday(format, shown)));
}

PlaybackButton::PlaybackButton(Actions actions, QWidget* parent) : QWidget(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("playbackButton"));
  setCursor(Qt::PointingHandCursor);
  reset_ = new RoundResetButton(
      [this] {
        if (actions_.onReset) actions_.onReset();
      },
      this);
  // Centred under the tap area: x is (150 - 42) / 2 = 54 and y is 196 - 42 = 154, which leaves 4
  // px between the two areas.
  reset_->move((kTapSide - kResetSide) / 2, kPlayingHeight - kResetSide);
  // Without an explicit hide the child would appear together with its parent, although playing_
  // starts false.
  reset_->hide();
  resize(sizeHint());
}

void PlaybackButton::setState(bool playing, bool shown) {
  // The overlay callback calls this on each run while the button is shown, so an unchanged state
  // must cost no resize or repaint.
  if (playing == playing_ && shown == shown_) return;
  playing_ = playing;
  shown_ = shown;
  reset_->setVisible(playing_);
  // sizeHint() depends on playing_, so the flag has to be set first. The height goes from 150 to
  // 196 when playback starts; without that the reset button at y = 154 would be clipped away.
  resize(sizeHint());
  update();
}

void PlaybackButton::setResetToolTip(const QString& text) {
  // setToolTip() sends a change event even for an equal text, hence the comparison.
  if (reset_->toolTip() != text) reset_->setToolTip(text);
}

void PlaybackButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The reset button is a widget with a painter of its own, so this opacity does not dim it.
  painter.setOpacity(shown_ ? 1 : kDimmedOpacity);
  // Measured from the tap side, not the widget's height: the 15 px margin, and so the icon's
  // place, stay the same when the widget grows for playback.
  const QRectF icon((kTapSide - kIconSize) / 2.0, (kTapSide - kIconSize) / 2.0, kIconSize, kIconSize);
  platform::ui::paintMaterialIcon(painter, icon, playing_ ? "pause" : "play_arrow", Qt::white, kIconSize);
}

void PlaybackButton::mouseReleaseEvent(QMouseEvent* event) {
  // The tap area is the upper 150 x 150 square, not the whole widget: while playing, a release at
  // y = 170 beside the reset button toggles nothing.
  if (event->button() != Qt::LeftButton || !QRect(0, 0, kTapSide, kTapSide).contains(event->position().toPoint())) {
    return;
  }
  event->accept();
  if (actions_.onToggle) actions_.onToggle();
}

void tapPlaybackButton(ViewfinderPage& page) {
  togglePlay(page);
  page.update([](ViewfinderPageState& state) { state.playbackControlsShown = true; });
  // One named timer per page is found again on later taps, so the timeout is connected once and
  // taps do not pile up timers.
  auto* timer = page.findChild<QTimer*>(QStringLiteral("playbackControlsTimer"), Qt::FindDirectChildrenOnly);
  if (timer == nullptr) {
    timer = new QTimer(&page);
    timer->setObjectName(QStringLiteral("playbackControlsTimer"));
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, &page, [target = QPointer<ViewfinderPage>(&page)] {
      if (target && target->state().mounted) {
        target->update([](ViewfinderPageState& state) { state.playbackControlsShown = false; });
      }
    });
  }
  // Starting a running timer restarts it: with taps at 0 and 500 ms the button dims at 1400 ms,
  // not at 900.
  timer->start(kPlaybackControlsShown);
}

void installPlaybackOverlay(ViewfinderPage& page) {
  const QPointer<ViewfinderPage> target(&page);
  auto* clock = new PlaybackClockLabel(&page);
  clock->hide();
  page.addOverlay(clock, [target, held = QPointer<PlaybackClockLabel>(clock)] {
    if (!target || !held) return;
    const bool shown = layerShown(*target, SceneLayer::playbackClock);
    held->setVisible(shown);
    if (!shown) return;
    // The order matters: new texts change the size, and centring needs the final width. A 200 px
    // clock on an 800 px page lands at x = 300.
    held->refresh();
    held->adjustSize();
    held->move((target->width() - held->width()) / 2, kClockTop);
    held->raise();
  });
  auto* button = new PlaybackButton({.onToggle =
                                         [target] {
                                           if (target) tapPlaybackButton(*target);
                                         },
                                     .onReset =
                                         [target] {
                                           if (target) resetPlayback(*target);
                                         }},
                                    &page);
  button->hide();
  page.addOverlay(button, [target, held = QPointer<PlaybackButton>(button)] {
    if (!target || !held) return;
    const bool shown = layerShown(*target, SceneLayer::playButton);
    held->setVisible(shown);
    if (!shown) return;
    const ViewfinderPageState& state = target->state();
    held->setState(state.playbackRunning, state.playbackControlsShown);
    held->setResetToolTip(
        QString::fromStdString(l10n::cards::Messages(*common::appLocalizationsOf(held)).actionReset()));
    // Centres the tap square, not the whole widget, so the icon does not jump when the reset
    // button appears below it. On a 1000 x 600 page the corner is at (425, 225) in both states.
    held->move((target->width() - PlaybackButton::kTapSide) / 2, (target->height() - PlaybackButton::kTapSide) / 2);
    held->raise();
  });
}

PlaybackClockLabel* playbackClockOf(const ViewfinderPage& page) { return childOfType<PlaybackClockLabel>(page); }
PlaybackButton* playbackButtonOf(const ViewfinderPage& page) { return childOfType<PlaybackButton>(page); }

}  // namespace orvane::viewfinder
