/*
 * Builds the card that lists comets by brightness and leads to a comet's details or to its place
 * in the sky. The card keeps no widgets up to date: a change in the list state, the issues, the
 * planning context, the theme or the language runs rebuild, which discards the content and creates
 * it again from the current state. Loading, refreshing and changing the limit act on the shared
 * CometListState, whose notifications bring the result back through rebuild. Background work gets
 * only weak references to that state. Nothing is built until the card can find its localization
 * scope.
 */
#include "planning/comets_meteors/ui/comet_list_card.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/net/back_online_signal.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/controls/wrap_layout.h"
#include "common/widgets/painters/meteor_comet_icon_painter.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "planning/comets_meteors/comet_selection.h"
#include "planning/comets_meteors/core/comet_list_filters.h"
#include "planning/comets_meteors/core/minor_body_ephemeris.h"
#include "planning/comets_meteors/ui/comet_details_page.h"
#include "planning/comets_meteors/ui/comet_rows.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;
using platform::ui::ThemeColors;

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// One magnitude-limit chip: a rounded label, filled in the accent's tint
// while it is the current limit.
class CometLimitChip : public QAbstractButton {
 public:
  // Whether the chip is selected is fixed at construction. A new limit reaches the chips because
  // the card rebuilds them.
  CometLimitChip(const QString& label, bool selected) : selected_(selected) {
    setText(label);
    setObjectName(selected ? "cometLimitChipSelected" : "cometLimitChip");
    setCursor(Qt::PointingHandCursor);
    Theme::repaintOnChange(this);
  }
  bool isSelectedChip() const { return selected_; }
  QSize sizeHint() const override {
    const QFontMetrics metrics(Theme::of(this).font(0.85, 600));
    // Leaves 12 px on each side of the text. The height of 30 is twice the corner radius used in
    // paintEvent, which gives the chip round ends.
    return QSize(metrics.horizontalAdvance(text()) + 24, 30);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeColors& colors = Theme::of(this).colors();
    painter.setPen(QPen(selected_ ? colors.accentBorder : colors.border, 1));
    painter.setBrush(selected_ ? colors.accentSoft : colors.surface);
    // The half-pixel inset centres the 1 px outline on the pixels, so it is sharp and not cut off
    // at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 15, 15);
    painter.setFont(Theme::of(this).font(0.85, 600));
    painter.setPen(selected_ ? colors.accent : colors.text);
    painter.drawText(rect(), Qt::AlignCenter, text());
  }

 private:
  bool selected_;
};

// The limit written without decimals.
std::string limitText(double limit) { return std::to_string(std::llround(limit)); }

// The network-log kind of the comet fetches.
constexpr const char* kCometLogSource = "comets";

// The header's comet symbol, 20 px square.
QPixmap cometSymbol(const QColor& colour, double devicePixelRatio) {
  constexpr int kSize = 20;
  // Allocates device pixels: at a ratio of 2 the picture is 40 by 40. With the ratio set before
  // painting begins, the drawing below still works in 20 logical units.
  QPixmap picture(QSize(kSize, kSize) * devicePixelRatio);
  picture.setDevicePixelRatio(devicePixelRatio);
  // A new pixmap has undefined content, so it has to be cleared before the symbol is drawn on it.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  common::paintCometIcon(painter, QPointF(kSize / 2.0, kSize / 2.0), colour, kSize);
  return picture;
}

// Empties a layout with all nested rows. Widgets in a nested row are children of the card and not
// of the row, so deleting the row alone would leave them on screen; hence the recursion.
void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    // Deletion waits for the event loop because a rebuild can be started from inside one of these
    // widgets, for example by a click on a limit chip. Deleting at once would destroy the sender
    // while its handler is still running.
    if (QWidget* widget = item->widget()) widget->deleteLater();
    if (QLayout* inner = item->layout()) {
      clearLayout(inner);
      inner->deleteLater();
    }
    delete item;
  }
}

}  // namespace

// Connects the card to the application's shared objects. The card receives plain pointers to them
// and does not own them. No camera action is supplied here.
CometListCardSources cometListCardSources() {
  common::PlanningContext& context = common::PlanningContext::instance();
  return {.planningChanges = {&context.place(), &common::LocationService::instance()},
          .clock = &context.clock(),
          .backOnline = &common::backOnlineSignal(),
          .planning = cometPlanningHooks,
          .ephemerisOpened = [] { return EphemerisSlots::instance().viewHooks.comets; },
          .aimCamera = {}};
}

QCoro::Task<nlohmann::json> showCometMagnitudeLimitPicker(std::shared_ptr<CometListState> state,
                                                          const QWidget* context) {
  const std::shared_ptr<const common::AppLocalizations> messages = common::appLocalizationsOf(context);
  // The choice callback holds the state weakly, so an open sheet does not keep it alive. A choice
  // made after the card and its state are gone is ignored.
  const std::weak_ptr<CometListState> weak = state;
  return common::showChoiceSheet<double>(
      context, state->magnitudeLimit,
      {.labelOf = [messages](const double& limit) {
        return q(messages->formatMessage("comet_brighter_than", {{"mag", limitText(limit)}}));
      }},
      [weak](const double& limit) {
        if (const std::shared_ptr<CometListState> shown = weak.lock()) changeCometMagnitudeLimit(shown, limit);
      },
      q(messages->message("comet_magnitude_limit")),
      std::vector<double>(std::begin(kCometMagnitudeLimits), std::end(kCometMagnitudeLimits)));
}

CometListCard::CometListCard(CometListCardSources sources, QWidget* parent)
    : QWidget(parent), sources_(std::move(sources)) {
  setObjectName("cometListCard");
  // The state gets its texts through the card, so messages are looked up in the card's language
  // when they are needed.
  state_ = std::make_shared<CometListState>([this](std::string_view key) {
    return common::viewMessage(this, key).toStdString();
  });
  content_ = new QVBoxLayout(this);
  content_->setContentsMargins(12, 12, 12, 12);
  content_->setSpacing(8);
  // In this order: the network's return, the selected comet, the planning
  // context, then the first load.
  if (sources_.backOnline) {
    // The listener captures the state weakly, so it does not extend the state's life.
    listeners_.push_back(sources_.backOnline->addListener(
        [weak = std::weak_ptr<CometListState>(state_)] { platform::runDetached(loadCometList(weak, true)); }));
  }
  const bool ephemerisOpened = sources_.ephemerisOpened && sources_.ephemerisOpened();
  // The card opens on the selected comet only if the ephemeris view is open, comet selection is on
  // and a comet has been chosen. If one of these is missing it starts with the list.
  state_->showSelectedComet = ephemerisOpened && cometSelection().value() && selectedComet().value().has_value();
  std::vector<platform::Listenable*> rebuildOn = sources_.planningChanges;
  rebuildOn.push_back(sources_.clock);
  for (platform::Listenable* source : rebuildOn) {
    // Missing sources are skipped, so a card can be made without a clock or a planning context and
    // simply does not follow them.
    if (source) listeners_.push_back(source->addListener([this] { rebuild(); }));
  }
  listeners_.push_back(state_->addListener([this] { rebuild(); }));
  // Issues notify separately from the list state, so the card listens to both; otherwise a new
  // problem might not appear until something else changed.
  listeners_.push_back(state_->issues.addListener([this] { rebuild(); }));
  Theme::repaintOnChange(this, [this] { rebuild(); });
  // Started after the listeners are in place, so that changes made by the load already reach
  // rebuild.
  platform::runDetached(loadCometList(state_));
}

void CometListCard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The texts are copied into the child widgets when they are built, so a new language needs new
  // widgets.
  if (event->type() == QEvent::LanguageChange) rebuild();
}

void CometListCard::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Rebuilds requested before the card had a localization scope returned without being counted.
  // The first show makes up for them, while later shows keep the existing content.
  if (rebuilds_ == 0) rebuild();
}

// Opens the details page on the nearest navigator, and does nothing if the card has no
// localization scope or navigator. Without planning hooks the page gets the current time and no
// place.
void CometListCard::openDetails(const CometEntry& comet) {
  const common::LocalizationScope* scope = common::LocalizationScope::nearest(this);
  platform::ui::Navigator* navigator = platform::ui::Navigator::of(this);
  if (!scope || !navigator) return;
  CometPlanningHooks hooks = sources_.planning ? sources_.planning() : CometPlanningHooks{.reference = base::DateTime::now(), .place = {}};
  auto* page = new CometDetailsPage(comet, scope->cards(), std::move(hooks), navigator);
  platform::runDetached(navigator->push(
      std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "comets.details"})));
}

void CometListCard::showInSky(const CometEntry& comet) {
  // The peak is preferred to the perihelion, since the two can fall on different days. A comet
  // with neither date leaves the planning time as it is.
  const std::optional<base::DateTime> when = comet.peakDate ? comet.peakDate : comet.perihelionDate;
  if (when && sources_.planning) {
    const CometPlanningHooks hooks = sources_.planning();
    // This can notify the planning context and so rebuild the card in the middle of the call. The
    // comet belongs to the tapped row's callback, which survives because clearLayout only
    // schedules the row's deletion.
    if (hooks.setPlanningTime) hooks.setPlanningTime(*when);
  }
  if (sources_.ephemerisOpened && sources_.ephemerisOpened()) {
    // The comet is stored before selection is switched on, so listeners of the switch already find
    // the right comet.
    selectedComet().setValue(comet);
    cometSelection().setValue(true);
  }
}

// Replaces the whole content: header, limit controls, latest issue, comet rows or a placeholder,
// and footer. It reads the current state and hooks once, so it can be called for any change
// without knowing what changed.
void CometListCard::rebuild() {
  const common::LocalizationScope* scope = common::LocalizationScope::nearest(this);
  if (!scope) return;  // not in a window yet
  ++rebuilds_;
  const common::AppLocalizations& messages = *scope->cards();
  const l10n::cards::Messages texts(messages);
  // The old content goes only after the scope check, so a call that cannot build leaves the card
  // as it was.
  clearLayout(content_);
  const CometListState& state = *state_;
  const ThemeColors& colours = Theme::of(this).colors();

  const QString title = q(texts.titleComets());
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  auto* symbol = new QLabel;
  symbol->setObjectName("cometSymbol");
  // The colour and the pixel ratio are fixed in the picture, which is why the symbol is drawn anew
  // at each rebuild.
  symbol->setPixmap(cometSymbol(colours.accent, devicePixelRatioF()));
  header->addWidget(symbol, 0, Qt::AlignVCenter);
  header->addWidget(new common::ThemedText(title, {.sizeFactor = 1.15, .weight = 700}), 1, Qt::AlignVCenter);
  auto* refresh = new common::widgets::RefreshButton(
      [weak = std::weak_ptr<CometListState>(state_)] { platform::runDetached(refreshCometList(weak)); },
      state.refreshing);
  refresh->setObjectName("cometRefresh");
  header->addWidget(refresh);
  QWidget* info = common::buildInfoButton(q(texts.infoCometsBody()), title);
  info->setObjectName("cometInfoButton");
  header->addWidget(info);
  content_->addLayout(header);

  auto* limitPicker =
      new common::DropdownPill({.label = q(texts.cometBrighterThan(limitText(state.magnitudeLimit))),
                                .onTap = [this] { platform::runDetached(showCometMagnitudeLimitPicker(state_, this)); },
                                .leadingIcon = "visibility"});
  limitPicker->setObjectName("cometLimitPicker");
  auto* limitRow = new QHBoxLayout;
  limitRow->addWidget(limitPicker);
  limitRow->addStretch(1);
  content_->addLayout(limitRow);
  auto* chipRow = new QWidget;
  chipRow->setObjectName("cometLimitChips");
  auto* chips = new common::WrapLayout(chipRow, 6, 6);
  for (double limit : kCometMagnitudeLimits) {
    auto* chip = new CometLimitChip(q(messages.formatMessage("comet_brighter_than", {{"mag", limitText(limit)}})),
                                    limit == state.magnitudeLimit);
    connect(chip, &QAbstractButton::clicked, this, [this, limit] { changeCometMagnitudeLimit(state_, limit); });
    chips->addWidget(chip);
  }
  content_->addWidget(chipRow);

  if (!state.issues.issueLogEntries().empty()) {
    // The latest problem in words: the footer's dot alone does not say what went wrong.
    const common::IssueLogEntry latest = state.issues.issueLogEntries().back();
    const bool error = latest.level == common::CardSeverity::error;
    auto* message = new common::ThemedText(
        q(latest.message), {.sizeFactor = 0.85, .color = [error](const ThemeColors& c) {
                              return error ? c.statusBad : c.statusCaution;
                            }});
    message->setObjectName("cometIssueMessage");
    content_->addWidget(message);
  }

  // One snapshot serves the whole rebuild, so all rows are computed for the same instant and
  // place.
  const CometPlanningHooks planning =
      sources_.planning ? sources_.planning() : CometPlanningHooks{.reference = base::DateTime::now(), .place = {}};
  // Without a place the positions are computed for a default GeoPoint, so the rows still get a
  // value.
  const common::GeoPoint place = planning.place.value_or(common::GeoPoint{});
  const auto skyOf = [&](const CometEntry& comet) {
    return minorBodyHorizontalPosition(comet, platform::toSelectedTimeZone(planning.reference), place.latitude,
                                       place.longitude);
  };
  const bool ephemerisOpened = sources_.ephemerisOpened && sources_.ephemerisOpened();
  // Returns an empty function while the ephemeris view is closed, so the row has no selection
  // action. The returned callback copies the comet, because the lists it comes from are gone when
  // rebuild returns.
  const auto selectFor = [&](const CometEntry& comet) -> std::function<void()> {
    if (!ephemerisOpened) return {};
    return [this, comet] { showInSky(comet); };
  };
  const auto detailsFor = [this](const CometEntry& comet) { return [this, comet] { openDetails(comet); }; };
  const auto sectionHeader = [&](const std::string& text, const char* name) {
    auto* label = new common::ThemedText(
        q(text), {.sizeFactor = 0.72, .weight = 800, .color = [](const ThemeColors& c) { return c.dimText; }});
    label->setObjectName(name);
    content_->addWidget(label);
  };

  // The cases are tried in order: the selected comet alone, then a list with entries, then the
  // spinner, then the empty text. The selected comet is shown even while the list is missing or
  // still loading.
  if (state.showSelectedComet && selectedComet().value()) {
    const CometEntry& comet = *selectedComet().value();
    content_->addWidget(new CometRow(messages, comet, skyOf(comet), true, detailsFor(comet), sources_.aimCamera));
  } else if (state.comets && !state.comets->empty()) {
    const std::vector<CometEntry> bright = brightNowComets(*state.comets, state.magnitudeLimit);
    const std::vector<CometEntry> upcoming = upcomingComets(*state.comets, state.magnitudeLimit, planning.reference);
    // Headings appear only when there are two groups to tell apart. Two bright comets and no
    // upcoming one give two rows without a heading.
    const bool bothGroups = !bright.empty() && !upcoming.empty();
    if (bothGroups) sectionHeader(texts.cometSectionBrightNow(), "cometSectionBrightNow");
    for (const CometEntry& comet : bright) {
      content_->addWidget(
          new CometAltitudeRow(messages, comet, skyOf(comet), planning.reference, selectFor(comet), detailsFor(comet)));
    }
    if (bothGroups) sectionHeader(texts.cometSectionUpcoming(), "cometSectionUpcoming");
    for (const CometEntry& comet : upcoming) {
      content_->addWidget(new CometPeakRow(messages, comet, planning.reference, selectFor(comet), detailsFor(comet)));
    }
    // The list has comets, but none passes the limit for either group.
    if (bright.empty() && upcoming.empty()) addNoComets(texts);
  } else if (state.loading && !state.comets) {
    auto* spinner = new common::LoadingSpinner(28, 3);
    spinner->setObjectName("cometListSpinner");
    content_->addWidget(spinner, 0, Qt::AlignHCenter);
  } else {
    addNoComets(texts);
  }

  // The footer is limited to the comet log source and shows when the cached data was obtained, so
  // the age of the list is visible even when a refresh fails.
  auto* footer = new common::DataStatusFooter(state_->issues, {.sourceName = q(texts.cometAttribution()),
                                                               .cardTitle = title,
                                                               .sources = std::set<std::string>{kCometLogSource},
                                                               .dataTime = state.cachedAt});
  footer->setObjectName("cometListFooter");
  content_->addWidget(footer);
  // Takes up spare height, so the content stays at the top when the card is taller than it needs
  // to be.
  content_->addStretch(1);
}

// Shared by the two cases that end without a row: no usable list, and a list in which no comet
// passes the limit.
void CometListCard::addNoComets(const l10n::cards::Messages& texts) {
  auto* none = new common::ThemedText(
      q(texts.cometNone()),
      {.sizeFactor = 0.85, .color = [](const ThemeColors& c) { return c.dimText; }, .alignment = Qt::AlignHCenter});
  none->setObjectName("cometNone");
  content_->addWidget(none);
}

}  // namespace orvane::planning
