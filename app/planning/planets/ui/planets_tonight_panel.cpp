/*
 * Fills the card with either the list of planets under a chart or the card of one selected planet,
 * as the frame from the panel's state decides. A change in the state schedules a layout, and
 * layOut() then reads a new frame and normally rebuilds the content. When the list still shows the
 * same rows, it keeps the widgets and passes on just the expansion, so that the rows can fade. Row
 * taps are sent to the state by callbacks and do not alter the widgets directly.
 */
#include "planning/planets/ui/planets_tonight_panel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

#include "common/format/body_names.h"
#include "common/format/view_format_context.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "l10n/generated/cards_messages.h"
#include "planning/deep_sky/core/constellation_ranking.h"
#include "planning/deep_sky/core/sky_target_ref.h"
#include "planning/deep_sky/ports.h"
#include "planning/deep_sky/ui/sky_target_badges.h"
#include "planning/deep_sky/ui/themed_icon.h"
#include "planning/planets/ui/night_sky_body_colour.h"
#include "planning/planets/ui/night_visibility_chart_view.h"
#include "planning/planets/ui/planet_row_view.h"
#include "planning/planets/ui/planet_texts.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::ThemeColors;

namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }

// A label over a value, half of a line of the selected planet's card.
QWidget* cell(const QString& label, const QString& value, const char* name, std::function<void()> onTap = {}) {
  // The line is created without a parent and gets one when its layout is added to the card. An
  // empty `onTap` is the default, for values without an action.
  auto* view =
      new common::LabeledValueRow({.label = label, .value = value, .emphasised = true, .onTap = std::move(onTap)});
  view->setObjectName(name);
  return view;
}

// Equal stretch gives both cells half of the width. The layout has no parent until the caller adds
// it to the column.
QHBoxLayout* pair(QWidget* left, QWidget* right) {
  auto* line = new QHBoxLayout;
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(12);
  line->addWidget(left, 1);
  line->addWidget(right, 1);
  return line;
}

}  // namespace

PlanetsTonightPanel::PlanetsTonightPanel(bool selection, bool showHeader, QWidget* parent,
                                         PlanetsPanelServices services)
    : NightListCard("planetsTonightPanel", "planetsTonightContent", parent), showHeader_(showHeader) {
  // The state has to exist before layOutNow(), because layOut() reads its frame. Its callback
  // schedules a layout instead of running one, so the widget whose tap caused the change is not
  // torn down inside its own handler.
  state_ = std::make_unique<PlanetsTonightPanelState>(std::move(services), selection, [this] { scheduleLayout(); });
  layOutNow();
}

PlanetsTonightPanel::~PlanetsTonightPanel() = default;

void PlanetsTonightPanel::layOut(bool newMessages) {
  const PlanetsPanelFrame frame = state_->frame();
  // Rows are compared by pointer: a new list forces a rebuild even if its contents are equal. New
  // messages force one too, since the texts are set when the widgets are built, and so does a
  // selected planet now or in the last layout.
  if (!frame.selected && !showsSelected_ && !newMessages && shownRows_ && shownRows_ == frame.rows) {
    // Only the expansion moved: the rows stay, turn their chevrons and fade.
    for (PlanetRowView* row : rows_) row->setExpanded(state_->expandedName() == row->row().body.name);
    return;
  }
  // The widgets belong to the content, and `rows_` and `chart_` are bare pointers to them, so both
  // are emptied along with the layout.
  common::clearLayout(content()->layout());
  rows_.clear();
  chart_ = nullptr;
  // Stays null while a planet's card is shown, so the list is built afresh on the way back.
  shownRows_.reset();
  showsSelected_ = frame.selected.has_value();
  if (showsSelected_) {
    layOutSelected(frame);
  } else {
    layOutList(frame);
  }
}

// Expects `frame.rows` to be set, as it is dereferenced without a check; the chart may be absent.
void PlanetsTonightPanel::layOutList(const PlanetsPanelFrame& frame) {
  auto* column = static_cast<QVBoxLayout*>(content()->layout());
  const l10n::cards::Messages texts(*messages());

  auto* header = new QWidget;
  header->setObjectName("planetsHeader");
  auto* line = new QHBoxLayout(header);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  line->addWidget(new ThemedIcon("public", 20, [](const ThemeColors& c) { return c.accent; }), 0, Qt::AlignVCenter);
  line->addSpacing(8);
  const QString title = text(texts.titlePlanets());
  line->addWidget(new common::ThemedText(title, {.sizeFactor = 1.15, .weight = 700, .maxLines = 1}), 1,
                  Qt::AlignVCenter);
  line->addWidget(common::buildInfoButton(text(texts.infoPlanetsBody()), title), 0, Qt::AlignVCenter);
  column->addWidget(header);
  column->addSpacing(4);

  // With a dusk time the subtitle gives its month, day and clock time. Without a chart, or on a
  // night whose chart has no astronomical dusk, it names only the day on which the window starts.
  QString date;
  if (frame.chart && frame.chart->astroDuskMs) {
    date = planetMonthDayText(this, *frame.chart->astroDuskMs) + " " +
           planetClockText(this, texts, *frame.chart->astroDuskMs);
  } else {
    date = planetMonthDayText(this, frame.window.startMs);
  }
  auto* subtitle =
      new common::ThemedText(text(texts.planetsSubtitle(date.toStdString())),
                             {.sizeFactor = 0.72, .color = [](const ThemeColors& c) { return c.dimText; }});
  subtitle->setObjectName("planetsSubtitle");
  column->addWidget(subtitle);
  column->addSpacing(10);

  // Without a chart its gap is left out too, and `chart_` keeps the null set by layOut().
  if (frame.chart) {
    chart_ = new NightVisibilityChartView(*frame.chart, frame.planning.latitude, frame.planning.longitude,
                                          frame.planning.timeMs, frame.moonIlluminatedFraction, *messages(), content());
    column->addWidget(chart_);
    column->addSpacing(12);
  }

  for (const PlanetNightRow& row : *frame.rows) {
    const std::string name = row.body.name;
    std::function<void()> onUse;
    // Captures a copy of the row, because the tap comes long after the local frame is gone.
    // Without the home the callback stays empty, and the row then builds a head that cannot be
    // tapped.
    if (frame.homePresent) onUse = [this, row] { state_->useRow(row); };
    // The toggle identifies the planet by its unlocalised name, the same key that `expandedName()`
    // is compared with here and in layOut().
    auto* view = new PlanetRowView(
        row, messages(), state_->expandedName() == name, std::move(onUse), [this, name] { state_->toggleRow(name); },
        content());
    column->addWidget(view);
    rows_.push_back(view);
  }
  // Remembered last, for the pointer comparison in the next layOut().
  shownRows_ = frame.rows;
}

void PlanetsTonightPanel::layOutSelected(const PlanetsPanelFrame& frame) {
  auto* column = static_cast<QVBoxLayout*>(content()->layout());
  const l10n::cards::Messages texts(*messages());
  // layOut() calls this only when a planet is selected, so the optional holds a value.
  const PlanetNightRow& row = *frame.selected;
  // The localised name is for display; the badge and the image key below go on using
  // `row.body.name`.
  const std::string name = common::localizedBodyName(common::formatContextOf(this), row.body.name);
  if (showHeader_) {
    auto* header = new QWidget;
    header->setObjectName("selectedPlanetHeader");
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addWidget(new PlanetBadge(QString::fromStdString(row.body.name), nightSkyBodyColour(row.body)), 0,
                    Qt::AlignVCenter);
    line->addSpacing(10);
    line->addWidget(new common::ThemedText(text(name), {.sizeFactor = 1.15, .weight = 700, .maxLines = 1}), 1,
                    Qt::AlignVCenter);
    column->addWidget(header);
    column->addSpacing(10);
  }
  // Shows only the clock time of the best moment, without the altitude that the list's details
  // add.
  column->addLayout(
      pair(cell(text(texts.textMagnitude()), oneDecimal(row.magnitude), "selectedPlanetMagnitude"),
           cell(text(texts.planetBestLabel()), planetClockText(this, texts, row.bestTimeMs), "selectedPlanetBest")));
  column->addSpacing(8);
  // The cell gets a tap action only if the camera port is filled and has the function; otherwise
  // `aim` stays empty.
  std::function<void()> aim;
  if (deepSkyCameraPort.filled() && deepSkyCameraPort.get().aimCameraAt) {
    // Azimuth and altitude are copied, so a tap aims at the position shown in the cell. The port
    // itself is asked again at the tap.
    aim = [azimuth = row.azimuthNow, altitude = row.altitudeNow] {
      deepSkyCameraPort.get().aimCameraAt(azimuth, altitude);
    };
  }
  column->addLayout(pair(cell(text(texts.deepSkyAltAz()), planetAltAzText(row), "selectedPlanetAltAz", std::move(aim)),
                         cell(text(texts.textElongation()), text(std::to_string(std::lround(row.elongation)) + "°"),
                              "selectedPlanetElongation")));
  column->addSpacing(10);
  // The object's card: its picture under the image key, its name and its other names.
  QStringList aliases;
  // The unlocalised name is the only candidate alias, and with an empty result the second line is
  // left out.
  for (const std::string& alias : uniqueAliases(name, {row.body.name})) aliases << text(alias);
  auto* card = new QWidget;
  card->setObjectName("selectedPlanetCard");
  // A dynamic property on the card, made of the body prefix and the unlocalised name, so it does
  // not change with the language.
  card->setProperty("imageKey", text(std::string(kBodyTargetPrefix) + row.body.name));
  auto* cardLine = new QHBoxLayout(card);
  cardLine->setContentsMargins(0, 0, 0, 0);
  cardLine->setSpacing(10);
  cardLine->addWidget(new PlanetBadge(QString::fromStdString(row.body.name), nightSkyBodyColour(row.body)), 0,
                      Qt::AlignTop);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  names->addWidget(new common::ThemedText(text(name), {.weight = 700, .maxLines = 1}));
  if (!aliases.isEmpty()) {
    names->addWidget(
        new common::ThemedText(aliases.join(QStringLiteral(" · ")),
                               {.sizeFactor = 0.85, .color = [](const ThemeColors& c) { return c.dimText; }}));
  }
  cardLine->addLayout(names, 1);
  column->addWidget(card);
}

}  // namespace orvane::planning
