/*
 * Builds the cloud-sea card and the sheet in which its summit is chosen. The card owns a shared
 * state that the loads fill; a change there asks for a queued rebuild, which clears the layout and
 * makes the widgets again from the state. Callbacks that may run after the card has gone hold the
 * state weakly and the card through a QPointer. The picker works on its own copy of the list and
 * closes with a summit id, which showSummitPicker turns back into a summit and hands to the card's
 * state.
 */
#include "planning/summits/ui/cloud_sea_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "common/format/length_formatters.h"
#include "common/net/back_online_signal.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "planning/summits/cloud_sea_summit_fetch.h"
#include "planning/summits/cloud_sea_forecast_fetch.h"
#include "planning/summits/summit_labels.h"
#include "planning/summits/ui/cloud_sea_forecast_panel.h"
#include "planning/summits/ui/cloud_sea_suggestion_form.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

using platform::ui::Theme;

QString message(const QWidget* context, const char* key) { return common::viewMessage(context, key); }

// A framed box that calls onTap when a press ends on it.
class TapBox : public QFrame {
 public:
  TapBox(std::function<void()> onTap, QWidget* parent) : QFrame(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  // The release must still lie inside the box, so dragging off it before letting go cancels the
  // tap.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

// The status text in place of a summit or a forecast: why it is missing, else loading.
QString statusText(const CloudSeaCardState& state, const QWidget* context) {
  if (state.outcome) return QString::fromStdString(common::describeFetchOutcome(state.messages, *state.outcome));
  return message(context, "cloud_sea_loading");
}

}  // namespace

QString cloudSeaSummitDetailLine(const CloudSeaSummit& summit, const QWidget* context) {
  const auto messages = common::appLocalizationsOf(context);
  return QString::fromStdString(summitCountryLabel(summit, *messages) + " · " + summitRegionLabel(summit, *messages) +
                                " · " + common::formatHeightWhole(summit.viewElevationM));
}

QWidget* buildCloudSeaSummitButton(const CloudSeaSummit& summit, std::function<void()> onTap, QWidget* parent) {
  const Theme& theme = Theme::of(parent);
  auto* box = new TapBox(std::move(onTap), parent);
  box->setObjectName("cloudSeaSummitButton");
  // The object name in the selector keeps this style on the box itself; a plain QFrame rule would
  // also frame the labels inside, as QLabel is a QFrame.
  box->setStyleSheet(QString("QFrame#cloudSeaSummitButton { background: %1; border: 1px solid %2; border-radius: 12px; }")
                         .arg(theme.colors().surfaceAlt.name(QColor::HexArgb), theme.colors().border.name(QColor::HexArgb)));
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(10, 8, 10, 8);
  row->setSpacing(8);
  row->addWidget(common::iconLabel("landscape", 22, theme.colors().accent, box));
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  auto* name = common::themedLabel(
      QString::fromStdString(summitNameLabel(summit, *common::appLocalizationsOf(parent))), box, 1.0, 700);
  name->setObjectName("cloudSeaSummitName");
  column->addWidget(name);
  column->addWidget(common::themedLabel(cloudSeaSummitDetailLine(summit, parent), box, 0.8, 400, theme.colors().dimText));
  row->addLayout(column, 1);
  row->addWidget(common::iconLabel("unfold_more", 20, theme.colors().dimText, box));
  return box;
}

// country_ is read from the member selected_, because the parameter has been moved from by then.
// This relies on selected_ being declared before country_.
CloudSeaSummitPicker::CloudSeaSummitPicker(std::vector<CloudSeaSummit> summits, CloudSeaSummit selected,
                                           QWidget* parent)
    : QWidget(parent), summits_(std::move(summits)), selected_(std::move(selected)), country_(selected_.countryEn) {
  setObjectName("cloudSeaSummitPicker");
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(16, 16, 16, 16);
  column_->setSpacing(10);
  // Theme and messages are looked up through the parent views. Without a parent the build waits
  // for showEvent, when the sheet has placed the picker under its views.
  if (parent) rebuild();
}

void CloudSeaSummitPicker::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events come again whenever the widget is hidden and shown; built_ keeps the later ones
  // from rebuilding.
  if (!built_) rebuild();
}

// Takes the English name because rebuild compares it with countryEn; a displayed name in another
// language would match no summit. It is passed by value, since rebuild clears away the chip whose
// handler holds the original.
void CloudSeaSummitPicker::chooseCountry(std::string englishCountry) {
  country_ = std::move(englishCountry);
  rebuild();
}

void CloudSeaSummitPicker::rebuild() {
  built_ = true;
  common::clearLayout(column_);
  const Theme& theme = Theme::of(this);
  const auto messages = common::appLocalizationsOf(this);

  auto* title = new QHBoxLayout;
  title->setSpacing(8);
  title->addWidget(common::iconLabel("landscape", 22, theme.colors().accent, this));
  title->addWidget(common::themedLabel(message(this, "cloud_sea_choose_mountain"), this, 1.1, 700), 1);
  column_->addLayout(title);

  auto* chips = new QHBoxLayout;
  chips->setSpacing(6);
  for (const SummitCountryOption& option : summitCountryOptions(summits_, *messages)) {
    const bool chosen = option.countryKey == country_;
    auto* chip = new QPushButton(QString::fromStdString(option.displayName), this);
    chip->setObjectName("cloudSeaCountryChip");
    chip->setCursor(Qt::PointingHandCursor);
    chip->setStyleSheet(
        QString("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 14px; padding: 4px 12px;"
                " font-weight: %4; }")
            .arg((chosen ? theme.colors().accent : theme.colors().surfaceAlt).name(QColor::HexArgb),
                 (chosen ? theme.colors().accentInk : theme.colors().text).name(QColor::HexArgb),
                 (chosen ? theme.colors().accent : theme.colors().border).name(QColor::HexArgb), chosen ? "700" : "500"));
    // The key is captured by value: the option list is a temporary that ends with the loop, while
    // the chip stays.
    QObject::connect(chip, &QPushButton::clicked, this,
                     [this, english = option.countryKey] { chooseCountry(english); });
    chips->addWidget(chip);
  }
  chips->addStretch(1);
  // The chips were made as children of the picker; setLayout moves them into this row, so the
  // scroll area can scroll them as one widget.
  auto* chipRow = new QWidget(this);
  chipRow->setLayout(chips);
  auto* chipScroll = new QScrollArea(this);
  chipScroll->setWidget(chipRow);
  chipScroll->setWidgetResizable(true);
  chipScroll->setFrameShape(QFrame::NoFrame);
  chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Mouse drags and the wheel scroll the chips; a bar would only crowd them.
  chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Measured after the chips are in the row, as the hint depends on them: a hint of 30 gives a
  // height of 34. Without a fixed height the scroll area would take vertical space from the summit
  // rows.
  chipScroll->setFixedHeight(chipRow->sizeHint().height() + 4);
  column_->addWidget(chipScroll);

  for (const CloudSeaSummit& summit : summits_) {
    if (summit.countryEn != country_) continue;
    // Compared by id, so the check mark goes to the selected summit even when another has the same
    // name.
    const bool isSelected = summit.id == selected_.id;
    auto* row = new TapBox(
        [this, id = summit.id] {
          // The id travels as a JSON string, the one result type showSummitPicker accepts. With no
          // navigator above the picker a tap does nothing.
          if (platform::ui::Navigator* navigator = platform::ui::Navigator::of(this)) navigator->pop(nlohmann::json(id));
        },
        this);
    row->setObjectName("cloudSeaSummitRow");
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(4, 6, 4, 6);
    auto* text = new QVBoxLayout;
    text->setSpacing(1);
    text->addWidget(common::themedLabel(QString::fromStdString(summitNameLabel(summit, *messages)), row, 0.95,
                                        isSelected ? 800 : 600));
    text->addWidget(common::themedLabel(cloudSeaSummitDetailLine(summit, this), row, 0.78, 400, theme.colors().dimText));
    line->addLayout(text, 1);
    if (isSelected) line->addWidget(common::iconLabel("check", 20, theme.colors().accent, row));
    column_->addWidget(row);
  }
  column_->addStretch(1);
}

QCoro::Task<> showSummitPicker(std::weak_ptr<CloudSeaCardState> state, QWidget* context) {
  std::vector<CloudSeaSummit> summits;
  CloudSeaSummit selected;
  // The list and the selection are copied under a lock that ends before the sheet opens. An open
  // sheet therefore neither keeps the state alive nor changes when a refresh replaces the list.
  if (const auto shown = state.lock()) {
    if (!shown->selectedSummit || shown->summits.empty()) co_return;
    summits = shown->summits;
    selected = *shown->selectedSummit;
  } else {
    co_return;
  }
  // At most 78 % of the window height, cut to whole pixels: 801 gives 624. A result of 0 sets no
  // limit.
  const int maxHeight = context->window() ? static_cast<int>(context->window()->height() * 0.78) : 0;
  const nlohmann::json chosen = co_await common::showAppModalSheet(
      [summits, selected] {
        return common::wrapWithCornerCloseButton(new CloudSeaSummitPicker(summits, selected));
      },
      context,
      common::AppModalSheetOptions{.routeName = "planning.cloud_sea_summit_picker",
                                   .maxHeight = maxHeight > 0 ? std::optional(maxHeight) : std::nullopt,
                                   .scrollControlled = true});
  // Any result but a string, as when the sheet is closed without a choice, leaves the selection as
  // it was.
  if (!chosen.is_string()) co_return;
  // Searched in the copy the picker showed, so the id is found even if the card's list has changed
  // meanwhile. The copy lives in the coroutine frame, which keeps *summit valid until the
  // selection has finished.
  const auto summit = std::find_if(summits.begin(), summits.end(),
                                   [&](const CloudSeaSummit& s) { return s.id == chosen.get<std::string>(); });
  if (summit != summits.end()) co_await selectCloudSeaSummit(std::move(state), *summit);
}

CloudSeaCard::CloudSeaCard(QWidget* parent) : QWidget(parent) {
  setObjectName("cloudSeaCard");
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  // The state is shared and can outlive the card, for instance while a load holds it; the QPointer
  // is then null and the rebuild request is dropped.
  QPointer<CloudSeaCard> self(this);
  // Loads change the state from inside the card's own controls (a refresh
  // press): the card is built again on the next turn, once per turn.
  state_->rebuild = [self] {
    if (self) self->queuedRebuild_.schedule();
  };
}

// The listener goes first, so the signal starts no load for a card being torn down. Left to
// QWidget's destructor, the children would be deleted only after the members, state_ among them.
// Only direct children are listed, because each deletes its own descendants and a full list would
// delete those twice.
CloudSeaCard::~CloudSeaCard() {
  refreshListener_.remove();
  // The footer follows the state's issue log: it goes before the state does.
  qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void CloudSeaCard::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show sets up the listener and starts the load; later shows find the card as it
  // was.
  if (started_) return;
  started_ = true;
  // Set before the build and the load, as statusText reads messages through the state. The lookup
  // needs the card's place among the views, so once the card is gone the key itself is returned.
  state_->messages = [self = QPointer<CloudSeaCard>(this)](std::string_view key) {
    return self ? common::viewMessage(self, key).toStdString() : std::string(key);
  };
  // Built before the load starts, so that the card has content while the data is on its way.
  rebuild();
  // The signal's listener holds the state weakly, so being registered there does not keep the
  // state alive.
  const std::weak_ptr<CloudSeaCardState> weak = state_;
  refreshListener_ = common::backOnlineSignal().addListener(
      [weak] { platform::runDetached(loadCloudSeaSummits(weak, true, true)); });
  platform::runDetached(loadCloudSeaSummits(state_));
}

// Everything is made anew from the state, so nothing kept in a child widget survives. What must
// last between builds belongs in the state or in a member such as selectedDate_.
void CloudSeaCard::rebuild() {
  common::clearLayout(layout_);
  const Theme& theme = Theme::of(this);
  const CloudSeaCardState& state = *state_;
  const std::weak_ptr<CloudSeaCardState> weak = state_;

  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(14, 12, 14, 10);
  column->setSpacing(10);

  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  header->addWidget(common::iconLabel("filter_drama_outlined", 20, theme.colors().accent, body));
  auto* title = common::themedLabel(message(this, "title_cloud_sea"), body, 1.05, 700, {}, false);
  header->addWidget(title, 1);
  auto* refresh = new common::RefreshButton(
      [weak] { platform::runDetached(loadCloudSeaSummits(weak, true, true)); }, state.loading, body);
  refresh->setObjectName("cloudSeaRefresh");
  header->addWidget(refresh);
  header->addWidget(common::buildInfoButton(message(this, "info_cloud_sea_body"), message(this, "title_cloud_sea"), body));
  column->addLayout(header);

  if (state.selectedSummit) {
    column->addWidget(buildCloudSeaSummitButton(
        *state.selectedSummit, [weak, self = QPointer<CloudSeaCard>(this)] {
          // The picker is opened only while the card exists, as the card is the view the sheet is
          // shown over.
          if (self) platform::runDetached(showSummitPicker(weak, self));
        },
        body));
  } else {
    auto* summitStatus = common::themedLabel(statusText(state, this), body, 0.85, 500, theme.colors().dimText);
    summitStatus->setObjectName("cloudSeaSummitStatus");
    column->addWidget(summitStatus);
  }

  auto* suggest = new QPushButton(message(this, "cloud_sea_suggest_mountain"), body);
  suggest->setObjectName("cloudSeaSuggest");
  suggest->setCursor(Qt::PointingHandCursor);
  suggest->setFlat(true);
  suggest->setIcon(QIcon());
  suggest->setStyleSheet(QString("QPushButton { color: %1; border: none; font-weight: 600; padding: 2px 4px; }")
                             .arg(theme.colors().accent.name()));
  QObject::connect(suggest, &QPushButton::clicked, this, [this] {
    // The list is read at the press, not at the build, so the form gets the summits known at that
    // moment.
    platform::runDetached(showSuggestionSheet(state_->summits, this));
  });
  auto* suggestRow = new QHBoxLayout;
  suggestRow->addStretch(1);
  suggestRow->addWidget(common::iconLabel("add_location_alt", 16, theme.colors().accent, body));
  suggestRow->addWidget(suggest);
  column->addLayout(suggestRow);

  if (state.forecast) {
    // The panel redraws itself on a selection. The card only notes the date, without a rebuild,
    // and gives it to the panel made by its next one.
    column->addWidget(new CloudSeaForecastPanel(
        *state.forecast, selectedDate_, [this](const base::CalendarDate& date) { selectedDate_ = date; }, body));
  } else {
    auto* forecastStatus = common::themedLabel(statusText(state, this), body, 0.9, 500, theme.colors().dimText);
    forecastStatus->setObjectName("cloudSeaForecastStatus");
    forecastStatus->setAlignment(Qt::AlignCenter);
    forecastStatus->setMinimumHeight(60);
    column->addWidget(forecastStatus);
  }

  // Both cache kinds are named because the card rests on two sets of data, the summit list and the
  // forecast.
  column->addWidget(new common::DataStatusFooter(
      state_->issueLog,
      common::DataStatusFooterParams{.sourceName = message(this, "text_open_meteo"),
                                     .cardTitle = message(this, "title_cloud_sea"),
                                     .sources = std::set<std::string>{kCloudSeaCacheKind, kCloudSeaSummitsCacheKind},
                                     .dataTime = state.cachedAt},
      body));
  layout_->addWidget(common::buildRoundedCard(body, this));
  layout_->addStretch(1);
}

}  // namespace orvane::planning
