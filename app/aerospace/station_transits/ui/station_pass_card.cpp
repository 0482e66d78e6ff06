#include "aerospace/station_transits/ui/station_pass_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <cmath>
#include <cstdio>

#include "aerospace/station_transits/station_pass_filter_labels.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/issue_log_indicator.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/star_rating.h"
#include "common/widgets/messages/centered_message.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {

QLabel* iconLabel(std::string_view name, double size, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(platform::ui::materialIcon(name), parent);
  label->setFont(platform::ui::materialIconFont(size));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

QLabel* textLabel(const QString& text, const QFont& font, const QColor& colour, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(font);
  label->setWordWrap(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

// The quality colour and the stars of a peak elevation.
std::pair<QColor, int> passQuality(const platform::ui::ThemeColors& colours, double peakElevationDeg) {
  if (peakElevationDeg >= 30) return {colours.statusGood, 3};
  if (peakElevationDeg >= 15) return {colours.statusCaution, 2};
  return {colours.dimText, 1};
}

// A magnitude limit with no decimals, halves away from zero.
std::string wholeMagnitude(double magnitude) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", std::round(magnitude));
  return text;
}

QString satellitesLabel(const std::vector<SatelliteCatalogEntry>& satellites) {
  if (satellites.empty()) return QStringLiteral("ISS / CSS");  // the two crewed stations
  QStringList names;
  for (const auto& entry : satellites) names << QString::fromStdString(entry.name);
  return names.join(QStringLiteral(" / "));
}

}  // namespace

PassRow::PassRow(const StationPass& pass, std::function<void()> onTap, bool focused, QWidget* parent)
    : QWidget(parent), pass_(pass), onTap_(focused ? std::function<void()>{} : std::move(onTap)) {
  setObjectName("passRow");
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colours = theme.colors();
  const auto catalogue = common::appLocalizationsOf(this);
  const l10n::cards::Messages messages(*catalogue);
  const auto format = common::formatContextOf(this);
  const auto [quality, stars] = passQuality(colours, pass.visibleSummary.peakElevation);
  const bool passed = pass.visibleSummary.visibleEnd.millisecondsSinceEpoch() <= base::DateTime::now().millisecondsSinceEpoch();

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(focused ? 0 : 10, focused ? 0 : 10, focused ? 0 : 10, focused ? 0 : 10);
  row->setSpacing(10);
  row->addWidget(iconLabel("visibility", 22, quality, this), 0, Qt::AlignTop);
  auto* column = new QVBoxLayout();
  column->setSpacing(2);
  auto* titleRow = new QHBoxLayout();
  const std::string type = messages.stationPassesTypeWithLight(
      passAltitudeClassLabel(*catalogue, passAltitudeBandOf(pass.visibleSummary.peakElevation).value_or(PassAltitudeBand::low)),
      passTimeOfDayLabel(*catalogue, pass.visibleSummary.timeOfDay));
  title_ = textLabel(QString::fromStdString(messages.stationPassesRowTitle(pass.objectName, type)),
                     theme.font(1.0, 800), passed ? colours.dimText : colours.text, this);
  titleRow->addWidget(title_, 1);
  titleRow->addWidget(new common::ThreeStarRating(stars, quality, this), 0, Qt::AlignTop);
  column->addLayout(titleRow);
  const base::DateTime start = pass.visibleSummary.visibleStart.toLocal();
  const std::string period = messages.stationPassesPeriod(common::formatTimeWithSeconds(format, start),
                                                          common::formatTimeWithSeconds(format, pass.visibleSummary.visibleEnd.toLocal()));
  period_ = textLabel(QString::fromStdString(common::formatDisplayDate(format, start) + " " + period),
                      theme.font(0.85, 600), quality, this);
  column->addWidget(period_);
  row->addLayout(column, 1);
  if (!focused) {
    setAutoFillBackground(false);
    setAttribute(Qt::WA_StyledBackground, true);
    QColor fill = colours.surfaceAlt;
    fill.setAlphaF(0.45);
    QColor border = colours.border;
    border.setAlphaF(0.55);
    setStyleSheet(QStringLiteral("#passRow { background: %1; border: 1px solid %2; border-radius: 8px; }")
                      .arg(fill.name(QColor::HexArgb), border.name(QColor::HexArgb)));
  }
}

QString PassRow::titleText() const { return title_->text(); }
QString PassRow::periodText() const { return period_->text(); }

void PassRow::mouseReleaseEvent(QMouseEvent* event) {
  if (onTap_ && rect().contains(event->position().toPoint())) onTap_();
  QWidget::mouseReleaseEvent(event);
}

StationPassCard::StationPassCard(std::shared_ptr<StationPassCardState> state,
                                 std::function<bool()> liveSatelliteLayerExists,
                                 std::function<void(const StationPass&)> onPassTap, QWidget* parent)
    : QWidget(parent),
      state_(std::move(state)),
      liveSatelliteLayerExists_(std::move(liveSatelliteLayerExists)),
      onPassTap_(std::move(onPassTap)) {
  setObjectName("stationPassCard");
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  listener_ = state_->addListener([this] { rebuild(); });
  rebuild();
}

void StationPassCard::rebuild() {
  // Out of the tree at once, freed later: a tap inside may still be running
  // the refresh that led here. The column goes too, as the card frame takes
  // it over only once shown.
  for (QWidget* old : {content_, inner_}) {
    if (!old) continue;
    column_->removeWidget(old);
    old->hide();
    old->setParent(nullptr);
    old->deleteLater();
  }
  const StationPassCardState& s = *state_;
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colours = theme.colors();
  const auto catalogue = common::appLocalizationsOf(this);
  const auto vivizCatalogue = common::appMessagesOf(this);
  const l10n::cards::Messages messages(*catalogue);
  const l10n::viviz::Messages viviz(*vivizCatalogue);
  const QString title = QString::fromStdString(messages.titleStationPasses());

  auto* inner = new QWidget(this);
  inner_ = inner;
  auto* col = new QVBoxLayout(inner);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(8);
  if (s.mapFocus && liveSatelliteLayerExists_ && liveSatelliteLayerExists_() && s.focusedPass) {
    col->addWidget(new PassRow(*s.focusedPass, {}, true, inner));
    content_ = common::buildRoundedCard(inner, this);
    column_->addWidget(content_);
    return;
  }

  auto* header = new QHBoxLayout();
  header->addWidget(iconLabel("satellite_alt", 22, colours.accent, inner));
  auto* heading = textLabel(title, theme.font(1.15, 700), colours.text, inner);
  heading->setObjectName("stationPassesTitle");
  header->addWidget(heading, 1);
  auto weak = std::weak_ptr<StationPassCardState>(state_);
  header->addWidget(new common::RefreshButton(
      [weak] {
        if (auto state = weak.lock()) platform::runDetached(state->refresh());
      },
      s.refreshing, inner));
  header->addWidget(common::buildInfoButton(QString::fromStdString(messages.infoStationPassesBody()), title, inner));
  col->addLayout(header);

  auto* summary =
      textLabel(QString::fromStdString(messages.stationPassesSummary(s.days)), theme.font(0.85), colours.dimText, inner);
  summary->setObjectName("stationPassesSummary");
  col->addWidget(summary);

  auto* pills = new QHBoxLayout();
  pills->setSpacing(6);
  auto pill = [&](QString label, const std::function<void()>& onTap, std::string icon, bool expand) {
    auto* button = new common::DropdownPill(
        {.label = std::move(label), .onTap = onTap, .expand = expand, .leadingIcon = std::move(icon)}, inner);
    pills->addWidget(button, expand ? 1 : 0);
    return button;
  };
  pill(satellitesLabel(s.selectedSatellites), s.chooseSatellites, "satellite_alt", true);
  pill(QString::fromStdString(viviz.messageDays(s.days)), s.chooseDays, "calendar_today", false);
  pill(QString::fromStdString(passAltitudeFilterLabel(*catalogue, s.altitudeFilter)), s.chooseHeights, "filter_list",
       true);
  pill(QString::fromStdString(passTimeFilterLabel(*catalogue, s.timeFilter)), s.chooseTimes, "wb_twilight", true);
  pill(QString::fromStdString(messages.stationPassesMag(wholeMagnitude(s.maxMagnitude))), s.chooseMagnitude,
       "brightness_6", true);
  col->addLayout(pills);

  if (s.filteredPasses && !s.filteredPasses->empty()) {
    auto* count = textLabel(QString::fromStdString(messages.stationPassesResultCount(
                                std::to_string(s.filteredPasses->size()))),
                            theme.font(0.85), colours.dimText, inner);
    count->setObjectName("stationPassesResultCount");
    col->addWidget(count);
  }

  if (s.loading && !s.passes) {
    col->addWidget(new common::LoadingSpinner(std::nullopt, 4, colours.accent, inner), 0, Qt::AlignHCenter);
  } else if (!s.passes) {
    col->addWidget(new common::CenteredMessage(QString::fromStdString(messages.stationPassesUnavailable()), inner));
  } else if (!s.filteredPasses || s.filteredPasses->empty()) {
    col->addWidget(new common::CenteredMessage(QString::fromStdString(messages.stationPassesNone(s.days)), inner));
  } else {
    for (const StationPass& pass : *s.filteredPasses) {
      auto onTap = onPassTap_ ? std::function<void()>([tap = onPassTap_, pass] { tap(pass); }) : std::function<void()>{};
      col->addWidget(new PassRow(pass, std::move(onTap), false, inner));
    }
  }

  auto* footer = new QHBoxLayout();
  footer->addWidget(new common::IssueLogIndicator(state_->issues, title, inner), 1);
  auto* attribution =
      textLabel(QString::fromStdString(messages.stationPassesAttribution()), theme.font(0.72), colours.dimText, inner);
  attribution->setWordWrap(false);
  footer->addWidget(attribution);
  col->addLayout(footer);
  if (s.passes && !s.passes->empty()) {
    std::vector<base::DateTime> times;
    for (const StationPass& pass : *s.passes) times.push_back(pass.visibleSummary.visibleStart);
    if (const auto stale = common::staleDataSince(times)) col->addWidget(new common::SavedDataBadge(*stale, inner));
  }
  content_ = common::buildRoundedCard(inner, this);
  column_->addWidget(content_);
}

}  // namespace orvane::aerospace
