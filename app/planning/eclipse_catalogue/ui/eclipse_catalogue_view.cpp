/*
 * Shows the eclipse catalogue as a card that is rebuilt whole whenever something changes. The
 * browser state holds the entries, filters, selection and expanded row; taps and filter changes go
 * to it, and it reports back through its changed callback. That callback only schedules a rebuild,
 * which runs from the event loop or, for a hidden view, at the next show. rebuild() then picks the
 * compact view, the list, the failure message or the spinner from what the state holds.
 */
#include "planning/eclipse_catalogue/ui/eclipse_catalogue_view.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "l10n/generated/cards_messages.h"
#include "planning/eclipse_overlay/eclipse_overlay_inputs.h"
#include "planning/eclipse_catalogue/core/eclipse_catalogue_labels.h"
#include "planning/eclipse_catalogue/details/eclipse_local_details.h"
#include "planning/eclipse_catalogue/ui/eclipse_catalogue_header.h"
#include "planning/eclipse_catalogue/ui/eclipse_filter_bar.h"
#include "planning/eclipse_catalogue/ui/eclipse_list.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// Lists this long are shown in a scrolling box six rows high.
constexpr std::size_t kScrollingFrom = 7;
constexpr int kVisibleRows = 6;

// Couldn't load data, with the engine's reason below it.
QWidget* buildLoadFailure(QWidget* parent, const std::string& reason) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("eclipseCatalogueLoadFailed"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(8, 24, 8, 24);
  column->setSpacing(4);
  auto* headline = new QLabel(
      QString::fromStdString(l10n::cards::Messages(*common::appLocalizationsOf(parent)).sunErrUnknown()), box);
  headline->setAlignment(Qt::AlignCenter);
  headline->setFont(theme.font(1.0, 700));
  QPalette bad = headline->palette();
  bad.setColor(QPalette::WindowText, theme.colors().statusBad);
  headline->setPalette(bad);
  column->addWidget(headline);
  auto* detail = new QLabel(QString::fromStdString(reason), box);
  detail->setObjectName(QStringLiteral("eclipseCatalogueLoadFailedReason"));
  detail->setAlignment(Qt::AlignCenter);
  // The reason can be of any length, so it wraps instead of widening the card.
  detail->setWordWrap(true);
  detail->setFont(theme.font(0.72));
  QPalette dim = detail->palette();
  dim.setColor(QPalette::WindowText, theme.colors().dimText);
  detail->setPalette(dim);
  column->addWidget(detail);
  return box;
}

}  // namespace

// options is moved from first and state_ reads options_, so options_ has to stay declared before
// state_ in the class.
EclipseCatalogueView::EclipseCatalogueView(Options options, QWidget* parent, common::PlanningContext* planning,
                                           EclipseCatalogueStore* store)
    : QWidget(parent),
      options_(std::move(options)),
      state_(std::make_unique<EclipseBrowserState>(planning, options_.startWithNextTenYears, store)) {
  setObjectName(QStringLiteral("eclipseCatalogueView"));
  // Callers may supply their own builders for the details and the visibility view; the defaults
  // fill in only what they left empty.
  if (!options_.detailsOf) {
    options_.detailsOf = [](QWidget* parent, const planning::EclipseEntry& entry,
                            const SelectedEclipseCircumstances& circumstances) -> QWidget* {
      return new EclipseLocalDetails(entry, circumstances, parent);
    };
  }
  if (!options_.visibilityOf) {
    options_.visibilityOf = [](QWidget* parent, const planning::EclipseEntry& entry,
                               const SelectedEclipseCircumstances& circumstances) -> QWidget* {
      return new EclipseLocalVisibility(entry, circumstances, parent);
    };
  }
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  state_->changed = [this] { scheduleRebuild(); };
  if (options_.highlightChanges) {
    highlightListener_ = options_.highlightChanges->addListener([this] { scheduleRebuild(); });
  }
  // Started after the callbacks are in place, so a change reported during the start already
  // reaches scheduleRebuild.
  state_->start();
  // The content is built once the view stands where it is shown: its texts
  // come from the localisation above it.
  rebuildPending_ = true;
}

// The callback captures this view. The state is destroyed only after this body, so clearing the
// callback first keeps it from calling into a half-destroyed view.
EclipseCatalogueView::~EclipseCatalogueView() { state_->changed = nullptr; }

void EclipseCatalogueView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Covers the first show and any change that came while the view was hidden, when the timer left
  // the rebuild pending.
  if (rebuildPending_ || content_ == nullptr) rebuild();
}

// Measured again for each list, from the fonts at 1.0 bold and 0.85, so the row height follows the
// theme in force at that rebuild.
double EclipseCatalogueView::rowHeight() const {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const auto height = [](const QFont& font) {
    return QFontMetricsF(font).boundingRect(QStringLiteral("Ag")).height();
  };
  return catalogueRowHeight(height(theme.font(1.0, 700)), height(theme.font(0.85)));
}

void EclipseCatalogueView::scheduleRebuild() {
  // The old content may be what called (a chip, a row): rebuild afterwards.
  if (rebuildPending_) return;
  // The flag merges requests: three changes within one event lead to a single rebuild.
  rebuildPending_ = true;
  // With the view as context object, the pending call is dropped if the view is destroyed first.
  QTimer::singleShot(0, this, [this] {
    // A show may have rebuilt already, which clears the flag and leaves nothing to do. If the view
    // is hidden the flag stays set: later changes then queue no further timers, and showEvent does
    // the work.
    if (rebuildPending_ && isVisible()) rebuild();
  });
}

void EclipseCatalogueView::rebuild() {
  // Cleared before anything else, so a change reported during the steps below schedules a new
  // rebuild instead of being swallowed.
  rebuildPending_ = false;
  // Has to come before the content is built, which reads the selection for the compact view and
  // for the highlighted row.
  state_->syncSelectionToMap();
  if (content_ != nullptr) {
    // The old card lives on until the event loop deletes it, as one of its children may still be
    // handling an event. Once hidden it takes no room in the layout beside the new card.
    content_->hide();
    content_->deleteLater();
  }
  // Both point into the old content. Only buildListPane sets them again, so they stay null in
  // compact mode, while loading and after a failure.
  filterBar_ = nullptr;
  list_ = nullptr;
  auto* inner = new QWidget(this);
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (state_->compactMode() && planning::eclipseOverlayActive()) {
    // Makes the column's minimum size that of its content, so the card cannot be squeezed smaller
    // than the visibility view needs.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    // With nothing selected the compact card stays empty.
    if (state_->selected() && options_.visibilityOf) {
      column->addWidget(options_.visibilityOf(inner, *state_->selected(), state_->circumstances()));
    }
  } else {
    column->addWidget(new EclipseCatalogueHeader(inner));
    column->addSpacing(8);
    // Entries are shown only once loading has ended. Failing that, a recorded failure is shown
    // even if loading is still reported, and the spinner is left for when there is neither.
    if (!state_->loading() && state_->entries()) {
      column->addWidget(buildListPane(inner), options_.boundedHeight ? 1 : 0);
    } else if (const auto& failure = state_->loadFailure()) {
      column->addWidget(buildLoadFailure(inner, *failure));
    } else {
      column->addSpacing(36);
      auto* spinner = new common::LoadingSpinner(std::nullopt, 4, {}, inner);
      spinner->setObjectName(QStringLiteral("eclipseCatalogueSpinner"));
      column->addWidget(spinner, 0, Qt::AlignHCenter);
      column->addSpacing(36);
    }
  }
  content_ = common::buildRoundedCard(inner, this);
  // With a bounded height the card takes all the space the view is given; otherwise it keeps the
  // height of its content.
  layout_->addWidget(content_, options_.boundedHeight ? 1 : 0);
  content_->show();
}

QWidget* EclipseCatalogueView::buildListPane(QWidget* parent) {
  auto* pane = new QWidget(parent);
  pane->setObjectName(QStringLiteral("eclipseListPane"));
  auto* column = new QVBoxLayout(pane);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Read once, so the filtering, the filter bar and the list all work from the same instant.
  const base::ZonedDateTime now = eclipseCatalogueNow();
  const std::vector<planning::EclipseEntry> entries = state_->filteredEntries(now);

  // The bar hands over the new filters and is not updated here. The state's change notice leads to
  // a rebuild, which makes a new bar from the stored filters.
  filterBar_ = new EclipseFilterBar(state_->filters(), now,
                                    [this](const EclipseCatalogueFilters& filters) { state_->onFiltersChanged(filters); },
                                    pane);
  column->addWidget(filterBar_);
  if (planning::eclipseOverlayActive() && options_.extraControl) {
    column->addSpacing(10);
    // The builder may return null, and then no widget is added.
    if (QWidget* extra = options_.extraControl(pane)) column->addWidget(extra);
  }
  column->addSpacing(12);

  // The filter bar is already in place, so filters that match nothing can still be changed. list_
  // stays null on this path.
  if (entries.empty()) {
    auto* none = new QLabel(QString::fromStdString(l10n::cards::Messages(*common::appLocalizationsOf(this)).eclipseNone()),
                            pane);
    none->setObjectName(QStringLiteral("eclipseNone"));
    none->setAlignment(Qt::AlignCenter);
    none->setWordWrap(true);
    none->setFont(platform::ui::Theme::of(this).font(0.85));
    QPalette palette = none->palette();
    palette.setColor(QPalette::WindowText, platform::ui::Theme::of(this).colors().dimText);
    none->setPalette(palette);
    none->setContentsMargins(8, 24, 8, 24);
    column->addWidget(none, options_.boundedHeight ? 1 : 0);
    return pane;
  }

  // Without a highlightSelection callback the highlight is on. Otherwise the callback is asked at
  // each rebuild, which highlightChanges can trigger.
  const bool highlight = !options_.highlightSelection || options_.highlightSelection();
  // Without a bounded height, 6 entries are laid out in full, while 7 scroll in a box of 6 rows.
  // With one, even 3 entries scroll, and visibleRows is 0 because the layout sets the height.
  const bool scrolls = options_.boundedHeight || entries.size() >= kScrollingFrom;
  // The callbacks capture this view and ask the state when they are called, so a row's summary,
  // regions and details come from the state at that moment. The highlighted and expanded rows, in
  // contrast, are fixed here as peak times and change only with the next rebuild.
  list_ = new EclipseList(
      EclipseListParams{
          .entries = entries,
          .now = now.toUtc(),
          .scrolls = scrolls,
          .visibleRows = !options_.boundedHeight && scrolls ? kVisibleRows : 0,
          .rowHeight = rowHeight(),
          .summaryOf = [this](const planning::EclipseEntry& entry) { return state_->rowSummary(entry); },
          .regionsOf = [this](const planning::EclipseEntry& entry) { return state_->regions(entry); },
          .onTap = [this](const planning::EclipseEntry& entry) { state_->onEclipseRowTap(entry); },
          .onToggleExpand = [this](const planning::EclipseEntry& entry) { state_->toggleExpandedRow(entry); },
          .detailsOf =
              [this](QWidget* context, const planning::EclipseEntry& entry) -> QWidget* {
            return options_.detailsOf ? options_.detailsOf(context, entry, state_->circumstances()) : nullptr;
          },
          .highlightedPeak = highlight && state_->selected() ? std::optional(state_->selected()->peakMs) : std::nullopt,
          .expandedPeak = state_->expandedPeak(),
      },
      pane);
  column->addWidget(list_, options_.boundedHeight ? 1 : 0);
  return pane;
}

}  // namespace orvane::planning
