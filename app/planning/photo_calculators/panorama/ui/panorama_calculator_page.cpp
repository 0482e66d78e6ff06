/*
 * Shows the panorama calculator as a card with the settings panel, a coverage picture, the results
 * and, where a tool selection slot exists, a preview button. The first show starts the two state
 * objects and builds the widgets. After that, a change from either object becomes a rebuild
 * request, and requests made close together merge into one queued pass. That pass refreshes the
 * picture and results from the current plan, and the panel only if a request asked for it.
 */
#include "planning/photo_calculators/panorama/ui/panorama_calculator_page.h"

#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/l10n/view_message.h"
#include "common/widgets/cards/section_card.h"
#include "planning/photo_calculators/controls/chart_painters.h"
#include "planning/exposure/ui/tool_page_parts.h"
#include "planning/photo_calculators/panorama/core/panorama_results.h"
#include "planning/photo_calculators/panorama/panorama_plan_source.h"
#include "planning/photo_calculators/panorama/panorama_settings_store.h"
#include "planning/photo_calculators/panorama/ui/panorama_results_section.h"
#include "planning/photo_calculators/panorama/ui/panorama_settings_panel.h"
#include "planning/sequencer/shoot_tool_preview.h"
#include "planning/sequencer/ui/preview_in_vr_button.h"

namespace orvane::planning {
namespace {

using common::viewMessage;

}  // namespace

// The page rebuilds everything on a change; the panel's number fields
// publish while they are dragged, so the panel is rebuilt only for changes
// that do not come from the field being edited.
PanoramaCalculatorPage::PanoramaCalculatorPage(QWidget* parent)
    : QWidget(parent),
      pageState_([this] { requestRebuild(false); }),
      panelState_([this] { requestRebuild(!panoramaPreviewInProgress()); }) {
  setObjectName("panoramaCalculatorPage");
}

// The callbacks capture this page, so both state objects drop their listeners before the members
// go away.
PanoramaCalculatorPage::~PanoramaCalculatorPage() {
  pageState_.removePanoramaListeners();
  panelState_.removePanoramaListeners();
}

void PanoramaCalculatorPage::showEvent(QShowEvent* event) {
  // Built when first shown: its messages come from the view tree it joins.
  if (!built_) {
    // Set once, so hiding and showing the page again neither starts the sources nor builds the
    // layout twice. A request raised by the starts below is only queued, so it runs after build
    // has created the widgets.
    built_ = true;
    const PanoramaPlannerSources sources = appPanoramaPlannerSources();
    pageState_.start(sources);
    panelState_.start(sources);
    build();
  }
  QWidget::showEvent(event);
}

void PanoramaCalculatorPage::build() {
  panel_ = new PanoramaSettingsPanel(this);
  panel_->rebuild();
  coverage_ = new PanoramaCoverageCard({}, this);
  coverage_->setObjectName("panoramaCoverageCard");
  coverage_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  results_ = new PanoramaResultsSection(this);
  std::vector<QWidget*> children{panel_, buildToolDivider(this), coverage_, results_};
  if (toolSelectionSlot()) {
    // The callback takes the time when it is called, so the preview does not use the moment the
    // page was built.
    auto* preview = new PreviewInVrButton(
        viewMessage(this, "text_preview_in_vr"),
        [] { return std::optional(ShootToolSelection::defaultAt(base::DateTime::now())); }, this);
    preview->setObjectName("panoramaPreviewInVr");
    children.push_back(preview);
  }
  QWidget* card = common::buildSectionCard(children,
                                           {.title = viewMessage(this, "title_panorama_calculator"),
                                            .infoText = viewMessage(this, "info_panorama_calculator_body"),
                                            .icon = "panorama_horizontal"},
                                           this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(card);
  // The stretch takes up spare height and keeps the card at the top.
  column->addStretch(1);
  // The coverage card and results section were created without a plan, so they are filled here for
  // the first time.
  rebuildResults();
}

void PanoramaCalculatorPage::requestRebuild(bool panelToo) {
  // The panel's own widgets publish changes: rebuild after their callbacks return.
  panelDirty_ = panelDirty_ || panelToo;
  // A pass already waiting serves this request too. Three requests with false, true and false
  // before it runs give one rebuild that includes the panel.
  if (rebuildQueued_) return;
  rebuildQueued_ = true;
  // Passing the page as context drops the call if the page is destroyed before the timer fires.
  QTimer::singleShot(0, this, [this] { rebuildNow(); });
}

void PanoramaCalculatorPage::rebuildNow() {
  // Cleared before any work, so a change published during the rebuild queues another pass instead
  // of being lost.
  rebuildQueued_ = false;
  if (!built_) return;
  if (panelDirty_) {
    // Cleared ahead of the panel's rebuild for the same reason: a request made meanwhile must
    // survive.
    panelDirty_ = false;
    panel_->rebuild();
  }
  rebuildResults();
}

void PanoramaCalculatorPage::rebuildResults() {
  const auto plan = currentPanoramaPlan();
  const PanoramaSettings& settings = panoramaSettingsNotifier().value();
  PanoramaCoveragePainter picture;
  picture.shots = horizonRowShotCount(*plan);
  picture.sweepDeg = settings.full360 ? 360 : settings.horizontalSweep;
  picture.overlapPercent = settings.overlap;
  // Taken from the plan, not from the full360 setting, so a plan that sweeps 360 degrees without
  // that setting is also drawn as a closed circle.
  picture.fullCircle = plan->horizontalSweep >= 360;
  // A full sphere is labelled by its mode; any other plan shows the horizontal and vertical angles
  // of one frame.
  picture.caption = plan->isFullSphere
                        ? viewMessage(this, "pano_mode_360")
                        : viewMessage(this, "focal_hv_aov",
                                      {{"h", formatPanoramaDegrees(plan->frameH)}, {"v", formatPanoramaDegrees(plan->frameV)}});
  // Row elevations are filled in only for a full sphere; otherwise the list stays empty.
  if (plan->isFullSphere) {
    for (const PanoramaRow* row : ordinaryRows(*plan)) picture.rowElevations.push_back(row->pitch);
  }
  coverage_->setPicture(std::move(picture));
  // The section receives the same plan object the picture was drawn from, with the capped focal
  // length, so its figures agree with the picture.
  results_->setPlan(plan, panoramaFocalLength(), panoramaCameraSensor());
}

}  // namespace orvane::planning
