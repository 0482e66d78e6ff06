/*
 * Turns the state's forecast into a column of widgets, built once in the constructor and not
 * updated in place. One candidate is picked for the selected kind, and the helpers above the class
 * each turn it into one row; whether its weather is known decides what the headline, tiles and
 * note show. The way back is the toggle: it writes the selected kind into the state and calls
 * changed(), which asks the owner to build the content anew.
 */
#include "weather/firefall/ui/firefall_body.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/view_text.h"
#include "common/widgets/controls/wrap_layout.h"
#include "platform/ui/theme.h"
#include "weather/firefall/ui/firefall_body_parts.h"

namespace orvane::weather {
namespace {

// Scales a 0 to 1 fraction and rounds to the nearest whole: 0.724 gives 72, 0.726 gives 73.
std::int64_t percentOf(double fraction) { return std::llround(fraction * 100.0); }
QString percentText(double fraction) { return QString::number(percentOf(fraction)) + "%"; }

QLabel* captionLabel(const QString& text, QWidget* parent, const char* name) {
  const common::TextStyle caption = common::captionTextStyle(parent);
  QLabel* label = common::wrappedLabel(text, caption.font, caption.color, parent);
  label->setObjectName(name);
  return label;
}

// Without weather the full score would mean little, so the geometry score takes its place and the
// tone is fixed to caution, whatever that score is. The number is a percentage without its sign:
// 0.72 reads "72".
QWidget* headline(const FirefallDay& shown, QWidget* parent) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(parent).colors();
  QString word;
  double number = 0;
  QColor tone;
  if (shown.weatherKnown) {
    const FirefallVerdict verdict = firefallVerdictFor(shown.score);
    word = common::viewMessage(parent, firefallVerdictLabel(verdict));
    number = shown.score;
    tone = firefallVerdictColor(colors, verdict);
  } else {
    word = common::viewMessage(parent, "firefall_wait_weather");
    number = shown.geometryScore;
    tone = colors.statusCaution;
  }
  auto* row = new QWidget(parent);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(10);
  line->addStretch(1);
  QLabel* verdict = common::themedLabel(word, row, 1.85, 800, tone, false);
  verdict->setObjectName("firefallHeadlineVerdict");
  QLabel* score = common::themedLabel(QString::number(percentOf(number)), row, 1.85, 800, tone, false);
  score->setObjectName("firefallHeadlineScore");
  line->addWidget(verdict);
  line->addWidget(score);
  return row;
}

QString detailLine(const FirefallDay& shown, const QWidget* context) {
  const std::int64_t azimuth = std::llround(shown.bodyAzimuth);
  if (shown.kind == FirefallKind::moon) {
    return common::viewMessage(context, "firefall_moon_line",
                               {{"time", formatHourMinute(shown.time).toStdString()},
                                {"azimuth", azimuth},
                                {"percent", percentOf(shown.moonIllumination)}});
  }
  return common::viewMessage(context, "firefall_sunset_line",
                             {{"time", formatHourMinute(shown.time).toStdString()}, {"azimuth", azimuth}});
}

// Geometry and moonlight have a value with or without the weather; clear sky and flow depend on it
// and show the pending text in the dim colour until it is known.
QWidget* scoreTiles(const FirefallDay& shown, QWidget* parent) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(parent).colors();
  const bool known = shown.weatherKnown;
  const QString pending = common::viewMessage(parent, "firefall_pending");
  auto* geometry = new common::StatTile(common::viewMessage(parent, "firefall_geometry"),
                                        percentText(shown.geometryScore), scoreColor(colors, shown.geometryScore));
  geometry->setObjectName("firefallTileGeometry");
  auto* clear = new common::StatTile(common::viewMessage(parent, "firefall_clear_sky"),
                                     known ? percentText(shown.clearSkyScore) : pending,
                                     known ? scoreColor(colors, shown.clearSkyScore) : colors.dimText);
  clear->setObjectName("firefallTileClearSky");
  common::StatTile* third = nullptr;
  if (shown.kind == FirefallKind::moon) {
    // The text is the plain illumination, while the colour comes from the score moonlightScore()
    // makes of it, so the two need not follow the same scale.
    third = new common::StatTile(common::viewMessage(parent, "firefall_moonlight"),
                                 percentText(shown.moonIllumination),
                                 scoreColor(colors, moonlightScore(shown.moonIllumination)));
  } else {
    third = new common::StatTile(common::viewMessage(parent, "firefall_flow"),
                                 known ? percentText(shown.flowScore) : pending,
                                 known ? scoreColor(colors, shown.flowScore) : colors.dimText);
  }
  third->setObjectName("firefallTileThird");
  auto* centred = new QWidget(parent);
  auto* line = new QHBoxLayout(centred);
  line->setContentsMargins(0, 0, 0, 0);
  line->addStretch(1);
  // Stretches of 1, 8 and 1 give the tiles about eight tenths of the width: near 320 of 400
  // pixels, centred.
  line->addWidget(common::buildEvenRow({geometry, clear, third}, centred), 8);
  line->addStretch(1);
  return centred;
}

QWidget* reasonChips(const FirefallDay& shown, QWidget* parent) {
  auto* chips = new QWidget(parent);
  chips->setObjectName("firefallReasons");
  auto* wrap = new common::WrapLayout(chips, 6, 6);
  wrap->setContentsMargins(0, 0, 0, 0);
  for (FirefallReason& reason : firefallReasons(shown, parent)) wrap->addWidget(new FirefallReasonChip(reason, chips));
  return chips;
}

}  // namespace

void selectFirefallKind(FirefallForecastState& state, FirefallKind kind) {
  // Choosing the kind already shown changes nothing, so it costs no rebuild.
  if (state.selectedKind == kind) return;
  state.selectedKind = kind;
  state.changed();
}

FirefallBody::FirefallBody(const std::shared_ptr<FirefallForecastState>& state, QWidget* parent) : QWidget(parent) {
  setObjectName("firefallBody");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Both early returns leave an empty but valid widget, which the caller can add to its layout
  // like a filled one.
  if (!state->forecast) return;
  const FirefallForecast& forecast = *state->forecast;
  const std::optional<FirefallDay> shown = firefallShownCandidate(forecast, state->selectedKind);
  if (!shown) return;

  // The toggle keeps this callback for its whole life; holding the state weakly keeps a widget
  // from prolonging the state it is built from.
  const std::weak_ptr<FirefallForecastState> weak = state;
  column->addWidget(new FirefallKindToggle(
      {.selected = state->selectedKind,
       .sunEnabled = !firefallCandidatesOfKind(forecast, FirefallKind::sun).empty(),
       .moonEnabled = !firefallCandidatesOfKind(forecast, FirefallKind::moon).empty(),
       .onSelect =
           [weak](FirefallKind kind) {
             // The change can lead to this whole body being replaced, the toggle included, so
             // nothing here touches the widgets after the call.
             if (const auto state = weak.lock()) selectFirefallKind(*state, kind);
           }},
      this));
  column->addSpacing(12);
  column->addWidget(headline(*shown, this));
  column->addSpacing(4);

  // The texts go by the candidate's own kind, not the selected one, because the two differ when
  // the selected kind has no candidates and the best of the other stands in.
  const bool moon = shown->kind == FirefallKind::moon;
  QLabel* best = common::themedLabel(
      common::viewMessage(this, moon ? "firefall_best_moon" : "firefall_best_sun",
                          {{"date", formatMonthDaySlash(shown->time).toStdString()}}),
      this, 1.0, 700);
  best->setObjectName("firefallBestLine");
  column->addWidget(best);
  column->addSpacing(2);
  column->addWidget(captionLabel(detailLine(*shown, this), this, "firefallDetailLine"));
  if (!shown->weatherKnown) {
    column->addSpacing(6);
    column->addWidget(captionLabel(
        common::viewMessage(this, moon ? "firefall_weather_future_moon" : "firefall_weather_future_sun"), this,
        "firefallWeatherNote"));
  }
  column->addSpacing(12);
  column->addWidget(scoreTiles(*shown, this));
  const std::vector<FirefallDay> ofKind = firefallCandidatesOfKind(forecast, state->selectedKind);
  if (!ofKind.empty()) {
    column->addSpacing(12);
    column->addWidget(new FirefallCandidateStrip(ofKind, this));
  }
  column->addSpacing(12);
  column->addWidget(reasonChips(*shown, this));
}

QWidget* buildFirefallBody(const std::shared_ptr<FirefallForecastState>& state, QWidget* parent) {
  return new FirefallBody(state, parent);
}

}  // namespace orvane::weather
