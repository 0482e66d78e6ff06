/*
 * Builds the card that lists a night's ranked stars or, while a star is embedded, shows that
 * star's details. The state object drives it: its callback schedules a layout, and layOut then
 * takes a frame from the state and either updates the existing rows in place or clears the column
 * and rebuilds it for the frame's content. A text key of the listed data decides between these two
 * paths. Taps on rows and choices in the magnitude sheet are written to the state, not to the
 * widgets.
 */
#include "planning/deep_sky/ui/night_stars_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/date_time.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "planning/deep_sky/core/constellation_ranking.h"
#include "planning/deep_sky/core/format_decimal_trimmed.h"
#include "planning/deep_sky/core/sky_target_ref.h"
#include "planning/deep_sky/core/star_names.h"
#include "planning/deep_sky/ui/constellation_panel_views.h"
#include "planning/deep_sky/ui/constellation_rows.h"
#include "planning/deep_sky/ui/constellations_tonight_panel.h"
#include "planning/deep_sky/ui/embedded_star_details.h"
#include "planning/deep_sky/ui/night_target_parts.h"
#include "planning/deep_sky/ui/night_timeline_bar.h"
#include "planning/deep_sky/ui/sky_name_locale_of.h"
#include "planning/deep_sky/ui/star_thumbnail.h"
#include "planning/deep_sky/ui/themed_icon.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::ThemeColors;
using Content = NightStarsCardFrame::Content;

namespace {

// An upper bound for the timeline only: with eight ranked stars the chart gets five lanes while
// the list below still gets eight rows.
constexpr std::size_t kTimelineRows = 5;

QColor dimText(const ThemeColors& colors) { return colors.dimText; }

QString text(const common::AppLocalizations& messages, std::string_view key) {
  return QString::fromStdString(messages.message(key));
}

QString magnitudeText(const common::AppLocalizations& messages, double magnitude, int decimals) {
  return QString::fromStdString(
      messages.formatMessage("night_deep_sky_mag_value", {{"mag", fixedDecimalText(magnitude, decimals).toStdString()}}));
}

// The clock time of an instant in the display zone.
QString clockText(const common::FormatContext& format, std::int64_t ms) {
  const base::ZonedDateTime shown = platform::toSelectedTimeZone(base::DateTime::fromMillisecondsSinceEpoch(ms));
  // The zone's wall-clock fields are relabelled as UTC, so the reading carries the local digits:
  // 19:30 UTC in a zone two hours ahead becomes a reading of 21:30 UTC. It is good for formatting
  // only and no longer names the original instant.
  const base::DateTime reading =
      base::DateTime::utc(shown.year(), shown.month(), shown.day(), shown.hour(), shown.minute(), shown.second());
  return QString::fromStdString(common::formatClockTime(format, reading));
}

// What a row shows of one ranked star: its titles, "Stars" and its magnitude,
// and its chips (the Moon chip in the caution colour while the Moon stands
// above the horizon less than 45° away at the best moment).
ConstellationRow starRow(const common::AppLocalizations& messages, const common::FormatContext& format,
                         const std::optional<SkyNameLocale>& locale, const RankedNightStar& ranked) {
  const TargetTimeSample& best = ranked.ranking.best;
  // Both limits are strict, so a Moon at altitude 0 or exactly 45° away leaves the chip dim.
  const bool moonNear = best.moonAltitude > 0 && best.moonSeparation < 45;
  ConstellationRow row;
  // The key is the name as ranked, not the localised one, because layOut and layOutList compare it
  // with the state's expandedStarName.
  row.key = ranked.name;
  row.englishName = ranked.name;
  row.title = QString::fromStdString(starDisplayName(locale, ranked.name));
  row.shortTitle = QString::fromStdString(localisedStarName(locale, ranked.name));
  row.subtitleParts = {text(messages, "title_stars"), magnitudeText(messages, ranked.star.magnitude, 1)};
  row.chips = {
      {"schedule", clockText(format, best.timeMs), SummaryChipColour::statusGood},
      {"height",
       QString::fromStdString(messages.formatMessage(
           "night_deep_sky_alt_value", {{"alt", fixedDecimalText(best.altitude, 0).toStdString()}})),
       SummaryChipColour::dimText},
      {"nightlight",
       QString::fromStdString(messages.formatMessage(
           "night_deep_sky_moon_sep", {{"sep", fixedDecimalText(best.moonSeparation, 0).toStdString()}})),
       moonNear ? SummaryChipColour::statusCaution : SummaryChipColour::dimText},
      {"circle", QStringLiteral("B–V ") + fixedDecimalText(ranked.star.bv, 2), SummaryChipColour::text,
       starColour(ranked.star.bv)},
  };
  row.ranking = ranked.ranking;
  return row;
}

// What the list shows: the planning time, the place, the night, the filter and
// each row's ranking.
std::string rowsKey(const NightStarsCardFrame& frame, double faintest) {
  // Doubles go in through std::to_string with six decimals, so a smaller change leaves the key as
  // it was. The expanded row is left out on purpose: layOut applies that to the existing rows
  // without a rebuild.
  std::string key = std::to_string(frame.planningTimeMs) + "|" + std::to_string(frame.latitude) + "|" +
                    std::to_string(frame.longitude) + "|" + std::to_string(faintest);
  if (frame.window)
    key += "|" + std::to_string(frame.window->nightStartMs) + "|" + std::to_string(frame.window->darkStartMs);
  // Rows are added in list order, so a swap of two stars changes the key just as a new best time
  // or score does.
  for (const RankedNightStar& row : frame.rows) {
    key += "|" + row.name + "@" + std::to_string(row.ranking.best.timeMs) + "/" + std::to_string(row.ranking.score);
  }
  return key;
}

}  // namespace

NightStarsCard::NightStarsCard(bool showTitle, QWidget* parent, NightStarsCardServices services)
    : NightListCard("nightStarsCard", "nightStarsContent", parent), showTitle_(showTitle) {
  // state_ is assigned before start() runs, since a layout reads its frame from state_.
  state_ = std::make_unique<NightStarsCardState>(std::move(services), [this] { scheduleLayout(); });
  state_->start();
  layOutNow();
}

// Disposed here, while the card that the state's callback captured still exists; the members are
// destroyed only after this body.
NightStarsCard::~NightStarsCard() { state_->dispose(); }

void NightStarsCard::layOut(bool newMessages) {
  const NightStarsCardFrame frame = state_->frame();
  // The short path needs a list already on screen with the same key. New messages always force a
  // rebuild, because the translated texts were fixed when the widgets were made.
  if (frame.content == Content::list && !rows_.empty() && !newMessages &&
      shownRowsKey_ == rowsKey(frame, state_->faintestMagnitude())) {
    for (ConstellationRowView* row : rows_) row->setExpanded(state_->expandedStarName() == row->row().key);
    return;
  }
  auto* column = static_cast<QVBoxLayout*>(content()->layout());
  common::clearLayout(column);
  // The row and details pointers are dropped along with the cleared column, so the accessors do
  // not hand out widgets of the previous layout. Resetting the key as well makes a return from
  // another content to the list build its rows again.
  rows_.clear();
  embeddedDetails_ = nullptr;
  shownRowsKey_.reset();
  shown_ = frame.content;
  // Captures by reference, so it may only be used within this call.
  const auto messageLine = [&](std::string_view key, const char* name) {
    auto* line = new common::ThemedText(text(*messages(), key), {.sizeFactor = 0.85, .color = dimText});
    line->setObjectName(name);
    line->setContentsMargins(0, 16, 0, 16);
    column->addWidget(line);
  };
  switch (frame.content) {
    case Content::embedded:
      layOutEmbedded(*frame.embedded);
      return;
    case Content::loading:
      messageLine("deep_sky_loading", "starsLoading");
      return;
    case Content::noPlanning:
      messageLine("night_deep_sky_no_dark_window", "starsNoDarkness");
      return;
    case Content::list:
      layOutList(frame);
      return;
  }
}

void NightStarsCard::layOutEmbedded(const EmbeddedStar& star) {
  auto* column = static_cast<QVBoxLayout*>(content()->layout());
  embeddedDetails_ = new EmbeddedStarDetails(star, showTitle_, content());
  column->addWidget(embeddedDetails_);
  column->addSpacing(10);
  const ConstellationPanelViews& views = constellationPanelViewsPort.get();
  // Both the hook and the card it returns may be absent; the embedded details then stand alone.
  if (views.yearVisibilityCard) {
    const std::string title = localisedStarName(skyNameLocaleOf(this), star.name);
    if (QWidget* card = views.yearVisibilityCard(starTargetRef(star.name, star.raHours, star.decDeg), title,
                                                 uniqueAliases(title, {star.name}), content())) {
      column->addWidget(card);
    }
  }
}

void NightStarsCard::layOutList(const NightStarsCardFrame& frame) {
  auto* column = static_cast<QVBoxLayout*>(content()->layout());
  const common::AppLocalizations& messages = *this->messages();

  auto* header = new QWidget;
  header->setObjectName("starsHeader");
  auto* line = new QHBoxLayout(header);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  line->addWidget(new ThemedIcon("star", 20, [](const ThemeColors& c) { return c.accent; }), 0, Qt::AlignVCenter);
  line->addSpacing(8);
  const QString title = text(messages, "title_stars");
  line->addWidget(new common::ThemedText(title, {.sizeFactor = 1.15, .weight = 700, .maxLines = 1}), 1,
                  Qt::AlignVCenter);
  line->addWidget(common::buildInfoButton(text(messages, "info_stars_body"), title), 0, Qt::AlignVCenter);
  column->addWidget(header);
  column->addSpacing(4);
  QString subtitleText = text(messages, "night_deep_sky_no_dark_window");
  if (frame.window) {
    // A darkStartMs of 0 stands for no dark start, and the subtitle then falls back to the start
    // of the night.
    const std::int64_t start = frame.window->darkStartMs != 0 ? frame.window->darkStartMs : frame.window->nightStartMs;
    subtitleText = nightStartSubtitle(this, messages, start);
  }
  auto* subtitle = new common::ThemedText(subtitleText, {.sizeFactor = 0.85, .color = dimText});
  subtitle->setObjectName("starsSubtitle");
  column->addWidget(subtitle);
  column->addSpacing(10);
  // Added before the check for empty rows, so the limit can still be changed when no star is
  // listed.
  column->addWidget(new MagnitudeLimitRow(messages, state_->faintestMagnitude(), [this] { pickFaintestMagnitude(); }));
  column->addSpacing(10);

  // Returns without a stored key and with rows_ empty, so the next layout goes through the full
  // rebuild.
  if (frame.rows.empty()) {
    auto* none = new common::ThemedText(text(messages, "night_deep_sky_no_dark_window"),
                                        {.sizeFactor = 0.85, .color = dimText});
    none->setObjectName("starsNone");
    none->setContentsMargins(0, 8, 0, 8);
    column->addWidget(none);
    return;
  }

  const common::FormatContext format = common::formatContextOf(this);
  const std::optional<SkyNameLocale> locale = skyNameLocaleOf(this);
  std::vector<NightTimelineBarRow> lanes;
  // Lanes are taken from the front of the rows, so the chart shows the best stars as long as the
  // frame keeps them best first.
  for (std::size_t i = 0; i < frame.rows.size() && i < kTimelineRows; ++i) {
    const RankedNightStar& ranked = frame.rows[i];
    lanes.push_back({localisedStarName(locale, ranked.name), ranked.ranking, starColour(ranked.star.bv)});
  }
  // The window is read without a check here: a frame that has rows must also have a window.
  column->addWidget(new NightTimelineBar(*frame.window, lanes, frame.latitude, frame.longitude,
                                         text(messages, "night_deep_sky_visibility_title"), text(messages, "text_night"),
                                         moonLitText(messages, frame.moonIlluminatedFraction), content()));
  column->addSpacing(12);

  for (const RankedNightStar& ranked : frame.rows) {
    ConstellationRow row = starRow(messages, format, locale, ranked);
    const EmbeddedStar star = embeddedStarOf(ranked);
    // The name and the embedded star are copied into the callbacks below, because those run long
    // after the frame has gone.
    const std::string name = ranked.name;
    const std::string shortTitle = row.shortTitle.toStdString();
    // Right ascension turns from hours into degrees: 24 h make 360°, so 5.5 h become 82.5°.
    ConstellationFactsInput facts{.raDegrees = ranked.star.raHours * 15,
                                  .declination = ranked.star.decDeg,
                                  .best = ranked.ranking.best,
                                  .target = starTargetRef(name, ranked.star.raHours, ranked.star.decDeg),
                                  .title = shortTitle,
                                  .aliases = uniqueAliases(shortTitle, {name})};
    // The facts view is built only when this is called, and the port is read at that moment.
    // Without a facts hook the result is null.
    const auto makeDetails = [facts = std::move(facts)]() -> QWidget* {
      const ConstellationPanelViews& views = constellationPanelViewsPort.get();
      return views.facts ? views.facts(facts, nullptr) : nullptr;
    };
    // The row is moved from here, so anything needed from it, such as the short title, has to be
    // copied out earlier.
    auto* view = new ConstellationRowView(
        std::move(row), new StarThumbnail(starColour(ranked.star.bv), ranked.star.magnitude, content()),
        state_->expandedStarName() == name, makeDetails, [this, star] { state_->useStar(star); },
        [this, name] { state_->toggleStarRow(name); }, content());
    column->addWidget(view);
    rows_.push_back(view);
  }
  // Stored last, once the rows it describes are all in the column.
  shownRowsKey_ = rowsKey(frame, state_->faintestMagnitude());
}

void NightStarsCard::pickFaintestMagnitude() {
  // Without messages there is nothing to label the sheet with, so the tap does nothing.
  if (!messages()) return;
  // The label callback holds its own share of the messages, so they stay alive for the sheet even
  // if the card moves on to others.
  const std::shared_ptr<const common::AppLocalizations> messages = this->messages();
  // The choice goes to the state alone; the filter pill shows the new limit once the card is laid
  // out again with it.
  platform::runDetached(common::showChoiceSheet<double>(
      this, state_->faintestMagnitude(),
      {.labelOf = [messages](const double& magnitude) { return magnitudeText(*messages, magnitude, 0); }},
      [this](const double& magnitude) { state_->chooseFaintestMagnitude(magnitude); },
      text(*messages, "night_deep_sky_mag_picker_title"), faintestStarMagnitudeOptions()));
}

}  // namespace orvane::planning
