/*
 * Turns the rise and set outlooks held in state_ into a forecast card with one tile for each.
 * startLoad subscribes to changes and then starts the first load, reload hands state_ to the
 * loader, and buildCard reads the same state to make the widgets. The free builders below it
 * depend only on their arguments and on what they look up through the parent widget. Boxes and
 * texts are given colour functions that take a palette, while icons are given a colour worked out
 * when the tile is built.
 */
#include "weather/forecast/ui/horizon_bodies_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <cmath>

#include "base/number_text.h"
#include "common/format/date_formatters.h"
#include "common/format/date_labels.h"
#include "common/format/view_format_context.h"
#include "common/l10n/feature_texts.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/controls/wrap_layout.h"
#include "l10n/generated/cards_messages.h"
#include "platform/core/async.h"
#include "weather/forecast/ui/cross_section_sheet.h"
#include "weather/forecast/ui/sky_clarity_rows.h"
#include "weather/forecast/ui/tinted_box.h"
#include "weather/forecast/ui/verdict_color.h"
#include "weather/forecast/ui/weather_model_chip.h"

namespace orvane::weather {

using platform::ui::Theme;
using platform::ui::ThemeColors;

namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

// Returns a function rather than a colour, so the palette is supplied by whoever calls it.
ColorOf dim() {
  return [](const ThemeColors& c) { return c.dimText; };
}

// The verdict chip takes taps over its whole area when it has somewhere to go.
class VerdictChip : public TintedBox {
 public:
  // Fill and outline come from the one colour, at 16 % and 50 % opacity. An empty onTap is
  // allowed: the chip then leaves its cursor alone and ignores releases.
  VerdictChip(ColorOf color, std::function<void()> onTap, QWidget* parent)
      : TintedBox([color](const ThemeColors& c) { return common::withOpacity(color(c), 0.16); },
                  [color](const ThemeColors& c) { return common::withOpacity(color(c), 0.5); }, 8, parent),
        onTap_(std::move(onTap)) {
    if (onTap_) setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    TintedBox::mouseReleaseEvent(event);
    // A release outside the chip does nothing, so a press can be abandoned by moving off before
    // letting go.
    if (onTap_ && rect().contains(event->position().toPoint())) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

// Picks the message key by body first, then by direction: a setting Moon gives "text_moonset". A
// body other than the Moon is treated as the Sun. The results are string literals, so the pointers
// stay valid after the event is gone.
const char* eventKey(const HorizonEvent& event) {
  const bool rise = event.direction == RiseSet::rise;
  if (event.body == SkyBody::moon) return rise ? "text_moonrise" : "text_moonset";
  return rise ? "text_sunrise" : "text_sunset";
}

}  // namespace

// Verdict::none shares the label of a poor verdict. Both leave the switch for the final return,
// which also covers a value outside the listed cases.
std::string horizonVerdictLabel(const common::AppLocalizations& messages, Verdict verdict) {
  switch (verdict) {
    case Verdict::good:
      return messages.message("weather_vis_clear");
    case Verdict::fair:
      return messages.message("weather_vis_partly");
    case Verdict::poor:
    case Verdict::none:
      break;
  }
  return messages.message("text_obstructed");
}

// Tests the higher limit first, and both limits are inclusive: 2.0 is bad, 1.9 and 0.5 are
// caution, 0.4 is good.
QColor clearanceColour(const ThemeColors& colors, double clearAltitude) {
  if (clearAltitude >= 2) return colors.statusBad;
  return clearAltitude >= 0.5 ? colors.statusCaution : colors.statusGood;
}

QWidget* buildClearanceChip(QWidget* parent, const HorizonEventOutlook& row) {
  const auto catalogue = common::appLocalizationsOf(parent);
  const l10n::cards::Messages messages(*catalogue);
  const double d = row.clearAngle;
  // The limit matches the one decimal of the text below: 0.05 is the smallest angle that rounds to
  // 0.1, so the climbing text does not read 0.0. An angle of 0.04 gets the check mark instead.
  const bool climbs = d >= 0.05;
  // Captures the number and not the row, so the colour function does not need the row to outlive
  // this call.
  const ColorOf color = [d](const ThemeColors& c) { return clearanceColour(c, d); };
  auto* chip = new TintedBox([color](const ThemeColors& c) { return common::withOpacity(color(c), 0.12); },
                             [color](const ThemeColors& c) { return common::withOpacity(color(c), 0.45); }, 8,
                             parent);
  chip->setObjectName(climbs ? "horizonClearanceClimb" : "horizonClearanceClear");
  // With Maximum the chip may shrink below its size hint but does not grow past it, so it stays as
  // wide as its content.
  chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  auto* line = new QHBoxLayout(chip);
  line->setContentsMargins(6, 3, 8, 3);
  line->setSpacing(4);
  line->addWidget(common::iconLabel(climbs ? "vertical_align_top" : "check", 12, color(Theme::of(parent).colors()),
                                    chip),
                  0, Qt::AlignVCenter);
  const std::string text =
      climbs ? messages.weatherCritElev(base::fixedTextTiesAway(d, 1)) : messages.weatherCritClear();
  auto* label = new common::ThemedText(qText(text), {.sizeFactor = 0.72, .weight = 600, .color = color, .maxLines = 2},
                                       chip);
  label->setObjectName("horizonClearanceText");
  // The stretch of 1 gives the label the width left over by the icon, which is added with stretch
  // 0.
  line->addWidget(label, 1, Qt::AlignVCenter);
  return chip;
}

// Returns a box owned by parent through Qt's parent link. The row is only read during the call:
// what later callbacks need, the verdict and the section, is copied out of it.
QWidget* buildHorizonRowTile(QWidget* parent, const HorizonEventOutlook& row, const base::DateTime& now) {
  const auto catalogue = common::appLocalizationsOf(parent);
  const l10n::cards::Messages messages(*catalogue);
  const common::FormatContext format = common::formatContextOf(parent);
  const ThemeColors& colors = Theme::of(parent).colors();
  const Verdict verdict = row.verdict;
  const ColorOf color = [verdict](const ThemeColors& c) { return verdictColor(c, verdict); };

  auto* box = new TintedBox([](const ThemeColors& c) { return c.surfaceAlt; },
                            [](const ThemeColors& c) { return c.border; }, 12, parent);
  box->setObjectName("horizonRow");
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(12, 10, 12, 10);
  column->setSpacing(6);

  // 1: the body, the day and event over the time, the verdict.
  auto* title = new QHBoxLayout;
  title->setSpacing(8);
  const bool moon = row.event.body == SkyBody::moon;
  title->addWidget(common::iconLabel(moon ? "nightlight" : "wb_sunny", 18, colors.accent, box), 0, Qt::AlignVCenter);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(1);
  const std::string day =
      common::forecastDayLabel(*catalogue, row.event.localTime, now) + " " + catalogue->message(eventKey(row.event));
  auto* dayText = new common::ThemedText(qText(day), {.weight = 700, .maxLines = 1}, box);
  dayText->setObjectName("horizonRowTitle");
  texts->addWidget(dayText);
  auto* time = new common::ThemedText(qText(common::formatClockTime(format, row.event.localTime)),
                                      {.sizeFactor = 0.85, .color = dim(), .maxLines = 1}, box);
  time->setObjectName("horizonRowTime");
  texts->addWidget(time);
  title->addLayout(texts, 1);

  // Stays empty when the row has no section, and that emptiness is what turns off the chip's
  // pointing cursor and tap handling.
  std::function<void()> openSection;
  if (row.section) {
    // Copied because the tap comes after this function has returned, when the row reference may no
    // longer be valid. The callback also holds box, which is the parent of the chip that stores
    // it.
    const CloudCrossSection section = *row.section;
    openSection = [box, section] {
      // The hint and title are looked up at the tap, not when the tile is built. The sheet's task
      // is detached because a mouse handler cannot await it.
      platform::runDetached(showCrossSectionSheet(box, section,
                                                  common::viewMessage(box, "weather_section_horizon_hint"),
                                                  common::viewMessage(box, "weather_section_title")));
    };
  }
  auto* chip = new VerdictChip(color, openSection, box);
  chip->setObjectName(row.section ? "horizonVerdictWithSection" : "horizonVerdict");
  chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  auto* chipRow = new QHBoxLayout(chip);
  // The right margin halves from 8 to 4 when the chevron closes the chip.
  chipRow->setContentsMargins(8, 3, row.section ? 4 : 8, 3);
  chipRow->setSpacing(2);
  auto* verdictText = new common::ThemedText(qText(horizonVerdictLabel(*catalogue, verdict)),
                                             {.sizeFactor = 0.85, .weight = 700, .color = color, .maxLines = 1}, chip);
  verdictText->setObjectName("horizonVerdictText");
  chipRow->addWidget(verdictText, 0, Qt::AlignVCenter);
  if (row.section) {
    chipRow->addWidget(common::iconLabel("chevron_right", 16, verdictColor(colors, verdict), chip), 0,
                       Qt::AlignVCenter);
  }
  // The texts beside it were added with stretch 1 and take the spare width, which pushes the chip
  // to the right edge.
  title->addWidget(chip, 0, Qt::AlignVCenter);
  column->addLayout(title);

  // 2: where to point and how much cloud the sight line meets.
  auto* bearing = new QHBoxLayout;
  bearing->setSpacing(4);
  bearing->addWidget(common::iconLabel("explore", 14, colors.dimText, box), 0, Qt::AlignVCenter);
  // Only the printed number is rounded; the compass point is chosen from the unrounded azimuth.
  const std::string azimuth = messages.weatherAzimuth(base::roundedText(row.event.azimuth),
                                                      common::compassPointShort(*catalogue, row.event.azimuth));
  const std::string cloud = messages.weatherLosCloud(base::roundedText(row.cover));
  auto* bearingText = new common::ThemedText(qText(azimuth + "   " + cloud),
                                             {.sizeFactor = 0.78, .color = dim(), .maxLines = 2}, box);
  bearingText->setObjectName("horizonRowBearing");
  bearing->addWidget(bearingText, 1, Qt::AlignVCenter);
  column->addLayout(bearing);

  // 3: the model agreement and the clearance.
  auto* chips = new QWidget(box);
  chips->setObjectName("horizonRowChips");
  auto* wrap = new common::WrapLayout(chips, 6, 6);
  wrap->setContentsMargins(0, 0, 0, 0);
  // The builder can return null, and then the clearance chip comes first in the wrap layout.
  if (QWidget* agreement = buildConfidenceChip(chips, row.event.nearestHour.cloudSpread)) wrap->addWidget(agreement);
  wrap->addWidget(buildClearanceChip(chips, row));
  column->addWidget(chips);
  return box;
}

// The base class is constructed before the members, so state_ is passed on before its own
// constructor has run. ForecastCardView's constructor may bind the reference but must not read
// through it.
HorizonBodiesCard::HorizonBodiesCard(QWidget* parent)
    : ForecastCardView(state_, parent), services_(WeatherPanelServices::standard(this)) {
  setObjectName("horizonBodiesCard");
}

HorizonBodiesCard::HorizonBodiesCard(ForecastCardServices services, QWidget* parent)
    : ForecastCardView(state_, parent), services_(std::move(services)) {
  setObjectName("horizonBodiesCard");
}

QCoro::Task<> HorizonBodiesCard::reload(bool force) { return loadHorizonBodies(state_, services_, force); }

// Changes are followed before the first load is started. That load passes force as false, while
// later ones pass on the value they are given.
void HorizonBodiesCard::startLoad() {
  // Its rows are made for the planning time, as every forecast card's.
  followCardChanges(ForecastCardChangeSources::app(true), PlanningTimeChange::reload,
                    [this](bool force) { return reload(force); });
  platform::runDetached(reload(false));
}

QWidget* HorizonBodiesCard::buildCard() {
  // Read once for the whole card, so that all tiles name their days against the same moment.
  const base::DateTime now = services_.nowInDisplayZone();
  const QString title = common::viewMessage(this, "title_horizon_bodies");
  QWidget* content = buildForecastCardContent(
      state_, !state_.rows.empty(),
      [this, now] {
        auto* rows = new QWidget(this);
        auto* column = new QVBoxLayout(rows);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        // Tiles keep the order of state_.rows. The card's range below is taken from the first and
        // last row, so it relies on that list being in time order.
        for (const HorizonEventOutlook& row : state_.rows) column->addWidget(buildHorizonRowTile(rows, row, now));
        return rows;
      },
      this);
  const auto reloader = [this](bool force) { return reload(force); };
  // Guards front() and back(), which must not be called on an empty list. Without rows the range
  // starts at the reference time and has no end.
  const bool hasRows = !state_.rows.empty();
  return buildForecastCardFrame(
      {.icon = "wb_twilight",
       .title = title,
       .infoText = common::viewMessage(this, "info_horizon_bodies_body"),
       .rangeStart = hasRows ? state_.rows.front().event.localTime : forecastCardReferenceTime(services_),
       .rangeEnd = hasRows ? std::optional(state_.rows.back().event.localTime) : std::nullopt,
       .refreshing = state_.refreshing,
       .onRefresh = [this, reloader] { platform::runDetached(onRefreshPressed(state_, reloader)); },
       .modelChips = buildWeatherModelChip(this, [] {}),
       .chipsGap = 12,
       .content = content,
       .statusLine = buildCardStatusLine(state_, title, this)},
      this);
}

}  // namespace orvane::weather
