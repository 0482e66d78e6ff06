/*
 * Lays out one card of controls and readouts and keeps it in step with a MilkyWayCompositionSheet,
 * which supplies the time, place, range, filter and found nights. Input travels from a control or
 * an opened sheet into a method of that state object, and the state answers through the callback
 * given at construction, which runs refresh(). refresh() copies the state into the existing
 * widgets and leaves the night list to refreshResults(), which rebuilds it when its signature has
 * changed. build() has to make the widgets before state_->start(), and the controls' callbacks
 * hold the panel by QPointer.
 */
#include "planning/milky_way/ui/milky_way_seeker_panel.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPushButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "astronomy/engine/milky_way_rows.h"
#include "common/format/date_formatters.h"
#include "common/format/ephemeris_formats.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/mouse_drag_scroll.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/text_scale.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/view_text.h"
#include "common/widgets/dialogs/app_tooltip.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "common/widgets/sheets/draggable_sheet.h"
#include "common/widgets/sheets/persistent_extent_sheet.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "l10n/generated/cards_messages.h"
#include "planning/milky_way/ui/milky_way_seeker_results_sheet.h"
#include "planning/milky_way/ui/moon_phase_glyph.h"
#include "planning/milky_way/ui/seeker_filter_picker_sheet.h"
#include "planning/milky_way/ui/sky_dome_view.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

// QSlider holds integers, so the timeline fraction 0..1 is scaled by this number both ways:
// position 2500 reports 0.25, and a fraction of 0.25 puts the handle back at 2500.
constexpr int kSliderSteps = 10000;
constexpr char kCompositionSheetExtentKey[] = "mw_seeker_composition_sheet_extent";

constexpr SeekerFilterPillLook kFilterPills[] = {
    {SeekerFilterDimension::weekday, "today", "seekerPanelWeekdayPill"},
    {SeekerFilterDimension::moonPhase, "nightlight", "seekerPanelMoonPhasePill"},
    {SeekerFilterDimension::moonPosition, "height", "seekerPanelMoonPositionPill"},
    {SeekerFilterDimension::moonGap, "swap_horiz", "seekerPanelMoonGapPill"},
};

QString text(const std::string& value) { return QString::fromStdString(value); }

// Labels made here wrap; those that must stay on one line switch word wrap off after the call.
QLabel* styledLabel(const QString& value, const common::TextStyle& style, QWidget* parent) {
  return common::wrappedLabel(value, style.font, style.color, parent);
}

// The lookup holds `cards` by reference, so it is valid during this call and must not be stored.
std::string directionOf(const common::AppLocalizations& cards, double azimuth) {
  return common::compassPointName([&cards](const std::string& key) { return cards.message(key); }, azimuth);
}

std::string rangeText(const l10n::cards::Messages& m, MwSeekerRange range) {
  switch (range) {
    case MwSeekerRange::thisYear:
      return m.textThisYear();
    case MwSeekerRange::oneYear:
      return m.mwSeekerRangeOneYear();
    case MwSeekerRange::fiveYears:
      return m.mwSeekerRangeFiveYears();
  }
  // Reached when the value matches none of the cases above; it then reads as this year.
  return m.textThisYear();
}

// A view that runs its action on a click inside it, while it has one.
class TapArea : public QWidget {
 public:
  explicit TapArea(QWidget* parent) : QWidget(parent) {}
  // An empty function switches the tap off again and restores the arrow cursor, so one view can
  // change between the two states while it is shown.
  void setOnTap(std::function<void()> onTap) {
    onTap_ = std::move(onTap);
    setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
  bool tappable() const { return static_cast<bool>(onTap_); }

 protected:
  // An accepted press makes Qt send the matching release to this widget. Without an action the
  // press is left unaccepted and goes on to the parent, as if this view were not there.
  void mousePressEvent(QMouseEvent* event) override { event->setAccepted(tappable()); }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The release arrives here even when the pointer has left the view in the meantime, so the
    // position check lets the user cancel a tap by dragging off it. No member is read after the
    // action has run.
    if (onTap_ && rect().contains(event->position().toPoint())) onTap_();
    event->accept();
  }

 private:
  std::function<void()> onTap_;
};

// The open-compass button over the dome: the explore icon (18 px, text
// colour) on a rounded square of surfaceAlt at 85 %; its tooltip waits 200 ms
// and shows the text alone.
constexpr std::chrono::milliseconds kCompassTooltipWait{200};

class OpenCompassButton : public QAbstractButton {
 public:
  // The button has no text of its own, so the tooltip also serves as the name that assistive tools
  // read out.
  OpenCompassButton(QString tooltip, QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("seekerOpenCompass"));
    common::setAppTooltip(this, tooltip, {.wait = kCompassTooltipWait, .decorated = false});
    setAccessibleName(tooltip);
    setCursor(Qt::PointingHandCursor);
    // QAbstractButton brings no size hint for a custom-painted button, so the size has to be fixed
    // here.
    setFixedSize(32, 32);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The colours are read at paint time, so a repaint after a theme change picks up the new ones
    // without any stored copy to update.
    const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
    // This is a copy: setting the alpha on it leaves the theme's own colour as it was.
    QColor fill = colors.surfaceAlt;
    fill.setAlphaF(0.85f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
    platform::ui::paintMaterialIcon(painter, QRectF(rect()), "explore", colors.text, 18);
  }
};

}  // namespace

// Returns the button without a parent; buildSeekerDome() passes it on as the dome's overlay. The
// connection uses the button as its context, so it ends with the button, and the QPointer turns a
// click into nothing once the panel is gone.
QAbstractButton* MilkyWaySeekerPanel::buildOpenCompassButton() {
  const l10n::cards::Messages m(*common::appLocalizationsOf(this));
  const QPointer<MilkyWaySeekerPanel> self(this);
  auto* compass = new OpenCompassButton(text(m.mwSeekerOpenCompass()), nullptr);
  QObject::connect(compass, &QAbstractButton::clicked, compass, [self] {
    if (self) self->pressCompassButton();
  });
  return compass;
}

// Gives the dome its complete first set of inputs. refresh() later replaces just the time, the
// place and the skyglow dome, so the layers, aspect ratio and overlay chosen here stay in force
// for the life of the view.
SkyDomeView* MilkyWaySeekerPanel::buildSeekerDome(QWidget* parent) {
  shownDome_ = state_->skyglowDome();
  return new SkyDomeView(
      {.time = state_->currentPanelTime(),
       .latitude = state_->latitude(),
       .longitude = state_->longitude(),
       .skyglowDome = shownDome_,
       .showStars = true,
       .showMoon = true,
       .showCoreMarker = true,
       .aspectRatio = 1,
       .offeredLayers = {SkyDomeLayer::lightPollution, SkyDomeLayer::terrain, SkyDomeLayer::halpha},
       .initiallyOn = {},
       .overlay = buildOpenCompassButton()},
      parent);
}

int seekerPanelRowHeight(double textScale) {
  // Rounding comes before the limits: a scale of 1.2 gives 98.4 and so 98, 1.6 gives 131 and is
  // cut to 124, and 0.9 gives 74 and is raised to 82. The bounds are written as long because
  // lround returns long and std::clamp needs one type.
  return static_cast<int>(std::clamp(std::lround(82 * textScale), 82L, 124L));
}

int seekerPanelListRows(std::size_t shownRows) {
  // 3 nights give 3, 20 give 8, and 0 gives 1, so the result can be multiplied by a row height
  // without yielding an empty list.
  return static_cast<int>(std::clamp<std::size_t>(shownRows, 1, 8));
}

// The state can call refresh() as soon as it exists; until build() has run, refresh() returns at
// once. The callback holds a plain `this`, which is enough because the panel owns the state and
// stops it in its destructor.
MilkyWaySeekerPanel::MilkyWaySeekerPanel(QWidget* parent, MilkyWaySeekerPanelServices services)
    : QWidget(parent),
      state_(std::make_unique<MilkyWayCompositionSheet>(std::move(services), [this] { refresh(); })) {
  setObjectName(QStringLiteral("milkyWaySeekerPanel"));
  if (parent) build();
}

// Stopping in the destructor body comes while the members and child widgets still exist, so a
// callback made during stop() would still find them.
MilkyWaySeekerPanel::~MilkyWaySeekerPanel() { state_->stop(); }

void MilkyWaySeekerPanel::showEvent(QShowEvent* event) {
  // Building before the base handler means that a panel made without a parent has its content at
  // its first show. On later shows build() returns at once.
  build();
  QWidget::showEvent(event);
}

// Creates the widgets first and starts the state last, because refresh() uses the widgets without
// null checks. Runs once; later changes of the state reach the card through refresh() alone.
void MilkyWaySeekerPanel::build() {
  if (built_) return;
  built_ = true;
  const auto cards = common::appLocalizationsOf(this);
  const l10n::cards::Messages m(*cards);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const common::TextStyle caption = common::captionTextStyle(this);

  // The content has no parent yet, so messages, theme and text styles are looked up on the panel
  // itself.
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout();
  header->setSpacing(8);
  header->addWidget(common::iconLabel("grain", 20, theme.colors().accent, content));
  auto* title = styledLabel(text(m.titleMilkyWaySeeker()), {theme.font(1.15, 700), theme.colors().text}, content);
  header->addWidget(title, 1);
  header->addWidget(common::buildInfoButton(text(m.infoMilkyWaySeekerBody()), text(m.titleMilkyWaySeeker()), content));
  column->addLayout(header);

  column->addSpacing(4);
  // Starts empty; the refresh() at the end of build() writes the first text. The same holds for
  // the time label and the pills.
  readout_ = styledLabel({}, caption, content);
  readout_->setObjectName(QStringLiteral("seekerCoreReadout"));
  column->addWidget(readout_);

  column->addSpacing(10);
  const QPointer<MilkyWaySeekerPanel> self(this);
  dome_ = buildSeekerDome(content);
  column->addWidget(dome_);

  column->addSpacing(8);
  timelineRow_ = new QHBoxLayout();
  timelineRow_->setSpacing(6);
  slider_ = new QSlider(Qt::Horizontal, content);
  slider_->setObjectName(QStringLiteral("seekerTimelineSlider"));
  slider_->setRange(0, kSliderSteps);
  // A drag reaches the state as a start, a run of fractions and an end, in that order.
  QObject::connect(slider_, &QSlider::sliderPressed, content, [self] {
    if (self) self->state_->onSliderStart();
  });
  QObject::connect(slider_, &QSlider::valueChanged, content, [self](int value) {
    // Values are passed on just while the handle is held, so a position written by refresh()
    // cannot come back as user input. The cast to double matters: integer division would give 0
    // for every position below the last one.
    if (self && self->slider_->isSliderDown()) self->state_->onSliderChanged(double(value) / kSliderSteps);
  });
  QObject::connect(slider_, &QSlider::sliderReleased, content, [self] {
    if (self) self->state_->onSliderEnd();
  });
  time_ = styledLabel({}, {theme.font(0.72, 600), theme.colors().text}, content);
  time_->setObjectName(QStringLiteral("seekerTimelineTime"));
  // Without wrapping the clock text stays on one line and the slider takes the rest of the width.
  time_->setWordWrap(false);
  timelineRow_->addWidget(slider_, 1);
  timelineRow_->addWidget(time_);
  column->addLayout(timelineRow_);
  // Needs both timelineRow_ and slider_: the button goes in at index 0 of the row, before the
  // slider, and takes the slider's parent as its own.
  refreshPlayButton();

  column->addSpacing(12);
  rangePill_ = new common::DropdownPill({.onTap = [self] { if (self) self->openRangeSheet(); },
                                         .leadingIcon = std::string("event")},
                                        content);
  rangePill_->setObjectName(QStringLiteral("seekerRangePill"));
  column->addWidget(rangePill_, 0, Qt::AlignLeft);
  column->addSpacing(8);
  compositionPill_ = new common::DropdownPill({.onTap = [self] { if (self) self->openCompositionSheet(); },
                                               .leadingIcon = std::string("landscape")},
                                              content);
  compositionPill_->setObjectName(QStringLiteral("seekerCompositionPill"));
  column->addWidget(compositionPill_, 0, Qt::AlignLeft);
  column->addSpacing(12);
  // The card is returned without a parent; adding it to this column makes it a child of `content`.
  column->addWidget(buildResultsCard());

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(common::buildRoundedCard(content, this));
  // The stretch takes up spare height, so the card stays at the top when the panel is taller than
  // its content.
  outer->addStretch(1);
  state_->start();
  // Called explicitly so that the card is filled even if start() has reported nothing yet.
  refresh();
}

// Makes the fixed parts of the results card and leaves resultsBody_ empty for refreshResults().
// The theme comes from the panel because the card is not in the widget tree yet.
QWidget* MilkyWaySeekerPanel::buildResultsCard() {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* card = new QFrame();
  card->setObjectName(QStringLiteral("seekerResultsCard"));
  // The rule names the card's object name, so the border and background do not spread to the
  // labels inside it. HexArgb keeps the alpha of the theme colours, which the plain name would
  // drop.
  card->setStyleSheet(QStringLiteral("#seekerResultsCard { background: %1; border: 1px solid %2; border-radius: 12px; }")
                          .arg(theme.colors().surface.name(QColor::HexArgb), theme.colors().border.name(QColor::HexArgb)));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(0);

  auto* header = new TapArea(card);
  header->setObjectName(QStringLiteral("seekerResultsHeader"));
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(0, 0, 0, 0);
  headerRow->setSpacing(6);
  resultsTitle_ = styledLabel({}, {theme.font(1.0, 700), theme.colors().text}, header);
  resultsTitle_->setObjectName(QStringLiteral("seekerPanelResultsTitle"));
  // The labels and the icon let mouse events through, so the whole header acts as one tap target
  // with one cursor.
  resultsTitle_->setAttribute(Qt::WA_TransparentForMouseEvents);
  ofTotal_ = styledLabel({}, {theme.font(0.72, 400), theme.colors().dimText}, header);
  ofTotal_->setObjectName(QStringLiteral("seekerPanelOfTotal"));
  ofTotal_->setWordWrap(false);
  ofTotal_->setAttribute(Qt::WA_TransparentForMouseEvents);
  openIcon_ = common::iconLabel("open_in_full", 14, theme.colors().dimText, header);
  openIcon_->setAttribute(Qt::WA_TransparentForMouseEvents);
  headerRow->addWidget(resultsTitle_, 1);
  headerRow->addWidget(ofTotal_);
  headerRow->addWidget(openIcon_);
  // Kept as a plain QWidget because TapArea is local to this source file. The casts back to
  // TapArea elsewhere rely on this being the one place that sets the member.
  resultsHeader_ = header;
  column->addWidget(header);

  const QPointer<MilkyWaySeekerPanel> self(this);
  auto* pillScroll = buildSeekerFilterPillRow(
      kFilterPills, {0, 4, 0, 4},
      [self](SeekerFilterDimension dimension) {
        if (self) self->openFilterPicker(dimension);
      },
      filterPills_, card);
  common::wrapMouseDragScroll(pillScroll);
  column->addWidget(pillScroll);
  column->addSpacing(8);

  // The body has a layout of its own so that it can be cleared without touching the header and the
  // filter pills above it.
  resultsBody_ = new QVBoxLayout();
  resultsBody_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(resultsBody_);
  return card;
}

// Copies the current state into the widgets and is the callback for state changes. It can run
// often while the timeline moves, so it updates widgets in place and leaves rebuilding to the two
// helpers that check for a change first.
void MilkyWaySeekerPanel::refresh() {
  if (!built_) return;
  const auto cards = common::appLocalizationsOf(this);
  const auto viviz = common::appMessagesOf(this);
  const l10n::cards::Messages m(*cards);
  // Read once, so that the readout, dome, clock and composition pill all describe the same moment.
  const base::DateTime panelTime = state_->currentPanelTime();

  const astro::MilkyWayCompositionRow sky = astro::milkyWayCompositionRow(
      panelTime.millisecondsSinceEpoch(), {state_->latitude(), state_->longitude(), 0.0}, state_->longitude());
  // The altitude is shown in whole degrees, so -3.6 reads as -4, and the azimuth as the name of a
  // compass point.
  readout_->setText(text(m.mwSeekerMwcReadout(std::to_string(std::lround(sky.mwcAlt)), directionOf(*cards, sky.mwcAz))));

  // Starting from the dome's present inputs keeps the ones not assigned below, such as the offered
  // layers and the overlay.
  SkyDomeViewInputs inputs = dome_->inputs();
  inputs.time = panelTime;
  inputs.latitude = state_->latitude();
  inputs.longitude = state_->longitude();
  inputs.skyglowDome = state_->skyglowDome();
  dome_->setInputs(std::move(inputs));

  refreshPlayButton();
  // While the user holds the handle its position is left alone; otherwise the state's own fraction
  // would pull it away from the pointer.
  if (!slider_->isSliderDown()) {
    // setValue() emits valueChanged, and the blocker keeps this programmatic move silent until the
    // end of the block.
    const QSignalBlocker quiet(slider_);
    // Rounding instead of truncating keeps the handle on the nearest step: a fraction of 0.99996
    // gives 10000, not 9999.
    slider_->setValue(static_cast<int>(std::lround(state_->timelineFraction() * kSliderSteps)));
  }
  time_->setText(text(common::formatClockTime(common::formatContextOf(this), panelTime.toLocal())));
  rangePill_->setLabel(text(rangeText(m, state_->range())));
  // The label names the composition nearest to the local sidereal time, so it follows the timeline
  // and not just the last choice made in the sheet. The `planning::` prefix is needed because the
  // member function of the same name would hide the free one.
  compositionPill_->setLabel(text(planning::compositionLabel(
      *cards, *viviz,
      nearestComposition(state_->panelCompositions(),
                         localSiderealTime(panelTime.millisecondsSinceEpoch(), state_->longitude())))));
  for (const auto& [dimension, pill] : filterPills_) {
    pill->setLabel(text(seekerFilterPillLabel(*cards, *viviz, state_->filter(), dimension)));
  }
  refreshResults();
}

// The button receives its playing state when it is constructed, so a change of state is shown by
// swapping in a new button. Without a change the present one stays, which spares a new widget at
// every refresh.
void MilkyWaySeekerPanel::refreshPlayButton() {
  const bool playing = state_->playing();
  if (playButton_ && playing == shownPlaying_) return;
  shownPlaying_ = playing;
  const QPointer<MilkyWaySeekerPanel> self(this);
  auto* button = new common::PlayPauseButton(
      [self] {
        if (self) self->state_->togglePlay();
      },
      playing, false, std::nullopt, slider_->parentWidget());
  button->setObjectName(QStringLiteral("seekerPlayButton"));
  if (playButton_) {
    timelineRow_->replaceWidget(playButton_, button);
    playButton_->hide();
    // A press on this very button can lead here through togglePlay() and refresh(), so it must not
    // be destroyed before its own event handler returns. deleteLater() waits for the event loop,
    // and hide() removes it from view until then.
    playButton_->deleteLater();
  } else {
    timelineRow_->insertWidget(0, button);
  }
  playButton_ = button;
  // A child added under a parent that is already visible stays hidden until it is shown.
  button->show();
}

// Updates the count, the total and the header's tap on each call, but replaces the list or status
// line only when the signature below differs from the last one.
void MilkyWaySeekerPanel::refreshResults() {
  const auto cards = common::appLocalizationsOf(this);
  const auto viviz = common::appMessagesOf(this);
  const l10n::cards::Messages m(*cards);
  // During a search the title counts 0 nights and the body shows the search line, whatever rows()
  // still holds from before.
  const std::vector<astro::MilkyWayCompositionRow> shown =
      state_->searching() ? std::vector<astro::MilkyWayCompositionRow>{} : state_->filteredRows();
  const std::size_t total = state_->rows().size();

  resultsTitle_->setText(text(m.mwSeekerResultsTitle(static_cast<std::int64_t>(shown.size()))));
  // The total appears when an active filter hides something: with 12 of 40 nights left it is
  // shown, and with all 40 passing it is not.
  const bool showTotal = state_->filter().isActive() && shown.size() != total;
  ofTotal_->setText(showTotal ? text(m.mwSeekerOfTotal(static_cast<std::int64_t>(total))) : QString());
  ofTotal_->setVisible(showTotal);
  openIcon_->setVisible(total > 0);
  const QPointer<MilkyWaySeekerPanel> self(this);
  // The tap depends on the unfiltered total, so the results sheet can still be opened, and its
  // filter loosened, when the filter leaves no night. An empty function makes the header inert.
  static_cast<TapArea*>(resultsHeader_)->setOnTap(total > 0 ? std::function<void()>([self] {
    if (self) self->openResultsSheet();
  })
                                                           : std::function<void()>());

  // Rebuilt only when what it shows changed, not at every timeline tick.
  std::string signature = state_->searching() ? "searching" : state_->searchError().value_or("");
  // The locale is part of the signature because a change of language alters the texts while the
  // nights stay the same. Two nights at 1000 and 2000 ms under "en" give "|en|1000|2000". The
  // separator is always present, so the first call differs from the initially empty shownResults_
  // and builds the body.
  signature += "|" + common::formatContextOf(this).localeName;
  for (const astro::MilkyWayCompositionRow& row : shown) signature += "|" + std::to_string(row.timeMs);
  if (signature == shownResults_) return;
  shownResults_ = std::move(signature);

  // The pointers into the old body are reset together with it, because the accessors below take a
  // null pointer to mean that the part is not shown.
  common::clearLayout(resultsBody_);
  rowViews_.clear();
  list_ = nullptr;
  status_ = nullptr;
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const int rowHeight = seekerPanelRowHeight(common::textScaleOf(this));
  QWidget* bodyParent = resultsHeader_->parentWidget();
  // The order of the cases sets their priority: a running search hides an earlier error, and an
  // error hides the message for no nights. All three branches set status_, so it can be used
  // without a check afterwards.
  if (state_->searching() || state_->searchError() || shown.empty()) {
    auto* line = new QWidget(bodyParent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    if (state_->searching()) {
      row->addWidget(new common::LoadingSpinner(13, 2, {}, line), 0, Qt::AlignVCenter);
      status_ = styledLabel(text(m.mwSeekerSearching()), {theme.font(1.0, 700), theme.colors().text}, line);
    } else if (state_->searchError()) {
      status_ = styledLabel(text(m.mwSeekerSearchFailed(*state_->searchError())), common::captionTextStyle(this), line);
      auto* retry = new QPushButton(text(m.actionRetry()), line);
      retry->setObjectName(QStringLiteral("seekerRetry"));
      retry->setFlat(true);
      QObject::connect(retry, &QPushButton::clicked, line, [self] {
        if (self) self->state_->refreshSearch();
      });
      row->addWidget(status_, 1);
      row->addWidget(retry);
    } else {
      status_ = styledLabel(text(m.mwSeekerNoResult()), common::captionTextStyle(this), line);
    }
    status_->setObjectName(QStringLiteral("seekerPanelStatus"));
    // The error case has already added its label, ahead of the retry button; the other two add it
    // here, after the spinner if there is one.
    if (!state_->searchError()) row->addWidget(status_, 1);
    // A status line takes at least the height of one night, the same as the shortest list.
    line->setMinimumHeight(rowHeight);
    resultsBody_->addWidget(line);
    line->show();
    return;
  }

  list_ = new QScrollArea(bodyParent);
  list_->setObjectName(QStringLiteral("seekerPanelList"));
  list_->setFrameShape(QFrame::NoFrame);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setWidgetResizable(true);
  // At text scale 1, 3 nights make the list 246 px high, while 20 nights stop at 8 rows or 656 px
  // and scroll. listRows() works the row count back out of this fixed height, so both must use the
  // same row height.
  list_->setFixedHeight(rowHeight * seekerPanelListRows(shown.size()));
  auto* body = new QWidget(list_);
  auto* rows = new QVBoxLayout(body);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(0);
  const common::FormatContext format = common::formatContextOf(this);
  const common::TextStyle caption = common::captionTextStyle(this);
  for (const astro::MilkyWayCompositionRow& night : shown) {
    const SeekerResultRowTexts texts = seekerResultRowTexts(*cards, format, night, state_->localZone());
    auto* view = new TapArea(body);
    view->setObjectName(QStringLiteral("seekerPanelRow"));
    view->setFixedHeight(rowHeight);
    // The night is captured by value because `shown` ends with this function while the row stays
    // on screen.
    view->setOnTap([self, night] {
      if (self) self->selectRow(night);
    });
    auto* line = new QHBoxLayout(view);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(10);
    const bool moonUp = !(night.moonAlt <= 0);  // a Moon altitude that is not a number counts as up
    auto* glyph = new MoonPhaseGlyph(night.moonPa, moonUp, view);
    glyph->setObjectName(QStringLiteral("seekerPanelMoonGlyph"));
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(glyph, 0, Qt::AlignVCenter);
    auto* texts3 = new QVBoxLayout();
    texts3->setSpacing(2);
    auto* heading = styledLabel(text(texts.heading), {theme.font(1.0, 700), theme.colors().text}, view);
    // Caps a wrapped heading at two lines, since the row's height is fixed and has two more labels
    // to hold.
    heading->setMaximumHeight(QFontMetrics(heading->font()).lineSpacing() * 2);
    // Moon and Sun share one caption here to keep the row to three labels; the results sheet gives
    // them a line each.
    for (QLabel* label : {heading, styledLabel(text(texts.core), caption, view),
                          styledLabel(text(texts.moon + " · " + texts.sun), caption, view)}) {
      label->setAttribute(Qt::WA_TransparentForMouseEvents);
      texts3->addWidget(label);
    }
    line->addLayout(texts3, 1);
    rows->addWidget(view);
    rowViews_.push_back(view);
  }
  rows->addStretch(1);
  list_->setWidget(body);
  list_->viewport()->setAutoFillBackground(false);
  // Has to come after setWidget(), which turns background filling on for the widget it receives.
  // With both off, the card's surface shows behind the rows.
  body->setAutoFillBackground(false);
  common::wrapMouseDragScroll(list_);
  resultsBody_->addWidget(list_);
  list_->show();
}

// Shared by the panel's own list and the results sheet, so a night chosen in either place takes
// the same path into the state.
void MilkyWaySeekerPanel::selectRow(const astro::MilkyWayCompositionRow& row) { state_->selectNight(row); }

void MilkyWaySeekerPanel::pressCompassButton() { state_->requestCompass(); }

void MilkyWaySeekerPanel::openFilterPicker(SeekerFilterDimension dimension) {
  const QPointer<MilkyWaySeekerPanel> self(this);
  // The `planning::` prefix reaches the free function behind the member of the same name. The
  // picker works from the present filter and hands back a whole new one, which is dropped if the
  // panel has gone by then.
  planning::openFilterPicker(this, state_->filter(), dimension, [self](MilkyWaySeekerFilter filter) {
    if (self) self->state_->setFilter(std::move(filter));
  });
}

// Opens the sheet on a snapshot of the rows, filter and zone. A later search does not change an
// open sheet, and the shared zone pointer keeps the zone alive for it even without the panel.
// Filter changes and the chosen night come back through the two callbacks.
void MilkyWaySeekerPanel::openResultsSheet() {
  // The header's tap is already off without rows, but this function is public and can be called
  // directly.
  if (state_->rows().empty()) return;
  const QPointer<MilkyWaySeekerPanel> self(this);
  auto build = [self, rows = state_->rows(), filter = state_->filter(),
                zone = state_->localZonePointer()]() -> QWidget* {
    // The row callback is created before the sheet it has to close, so it gets a shared slot that
    // is filled once the sheet exists. The QPointer inside becomes null when the sheet is
    // destroyed, which prevents closing it again.
    auto sheetHolder = std::make_shared<QPointer<QWidget>>();
    auto* results = new MilkyWaySeekerResultsSheet(
        rows, filter, zone,
        [self](const MilkyWaySeekerFilter& next) {
          if (self) self->state_->setFilter(next);
        },
        [self, sheetHolder](const astro::MilkyWayCompositionRow& row) {
          if (*sheetHolder) common::closeSheetOrPop(*sheetHolder);
          if (self) self->selectRow(row);
        });
    auto* sheet = new common::DraggableSheet(results, {.initial = 0.7, .min = 0.35, .max = 0.92}, {});
    sheet->setObjectName(QStringLiteral("seekerResultsDraggableSheet"));
    *sheetHolder = sheet;
    sheet->setOnClosed([sheetHolder] {
      if (*sheetHolder) common::closeSheetOrPop(*sheetHolder);
    });
    return sheet;
  };
  // The route paints the background and the handle; the sheet keeps its height itself.
  platform::runDetached(common::showAppModalSheet(
      std::move(build), this,
      {.routeName = "milky_way.seeker_results",
       .enableDrag = false,
       .showDragHandle = true,
       .background = platform::ui::Theme::of(this).colors().background,
       .scrollControlled = true}));
}

void MilkyWaySeekerPanel::openRangeSheet() {
  const auto cards = common::appLocalizationsOf(this);
  const l10n::cards::Messages m(*cards);
  std::vector<common::ChoiceRow> rows;
  std::optional<int> selected;
  // Rows are added in the order of kMwSeekerRanges with none left out, because the tapped index is
  // used directly as an index into that array. `selected` stays empty if no entry equals the
  // current range.
  for (std::size_t i = 0; i < std::size(kMwSeekerRanges); ++i) {
    rows.push_back({.leading = {}, .label = text(rangeText(m, kMwSeekerRanges[i])), .subtitle = {}});
    if (kMwSeekerRanges[i] == state_->range()) selected = static_cast<int>(i);
  }
  const QPointer<MilkyWaySeekerPanel> self(this);
  auto build = [self, rows = std::move(rows), selected]() -> QWidget* {
    auto listHolder = std::make_shared<QPointer<QWidget>>();
    auto* list = new common::ChoiceListView(rows, selected, [self, listHolder](int index) {
      if (*listHolder) common::closeSheetOrPop(*listHolder);
      if (self) self->state_->selectRange(kMwSeekerRanges[static_cast<std::size_t>(index)]);
    });
    list->setObjectName(QStringLiteral("seekerRangeList"));
    *listHolder = list;
    return common::wrapWithCornerCloseButton(common::wrapMouseDragScroll(list));
  };
  platform::runDetached(common::showAppModalSheet(std::move(build), this, {.routeName = "milky_way.seeker_range"}));
}

void MilkyWaySeekerPanel::openCompositionSheet() {
  const auto cards = common::appLocalizationsOf(this);
  const auto viviz = common::appMessagesOf(this);
  // This copy goes into the sheet's callbacks, so a tapped index refers to the list that was shown
  // even if the state's catalogue changes meanwhile.
  const std::vector<MilkyWayComposition> catalogue = state_->panelCompositions();
  const std::optional<MilkyWayComposition> nearest = nearestComposition(
      catalogue, localSiderealTime(state_->currentPanelTime().millisecondsSinceEpoch(), state_->longitude()));
  std::vector<common::ChoiceRow> rows;
  std::optional<int> selected;
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    rows.push_back({.leading = {}, .label = text(planning::compositionLabel(*cards, *viviz, catalogue[i])), .subtitle = {}});
    // The marked row is the composition nearest to the panel's present time, compared by id, so it
    // agrees with the label on the pill when the sheet opens.
    if (nearest && catalogue[i].id == nearest->id) selected = static_cast<int>(i);
  }
  const QPointer<MilkyWaySeekerPanel> self(this);
  platform::runDetached(common::openPersistentExtentSheet(
      this, kCompositionSheetExtentKey, text(l10n::cards::Messages(*cards).textComposition()),
      [self, rows = std::move(rows), selected, catalogue](QWidget* context, common::DraggableSheet&) -> QWidget* {
        auto* list = new common::ChoiceListView(rows, selected, [self, context, catalogue](int index) {
          // The sheet is closed through the context it handed to the builder, so no shared slot is
          // needed here as in the other two sheets.
          common::closeSheetOrPop(context);
          if (self) self->state_->selectComposition(catalogue[static_cast<std::size_t>(index)]);
        });
        list->setObjectName(QStringLiteral("seekerCompositionList"));
        return list;
      }));
}

QString MilkyWaySeekerPanel::coreReadout() const { return readout_ ? readout_->text() : QString(); }
QString MilkyWaySeekerPanel::timeLabel() const { return time_ ? time_->text() : QString(); }
QString MilkyWaySeekerPanel::rangeLabel() const { return rangePill_ ? rangePill_->params().label : QString(); }
QString MilkyWaySeekerPanel::compositionLabel() const {
  return compositionPill_ ? compositionPill_->params().label : QString();
}
QString MilkyWaySeekerPanel::resultsTitle() const { return resultsTitle_ ? resultsTitle_->text() : QString(); }
QString MilkyWaySeekerPanel::ofTotalText() const {
  // isHidden() looks at the label's own flag. isVisible() would also be false while a parent is
  // not on screen, and the text would then be missing from a panel that is built but not shown.
  return ofTotal_ && !ofTotal_->isHidden() ? ofTotal_->text() : QString();
}
QString MilkyWaySeekerPanel::filterPillLabel(SeekerFilterDimension dimension) const {
  for (const auto& [shown, pill] : filterPills_) {
    if (shown == dimension) return pill->params().label;
  }
  // Reached when no pill has this dimension, as before build() has run.
  return {};
}
bool MilkyWaySeekerPanel::resultsHeaderOpens() const {
  return resultsHeader_ && static_cast<const TapArea*>(resultsHeader_)->tappable();
}
QString MilkyWaySeekerPanel::resultsStatus() const { return status_ ? status_->text() : QString(); }
std::vector<QWidget*> MilkyWaySeekerPanel::resultRows() const { return rowViews_; }
int MilkyWaySeekerPanel::listRows() const {
  // setFixedHeight() also sets the maximum height, so 656 px at a row height of 82 gives 8.
  // Without a list, as with a status line, the result is 0.
  return list_ ? list_->maximumHeight() / seekerPanelRowHeight(common::textScaleOf(this)) : 0;
}

}  // namespace orvane::planning
