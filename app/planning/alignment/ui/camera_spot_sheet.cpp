/*
 * Lists the camera spots that one source offers around a subject and hands back the one tapped.
 * Opening the sheet or changing the radius starts runSearch, which replaces spots_ and calls
 * rebuildList; a new query or sort only filters and orders the spots already held. generation_
 * lets the newest search alone deliver its answer, and closed_ lets the first way of closing win.
 * chooseAlignmentCameraSpot puts the sheet in a modal route and reads the choice from a shared
 * slot once that route has finished, since the route's own result carries no spot.
 */
#include "planning/alignment/ui/camera_spot_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <memory>
#include <utility>

#include "common/format/small_values.h"
#include "common/settings/preference_readers.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "map/overlays/heatmap/spot_heatmap_source.h"
#include "planning/alignment/camera_spot_queries.h"
#include "planning/alignment/core/align_preferences.h"
#include "planning/alignment/ui/align_sheet_message.h"
#include "planning/alignment/ui/alignment_search_fields.h"
#include "planning/alignment/ui/alignment_texts.h"
#include "planning/alignment/ui/camera_spot_list.h"
#include "planning/alignment/ui/camera_spot_row.h"
#include "planning/alignment/ui/picker_list.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using common::AlignCameraCandidate;
using common::AlignCameraSource;

namespace {

// Closes the route `view` stands in with `result`, when it is still shown.
void closeRouteOf(QWidget* view, nlohmann::json result) {
  // A widget that stands in no route, or whose route is no longer active, is left alone.
  platform::ui::Route* route = platform::ui::Route::of(view);
  if (route != nullptr && route->isActive()) route->navigator()->removeRoute(*route, std::move(result));
}

}  // namespace

// inputs_ is declared before sort_, so the first sort offered can be read from the source already
// moved in. An empty `search` falls back to findCameraSpots. The first search starts last, because
// runSearch rebuilds the list at once and needs list_.
CameraSpotSheet::CameraSpotSheet(CameraSpotSheetInputs inputs,
                                 std::function<void(const AlignCameraCandidate&)> onChosen, CameraSpotSearch search,
                                 QWidget* parent)
    : QWidget(parent),
      inputs_(std::move(inputs)),
      onChosen_(std::move(onChosen)),
      search_(search ? std::move(search) : CameraSpotSearch(findCameraSpots)),
      sort_(offeredCameraSorts(inputs_.source).front()) {
  setObjectName(QStringLiteral("cameraSpotSheet"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  const platform::ui::ThemeColors& colors = theme.colors();
  const platform::Preferences& prefs = platform::Preferences::instance();
  // A stored radius counts only if offeredRadiusKm accepts it; otherwise the default radius stays.
  if (const auto radius = offeredRadiusKm(common::readPrefInt(prefs, kPrefAlignCameraRadiusKm))) radiusKm_ = *radius;
  // The sort is stored under a key made from the source. A stored name that this source does not
  // offer leaves the first offered sort in place.
  if (const auto stored = offeredCameraSort(inputs_.source, prefs.getString(cameraSortPreferenceKey(inputs_.source)))) {
    sort_ = *stored;
  }

  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 8, 0, 0);
  column_->setSpacing(4);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(8, 0, 16, 0);
  header->setSpacing(8);
  back_ = new QToolButton(this);
  back_->setObjectName(QStringLiteral("backButton"));
  back_->setIcon(platform::ui::materialQIcon("arrow_back", colors.text, 22));
  back_->setToolTip(alignText(parent, "text_back"));
  back_->setAutoRaise(true);
  connect(back_, &QToolButton::clicked, this, [this] { closeWithoutSpot(); });
  header->addWidget(back_);
  auto* icon = new QLabel(this);
  icon->setPixmap(platform::ui::materialIconPixmap(cameraSpotIconName(inputs_.source).toStdString(), colors.accent, 22));
  header->addWidget(icon);
  auto* title = new QLabel(this);
  title->setObjectName(QStringLiteral("sheetTitle"));
  title->setWordWrap(true);
  // The font must be set before the height limit, which is computed from its line spacing.
  title->setFont(theme.font(1.15, 700));
  title->setMaximumHeight(2 * QFontMetrics(title->font()).lineSpacing() + 2);  // two lines at most
  header->addWidget(title, 1);
  column_->addLayout(header);
  title->setText(alignText(parent, inputs_.source == AlignCameraSource::landmarkSpot ? "align_source_known_spots"
                                                                                     : "align_source_markers"));

  // This first call fixes the bar's place between header and search field; later calls swap the
  // bar where it stands.
  rebuildFilterBar();

  auto* searchField = new FeatureFinderSearchField(alignText(parent, "map_search_title"),
                                                   [this](const QString& text) { setQuery(text); }, this);
  searchField->setObjectName(QStringLiteral("cameraSpotSearchField"));
  searchField_ = searchField;
  auto* searchRow = new QHBoxLayout;
  searchRow->setContentsMargins(16, 0, 16, 4);
  searchRow->addWidget(searchField_);
  column_->addLayout(searchRow);

  list_ = addPickerList(this, column_);
  list_->setContentsMargins(8, 0, 8, 12);
  list_->setSpacing(2);

  // loading_ starts as true, so this first pass shows the spinner.
  rebuildList();
  platform::runDetached(runSearch());
}

CameraSpotSheet::~CameraSpotSheet() {
  closed_ = true;
  // Only the known-spot source draws the heat layer, so a marker sheet leaves the layer as it is.
  if (inputs_.source == AlignCameraSource::landmarkSpot) map::clearSpotHeatmap();
}

QString CameraSpotSheet::title() const {
  return alignText(this, inputs_.source == AlignCameraSource::landmarkSpot ? "align_source_known_spots"
                                                                           : "align_source_markers");
}

// Works from the full answer at each call, so emptying the query brings back the spots it had
// hidden.
std::vector<AlignCameraCandidate> CameraSpotSheet::visibleSpots() const {
  return visibleCameraSpots(spots_, query_, sort_);
}

void CameraSpotSheet::rebuildFilterBar() {
  auto* bar = new CameraSpotFilterBar(
      sort_, offeredCameraSorts(inputs_.source), [this](AlignCameraSort sort) { chooseSort(sort); }, radiusKm_,
      [this](int km) { chooseRadius(km); }, this);
  if (filterBar_ != nullptr) {
    // replaceWidget returns the old bar's layout item, which the caller owns, hence the delete.
    // The bar itself is still a child of the sheet and is disposed of separately.
    delete column_->replaceWidget(filterBar_, bar);
    // The old bar may be running the menu choice that asked for this.
    filterBar_->hide();
    filterBar_->deleteLater();
  } else {
    column_->addWidget(bar);
  }
  filterBar_ = bar;
}

void CameraSpotSheet::chooseSort(AlignCameraSort sort) {
  // Set before the rebuilds, which both read it: the new bar is constructed with it and
  // visibleSpots orders by it.
  sort_ = sort;
  platform::Preferences::instance().setString(cameraSortPreferenceKey(inputs_.source), alignCameraSortName(sort));
  rebuildFilterBar();
  rebuildList();
}

void CameraSpotSheet::chooseRadius(int km) {
  // Picking the current radius again neither starts a search nor overtakes one that is still
  // running.
  if (km == radiusKm_) return;
  radiusKm_ = km;
  platform::Preferences::instance().setInt(kPrefAlignCameraRadiusKm, km);
  rebuildFilterBar();
  platform::runDetached(runSearch());
}

void CameraSpotSheet::setQuery(const QString& query) {
  query_ = query;
  rebuildList();
}

// Runs up to the co_await before the caller goes on, so the spinner and the new generation are in
// place at once. If the radius changes while search 1 waits, generation_ becomes 2; answer 1 then
// finds 1 != 2 and is dropped, whichever of the two returns first.
QCoro::Task<> CameraSpotSheet::runSearch() {
  // Turns null if the sheet is destroyed during the wait, so it has to be tested before any member
  // is touched afterwards.
  QPointer<CameraSpotSheet> self(this);
  const int generation = ++generation_;
  loading_ = true;
  rebuildList();
  std::vector<AlignCameraCandidate> found;
  // Carries an error past the catch block, so that the check for a closed or overtaken search
  // comes before any report of it.
  std::optional<std::string> failure;
  try {
    // The sheet keeps kilometres but the search takes metres: 5 km is passed as 5000.0.
    QCoro::Task<std::vector<AlignCameraCandidate>> searching =
        search_(inputs_.landmarkId, inputs_.centre, inputs_.source, radiusKm_ * 1000.0);
    found = co_await std::move(searching);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // A closed sheet or an overtaken search drops its answer without a word.
  if (!self || closed_ || generation != generation_) co_return;
  loading_ = false;
  if (failure) {
    platform::logLine("[alignment] camera spot search failed: " + *failure);
    common::showSnackMessage(this, alignText(this, "align_search_failed", {{"error", *failure}}));
    // The spots held may belong to another radius, so a failure empties the list and the message
    // for no spots appears.
    spots_.clear();
  } else {
    spots_ = std::move(found);
    if (inputs_.source == AlignCameraSource::landmarkSpot) {
      // The heat comes from the whole answer, not from visibleSpots, so typing a query does not
      // change the map.
      map::showSpotHeatmap(cameraSpotHeat(spots_, map::cameraHeatStyle));
    }
  }
  rebuildList();
}

void CameraSpotSheet::rebuildList() {
  common::clearLayout(list_);
  // The old rows and message have just been cleared from the layout, so the pointers to them are
  // dropped before any of the returns below.
  rows_.clear();
  message_ = nullptr;
  QWidget* host = list_->parentWidget();
  if (loading_) {
    list_->addSpacing(24);
    list_->addWidget(new common::LoadingSpinner(std::nullopt, 4, {}, host), 0, Qt::AlignHCenter);
    list_->addStretch(1);
    return;
  }
  const std::vector<AlignCameraCandidate> visible = visibleSpots();
  // Covers both an empty answer and a query that matches none of the spots.
  if (visible.empty()) {
    QString text;
    if (inputs_.source == AlignCameraSource::landmarkSpot) {
      text = alignText(this, "align_no_known_spots");
    } else {
      text = alignText(this, "align_no_source",
                       {{"source", title().toStdString()}, {"km", common::formatKmOrMiles(radiusKm_)}});
    }
    message_ = new AlignSheetMessage(text, std::nullopt, {}, host);
    list_->addWidget(message_);
    list_->addStretch(1);
    return;
  }
  for (const AlignCameraCandidate& spot : visible) {
    // The callback holds its own copy of the spot, because `visible` ends with this function while
    // the row lives on.
    auto* row = new CameraSpotRow(spot, [this, spot] { choose(spot); }, host);
    list_->addWidget(row);
    rows_.push_back(row);
  }
  list_->addStretch(1);
}

void CameraSpotSheet::choose(const AlignCameraCandidate& spot) {
  if (closed_) return;
  // Set before the callback runs, so a second tap or a back click in the meantime does nothing.
  closed_ = true;
  if (onChosen_) onChosen_(spot);
  // The result only says that something was chosen; the spot itself has already gone to onChosen_.
  closeRouteOf(this, true);
}

void CameraSpotSheet::closeWithoutSpot() {
  if (closed_) return;
  closed_ = true;
  closeRouteOf(this, nullptr);
}

QCoro::Task<std::optional<AlignCameraCandidate>> chooseAlignmentCameraSpot(const QWidget* context,
                                                                           std::optional<std::string> landmarkId,
                                                                           common::GeoPoint scenePoint,
                                                                           AlignCameraSource source,
                                                                           double subjectHeight,
                                                                           CameraSpotSearch search) {
  const QPointer<const QWidget> view(context);
  // Shared between this coroutine and the sheet's callback, so the slot stays valid for whichever
  // of them lasts longer.
  auto chosen = std::make_shared<std::optional<AlignCameraCandidate>>();
  CameraSpotSheetInputs inputs{scenePoint, subjectHeight > 0 ? subjectHeight : 0.0, source, std::move(landmarkId)};
  common::AppModalSheetOptions options;
  options.scrollControlled = true;
  // The same value goes to both limits, which fixes the height: a window 900 pixels high gives
  // 540.
  const int height = context != nullptr ? static_cast<int>(context->window()->height() * 0.6) : 0;
  options.minHeight = height;
  options.maxHeight = height;
  common::SheetBuilder builder = [context, inputs, chosen, search] {
    return new CameraSpotSheet(
        inputs, [chosen](const AlignCameraCandidate& spot) { *chosen = spot; }, search,
        const_cast<QWidget*>(context));
  };
  QCoro::Task<nlohmann::json> showing = common::showAppModalSheet(std::move(builder), context, std::move(options));
  co_await std::move(showing);
  // If the context is destroyed while the sheet is open, the caller gets no spot, even when one
  // was tapped.
  if (view == nullptr) co_return std::nullopt;
  co_return std::as_const(*chosen);
}

}  // namespace orvane::planning
