#include "weather/tides/ui/tide_station_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/format/small_values.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/themed_controls.h"
#include "map/state/tide_map_group.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "weather/tides/tide_data_controller.h"
#include "weather/tides/tide_provider_texts.h"
#include "weather/tides/ui/open_on_main_page_button.h"
#include "weather/tides/ui/tide_chart_view.h"
#include "weather/tides/ui/tide_range_control.h"
#include "weather/tides/ui/tide_station_picker.h"

namespace orvane::weather {

using common::clearLayout;
TideStationCard::TideStationCard(bool panel, QWidget* parent)
    : TideStationCard(panel, TideDataServices::standard(), parent) {}

TideStationCard::TideStationCard(bool panel, TideDataServices services, QWidget* parent)
    : QWidget(parent), panel_(panel), controller_(std::make_unique<TideDataController>(this, panel, std::move(services))) {
  setObjectName(panel ? "tideStationPanel" : "tideStationCard");
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(panel ? 12 : 0, panel ? 8 : 0, panel ? 12 : 0, panel ? 8 : 0);
  column_->setSpacing(8);
  changes_ = controller_->addListener([this] { rebuild(); });
}

TideStationCard::~TideStationCard() {
  changes_ = {};
  // The controller withdraws its map group and its listeners.
  controller_.reset();
}

bool TideStationCard::event(QEvent* event) {
  // Shown, the card stands in the tree that provides its messages.
  if (!started_ && event->type() == QEvent::Show) {
    started_ = true;
    rebuild();
    controller_->start();
  }
  return QWidget::event(event);
}

void TideStationCard::openStationPicker() { platform::runDetached(showTideStationPicker(*controller_, this)); }

QWidget* TideStationCard::buildBody() {
  const TideDataController& state = *controller_;
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  chart_ = nullptr;
  if (state.tideData && state.station && !state.noStationNearby) {
    chart_ = new TideChartView(*state.tideData, state.regime, *state.station,
                               panel_ ? std::optional(base::Duration::days(1)) : std::nullopt, this);
    return chart_;
  }
  if (state.loading && !state.noStationNearby) {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->addStretch(1);
    row->addWidget(new common::LoadingSpinner(28, 3, {}, box));
    row->addStretch(1);
    return box;
  }
  // No station within reach: that first, then which is the nearest and how far.
  if (state.noStationNearby && state.station) {
    const double km = common::haversineKm(state.latitude, state.longitude, state.station->latitude,
                                          state.station->longitude);
    QLabel* label = common::themedLabel(
        common::viewMessage(this, "tide_no_station_near",
                            {{"reach", common::formatKmOrMiles(TideDataController::kReachKm, true)},
                             {"station", state.station->name},
                             {"dist", common::formatKmOrMiles(km, true)}}),
        this, 0.9, 400, theme.colors().dimText);
    label->setObjectName("tideNoStationNear");
    label->setWordWrap(true);
    return label;
  }
  // Without data the newest issue says why.
  const std::vector<common::IssueLogEntry> entries = controller_->issueLog.issueLogEntries();
  if (!entries.empty()) {
    return common::themedLabel(QString::fromStdString(entries.back().message), this, 0.9, 400, theme.colors().dimText);
  }
  return new QWidget(this);
}

void TideStationCard::rebuild() {
  if (!started_) return;
  clearLayout(column_);
  const TideDataController& state = *controller_;
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const std::shared_ptr<const common::AppLocalizations> messages = common::appLocalizationsOf(this);
  const QString title = common::viewMessage(this, "title_noaa_tides");

  QHBoxLayout* header = nullptr;
  if (!panel_) {
    header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(common::iconLabel("water", 20, theme.colors().accent, this));
    header->addWidget(common::themedLabel(title, this, 1.15, 700, {}, false));
    header->addStretch(1);
    header->addWidget(new TideRangeControl(this));
  }
  // The station line opens the picker.
  auto* stationButton = new QPushButton(this);
  stationButton->setObjectName("tideStationLine");
  stationButton->setCursor(Qt::PointingHandCursor);
  stationButton->setFlat(true);
  stationButton->setFont(theme.font(0.95, 600));
  // A station out of reach is not the card's station: the line offers the picker.
  const QString stationText = state.station && !state.noStationNearby ? QString::fromStdString(state.station->name)
                                                                      : common::viewMessage(this, "noaa_tide_pick_station");
  stationButton->setText(stationText + QStringLiteral("  ") + platform::ui::materialIcon("expand_more"));
  stationButton->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;text-align:left;padding:2px 0;}")
                                   .arg(theme.colors().accent.name(QColor::HexArgb)));
  connect(stationButton, &QPushButton::clicked, this, [this] { openStationPicker(); });
  auto* stationRow = new QHBoxLayout;
  stationRow->addWidget(stationButton, 1);
  if (panel_ && state.station && !state.noStationNearby) {
    stationRow->addWidget(new common::CompactIconButton("map", [] { map::requestTideMapFocus(); }, {}, this));
  }
  auto* refresh = new common::RefreshButton(
      [this] { platform::runDetached(controller_->refreshSelectedSeries()); }, state.refreshing, this);
  if (panel_) {
    stationRow->addWidget(refresh);
  } else {
    header->addWidget(refresh);
    column_->addLayout(header);
  }
  column_->addLayout(stationRow);

  column_->addWidget(buildBody());
  if (!panel_) {
    if (QWidget* open = buildOpenOnMainPageButton(TideCardKind::station, this)) column_->addWidget(open);
  }
  if (state.staleWarning) {
    column_->addWidget(new common::WarningWithFeedbackLink(QString::fromStdString(*state.staleWarning), this));
  }
  column_->addStretch(1);
  column_->addWidget(new common::DataStatusFooter(
      controller_->issueLog,
      {.sourceName = QString::fromStdString(tideSourceAttribution(*messages, state.provider)),
       .cardTitle = title,
       .sources = std::set<std::string>{"tides"},
       .dataTime = state.cachedAt},
      this));
}

}  // namespace orvane::weather
