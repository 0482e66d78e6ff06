#include "planning/meteors/ui/meteor_showers_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

#include "base/number_text.h"
#include "common/context/planning_context.h"
#include "common/format/date_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/net/back_online_signal.h"
#include "common/settings/theme_state.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "planning/meteors/core/meteor_network_files.h"
#include "planning/meteors/meteor_network_settings.h"
#include "planning/meteors/meteor_sky_selection.h"
#include "planning/meteors/meteor_texts.h"
#include "planning/meteors/ui/meteor_radiant_row.h"
#include "planning/meteors/ui/meteor_shower_details_page.h"
#include "planning/meteors/ui/meteor_year_picker.h"
#include "planning/sky_events/calendar/ui/event_glyph.h"
#include "planning/sky_events/calendar/ui/event_glyph_symbols.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

// Between two shower rows, px.
constexpr int kRowGap = 8;

QColor paletteColour(common::ArgbColor colour) { return QColor::fromRgba(colour.value); }

class Dot : public QWidget {
 public:
  Dot(QColor colour, int size) : colour_(colour) { setFixedSize(size, size); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    painter.drawEllipse(QRectF(rect()));
  }

 private:
  QColor colour_;
};

// The sky-event calendar's meteor glyph in the accent colour.
class MeteorGlyph : public QWidget {
 public:
  static constexpr int kSize = 20;
  MeteorGlyph() {
    setObjectName("meteorPanelGlyph");
    setFixedSize(kSize, kSize);
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintMeteorSymbol(painter, QSizeF(kSize, kSize), Theme::of(this).colors().accent, false,
                      meteorGlyphStrength(std::nullopt));
  }
};

// A rounded, tappable row box.
class RowBox : public QWidget {
 public:
  explicit RowBox(std::function<void()> onTap) : onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::of(this).colors().surface);
    painter.drawRoundedRect(QRectF(rect()), 12, 12);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

// A small coloured text chip.
QWidget* chip(const QString& text, QColor colour) {
  auto* label = new common::ThemedText(text, {.sizeFactor = 0.72, .weight = 600, .color = [colour](const auto&) {
                                                return colour;
                                              }});
  return label;
}

std::string relativeDays(const common::AppLocalizations& messages, int days) {
  if (days == 0) return messages.message("meteor_peak_today");
  if (days > 0) return messages.formatMessage("meteor_peak_in_days", {{"n", static_cast<std::int64_t>(days)}});
  return messages.formatMessage("meteor_peak_days_ago", {{"n", static_cast<std::int64_t>(-days)}});
}

// Keeps the selection alive while its sheet is open.
QCoro::Task<> pickYear(std::shared_ptr<MeteorYearSelection> selection, const QWidget* context, int planningYear) {
  co_await showMeteorYearPicker(*selection, context, planningYear);
}

}  // namespace

int panelYear(const MeteorShowersPanelState& state, const MeteorPlanningInputs& planning) {
  return state.chosenYear.value_or(static_cast<int>(planning.planningTime.toLocal().year()));
}

QColor effectiveZhrColour(double effectiveZhr) {
  const common::ThemePalette& palette = common::currentPalette();
  if (effectiveZhr >= 40) return paletteColour(palette.statusGood);
  if (effectiveZhr >= 12) return paletteColour(palette.statusCaution);
  return paletteColour(palette.statusBad);
}

QColor moonConditionColour(MoonCondition condition) {
  const common::ThemePalette& palette = common::currentPalette();
  switch (condition) {
    case MoonCondition::dark: return paletteColour(palette.statusGood);
    case MoonCondition::some: return paletteColour(palette.statusCaution);
    case MoonCondition::washed: break;
  }
  return paletteColour(palette.statusBad);
}

QWidget* meteorQualityLegend(const common::AppLocalizations& messages, QWidget* parent) {
  auto* legend = new QWidget(parent);
  legend->setObjectName("meteorQualityLegend");
  auto* row = new QHBoxLayout(legend);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  const std::pair<MoonCondition, const char*> entries[] = {{MoonCondition::dark, "meteor_quality_great"},
                                                           {MoonCondition::some, "meteor_quality_moderate"},
                                                           {MoonCondition::washed, "meteor_quality_poor"}};
  for (const auto& [condition, key] : entries) {
    row->addWidget(new Dot(moonConditionColour(condition), 8));
    row->addWidget(new common::ThemedText(qText(messages.message(key)),
                                          {.sizeFactor = 0.75, .weight = 600, .color = [](const auto& c) {
                                             return c.dimText;
                                           }}));
    row->addSpacing(6);
  }
  row->addStretch(1);
  return legend;
}

void selectShowerInSky(const MeteorShowerRecord& shower, int year, const MeteorPlanningInputs& planning) {
  if (planning.hasPlanningContext) applyMeteorPlanningTime(showerPeakInstant(shower, year));
  if (!meteorSkyWorkspacePresent()) return;
  if (meteorsSkyShowerPort.filled() && meteorsSkyShowerPort.get().selectShower) {
    meteorsSkyShowerPort.get().selectShower(shower.code);
  }
  meteorSkySelection().selectedYear.setValue(year);
  meteorSkySelection().panelOpen.setValue(true);
}

void openSelectedShowerDetails(const QWidget* context, int year) {
  const std::optional<std::string> code = selectedMeteorShowerCode();
  if (!code) return;
  for (const MeteorShowerRecord& shower : meteorShowerTable()) {
    if (shower.code == *code) {
      openShowerDetails(context, shower, meteorSkySelection().selectedYear.value().value_or(year));
      return;
    }
  }
}

MeteorShowersPanel::MeteorShowersPanel(QWidget* parent, std::function<MeteorPlanningInputs()> planning)
    : QWidget(parent), planning_(std::move(planning)) {
  setObjectName("meteorShowersPanel");
  if (parent != nullptr) messages_ = common::appLocalizationsOf(parent);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(12, 8, 12, 12);
  // The gaps between the parts are set one by one.
  column_->setSpacing(0);
  common::PlanningContext& context = common::PlanningContext::instance();
  listening_.push_back(context.clock().addListener([this] { refreshPanel(); }));
  listening_.push_back(context.place().addListener([this] { refreshPanel(); }));
  listening_.push_back(common::backOnlineSignal().addListener([this] { resetPanelYear(); }));
  listening_.push_back(meteorSkySelection().panelOpen.addListener([this] { restart(); }));
  restart();
}

bool MeteorShowersPanel::event(QEvent* event) {
  // A card page builds its panel before placing it: the messages are those
  // above the place where it is first shown.
  if (event->type() == QEvent::Show && !messages_) {
    messages_ = common::appLocalizationsOf(this);
    rebuild();
  }
  return QWidget::event(event);
}

void MeteorShowersPanel::restart() {
  // In place: the footer follows the log.
  state_.chosenYear.reset();
  state_.radiantCache = MeteorRadiantCache{};
  state_.issues.clearIssueLog();
  state_.showSelectedOnly = meteorSkySelection().panelOpen.value() && selectedMeteorShowerCode().has_value();
  rebuild();
}

MeteorShowersPanel::~MeteorShowersPanel() { listening_.clear(); }

int MeteorShowersPanel::year() const { return panelYear(state_, planning_()); }

std::vector<std::string> MeteorShowersPanel::rowCodes() const { return rowCodes_; }

void MeteorShowersPanel::resetPanelYear() {
  state_.chosenYear.reset();
  rebuild();
}

void MeteorShowersPanel::refreshPanel() { rebuild(); }

void MeteorShowersPanel::chooseYear(int year) {
  const int planningYear = static_cast<int>(planning_().planningTime.toLocal().year());
  state_.chosenYear = year == planningYear ? std::nullopt : std::optional<int>(year);
  rebuild();
}

void MeteorShowersPanel::openYearPicker() {
  const int planningYear = static_cast<int>(planning_().planningTime.toLocal().year());
  // The sheet may outlive the panel: its selection is its own, and a year
  // picked after the panel closed is dropped.
  auto selection = std::make_shared<MeteorYearSelection>();
  selection->selectedYear = state_.chosenYear;
  QPointer<MeteorShowersPanel> guard(this);
  selection->rebuild = [guard, picked = std::weak_ptr<MeteorYearSelection>(selection)] {
    const std::shared_ptr<MeteorYearSelection> chosen = picked.lock();
    if (!guard || !chosen) return;
    guard->state_.chosenYear = chosen->selectedYear;
    guard->rebuild();
  };
  platform::runDetached(pickYear(selection, this, planningYear));
}

QWidget* MeteorShowersPanel::buildRow(const MeteorShowerRecord& shower, int year, const MeteorPlanningInputs& planning,
                                      bool selectable) {
  const bool selectedOnly = state_.showSelectedOnly;
  QPointer<MeteorShowersPanel> guard(this);
  auto* row = new RowBox([guard, &shower, year, selectedOnly] {
    if (!guard) return;
    if (selectedOnly) {
      openSelectedShowerDetails(guard, year);
    } else {
      openShowerDetails(guard, shower, year);
    }
  });
  row->setObjectName(qText("meteorRow_" + shower.code));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(12, 10, 12, 10);
  line->setSpacing(10);
  const MoonCondition moon = moonConditionAtPeak(shower, year);
  const double effective = shower.peakZhr * moonConditionRateFactor(moon);
  const QColor rateColour = effectiveZhrColour(effective);
  line->addWidget(new Dot(rateColour, 10), 0, Qt::AlignTop);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* title = new QHBoxLayout;
  title->setSpacing(8);
  title->addWidget(new common::ThemedText(
      qText(meteorShowerName(shower, *messages_)),
      {.weight = 700, .color = [moon](const auto& c) { return moon == MoonCondition::dark ? c.text : c.dimText; }}));
  // Active only in the planning year, around that year's peak.
  const bool thisYear = year == planning.planningTime.toLocal().year();
  if (thisYear && isNearPeakOf(shower, planning.planningTime, year)) {
    QWidget* active =
        chip(qText(messages_->message("meteor_active_now")), paletteColour(common::currentPalette().statusGood));
    active->setObjectName("activeNowBadge");
    title->addWidget(active);
  }
  title->addStretch(1);
  texts->addLayout(title);
  const base::DateTime peak = showerPeakInstant(shower, year);
  std::string caption = common::shortMonthDayLabel(*messages_, peak);
  if (thisYear) {
    caption += " (" + relativeDays(*messages_, daysUntilPeak(planning.planningTime, peak)) + ")";
  }
  const HorizonDirection radiant =
      state_.radiantCache.cachedRadiant(shower, planning.planningTime, planning.latitude, planning.longitude);
  caption += "  ·  " + (radiant.altitude > 0 ? messages_->formatMessage(
                                                   "meteor_alt", {{"deg", std::int64_t{std::lround(radiant.altitude)}}})
                                             : messages_->message("meteor_below_horizon"));
  texts->addWidget(new common::ThemedText(qText(caption),
                                          {.sizeFactor = 0.8, .color = [](const auto& c) { return c.dimText; }}));
  auto* badges = new QHBoxLayout;
  badges->setSpacing(10);
  badges->addWidget(chip(qText(moonConditionText(*messages_, moon)), moonConditionColour(moon)));
  if (meteorNetworkAvailable(shower, year, base::DateTime::now())) {
    QWidget* network = chip(qText("GMN · " + messages_->message("sun_stat_flux")), QColor(76, 217, 100));
    network->setObjectName("networkBadge");
    badges->addWidget(network);
  }
  badges->addStretch(1);
  texts->addLayout(badges);
  line->addLayout(texts, 1);

  auto* rate = new QVBoxLayout;
  rate->setSpacing(0);
  rate->addWidget(new common::ThemedText(qText(base::roundedText(shower.peakZhr)),
                                         {.sizeFactor = 1.4, .weight = 700, .color = [rateColour](const auto&) {
                                            return rateColour;
                                          }, .alignment = Qt::AlignHCenter}));
  rate->addWidget(new common::ThemedText(qText(messages_->message("meteor_zhr")),
                                         {.sizeFactor = 0.7, .color = [](const auto& c) { return c.dimText; },
                                          .alignment = Qt::AlignHCenter}));
  line->addLayout(rate);
  if (selectable) {
    auto* select = new common::RoundIconButton(
        "my_location",
        [&shower, year, this] { selectShowerInSky(shower, year, planning_()); },
        {.iconSize = 18});
    select->setObjectName(qText("selectInSky_" + shower.code));
    line->addWidget(select, 0, Qt::AlignVCenter);
  }
  auto* open = new common::RoundIconButton(
      "chevron_right",
      [guard, &shower, year] {
        if (guard) openShowerDetails(guard, shower, year);
      },
      {.iconSize = 20});
  open->setObjectName(qText("openShower_" + shower.code));
  line->addWidget(open, 0, Qt::AlignVCenter);
  return row;
}

void MeteorShowersPanel::addRadiantPanel(const MeteorShowerRecord& shower, int year,
                                         const MeteorPlanningInputs& planning) {
  // The panel drives the sky's simulation switches; without a sky there are none.
  if (!meteorsSkyShowerPort.filled()) return;
  const MeteorsSkyShowerPort& sky = meteorsSkyShowerPort.get();
  if (sky.accumulate == nullptr || sky.accumulationHours == nullptr) return;
  column_->addSpacing(kRowGap);
  column_->addWidget(new MeteorRadiantRow(*messages_,
                                          {.shower = &shower,
                                           .year = year,
                                           .reference = planning.planningTime,
                                           .latitude = planning.latitude,
                                           .longitude = planning.longitude,
                                           .showHeader = true,
                                           .onClose = [] { clearMeteorSkySelection(); }},
                                          *sky.accumulate, *sky.accumulationHours, sky.aimCameraAt));
}

void MeteorShowersPanel::rebuild() {
  if (!messages_) return;
  while (QLayoutItem* item = column_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // Out of the panel at once (a row's own tap may be rebuilding it),
      // deleted once that tap has returned.
      widget->hide();
      widget->setParent(nullptr);
      widget->deleteLater();
    }
    delete item;
  }
  rowCodes_.clear();
  const MeteorPlanningInputs planning = planning_();
  const int year = panelYear(state_, planning);
  const int planningYear = static_cast<int>(planning.planningTime.toLocal().year());

  if (state_.showSelectedOnly) {
    if (const std::optional<std::string> code = selectedMeteorShowerCode()) {
      const int shownYear = meteorSkySelection().selectedYear.value().value_or(year);
      for (const MeteorShowerRecord& shower : meteorShowerTable()) {
        if (shower.code != *code) continue;
        column_->addWidget(buildRow(shower, shownYear, planning, false));
        rowCodes_.push_back(shower.code);
        addRadiantPanel(shower, shownYear, planning);
      }
      column_->addStretch(1);
      return;
    }
  }

  const QString title = qText(messages_->message("title_meteors"));
  auto* header = new QWidget;
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(0, 0, 0, 0);
  headerRow->setSpacing(0);
  headerRow->addWidget(new MeteorGlyph, 0, Qt::AlignVCenter);
  headerRow->addSpacing(8);
  headerRow->addWidget(new common::ThemedText(title, {.sizeFactor = 1.15, .weight = 700}), 1, Qt::AlignVCenter);
  auto* refresh = new common::RoundIconButton("refresh", [this] { resetPanelYear(); }, {.iconSize = 18});
  refresh->setObjectName("meteorPanelRefresh");
  headerRow->addWidget(refresh);
  QWidget* infoButton = common::buildInfoButton(qText(messages_->message("info_meteors_body")), title);
  infoButton->setObjectName("meteorPanelInfoButton");
  headerRow->addWidget(infoButton);
  column_->addWidget(header);
  column_->addSpacing(4);
  column_->addWidget(new common::ThemedText(
      qText(messages_->formatMessage("meteor_subtitle", {{"year", std::to_string(year)}})),
      {.sizeFactor = 0.85, .color = [](const auto& c) { return c.dimText; }}));
  const QString pillText = year == planningYear
                               ? common::viewMessage(this, "meteor_year_this", {{"year", std::int64_t{year}}})
                               : QString::number(year);
  auto* pill = new common::DropdownPill(
      {.label = pillText, .onTap = [this] { openYearPicker(); }, .expand = true, .leadingIcon = "event"});
  pill->setObjectName("meteorYearPill");
  column_->addSpacing(10);
  column_->addWidget(pill);
  column_->addSpacing(8);
  column_->addWidget(meteorQualityLegend(*messages_));
  column_->addSpacing(6);

  const bool selectable = meteorSkyWorkspacePresent();
  for (const MeteorShowerRecord* shower : showersByPeakDate(year)) {
    if (!rowCodes_.empty()) column_->addSpacing(kRowGap);
    column_->addWidget(buildRow(*shower, year, planning, selectable));
    rowCodes_.push_back(shower->code);
  }
  column_->addSpacing(6);
  auto* footer = new common::DataStatusFooter(
      state_.issues, {.sourceName = qText(messages_->message("meteor_attribution")),
                      .cardTitle = title,
                      .sources = std::set<std::string>{kMeteorNetworkLogSource}});
  footer->setObjectName("meteorPanelFooter");
  column_->addWidget(footer);
  column_->addStretch(1);
}

}  // namespace orvane::planning
