#include "weather/tides/ui/tide_station_picker.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "common/format/small_values.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/net/fetch_outcome.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"
#include "weather/tides/tide_data_controller.h"
#include "weather/tides/tide_provider_texts.h"
#include "weather/tides/ui/tide_station_picker_rows.h"

namespace orvane::weather {

using common::clearLayout;
TideStationPicker::TideStationPicker(TideDataController& controller, QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      controllerAlive_(controller.aliveFlag()),
      selectedProvider_(controller.provider) {
  setObjectName("tideStationPicker");
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(16, 16, 16, 16);
  column_->setSpacing(8);
  controllerListener_ = controller_.addListener([this] { rebuild(); });
  // A sheet builds its content before placing it: it finds its messages
  // once it is shown.
  if (parent != nullptr) rebuild();
}

bool TideStationPicker::event(QEvent* event) {
  if (!built_ && event->type() == QEvent::Show) rebuild();
  return QWidget::event(event);
}

TideStationPicker::~TideStationPicker() { *alive_ = false; }

void TideStationPicker::selectProvider(TideProvider provider) {
  selectedProvider_ = provider;
  shownCount_ = kPageSize;
  rebuild();
}

QCoro::Task<> TideStationPicker::retry() {
  const std::shared_ptr<bool> alive = alive_;
  retrying_ = true;
  rebuild();
  co_await controller_.retryFailedProviders();
  if (!*alive) co_return;
  retrying_ = false;
  rebuild();
}

void TideStationPicker::choose(int index) {
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  TideStation station = rows_[static_cast<std::size_t>(index)]->row().station;
  TideDataController* controller = &controller_;
  std::shared_ptr<const bool> controllerAlive = controllerAlive_;
  if (platform::ui::Navigator* navigator = platform::ui::Navigator::of(this)) navigator->pop();
  if (*controllerAlive) platform::runDetached(controller->pickStation(std::move(station)));
}

void TideStationPicker::rebuild() {
  if (!*controllerAlive_) return;
  built_ = true;
  clearLayout(column_);
  rows_.clear();
  more_ = nullptr;
  failure_ = nullptr;
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const std::shared_ptr<const common::AppLocalizations> messages = common::appLocalizationsOf(this);

  column_->addWidget(
      common::themedLabel(common::viewMessage(this, "noaa_tide_pick_station"), this, 1.15, 700, {}, false));

  chips_.clear();
  for (TideProvider provider : kTideProviders) {
    const TideStationList* list = controller_.stationsByProvider.get(provider);
    if (list && !list->empty()) chips_.push_back(provider);
  }
  if (chips_.size() >= 2) {
    auto* strip = new QWidget(this);
    auto* chipRow = new QHBoxLayout(strip);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(8);
    for (TideProvider provider : chips_) {
      const bool selected = provider == selectedProvider_;
      auto* chip = new QPushButton(QString::fromStdString(tideProviderCountryLabel(*messages, provider)), strip);
      chip->setObjectName(QString("tideProviderChip_") + QString::fromUtf8(tideProviderName(provider).data(),
                                                                           static_cast<int>(tideProviderName(provider).size())));
      chip->setFixedHeight(36);
      chip->setCursor(Qt::PointingHandCursor);
      chip->setFont(theme.font(0.9, selected ? 700 : 600));
      chip->setStyleSheet(
          selected ? QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:18px;padding:0 14px;}")
                         .arg(theme.colors().accent.name(QColor::HexArgb), theme.colors().background.name(QColor::HexArgb))
                   : QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %2;"
                                    "border-radius:18px;padding:0 14px;}")
                         .arg(theme.colors().text.name(QColor::HexArgb), theme.colors().border.name(QColor::HexArgb)));
      connect(chip, &QPushButton::clicked, this, [this, provider] { selectProvider(provider); });
      chipRow->addWidget(chip);
    }
    chipRow->addStretch(1);
    auto* scroller = new QScrollArea(this);
    scroller->setWidget(strip);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolled by wheel and drag; a bar would cover the chips.
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setFixedHeight(40);
    column_->addWidget(scroller);
  }

  if (!controller_.failuresByProvider.empty()) {
    QStringList countries;
    for (const auto& [provider, outcome] : controller_.failuresByProvider) {
      countries << QString::fromStdString(tideProviderCountryLabel(*messages, provider));
    }
    const FetchOutcome first = controller_.failuresByProvider.begin()->second;
    const std::string reason =
        common::describeFetchOutcome([messages](std::string_view key) { return messages->message(key); }, first);
    failure_ = new TideProviderFailureLineView(
        {.countries = countries.join(", "),
         .reason = QString::fromStdString(reason),
         .retrying = retrying_,
         .onRetry = [this] { platform::runDetached(retry()); }},
        this);
    column_->addWidget(failure_);
  }

  TideStationList stations;
  if (const TideStationList* list = controller_.stationsByProvider.get(selectedProvider_)) stations = *list;
  const double latitude = controller_.latitude;
  const double longitude = controller_.longitude;
  std::vector<std::pair<double, TideStation>> sorted;
  sorted.reserve(stations.size());
  for (TideStation& station : stations) {
    sorted.emplace_back(common::haversineKm(latitude, longitude, station.latitude, station.longitude), std::move(station));
  }
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const int total = static_cast<int>(sorted.size());
  const int shown = std::min(shownCount_, total);
  const std::optional<TideStation>& chosen = controller_.station;
  for (int i = 0; i < shown; ++i) {
    const auto& [km, station] = sorted[static_cast<std::size_t>(i)];
    auto* row = new TideStationRowView({.station = station,
                                        .selected = chosen && chosen->id == station.id,
                                        .distanceKm = km,
                                        .onTap = [this, i] { choose(i); }},
                                       this);
    rows_.push_back(row);
    column_->addWidget(row);
  }
  if (shown < total) {
    more_ = new TideStationMoreRowView({.count = std::min(kPageSize, total - shown), .onTap = [this] {
                                          shownCount_ += kPageSize;
                                          rebuild();
                                        }},
                                       this);
    column_->addWidget(more_);
  }
  column_->addStretch(1);
}

QCoro::Task<> showTideStationPicker(TideDataController& controller, const QWidget* context) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int screenHeight = screen ? screen->availableGeometry().height() : 800;
  co_await common::showAppModalSheet(
      [&controller] {
        auto* picker = new TideStationPicker(controller);
        auto* scroll = new QScrollArea;
        scroll->setWidget(picker);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        return common::wrapWithCornerCloseButton(scroll);
      },
      context, {.maxHeight = screenHeight * 7 / 10, .scrollControlled = true});
}

}  // namespace orvane::weather
