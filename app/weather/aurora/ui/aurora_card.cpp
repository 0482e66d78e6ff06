/*
 * Shows the aurora card and turns the user's actions into changes of the AuroraCardState. Data
 * flows one way: buttons, slider and listeners call functions that alter the state, the state's
 * rebuild callback schedules a rebuild, and the rebuild draws the card from the state again.
 * Header, warning, body, controls and footer are slots whose content is replaced each time, while
 * the image panel and the slider are permanent and merely updated. Nothing is loaded until the
 * card is first shown. Callbacks that may outlive the card hold a QPointer or the weak state
 * handle.
 */
#include "weather/aurora/ui/aurora_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "common/context/animation_span.h"
#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/animation_span_selector.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/view_text.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"
#include "weather/aurora/aurora_history_animation.h"
#include "weather/aurora/core/aurora_history.h"
#include "weather/space_weather/core/kp_storm_colour.h"
#include "weather/calendar_badges/core/calendar_badge_rules.h"
#include "weather/aurora/aurora_data.h"
#include "weather/aurora/ui/aurora_frame_viewer.h"
#include "weather/aurora/ui/aurora_image_panel.h"

namespace orvane::weather {
namespace {

const QColor kLiveGreen = QColor::fromRgba(0xFF00E676u);
// A live picture older than this is fetched again.
constexpr base::Duration kLivePictureAge = base::Duration::minutes(5);

// The month-day text, two blanks and the clock time of `time` in local time.
QString monthDayClock(const QWidget* view, const base::DateTime& time) {
  const common::FormatContext context = common::formatContextOf(view);
  const base::DateTime local = time.toLocal();
  return QString::fromStdString(common::formatMonthDay(context, local) + "  " + common::formatClockTime(context, local));
}

// The forecast time: the clock time alone on the observation's local day.
QString forecastTimeText(const QWidget* view, const base::DateTime& observed, const base::DateTime& forecast) {
  const base::DateTime a = observed.toLocal();
  const base::DateTime b = forecast.toLocal();
  // The days are compared in local time, since two times on the same UTC day can fall on different
  // local days.
  if (a.year() == b.year() && a.month() == b.month() && a.day() == b.day()) {
    return QString::fromStdString(common::formatClockTime(common::formatContextOf(view), b));
  }
  return monthDayClock(view, forecast);
}

// Uses fromRgba because the QColor constructor taking a QRgb ignores the alpha byte.
QColor argb(std::uint32_t value) { return QColor::fromRgba(value); }

// The Kp chip: "Kp" over the value, in the Kp's colour on that colour at
// 15 % with a border at 50 %.
class KpChip : public QWidget {
 public:
  // Colour and texts are fixed here, so a new Kp needs a new chip; buildChanceBlock makes one at
  // each rebuild. A change of theme only needs a repaint.
  KpChip(double kp, QWidget* parent) : QWidget(parent), colour_(argb(kpStormColour(kp))) {
    setObjectName("auroraKpChip");
    value_ = QString::fromStdString(formatKpValue(kp));
    label_ = common::viewMessage(this, "text_kp");
    platform::ui::Theme::repaintOnChange(this);
  }
  QSize sizeHint() const override {
    const platform::ui::Theme& theme = platform::ui::Theme::of(this);
    const QFontMetricsF labelMetrics(theme.font(0.72, 600));
    const QFontMetricsF valueMetrics(theme.font(1.2, 800));
    const double w = std::max(labelMetrics.horizontalAdvance(label_), valueMetrics.horizontalAdvance(value_));
    // The additions are the padding: 10 pixels on the left and right, 5 above and below. The fonts
    // measured here must be the ones paintEvent draws with, or the text no longer fits.
    return QSize(static_cast<int>(std::ceil(w)) + 20,
                 static_cast<int>(std::ceil(labelMetrics.height() + valueMetrics.height())) + 10);
  }
  QString valueText() const { return value_; }
  QColor colour() const { return colour_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    const platform::ui::Theme& theme = platform::ui::Theme::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = colour_;
    fill.setAlphaF(0.15);
    QColor border = colour_;
    border.setAlphaF(0.5);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    // The inset of half a pixel places the 1-pixel border inside the widget, so its outer half is
    // not cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const QFontMetricsF labelMetrics(theme.font(0.72, 600));
    painter.setFont(theme.font(0.72, 600));
    painter.setPen(theme.colors().dimText);
    painter.drawText(QRectF(0, 5, width(), labelMetrics.height()), Qt::AlignHCenter, label_);
    painter.setFont(theme.font(1.2, 800));
    painter.setPen(colour_);
    // The value gets what is left below the label after the 5 pixels of padding at the top and at
    // the bottom.
    painter.drawText(QRectF(0, 5 + labelMetrics.height(), width(), height() - 10 - labelMetrics.height()),
                     Qt::AlignCenter, value_);
  }

 private:
  QColor colour_;
  QString value_;
  QString label_;
};

// The N / S switch: two chips in one pill, the shown one in the accent colour.
QWidget* hemisphereSwitch(bool north, std::function<void(bool)> onPick, QWidget* parent) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  auto* pill = new QWidget(parent);
  pill->setObjectName("auroraHemisphere");
  // Asks Qt to draw the style sheet's background for this plain container widget.
  pill->setAttribute(Qt::WA_StyledBackground);
  // The selector names the pill's object name, so that the background does not spread to the chips
  // inside it.
  pill->setStyleSheet(QString("#auroraHemisphere { background: %1; border-radius: 14px; }")
                          .arg(theme.colors().surfaceAlt.name(QColor::HexArgb)));
  auto* row = new QHBoxLayout(pill);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(0);
  for (const bool chipNorth : {true, false}) {
    auto* chip = new QToolButton(pill);
    chip->setObjectName(chipNorth ? "auroraNorth" : "auroraSouth");
    chip->setText(common::viewMessage(parent, chipNorth ? "direction_north" : "direction_south"));
    chip->setCheckable(true);
    chip->setChecked(chipNorth == north);
    chip->setFont(theme.font(0.85, 700));
    const bool shown = chipNorth == north;
    chip->setStyleSheet(QString("QToolButton { border: none; border-radius: 12px; padding: 4px 10px; color: %1; "
                                "background: %2; }")
                            .arg((shown ? theme.colors().accentInk : theme.colors().dimText).name(QColor::HexArgb),
                                 shown ? theme.colors().accent.name(QColor::HexArgb) : QString("transparent")));
    // Clicking the chip that is already shown calls onPick as well. With the chip as context, the
    // connection ends together with it.
    QObject::connect(chip, &QToolButton::clicked, chip, [onPick, chipNorth] { onPick(chipNorth); });
    row->addWidget(chip);
  }
  return pill;
}

// A dim information line with its icon.
QWidget* infoLine(const char* icon, const QString& text, const char* name, QWidget* parent) {
  const common::TextStyle caption = common::captionTextStyle(parent);
  auto* line = new QWidget(parent);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 2, 0, 2);
  row->setSpacing(6);
  row->addWidget(common::iconLabel(icon, 14, caption.color, line));
  auto* label = new QLabel(text, line);
  label->setObjectName(name);
  label->setFont(caption.font);
  label->setWordWrap(true);
  label->setStyleSheet(QString("color: %1;").arg(caption.color.name(QColor::HexArgb)));
  row->addWidget(label, 1);
  return line;
}

// Replaces what `slot` holds with `content`.
void fillSlot(QWidget* slot, QWidget* content) {
  // `slot` needs a layout, which newSlot gives it. Without content the slot is hidden, so that it
  // takes no room and no spacing in the card's column.
  common::clearLayout(slot->layout());
  if (content) slot->layout()->addWidget(content);
  slot->setVisible(content != nullptr);
}

QWidget* newSlot(QWidget* parent) {
  auto* slot = new QWidget(parent);
  auto* layout = new QVBoxLayout(slot);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return slot;
}

}  // namespace

AuroraFrameSlider::AuroraFrameSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setObjectName("auroraFrameSlider");
}

// Moves only the mark of the present; the slider's value, which is the shown frame, stays as it
// is.
void AuroraFrameSlider::setNowIndex(int index) {
  nowIndex_ = index;
  update();
}

void AuroraFrameSlider::paintEvent(QPaintEvent* event) {
  // The normal slider is painted first, so the tick drawn afterwards lies on top of it.
  QSlider::paintEvent(event);
  // A slider with a single frame has no range, and the fraction below would divide by zero.
  if (maximum() <= minimum()) return;
  // The mark of now: a short white tick under the track.
  const double fraction = static_cast<double>(nowIndex_ - minimum()) / (maximum() - minimum());
  const double margin = 8;
  // With a width of 316, a range of 0 to 60 and now at 45, the fraction is 0.75 and x is 8 + 0.75
  // × 300 = 233.
  const double x = margin + fraction * (width() - 2 * margin);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(255, 255, 255, 61), 3, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(x, height() - 5), QPointF(x, height() - 1));
}

// Creates the permanent widgets, the empty slots and the callbacks of the state. The texts are not
// there yet, so the slots stay unfilled until showEvent.
AuroraCard::AuroraCard(AuroraCardSources sources, QWidget* parent) : QWidget(parent) {
  setObjectName("auroraCard");
  state_->sources = std::move(sources);
  QPointer<AuroraCard> self(this);
  // Both callbacks check the QPointer because code that has locked the state can keep it in
  // existence after the card is gone. The rebuild is scheduled, not run inside the change that
  // asked for it.
  state_->rebuild = [self] {
    if (self) self->queuedRebuild_.schedule();
  };
  state_->showMessage = [self](std::string text) {
    if (self) common::showSnackMessage(self, QString::fromStdString(text));
  };

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* body = new QWidget(this);
  column_ = new QVBoxLayout(body);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(8);
  headerSlot_ = newSlot(body);
  warningSlot_ = newSlot(body);
  bodySlot_ = newSlot(body);
  // Callbacks get this weak handle, so that a widget owned by the card does not hold on to the
  // state.
  const AuroraCardHandle handle = state_;
  panel_ = new AuroraImagePanel(
      [handle] {
        // Closing the picture leaves history and snapshot alike, whichever is shown, and also
        // cancels a load of either kind.
        if (const auto state = handle.lock()) {
          clearAuroraHistory(*state);
          clearAuroraSnapshot(*state);
        }
      },
      [self] {
        if (self) platform::runDetached(self->openAuroraViewer());
      },
      body);
  slider_ = new AuroraFrameSlider(body);
  // Qt sends sliderMoved only while the thumb is held down, so this connection covers dragging.
  QObject::connect(slider_, &QSlider::sliderMoved, this, [this](int value) { onSliderMoved(value); });
  QObject::connect(slider_, &QSlider::actionTriggered, this, [this](int) {
    // Clicks and keys on the track move the position without sliderMoved.
    if (!slider_->isSliderDown()) onSliderMoved(slider_->sliderPosition());
  });
  controlsSlot_ = newSlot(body);
  footerSlot_ = newSlot(body);
  column_->addWidget(headerSlot_);
  column_->addWidget(warningSlot_);
  column_->addWidget(bodySlot_);
  column_->addWidget(panel_);
  column_->addWidget(slider_);
  column_->addWidget(controlsSlot_);
  column_->addWidget(footerSlot_);
  outer->addWidget(common::buildRoundedCard(body, this));
  // Takes up spare height below, so the card keeps its own height at the top.
  outer->addStretch(1);
}

AuroraCard::~AuroraCard() {
  // The listeners go first: the one on the clock holds a raw `this` and must not be called while
  // the card is being taken apart.
  placeListener_ = {};
  locationListener_ = {};
  clockListener_ = {};
  windowListener_ = {};
  // Stops the animation here, since other code may still hold the state locked for a moment.
  state_->playbackTimer.reset();
  // The footer follows the state's issue log: it goes before the state does.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void AuroraCard::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends a show event each time the widget becomes visible again; listeners and the first load
  // must be set up just once.
  if (started_) return;
  started_ = true;
  // Has to be set before rebuild() is called, which returns at once without the texts.
  state_->messages = common::appLocalizationsOf(this);
  const AuroraCardHandle handle = state_;
  common::PlanningContext& context = common::PlanningContext::instance();
  placeListener_ = context.place().addListener([handle] { onAuroraPlaceChanged(handle); });
  locationListener_ = common::LocationService::instance().addListener([handle] { onAuroraPlaceChanged(handle); });
  // The only listener here that captures `this`, for queuedRebuild_; that is valid because the
  // destructor clears clockListener_ before anything else.
  clockListener_ = context.clock().addListener([this, handle] {
    onAuroraTimeChanged(handle);
    // The archive button follows the pinned time.
    queuedRebuild_.schedule();
  });
  windowListener_ = common::animationSpan().addListener([handle] { onAuroraWindowChanged(handle); });
  // Draws the card before the load starts, so that it is not blank while the data is on its way.
  rebuild();
  platform::runDetached(loadAuroraCard(handle));
}

// Slot contents are made anew from the state, so widgets inside the slots must not be kept in
// members. The panel and the slider survive, which lets a drag of the thumb go on across rebuilds.
void AuroraCard::rebuild() {
  if (!state_->messages) return;
  buildHeader();
  const AuroraCardState& state = *state_;
  fillSlot(warningSlot_, state.staleWarning
                             ? new common::WarningWithFeedbackLink(QString::fromStdString(*state.staleWarning), this)
                             : nullptr);
  buildBody();
  const QString title = common::viewMessage(this, "title_aurora");
  // The footer refers to the issue log inside the state, which is why the destructor deletes the
  // child widgets while the state still exists.
  fillSlot(footerSlot_, new common::DataStatusFooter(
                            state_->issues,
                            common::DataStatusFooterParams{.sourceName = common::viewMessage(this, "aurora_attribution"),
                                                           .cardTitle = title,
                                                           .sources = std::set<std::string>{"aurora"},
                                                           .dataTime = state.cachedAt},
                            this));
}

void AuroraCard::buildHeader() {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const QString title = common::viewMessage(this, "title_aurora");
  auto* header = new QWidget(this);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(common::iconLabel("ac_unit", 20, theme.colors().accent, header));
  row->addSpacing(8);
  auto* heading = common::themedLabel(title, header, 1.15, 700, {}, false);
  heading->setObjectName("auroraTitle");
  row->addWidget(heading, 1);
  const AuroraCardHandle handle = state_;
  // The button takes the refreshing flag as it is now; a later change of the flag shows up through
  // the next rebuild.
  auto* refresh = new common::RefreshButton(
      [handle] { platform::runDetached(refreshAuroraCard(handle)); }, state_->refreshing, header);
  refresh->setObjectName("auroraRefresh");
  row->addWidget(refresh);
  row->addWidget(common::buildInfoButton(common::viewMessage(this, "info_aurora_body"), title, header));
  fillSlot(headerSlot_, header);
}

void AuroraCard::buildBody() {
  const AuroraCardState& state = *state_;
  const std::optional<AuroraPointForecast>& reading = state.shownPoint();
  // True exactly when the chance block is drawn; panel, slider and controls are shown under the
  // same condition.
  const bool content = reading.has_value() && !(state.loading && !state.livePoint);
  // The spinner is limited to a load without any live reading. During a reload that still has one,
  // the old reading stays visible.
  if (state.loading && !state.livePoint) {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 24, 0, 24);
    auto* spinner = new common::LoadingSpinner(std::nullopt, 4, {}, box);
    spinner->setObjectName("auroraLoading");
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    fillSlot(bodySlot_, box);
  } else if (!reading) {
    auto* text = common::themedLabel(common::viewMessage(this, "aurora_unavailable"), this, 0.9, 500,
                                     platform::ui::Theme::of(this).colors().dimText);
    text->setObjectName("auroraUnavailable");
    text->setAlignment(Qt::AlignCenter);
    text->setContentsMargins(0, 24, 0, 24);
    fillSlot(bodySlot_, text);
  } else {
    fillSlot(bodySlot_, buildChanceBlock(*reading, this));
  }
  panel_->setVisible(content);
  // Skipped while the panel is hidden; the rebuild that shows it again fills it with the state of
  // that moment.
  if (content) updatePanel();
  updateSlider();
  // Frames alone are not enough: loadAuroraHistory fills historyFrames before it fetches the
  // pictures, and the slider stays hidden until that is finished.
  slider_->setVisible(content && !state.historyFrames.empty() && !state.historyLoading);
  fillSlot(controlsSlot_, content ? buildControls(this) : nullptr);
}

QWidget* AuroraCard::buildChanceBlock(const AuroraPointForecast& reading, QWidget* parent) {
  const AuroraCardState& state = *state_;
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  // An archived picture changes the subtitle and the line of times below; the rest of the block is
  // built the same way in both cases.
  const bool snapshot = state.snapshotFrame.has_value();
  const QColor colour = QColor::fromRgba(auroraChanceColour(reading.chance).value);
  auto* block = new QWidget(parent);
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);

  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  auto* percent = common::themedLabel(QString::number(reading.chance) + "%", block, 2.6, 800, colour, false);
  percent->setObjectName("auroraChance");
  top->addWidget(percent);
  auto* words = new QVBoxLayout;
  words->setSpacing(0);
  const common::AppLocalizations& texts = state.texts();
  const QString verdictText = QString::fromStdString(
      auroraVerdictText([&texts](std::string_view key) { return texts.message(key); }, reading.chance));
  auto* verdict = common::themedLabel(verdictText, block, 1.1, 700, colour, false);
  verdict->setObjectName("auroraVerdict");
  words->addStretch(1);
  words->addWidget(verdict);
  auto* subtitle = common::themedLabel(common::viewMessage(this, snapshot ? "aurora_chance_at" : "aurora_chance"),
                                       block, 0.8, 400, theme.colors().dimText);
  subtitle->setObjectName("auroraChanceSubtitle");
  words->addWidget(subtitle);
  words->addStretch(1);
  top->addLayout(words, 1);
  // Without a current Kp the chip is left out, and the words take its room through their stretch.
  if (state.currentKp) top->addWidget(new KpChip(*state.currentKp, block), 0, Qt::AlignVCenter);
  column->addLayout(top);

  if (reading.ovalEdgeLatitude) {
    const double edge = *reading.ovalEdgeLatitude;
    // The sign of the latitude becomes a word: an edge at -58 is passed as 58 with the southern
    // direction, and 0 counts as north.
    const QString text = common::viewMessage(
        this, "aurora_viewline",
        {{"latitude", static_cast<std::int64_t>(std::llround(std::abs(edge)))},
         {"direction", common::viewMessage(this, edge >= 0 ? "direction_north" : "direction_south").toStdString()}});
    column->addWidget(infoLine("south_america", text, "auroraViewline", block));
  }
  // A snapshot has one time, that of its frame, whereas a forecast reading names both when it was
  // observed and what it is valid for.
  if (snapshot) {
    column->addWidget(infoLine("history",
                               common::viewMessage(this, "aurora_snapshot_time",
                                                   {{"time", monthDayClock(this, state.snapshotFrame->time).toStdString()}}),
                               "auroraTimes", block));
  } else {
    column->addWidget(infoLine(
        "schedule",
        common::viewMessage(
            this, "aurora_times",
            {{"observed", monthDayClock(this, reading.observedAt).toStdString()},
             {"forecast", forecastTimeText(this, reading.observedAt, reading.forecastAt).toStdString()}}),
        "auroraTimes", block));
  }
  return block;
}

// Gathers everything the panel shows into one AuroraPanelContent and hands it over in a single
// call, so the panel does not read the state itself.
void AuroraCard::updatePanel() {
  const AuroraCardState& state = *state_;
  AuroraPanelContent content;
  const std::optional<AuroraFrame> frame = state.shownFrame();
  const bool live = state.isLive();
  if (frame) {
    // Only the live picture carries an age limit. Frames of the history and the snapshot are
    // passed without one, and refreshCount goes along as the revision for all of them.
    content.image = CachedUrlImage{.url = frame->imageUrl,
                                   .revision = state.refreshCount,
                                   .maxAge = live ? std::optional<base::Duration>(kLivePictureAge) : std::nullopt};
    content.timeText = monthDayClock(this, frame->time);
  }
  content.gathering = state.historyLoading;
  content.framesPreloaded = state.framesPreloaded;
  content.framesToPreload = state.framesToPreload;
  content.busy = state.snapshotLoading;
  // During a history load there is no close button, because the play button then serves as the
  // cancel button.
  content.showClose = !live && !state.historyLoading;
  content.liveDot = live;
  if (live) {
    content.modeLabel = common::viewMessage(this, "text_live");
    content.modeColour = kLiveGreen;
  } else {
    // The history can hold frames later than now, and these are labelled as forecast. A snapshot
    // keeps the history label whatever its time.
    const bool future = !state.snapshotFrame && frame && frame->time.isAfter(base::DateTime::now());
    content.modeLabel = common::viewMessage(this, future ? "text_forecast" : "aurora_history");
    content.modeColour = Qt::white;
  }
  panel_->setContent(std::move(content));
}

void AuroraCard::updateSlider() {
  const AuroraCardState& state = *state_;
  // Leaves the old range in place without frames, which does not show because buildBody hides the
  // slider then.
  if (state.historyFrames.empty()) return;
  // Setting the value while the thumb is held would make Qt emit sliderMoved, and the card's own
  // update would come back as a move by the user.
  const QSignalBlocker blocker(slider_);
  const int last = static_cast<int>(state.historyFrames.size()) - 1;
  slider_->setRange(0, last);
  // The index is limited to the last frame: 61 frames give a range of 0 to 60, and a larger index
  // is shown as 60.
  slider_->setValue(static_cast<int>(std::min<std::size_t>(state.frameIndex, last)));
  slider_->setNowIndex(static_cast<int>(nearestFrameIndex(state.historyFrames, base::DateTime::now().toUtc())));
}

void AuroraCard::onSliderMoved(int value) {
  AuroraCardState& state = *state_;
  if (state.historyFrames.empty()) return;
  // Paused first, since the timer would otherwise carry the picture on from the frame just chosen.
  if (state.playing) pauseAuroraPlayback(state);
  // Must be set before the planning time is passed on below: when the clock's listener then looks
  // for the nearest frame it finds this one, as the frames have distinct times, and has nothing to
  // change.
  state.frameIndex = static_cast<std::size_t>(std::clamp(value, 0, static_cast<int>(state.historyFrames.size()) - 1));
  state.changed();
  // The other cards follow the frame's time.
  common::setPlanningTime(state.historyFrames[state.frameIndex].time, false);
}

QWidget* AuroraCard::buildControls(QWidget* parent) {
  const AuroraCardState& state = *state_;
  const AuroraCardHandle handle = state_;
  auto* controls = new QWidget(parent);
  auto* row = new QHBoxLayout(controls);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  const common::PlanningClock& clock = common::PlanningContext::instance().clock();
  // The archive holds past pictures, so its button appears only for a pinned time that is not
  // after now. The clock listener schedules a rebuild to keep this up to date.
  if (clock.isPinned() && clock.pinnedTime() && !clock.pinnedTime()->isAfter(base::DateTime::now())) {
    auto* archive = new common::CompactIconButton(
        "restore", [handle] { platform::runDetached(loadAuroraSnapshot(handle)); },
        common::viewMessage(this, "aurora_history"), controls);
    archive->setObjectName("auroraArchive");
    // Disabled during a snapshot load, so that repeated clicks do not start the same query again.
    archive->setEnabled(!state.snapshotLoading);
    row->addWidget(archive);
  }
  row->addStretch(1);
  // The handlers go through the weak handle, as this row is replaced at each rebuild and the loads
  // they start run on without it.
  row->addWidget(hemisphereSwitch(
      state.showNorth, [handle](bool north) { platform::runDetached(selectAuroraHemisphere(handle, north)); },
      controls));
  row->addWidget(new common::AnimationSpanSelector(controls));
  // The icon follows the order of cases in toggleAuroraPlayback: during a load a press cancels, so
  // "cancel" replaces the usual play or pause picture.
  auto* play = new common::PlayPauseButton([handle] { toggleAuroraPlayback(handle); }, state.playing, false,
                                           state.historyLoading ? std::optional<std::string>("cancel") : std::nullopt,
                                           controls);
  play->setObjectName("auroraPlay");
  row->addWidget(play);
  return controls;
}

QCoro::Task<> AuroraCard::openAuroraViewer() {
  // The request holds copies of the frames, so the viewer keeps its pictures even if the history
  // is cleared or loaded again while it is open.
  std::optional<AuroraViewerRequest> request = auroraViewerRequest(*state_);
  if (!request) co_return;
  // Keeps frameIndex from running on behind the viewer.
  if (state_->playing) pauseAuroraPlayback(*state_);
  // Taken before the wait, because the card can be deleted while the viewer is open and its
  // members must not be touched afterwards.
  QPointer<AuroraCard> self(this);
  const AuroraCardHandle handle = state_;
  const int index = co_await openAuroraFrameViewer(this, std::move(request->frames),
                                                   static_cast<int>(request->startIndex),
                                                   static_cast<int>(request->nowIndex));
  const std::shared_ptr<AuroraCardState> state = handle.lock();
  if (!self || !state) co_return;
  // A negative index is raised to 0 before the conversion; as an unsigned number it would become
  // huge and be clamped to the newest frame instead.
  applyAuroraViewerResult(*state, static_cast<std::size_t>(std::max(index, 0)));
}

}  // namespace orvane::weather
