/*
 * Shows either the night's best deep-sky targets or the details of one selected target, inside a
 * rounded card. The page state owns the data and choices; when it reports a change, the page
 * schedules one layout pass, which reads the state again and refills the column. The costly parts,
 * namely the chart with its rows and the selected target's column, are kept between passes while
 * their key or object id still matches. Texts need the messages above the page, so building waits
 * until those can be reached.
 */
#include "planning/deep_sky/ui/night_deep_sky_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/date_time.h"
#include "base/zoned_date_time.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/animated_height_box.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "planning/deep_sky/core/format_decimal_trimmed.h"
#include "planning/deep_sky/core/night_deep_sky_keys.h"
#include "planning/deep_sky/ui/deep_sky_result_row.h"
#include "planning/deep_sky/ui/night_exposure_details_view.h"
#include "planning/deep_sky/ui/night_target_parts.h"
#include "planning/deep_sky/ui/night_target_row.h"
#include "planning/deep_sky/ui/night_timeline_chart.h"
#include "planning/deep_sky/ui/ports.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;
using platform::ui::ThemeColors;

namespace {

// Caps the chart and the rows alike, so both show the same targets.
constexpr std::size_t kShownTargets = 7;
constexpr std::chrono::milliseconds kTargetRowSizeDuration{200};

// A function instead of a fixed colour, so the text widgets can take the value from the theme they
// are given.
QColor dimText(const ThemeColors& colors) { return colors.dimText; }

// The title's icon in the accent colour.
class AccentIcon : public QWidget {
 public:
  AccentIcon(std::string name, int size) : name_(std::move(name)), size_(size) {
    setFixedSize(size, size);
    // The colour is looked up at paint time, so a repaint is enough to follow a theme change.
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    platform::ui::paintMaterialIcon(painter, QRectF(rect()), name_, Theme::of(this).colors().accent, size_);
  }

 private:
  std::string name_;
  int size_;
};

QString text(const common::AppLocalizations& messages, std::string_view key) {
  return QString::fromStdString(messages.message(key));
}

QString degreesLabel(double degrees) { return QString::fromStdString(formatDecimalTrimmed(degrees, 1)) + "°"; }

QString magnitudeLabel(const common::AppLocalizations& messages, double magnitude) {
  return QString::fromStdString(
      messages.formatMessage("night_deep_sky_mag_value", {{"mag", formatDecimalTrimmed(magnitude, 0)}}));
}

// "Local night starting " and the dark start's month, day and clock time in
// the display zone.
QString nightSubtitle(const QWidget* view, const common::AppLocalizations& messages, std::int64_t darkStartMs) {
  const base::ZonedDateTime zoned =
      platform::toSelectedTimeZone(base::DateTime::fromMillisecondsSinceEpoch(darkStartMs));
  // Copies the zone's wall-clock fields into a UTC value for the formatters. A start at 19:30 UTC
  // in a zone two hours ahead becomes a reading of 21:30, and the date moves with it when midnight
  // is crossed.
  const base::DateTime reading =
      base::DateTime::utc(zoned.year(), zoned.month(), zoned.day(), zoned.hour(), zoned.minute(), zoned.second());
  const common::FormatContext context = common::formatContextOf(view);
  return QString::fromStdString(messages.formatMessage(
      "planets_subtitle",
      {{"date", common::formatShortMonthDay(context, reading) + " " + common::formatClockTime(context, reading)}}));
}

}  // namespace

// The horizon is copied from the services in the initialiser list, before the body moves them into
// the state. The selected target's details and the rows receive that same horizon later.
NightDeepSkyPage::NightDeepSkyPage(bool headerRowsFlag, QWidget* parent, NightDeepSkyPageServices services)
    : QWidget(parent), headerRowsFlag_(headerRowsFlag), horizon_(services.horizon) {
  setObjectName("nightDeepSkyPage");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  content_ = new QWidget;
  content_->setObjectName("nightDeepSkyContent");
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  outer->addWidget(common::buildRoundedCard(content_, this));
  // The callback only schedules a layout, so the state may call it while it is starting or in the
  // middle of a pass.
  state_ = std::make_unique<NightDeepSkyPageState>(std::move(services), [this] { scheduleLayout(); });
  state_->start();
  // Does nothing yet if no messages can be reached from here; the first show event then tries
  // again.
  layOut();
}

void NightDeepSkyPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Built before it sat under the app's messages: laid out once it shows.
  if (!messages_) layOut();
}

// The destructor body runs before the members and child widgets are destroyed, so the state is
// told to stop while the page is still whole.
NightDeepSkyPage::~NightDeepSkyPage() { state_->dispose(); }

void NightDeepSkyPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && messages_) {
    // New messages: every text is written again, the rows too.
    messages_ = common::appLocalizationsOf(this);
    // The body key holds no language, so without this reset an unchanged answer would keep the
    // rows with their old texts.
    shownBodyKey_.reset();
    // The selected column is matched by object id alone, so it has to go too if its texts are to
    // be written again.
    dropSelectedTarget();
    scheduleLayout();
  }
  QWidget::changeEvent(event);
}

void NightDeepSkyPage::scheduleLayout() {
  // The state asks from its listeners and from finished jobs, some of which
  // finish inside a layout; the next turn of the loop lays out once for all.
  if (layoutPending_) return;
  layoutPending_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the layout runs, so a change reported during the pass schedules another one
    // instead of being lost. The page is the timer's context object, which cancels the call if the
    // page is destroyed first.
    layoutPending_ = false;
    layOut();
  });
}

// Hides the body at once, because deleteLater leaves it alive until control returns to the event
// loop. The row pointers refer to children of the body and the key describes it, so all three are
// reset together. Calling this without a body is harmless.
void NightDeepSkyPage::dropBody() {
  if (body_) {
    body_->hide();
    body_->deleteLater();
  }
  body_ = nullptr;
  rows_.clear();
  shownBodyKey_.reset();
}

// The header and details are children of the selected column and go with it, so their pointers are
// cleared here as well. The emptied id goes with the null column pointer, and the next selection
// builds afresh.
void NightDeepSkyPage::dropSelectedTarget() {
  if (selected_) {
    selected_->hide();
    selected_->deleteLater();
  }
  selected_ = nullptr;
  selectedHeader_ = nullptr;
  selectedDetails_ = nullptr;
  selectedId_.clear();
}

// Runs one full pass: detach what may be reused, clear the rest, then fill the column for the
// current mode. A selected target takes precedence over the catalogue's phase, so its details
// appear even while the catalogue is loading or has failed. Each path drops the kept widgets of
// the modes it does not show; otherwise they would stay visible in the card without a place in its
// layout.
void NightDeepSkyPage::layOut() {
  if (!messages_) {
    // The texts come from the messages above the page: nothing is built
    // before it sits under them (the tonight's-sky card builds its sections
    // before it is shown).
    if (!common::LocalizationScope::nearest(this)) return;
    messages_ = common::appLocalizationsOf(this);
  }
  auto* column = static_cast<QVBoxLayout*>(content_->layout());
  // The chart and rows, and the selected target's column, survive the
  // clearing; the layouts below keep or drop them.
  if (body_) column->removeWidget(body_);
  if (selected_) column->removeWidget(selected_);
  common::clearLayout(column);
  if (const std::optional<common::DeepSkyObject> target = state_->selectedTarget()) {
    // Nothing of the list is computed in this mode.
    dropBody();
    layOutSelectedTarget(column, *target);
    return;
  }
  dropSelectedTarget();
  switch (state_->cataloguePhase()) {
    case NightDeepSkyPageState::CataloguePhase::loading:
      dropBody();
      column->addWidget(new CatalogueLoadingLine(*messages_));
      return;
    case NightDeepSkyPageState::CataloguePhase::failed:
      dropBody();
      column->addWidget(new CatalogueLoadFailedLine(*messages_));
      return;
    case NightDeepSkyPageState::CataloguePhase::ready: break;
  }
  // Reached in the ready phase alone, which the list relies on when it reads the catalogue for its
  // footer.
  layOutList(column);
}

// Keeps the column while the same object stays selected, so a pass caused by a settings change
// refreshes the details in place. A different id builds a new column with the details and, if
// available, the year card. The header is replaced on each pass in both cases.
void NightDeepSkyPage::layOutSelectedTarget(QVBoxLayout* column, const common::DeepSkyObject& object) {
  const DeepSkyTargetViewsPort& views = deepSkyTargetViewsPort.get();
  if (!selected_ || selectedId_ != object.id) {
    dropSelectedTarget();
    selected_ = new QWidget(content_);
    selected_->setObjectName("nightDeepSkySelectedTarget");
    selectedId_ = object.id;
    auto* list = new QVBoxLayout(selected_);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(12);
    selectedDetails_ = new NightExposureDetailsView(messages_, object, state_->settings(), nullptr, true, horizon_,
                                                    {}, selected_);
    list->addWidget(selectedDetails_);
    if (views.yearVisibilityCard) {
      // The port may be unset, and a set one may still return no card for this object; either way
      // the column does without it.
      if (QWidget* card = views.yearVisibilityCard(object, selected_)) list->addWidget(card);
    }
  } else {
    // The exposure details read the planning moment and place again.
    selectedDetails_->rebuild();
  }
  // The header rows show the object's position now, so they are built anew.
  auto* list = static_cast<QVBoxLayout*>(selected_->layout());
  // A new column has no header yet. An old one leaves the layout and is hidden first, so it takes
  // up no space while its deletion is pending.
  if (selectedHeader_) {
    list->removeWidget(selectedHeader_);
    selectedHeader_->hide();
    selectedHeader_->deleteLater();
  }
  selectedHeader_ = views.targetHeader ? views.targetHeader(object, headerRowsFlag_, selected_) : nullptr;
  // Falls back to the plain title both when no header port is set and when the port returns null.
  if (!selectedHeader_) selectedHeader_ = new DeepSkyResultTitle(object, selected_);
  // Inserted at index 0, because the details and the year card are already in the list and belong
  // below the header.
  list->insertWidget(0, selectedHeader_);
  column->addWidget(selected_);
  // A widget created under a parent that is already visible stays hidden until it is shown.
  selected_->show();
}

QWidget* NightDeepSkyPage::titleRow() {
  auto* row = new QWidget;
  row->setObjectName("nightDeepSkyTitle");
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(8);
  line->addWidget(new AccentIcon("auto_awesome", 20), 0, Qt::AlignVCenter);
  const QString title = text(*messages_, "title_night_deep_sky");
  line->addWidget(new common::ThemedText(title, {.sizeFactor = 1.15, .weight = 700, .maxLines = 1}), 1,
                  Qt::AlignVCenter);
  line->addWidget(common::buildInfoButton(text(*messages_, "info_night_deep_sky_body"), title), 0, Qt::AlignVCenter);
  return row;
}

// Rebuilds the title, subtitle, setting rows and footer on each pass, and treats the chart with
// its target rows as a body that can be kept. The body needs a dark window and an answer with at
// least one target; the other cases drop it and show a loading line or a message in its place.
void NightDeepSkyPage::layOutList(QVBoxLayout* column) {
  const NightDeepSkyListFrame frame = state_->listFrame();
  const common::AppLocalizations& messages = *messages_;

  column->addWidget(titleRow());
  column->addSpacing(4);
  const QString subtitle = frame.window ? nightSubtitle(this, messages, frame.window->darkStartMs)
                                        : text(messages, "night_deep_sky_no_dark_window");
  auto* subtitleText = new common::ThemedText(subtitle, {.sizeFactor = 0.85, .color = dimText});
  subtitleText->setObjectName("nightDeepSkySubtitle");
  column->addWidget(subtitleText);
  column->addSpacing(10);
  column->addWidget(new MagnitudeLimitRow(messages, state_->faintestMagnitude(), [this] { pickFaintestMagnitude(); }));
  column->addSpacing(6);
  column->addWidget(
      new NightMinAltitudeRow(messages, state_->settings().minTargetAltitude(), [this] { pickMinTargetAltitude(); }));
  column->addSpacing(10);

  const NightTargetsAnswer* answer = frame.answer;
  if (frame.window && answer && !answer->targets.empty()) {
    const NightExposureSettings& settings = state_->settings();
    // Joins what the kept chart and rows were built from: the answer's own key, the minimum
    // altitude and whether moonlit time counts. A change in one of them rebuilds the body.
    const std::string bodyKey = answer->key + "|" + formatDecimalTrimmed(settings.minTargetAltitude(), 3) + "|" +
                                (settings.includeMoonlit() ? "true" : "false");
    if (body_ && shownBodyKey_ == bodyKey) {
      // The expanded state is left out of the key on purpose of this branch: toggling a target
      // updates the existing rows, so their height boxes can animate the change.
      for (NightTargetRow* row : rows_) row->setExpanded(state_->expandedObjectId() == row->result().object.id);
    } else {
      dropBody();
      body_ = new QWidget(content_);
      body_->setObjectName("nightDeepSkyBody");
      auto* list = new QVBoxLayout(body_);
      list->setContentsMargins(0, 0, 0, 0);
      list->setSpacing(0);
      NightTimelineChartInput chart{.singleTarget = false,
                                    .minTargetAltitude = settings.minTargetAltitude(),
                                    .moonTimeCounts = settings.includeMoonlit(),
                                    .frame = answer->window,
                                    .targets = {}};
      // Twelve targets give seven rows, three give three.
      const std::size_t shown = std::min(answer->targets.size(), kShownTargets);
      for (std::size_t i = 0; i < shown; ++i) chart.targets.push_back(nightTimelineTargetFor(this, answer->targets[i]));
      list->addWidget(new NightTimelineChart(std::move(chart), body_));
      for (std::size_t i = 0; i < shown; ++i) {
        const NightTargetResult& target = answer->targets[i];
        const std::string id = target.object.id;
        // The actions hold copies of the target and its id, because the row outlives this pass and
        // must not depend on references into the answer.
        NightTargetRow::Actions actions{
            .onSelect = [this, target] { state_->selectTarget(target); },
            .onToggleExpanded = [this, id] { state_->toggleExpanded(id); },
        };
        auto* row = new NightTargetRow(messages_, target, state_->settings(), answer->window,
                                       state_->expandedObjectId() == id, std::move(actions),
                                       horizon_, body_);
        // Any change of a row's size (expanding, a longer subtitle) moves the rows below smoothly.
        auto* box = new common::AnimatedHeightBox(kTargetRowSizeDuration, body_);
        box->setContent(row);
        list->addWidget(box);
        rows_.push_back(row);
      }
      // Stored after the build, since dropping the old body has just cleared the key.
      shownBodyKey_ = bodyKey;
    }
    column->addWidget(body_);
  } else {
    dropBody();
    // A window without an answer means the targets are still awaited, so the loading line appears.
    // A window with an empty answer says there are no targets, and no window at all gives the
    // explanation about darkness.
    if (frame.window && !answer) {
      column->addWidget(new CatalogueLoadingLine(messages));
    } else {
      column->addWidget(new NightMessageBox(text(messages, frame.window ? "night_deep_sky_no_targets"
                                                                    : "night_deep_sky_no_dark_window_detail")));
    }
  }

  column->addSpacing(8);
  const std::shared_ptr<const DeepSkyCatalogue> catalogue = state_->catalogue();
  auto* footer = new common::ThemedText(QString::fromStdString(catalogue->source + " " + catalogue->license),
                                        {.sizeFactor = 0.6, .color = dimText});
  footer->setObjectName("nightDeepSkyFooter");
  column->addWidget(footer);
}

void NightDeepSkyPage::pickFaintestMagnitude() {
  if (!messages_) return;
  // The label function shares ownership of the messages, so an open sheet keeps valid texts even
  // if a language change replaces the page's own.
  const std::shared_ptr<const common::AppLocalizations> messages = messages_;
  // The sheet runs detached and nothing waits for it here; the choice comes back through the
  // callback, which hands it to the state.
  platform::runDetached(common::showChoiceSheet<double>(
      this, state_->faintestMagnitude(),
      {.labelOf = [messages](const double& magnitude) { return magnitudeLabel(*messages, magnitude); }},
      [this](const double& magnitude) { state_->chooseFaintestMagnitude(magnitude); },
      text(*messages, "night_deep_sky_mag_picker_title"), faintestMagnitudeOptions()));
}

void NightDeepSkyPage::pickMinTargetAltitude() {
  if (!messages_) return;
  // Read once, so the marked value and the list of options start from the same altitude.
  const double current = state_->settings().minTargetAltitude();
  platform::runDetached(common::showChoiceSheet<double>(
      this, current, {.labelOf = [](const double& degrees) { return degreesLabel(degrees); }},
      [](const double& degrees) { NightDeepSkyPageState::chooseMinTargetAltitude(degrees); },
      text(*messages_, "night_exposure_min_altitude"), minAltitudeOptions(current)));
}

}  // namespace orvane::planning
