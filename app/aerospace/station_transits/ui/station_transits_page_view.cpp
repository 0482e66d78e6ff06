/*
 * Draws the state of a StationTransitsPage as widgets and turns taps into calls on that page. The
 * page notifies when its state changes, and the view answers by discarding its content and
 * building it anew, so pointers to pills and cards hold until the next rebuild. There are two
 * bodies: the search controls with their results, or, while a map hosts the page and a transit is
 * showing, that one transit. Nothing is built before the first show event, which hands the page
 * its texts and starts it. Sheets and pushed routes run as detached coroutines, and their results
 * come back through the page or the shared satellite selection.
 */
#include "aerospace/station_transits/ui/station_transits_page_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "aerospace/satellites/catalogue_request_log.h"
#include "aerospace/satellites/core/space_station.h"
#include "aerospace/satellites/core/transit_geodesy.h"
#include "aerospace/satellites/selected_satellites.h"
#include "aerospace/satellites/ui/catalogue_failure_text.h"
#include "aerospace/satellites/ui/satellite_picker_page.h"
#include "aerospace/satellites/ui/transit_distance_limit.h"
#include "aerospace/station_transits/core/station_transit_card_data.h"
#include "aerospace/station_transits/core/station_transit_settings.h"
#include "aerospace/station_transits/station_entries.h"
#include "aerospace/station_transits/station_transit_app_state.h"
#include "aerospace/station_transits/station_transits_page.h"
#include "aerospace/station_transits/ui/common_window_card.h"
#include "aerospace/station_transits/ui/station_transit_card.h"
#include "aerospace/station_transits/ui/transit_options_card.h"
#include "aerospace/station_transits/ui/transit_source_controls.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/settings/theme_state.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/cards/card_elements.h"
#include "common/widgets/cards/data_status.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The crewed stations searched: both for an empty selection, else those
// picked, once each.
std::vector<SpaceStation> stationsOfSelection(const std::vector<SatelliteCatalogEntry>& selection) {
  // Because an empty selection yields stations, an empty result can mean just one thing:
  // satellites are picked and none of them is a crewed station. The options card and the chart
  // route rely on that.
  if (selection.empty()) return {kSpaceStations.begin(), kSpaceStations.end()};
  std::vector<SpaceStation> stations;
  for (const SatelliteCatalogEntry& entry : selection) {
    // Picked satellites without a matching station give no value here and drop out of the result.
    const std::optional<SpaceStation> station = stationByCatalogNumber(entry.catalogNumber);
    // A linear search keeps the order of picking, which a set would lose: picks of A, B, A give A,
    // B.
    if (station && std::find(stations.begin(), stations.end(), *station) == stations.end()) {
      stations.push_back(*station);
    }
  }
  return stations;
}

// The card of one listed transit (none when its entry is gone), with the
// same transit of the other source when within 120 s; opening it selects it.
StationTransitCard* buildStationTransitCard(StationTransitsPage& page, const std::vector<StationEntry>& entries,
                                            const StationTransitPrediction& prediction, QWidget* parent) {
  // The entry is looked up by the name carried in the prediction, so a transit computed from older
  // elements may find no entry once the list has changed.
  const StationEntry* entry = findSatelliteEntry(entries, prediction.name);
  if (entry == nullptr) return nullptr;
  // The namespace qualifier is needed: this function has the same name as the one it calls, and
  // unqualified lookup would stop at this one. The callback holds the page by reference, so the
  // card depends on the view keeping page_ alive while it can be tapped.
  std::optional<StationTransitCard::Fields> fields = aerospace::buildStationTransitCard(
      entries, prediction, page.distanceKm, page.counterpartWithin120s(*entry, prediction),
      [&page](const StationEntry& chosen, const StationTransitPrediction& transit) { page.selectTransit(transit, chosen); });
  return fields ? new StationTransitCard(std::move(*fields), parent) : nullptr;
}

}  // namespace

// A null page is replaced by a fresh one, so page_ is never null afterwards and the other methods
// dereference it without a check.
StationTransitsPageView::StationTransitsPageView(std::shared_ptr<StationTransitsPage> page, QWidget* parent)
    : QWidget(parent), page_(page ? std::move(page) : std::make_shared<StationTransitsPage>()) {
  setObjectName(QStringLiteral("stationTransitsPage"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  // Notifications that arrive before the first show are harmless, since rebuild returns until
  // started_ is set.
  listener_ = page_->addListener([this] { rebuild(); });
}

StationTransitsPageView::~StationTransitsPageView() {
  // The listener goes first, so that a notification raised while the page is disposed cannot start
  // a rebuild in a view that is being destroyed.
  listener_ = {};
  // The view ends the page's life even when the caller passed the page in; a page must therefore
  // not be shared with another view that is to outlive this one.
  page_->dispose();
}

void StationTransitsPageView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Show events come again whenever the widget is hidden and shown, but the hooks, the listeners
  // and the page's start must happen once.
  if (started_) return;
  started_ = true;
  // The texts of the state's issue entries come from the messages above the view.
  page_->messages = [catalogue = common::appLocalizationsOf(this)](std::string_view key) {
    return catalogue->message(key);
  };
  page_->describeFailure = [this](const std::exception_ptr& failure) {
    return catalogueFailureText(this, failure).toStdString();
  };
  // The casts give both objects the common type that the braced list needs.
  for (platform::Listenable* source :
       {static_cast<platform::Listenable*>(&common::PlanningContext::instance().clock()),
        static_cast<platform::Listenable*>(&common::PlanningContext::instance().place())}) {
    selectionListeners_.push_back(source->addListener([this] {
      // The selected transit's card is worked out for the current place, so a change must redraw
      // it. The search body does not read the place itself and waits for the page's own
      // notification.
      if (showsSelection_) rebuild();
    }));
  }
  // The texts must be set before this call, as starting may already record an issue. Since
  // started_ is true by now, a notification from within it rebuilds at once; the call below
  // guarantees a body even if none came.
  page_->start();
  rebuild();
}

void StationTransitsPageView::rebuild() {
  if (!started_) return;
  // Out of the tree now, freed later: a tap inside may still be running.
  if (content_ != nullptr) {
    column_->removeWidget(content_);
    content_->hide();
    content_->setParent(nullptr);
    content_->deleteLater();
  }
  // These lists and pointers refer to children of the content just removed. They are emptied
  // before the build fills them again, so a widget that the new body lacks reads as null or
  // absent.
  transitCards_.clear();
  windowCards_.clear();
  resultCaption_.clear();
  targetsPill_ = satellitesPill_ = daysPill_ = distancePill_ = nullptr;
  optionsCard_ = nullptr;
  // The choice is stored, not just computed, because the clock and place listeners ask for it
  // between rebuilds.
  showsSelection_ = StationTransitsPage::mapHosted() && page_->showingTransit;
  QWidget* inner = showsSelection_ ? buildSelectionView() : buildPage();
  content_ = common::buildRoundedCard(inner, this);
  column_->addWidget(content_);
}

QWidget* StationTransitsPageView::caption(const QString& text, QWidget* parent) {
  // Keeps the text readable without searching the widget tree. rebuild clears it first, so it
  // stays empty when cards are shown instead of a message.
  resultCaption_ = text;
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* label = common::wrappedLabel(text, theme.font(0.85), theme.colors().dimText, parent);
  label->setObjectName(QStringLiteral("resultCaption"));
  label->setAlignment(Qt::AlignCenter);
  label->setContentsMargins(22, 8, 22, 8);
  return label;
}

QWidget* StationTransitsPageView::buildPage() {
  StationTransitsPage& s = *page_;
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const auto& colours = theme.colors();
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  const l10n::viviz::Messages viviz(*common::appMessagesOf(this));
  const common::FormatContext format = common::formatContextOf(this);
  const QString title = qs(texts.titleStationTransits());
  // Callbacks take the page weakly: a strong reference held by a button would keep the page alive
  // through its own view, and a tap that arrives too late simply does nothing.
  const std::weak_ptr<StationTransitsPage> weak = page_;

  auto* inner = new QWidget(this);
  auto* col = new QVBoxLayout(inner);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);

  auto* header = new QHBoxLayout();
  header->setSpacing(0);
  auto* icon = new QLabel(platform::ui::materialIcon("radio_button_checked"), inner);
  icon->setFont(platform::ui::materialIconFont(20));
  QPalette iconPalette = icon->palette();
  iconPalette.setColor(QPalette::WindowText, colours.accent);
  icon->setPalette(iconPalette);
  header->addWidget(icon);
  header->addSpacing(8);
  auto* heading = common::wrappedLabel(title, theme.font(1.15, 700), colours.text, inner);
  heading->setWordWrap(false);
  heading->setObjectName(QStringLiteral("title"));
  header->addWidget(heading, 1);
  header->addWidget(new common::RefreshButton(
      [weak] {
        // The refresh is a coroutine and a tap handler cannot wait for it, so it runs detached;
        // its progress comes back through the page's notifications.
        if (auto page = weak.lock()) platform::runDetached(page->refresh());
      },
      s.refreshing, inner));
  header->addWidget(common::buildInfoButton(qs(texts.infoStationTransitsBody()), title, inner));
  col->addLayout(header);
  col->addSpacing(6);

  targetsPill_ = new TransitTargetsPill(
      s.targets,
      [this, weak] {
        if (auto page = weak.lock()) platform::runDetached(page->chooseTargets(this));
      },
      inner);
  targetsPill_->setObjectName(QStringLiteral("targetsPill"));
  col->addWidget(targetsPill_);
  col->addSpacing(8);

  satellitesPill_ = new common::DropdownPill({.label = qs(satelliteSelectionLabel(s.selectedSatellites)),
                                              .onTap = [this] { openSatellitePicker(); },
                                              .expand = true,
                                              .leadingIcon = "satellite_alt"},
                                             inner);
  satellitesPill_->setObjectName(QStringLiteral("satellitesPill"));
  col->addWidget(satellitesPill_);
  col->addSpacing(8);

  // The OEM switch is offered when at least one crewed station is searched: an empty selection
  // qualifies, a selection of other satellites alone does not.
  optionsCard_ = new TransitOptionsCard(
      {.useOem = s.useOem,
       .oemOffered = !stationsOfSelection(s.selectedSatellites).empty(),
       .simultaneous = s.simultaneous,
       .multiStation = s.stationCount() > 1,
       .onUseOem = [weak](bool on) {
         if (auto page = weak.lock()) platform::runDetached(page->chooseUseOem(on));
       },
       .onWindowPill = [this] { openWindowSheet(); },
       .windowMinutes = s.simultaneousWindowMinutes,
       .onOemChart = [this] { openOemChart(); }},
      inner);
  col->addWidget(optionsCard_);
  col->addSpacing(8);

  auto* pills = new QHBoxLayout();
  pills->setSpacing(8);
  daysPill_ = new common::DropdownPill({.label = qs(viviz.messageDays(s.planningDays)),
                                        .onTap = [this] { openDaysSheet(); },
                                        .expand = true,
                                        .leadingIcon = "calendar_today"},
                                       inner);
  daysPill_->setObjectName(QStringLiteral("daysPill"));
  // The unlimited choice counts only while the simultaneous search is active, and -1 then stands
  // for it. With distanceKm at 50 and unlimitedDistance still set, the pill reads 50 km again as
  // soon as that search is off. openDistanceSheet applies the same rule, so pill and sheet agree.
  const bool unlimited = s.simultaneousActive() && s.unlimitedDistance;
  distancePill_ = new common::DropdownPill(
      {.label = formatTransitDistanceLimit(this, unlimited ? -1 : s.distanceKm),
       .onTap = [this] { openDistanceSheet(); },
       .expand = true,
       .leadingIcon = "swap_horiz"},
      inner);
  distancePill_->setObjectName(QStringLiteral("distancePill"));
  pills->addWidget(daysPill_, 1);
  pills->addWidget(distancePill_, 1);
  col->addLayout(pills);
  col->addSpacing(10);

  col->addWidget(buildResults(inner));
  col->addSpacing(8);

  if (s.stationEntries) {
    // The badge appears only when staleDataSince returns a time for the loaded entries, measured
    // against the present moment.
    if (const auto stale = staleDataSince(*s.stationEntries, base::DateTime::now())) {
      col->addWidget(new common::SavedDataBadge(*stale, inner));
    }
  }
  // The log is captured by reference and the count is a function, so the footer can ask for the
  // current sum of successes and failures, not the one at build time.
  CatalogueRequestLog& requests = catalogueRequestLog();
  auto* status = new common::DataStatusFooter(
      s.issueLog,
      {.sourceName = qs(texts.stationTransitsAttribution()),
       .cardTitle = title,
       .callCount = [&requests] { return static_cast<int>(requests.successCount() + requests.failureCount()); },
       .callLog = &requests},
      inner);
  status->setObjectName(QStringLiteral("statusRow"));
  col->addWidget(status);
  return inner;
}

// The checks run from the broadest obstacle to the narrowest: no station data, a failed
// computation, then the results of the active mode. An earlier case hides a later one, so their
// order decides what the user sees.
QWidget* StationTransitsPageView::buildResults(QWidget* parent) {
  StationTransitsPage& s = *page_;
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  const std::string distanceText = formatTransitDistanceLimit(this, s.distanceKm).toStdString();
  auto searching = [&] {
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("searching"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 30, 0, 30);
    column->setSpacing(12);
    column->addWidget(new common::LoadingSpinner(std::nullopt, 4, theme.colors().accent, view), 0, Qt::AlignHCenter);
    column->addWidget(caption(qs(texts.stationTransitsSearching(s.planningDays)), view));
    return view;
  };
  // Wraps a result list and puts a thin bar above it while a new computation runs, so the older
  // results stay visible meanwhile. The fill function is called before the lambda returns, which
  // is why callers may capture by reference.
  auto list = [&](auto fill) {
    auto* view = new QWidget(parent);
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (s.computing) {
      auto* bar = new QProgressBar(view);
      bar->setObjectName(QStringLiteral("progress"));
      // An equal minimum and maximum makes Qt show a busy bar without a percentage.
      bar->setRange(0, 0);
      bar->setTextVisible(false);
      bar->setFixedHeight(2);
      column->addWidget(bar);
    }
    fill(view, column);
    return view;
  };
  // The spinner is for the first load. Once entries exist, a reload passes this test and the list
  // stays up.
  if (s.loadingStations && !s.stationEntries) return searching();
  if (!s.stationEntries) return caption(qs(texts.stationTransitsUnavailable()), parent);
  // A failure outranks results that may still be stored from an earlier run.
  if (s.computeFailed) return caption(qs(texts.stationTransitsComputeError()), parent);
  // Both result sets are optional: no value means not computed yet, while an empty list means
  // computed with nothing found, which gets its own message.
  if (s.simultaneousActive() && s.commonWindows) {
    if (s.commonWindows->empty()) {
      return caption(qs(s.unlimitedDistance ? texts.stationTransitsSimultaneousGlobalNone(s.planningDays)
                                            : texts.stationTransitsSimultaneousNone(distanceText, s.planningDays)),
                     parent);
    }
    return list([&](QWidget* view, QVBoxLayout* column) {
      for (const CommonTransitWindow& window : *s.commonWindows) {
        const std::weak_ptr<StationTransitsPage> weak = page_;
        auto* card = new CommonWindowCard(
            {.window = window,
             .onTap = [this, weak, window] {
               // The window is captured by copy, since the loop variable refers into the page's
               // list, which a later search may replace before the tap.
               if (auto page = weak.lock()) page->openCommonWindow(window, this);
             }},
            view);
        windowCards_.push_back(card);
        column->addWidget(card);
      }
    });
  }
  if (!s.simultaneousActive() && s.transits) {
    if (s.transits->empty()) return caption(qs(texts.stationTransitsNone(distanceText, s.planningDays)), parent);
    return list([&](QWidget* view, QVBoxLayout* column) {
      for (const StationTransitPrediction& transit : *s.transits) {
        StationTransitCard* card = nullptr;
        // An exception while one card is prepared costs that card alone; it is logged and the loop
        // goes on.
        try {
          card = buildStationTransitCard(s, *s.stationEntries, transit, view);
        } catch (const std::exception& error) {
          platform::logLine(std::string("station transits: no card for ") + transit.name + ": " + error.what());
        }
        // Covers both a failed card and a transit whose entry is gone, so the list can hold fewer
        // cards than there are transits.
        if (card == nullptr) continue;
        transitCards_.push_back(card);
        column->addWidget(card);
      }
    });
  }
  // Reached when the active mode has no result yet, for example when the simultaneous search has
  // been switched on and only single transits are stored.
  return searching();
}

QWidget* StationTransitsPageView::buildSelectionView() {
  StationTransitsPage& s = *page_;
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  auto* inner = new QWidget(this);
  auto* col = new QVBoxLayout(inner);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  // The test for an empty list also protects the clamp below, whose upper bound would otherwise be
  // -1, beneath its lower bound of 0.
  if (!s.selectedVariants || s.selectedVariants->empty() || !s.selectedTarget) {
    const std::string distanceText = formatTransitDistanceLimit(this, s.distanceKm).toStdString();
    col->addWidget(caption(qs(texts.stationTransitsNone(distanceText, s.planningDays)), inner));
    return inner;
  }
  const StationTransitLayerHooks& hooks = stationTransitLayerPort.get();
  const std::weak_ptr<StationTransitsPage> weak = page_;
  // A selected common window takes precedence and returns early, so the source chips and the
  // single card are not built for it.
  if (s.selectedWindow) {
    CommonWindowCardParams params{.window = *s.selectedWindow};
    // Without a preview hook the callback stays unset, so the card has nothing to call.
    if (hooks.transitPreviewHook) {
      params.onPreviewMember = [this, weak](int member) {
        if (auto page = weak.lock()) page->selectWindowMember(member, this);
      };
    }
    auto* card = new CommonWindowCard(std::move(params), inner);
    windowCards_.push_back(card);
    col->addWidget(card);
    return inner;
  }
  std::vector<TransitVariant>& variants = *s.selectedVariants;
  // The stored index may come from a longer list: index 2 with two variants left becomes 1.
  const int index = std::clamp(s.selectedVariantIndex, 0, static_cast<int>(variants.size()) - 1);
  if (variants.size() >= 2) {
    // One chip per source in the target's colour, the OEM one lighter.
    const common::ThemePalette& palette = common::currentPalette();
    const QColor base =
        QColor::fromRgba(*s.selectedTarget == TransitTarget::moon ? palette.moon.value : palette.sun.value);
    std::vector<QString> labels;
    std::vector<QColor> chipColours;
    for (const TransitVariant& v : variants) {
      labels.push_back(qs(v.source));
      // Each channel moves halfway to white: 0.2 becomes 0.6, and 1 stays 1.
      chipColours.push_back(v.source == "OEM" ? QColor::fromRgbF((base.redF() + 1) / 2, (base.greenF() + 1) / 2,
                                                                 (base.blueF() + 1) / 2)
                                              : base);
    }
    auto* chips = new SourceChipRow(
        std::move(labels), std::move(chipColours), index,
        [weak](int chosen) {
          if (auto page = weak.lock()) page->selectVariant(chosen);
        },
        inner);
    chips->setObjectName(QStringLiteral("sourceChips"));
    col->addWidget(chips);
    col->addSpacing(8);
  }
  TransitVariant& variant = variants[static_cast<std::size_t>(index)];
  const StationTransitPrediction prediction = s.variantPrediction(variant);
  const double latitude = common::currentLatitude();
  const double longitude = common::currentLongitude();
  StationTransitCard::Fields fields;
  fields.prediction = prediction;
  fields.satelliteRef = variant.entry.elements;
  fields.windowKm = s.distanceKm;
  fields.otherSourcePrediction = s.counterpartWithin120s(variant.entry, prediction);
  // Distance, separation and the inside test describe the place current at this build, not the one
  // the search ran for. The separation is derived from the distance, so this line must come first.
  fields.centreDistanceKmHere = distanceToCentreLineKm(variant.geometry.centreLine, variant.geometry.nearestCentrePoint, latitude, longitude);
  fields.separationDegHere = expectedSeparationDeg(prediction, fields.centreDistanceKmHere);
  fields.insidePathHere = insideCorridor(variant.geometry.outline, latitude, longitude);
  fields.embedded = true;
  fields.openable = true;
  fields.showShootButton = true;
  auto* card = new StationTransitCard(std::move(fields), inner);
  card->setObjectName(QString::fromStdString(variant.entry.name + "-" + std::string(transitTargetName(*s.selectedTarget))));
  transitCards_.push_back(card);
  col->addWidget(card);
  if (hooks.transitPreviewHook) {
    col->addSpacing(10);
    auto* preview = buildPreviewInVrButton(
        [this, weak] {
          auto page = weak.lock();
          if (!page) return;
          // The paths are published before the value is read, so that the preview gets the set for
          // the present selection.
          page->publishTransitPaths();
          const auto set = stationTransitPaths().value();
          // The hook is fetched again at the tap, because it may have changed since the button was
          // built; an empty hook or a missing set ends the tap quietly.
          const auto& hook = stationTransitLayerPort.get().transitPreviewHook;
          if (set && hook) platform::runDetached(hook(this, *set, page->selectedVariantIndex));
        },
        inner);
    preview->setObjectName(QStringLiteral("previewInVr"));
    col->addWidget(preview);
  }
  return inner;
}

void StationTransitsPageView::openDaysSheet() {
  const l10n::viviz::Messages viviz(*common::appMessagesOf(this));
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  const std::weak_ptr<StationTransitsPage> weak = page_;
  platform::runDetached(common::showChoiceSheet<int>(
      this, page_->planningDays,
      {.labelOf = [viviz](const int& days) { return qs(viviz.messageDays(days)); }},
      [weak](const int& days) {
        if (auto page = weak.lock()) platform::runDetached(page->choosePlanningDays(days));
      },
      qs(texts.stationTransitsDaysLabel()), {kPlanningDayOptions.begin(), kPlanningDayOptions.end()}));
}

void StationTransitsPageView::openDistanceSheet() {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  // Decides both the ticked value and the options offered, so -1 is ticked only while the
  // simultaneous search is active.
  const bool active = page_->simultaneousActive();
  const int current = active && page_->unlimitedDistance ? -1 : page_->distanceKm;
  const std::weak_ptr<StationTransitsPage> weak = page_;
  platform::runDetached(common::showChoiceSheet<int>(
      this, current, {.labelOf = [this](const int& km) { return formatTransitDistanceLimit(this, km); }},
      [weak](const int& km) {
        if (auto page = weak.lock()) platform::runDetached(page->chooseDistance(km));
      },
      qs(texts.stationTransitsRadiusLabel()), transitDistanceSheetOptions(active)));
}

void StationTransitsPageView::openWindowSheet() {
  const l10n::cards::Messages texts(*common::appLocalizationsOf(this));
  // Zero is the sheet's entry for off. With the search off and 30 minutes stored, the sheet ticks
  // off, and the stored 30 is not touched here.
  const int current = page_->simultaneous ? page_->simultaneousWindowMinutes : 0;
  const std::weak_ptr<StationTransitsPage> weak = page_;
  platform::runDetached(common::showChoiceSheet<int>(
      this, current,
      {.labelOf =
           [texts](const int& minutes) {
             if (minutes == 0) return qs(texts.textOff());
             // The value -1 is a choice without a number of minutes, so it is labelled before the
             // minutes text could print it.
             if (minutes == -1) return qs(texts.stationTransitsSimultaneous());
             return qs(texts.stationTransitsWindowOption(minutes));
           }},
      [weak](const int& minutes) {
        if (auto page = weak.lock()) platform::runDetached(page->chooseSimultaneousWindow(minutes));
      },
      qs(texts.stationTransitsSimultaneous()), simultaneousWindowSheetOptions()));
}

void StationTransitsPageView::openSatellitePicker() {
  auto* navigator = platform::ui::Navigator::of(this);
  if (navigator == nullptr) return;
  const std::weak_ptr<StationTransitsPage> weak = page_;
  // The coroutine takes its data as parameters, not captures. The lambda object is a temporary
  // that is gone after the first suspension, and its captures with it, whereas parameters are
  // copied into the coroutine's own frame.
  platform::runDetached([](platform::ui::Navigator* navigator, std::weak_ptr<StationTransitsPage> weak,
                           std::vector<SatelliteCatalogEntry> current) -> QCoro::Task<> {
    const nlohmann::json result = co_await navigator->pushNamed(kSatellitePickerRoute, pickerSelectionToJson(current));
    const std::optional<std::vector<SatelliteCatalogEntry>> chosen = pickerSelectionFromJson(result);
    // Nothing is stored if the result holds no readable selection or the page has gone while the
    // picker was open. An empty selection is still a choice and is passed on.
    if (!chosen || weak.expired()) co_return;
    // The choice goes to the shared selection, not straight to the page, so this view does not
    // update its own pill here.
    co_await SelectedSatellites::instance().setSelectedSatellites(*chosen);
  }(navigator, weak, page_->selectedSatellites));
}

void StationTransitsPageView::openOemChart() {
  const std::vector<SpaceStation> stations = stationsOfSelection(page_->selectedSatellites);
  auto* navigator = platform::ui::Navigator::of(this);
  // The list is empty when just satellites other than crewed stations are picked; with nothing
  // picked, the chart opens for the default stations.
  if (stations.empty() || navigator == nullptr) return;
  nlohmann::json names = nlohmann::json::array();
  for (SpaceStation station : stations) names.push_back(std::string(stationMemberName(station)));
  // Navigator and arguments are parameters for the same reason as in the satellite picker: they
  // must survive the suspension. The route's result is ignored.
  platform::runDetached([](platform::ui::Navigator* navigator, nlohmann::json arguments) -> QCoro::Task<> {
    co_await navigator->pushNamed("aerospace.station_oem_height", std::move(arguments));
  }(navigator, nlohmann::json{{"stations", names}}));
}

}  // namespace orvane::aerospace
