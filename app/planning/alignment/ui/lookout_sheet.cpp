/*
 * Runs the lookout search around a subject from a sheet laid over the map and reports how the user
 * leaves it. A scan asks for consent, moves the map, searches and gives the spots to the heat
 * layer; the sheet itself shows just a status, derived from searching_, declined_ and found_.
 * generation_ makes an overtaken scan drop its answer. The sheet owns the heat layer from
 * construction until release, which leave, dismiss and the destructor all call but which acts
 * once. The button for searching dates follows the camera pin on the map.
 */
#include "planning/alignment/ui/lookout_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <iterator>

#include "common/format/small_values.h"
#include "common/settings/preference_readers.h"
#include "common/widgets/controls/labelled_choice_menu.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/dialogs/question_dialog.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/overlays/heatmap/spot_heatmap_source.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera.h"
#include "planning/alignment/camera_spot_queries.h"
#include "planning/alignment/core/align_preferences.h"
#include "planning/alignment/core/lookout_area.h"
#include "planning/alignment/ui/align_sheet_message.h"
#include "planning/alignment/ui/alignment_filter_bars.h"
#include "planning/alignment/ui/alignment_texts.h"
#include "planning/alignment/ui/camera_spot_list.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using common::AlignCameraCandidate;

namespace {

constexpr double kCornerRadius = 20;

QString radiusText(int km) { return QString::fromStdString(common::formatKmOrMiles(km)); }

}  // namespace

LookoutSheet::LookoutSheet(common::GeoPoint centre, double subjectHeight, std::function<void(AlignLookoutExit)> onExit,
                           LookoutSearch search, QWidget* parent)
    : QWidget(parent),
      centre_(centre),
      subjectHeight_(subjectHeight),
      onExit_(std::move(onExit)),
      search_(search ? std::move(search) : LookoutSearch(findLookoutSpots)),
      radiusKm_(kCameraSpotDefaultRadiusKm) {
  setObjectName(QStringLiteral("lookoutSheet"));
  // paintEvent draws the background itself, so the style sheet background stays off.
  setAttribute(Qt::WA_StyledBackground, false);
  // Matched by a single release through release(), on whichever way out comes first.
  map::acquireSpotHeatmapOwner();
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent);
  const platform::ui::ThemeColors& colors = theme.colors();
  // The camera spot sheet reads and writes this same preference, so a radius chosen in one sheet
  // carries over to the other. A value that offeredRadiusKm rejects leaves the default.
  if (const auto radius = offeredRadiusKm(common::readPrefInt(platform::Preferences::instance(), kPrefAlignCameraRadiusKm))) {
    radiusKm_ = *radius;
  }
  setMinimumWidth(360);
  setMaximumWidth(640);

  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(12, 10, 12, 14);
  column_->setSpacing(8);
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  back_ = new QToolButton(this);
  back_->setObjectName(QStringLiteral("backButton"));
  back_->setIcon(platform::ui::materialQIcon("arrow_back", colors.text, 22));
  back_->setToolTip(alignText(parent, "text_back"));
  back_->setAutoRaise(true);
  connect(back_, &QToolButton::clicked, this, [this] { leave(AlignLookoutExit::back); });
  header->addWidget(back_);
  auto* eye = new QLabel(this);
  eye->setPixmap(platform::ui::materialIconPixmap("visibility", colors.accent, 22));
  header->addWidget(eye);
  auto* title = new QLabel(alignText(parent, "align_source_lookouts"), this);
  title->setObjectName(QStringLiteral("sheetTitle"));
  title->setWordWrap(true);
  title->setFont(theme.font(1.15, 700));
  title->setMaximumHeight(2 * QFontMetrics(title->font()).lineSpacing() + 2);  // two lines at most
  header->addWidget(title, 1);
  column_->addLayout(header);
  rebuildRadiusMenu();

  status_ = new QWidget(this);
  status_->setObjectName(QStringLiteral("lookoutStatus"));
  // The layout installs itself on status_ through its constructor; rebuildStatus fetches it from
  // there.
  new QVBoxLayout(status_);
  status_->layout()->setContentsMargins(4, 0, 4, 0);
  column_->addWidget(status_);

  searchDates_ = new QPushButton(this);
  searchDates_->setObjectName(QStringLiteral("searchDatesButton"));
  searchDates_->setMinimumHeight(40);
  searchDates_->setStyleSheet(
      QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:20px;font-weight:600;}"
                     "QPushButton:disabled{background:%3;color:%4;}")
          .arg(colors.accent.name(QColor::HexArgb), colors.accentInk.name(QColor::HexArgb),
               colors.surfaceAlt.name(QColor::HexArgb), colors.dimText.name(QColor::HexArgb)));
  connect(searchDates_, &QPushButton::clicked, this, [this] { leave(AlignLookoutExit::confirm); });
  column_->addWidget(searchDates_);
  // The listener reports later changes of the pin, while the direct call sets the button's opening
  // state. searchDates_ must already exist for it.
  cameraPin_ = map::cameraPinLocation().addListener([this] { followCameraPin(); });
  followCameraPin();

  rebuildStatus();
  platform::runDetached(scan());
}

// Covers a sheet that is deleted without leave or dismiss; after either of them, release has
// nothing left to do.
LookoutSheet::~LookoutSheet() {
  closed_ = true;
  release();
}

void LookoutSheet::release() {
  // leave and dismiss release at once and the destructor calls again later, so without this check
  // the ownership would be given back twice.
  if (released_) return;
  released_ = true;
  map::releaseSpotHeatmapOwner();
}

void LookoutSheet::paintEvent(QPaintEvent*) {
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // The half-pixel inset centres the 1-pixel border on whole pixels, which keeps it sharp. The
  // bottom edge lies 20 pixels below the widget: at a height of 100 the box ends at 120, its lower
  // curves begin at 100, and they are clipped away.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, kCornerRadius);  // square bottom corners
  path.addRoundedRect(box, kCornerRadius, kCornerRadius);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surface);
  painter.drawPath(path);
}

void LookoutSheet::rebuildRadiusMenu() {
  common::LabelledChoice choice;
  choice.label = alignText(this, "text_radius");
  for (const int km : kAlignRadiusChoicesKm) choice.valueTexts.push_back(radiusText(km));
  const auto begin = std::begin(kAlignRadiusChoicesKm);
  const auto end = std::end(kAlignRadiusChoicesKm);
  // The menu works with positions, not kilometres: the third choice has index 2. onChanged maps
  // the index back through the same array, so the order of the texts must match it.
  choice.current = static_cast<int>(std::find(begin, end, radiusKm_) - begin);
  choice.defaultIndex = static_cast<int>(std::find(begin, end, kCameraSpotDefaultRadiusKm) - begin);
  choice.onChanged = [this](int index) { chooseRadius(kAlignRadiusChoicesKm[index]); };
  auto* menu = common::buildLabelledChoiceMenu(std::move(choice), this);
  menu->setObjectName(QStringLiteral("radiusMenu"));
  // Relies on the constructor adding the header row to column_ first; an item placed before it
  // would break this cast.
  auto* header = static_cast<QHBoxLayout*>(column_->itemAt(0)->layout());
  if (radiusMenu_ != nullptr) {
    // The returned layout item belongs to the caller and is deleted at once, unlike the menu
    // widget, which is deleted later.
    delete header->replaceWidget(radiusMenu_, menu);
    // The old menu may be running the choice that asked for this.
    radiusMenu_->hide();
    radiusMenu_->deleteLater();
  } else {
    header->addWidget(menu);
  }
  radiusMenu_ = menu;
}

// The order decides. A running scan hides any earlier outcome, and declined_ comes before found_
// because found_ keeps the count of the last scan that went through.
QString LookoutSheet::statusText() const {
  if (searching_) return alignText(this, "align_lookout_scanning", {{"km", common::formatKmOrMiles(radiusKm_)}});
  if (declined_) return alignText(this, "align_lookout_needs_terrain");
  if (found_ > 0) return alignText(this, "align_lookout_hint");
  return alignText(this, "align_no_lookouts", {{"km", common::formatKmOrMiles(radiusKm_)}});
}

void LookoutSheet::rebuildStatus() {
  QLayout* layout = status_->layout();
  common::clearLayout(layout);
  // Both pointers refer to widgets that were just cleared. retry_ stays null unless the message
  // with the button is built below.
  statusLabel_ = nullptr;
  retry_ = nullptr;
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  // Reached after a refused question, and also after a failed scan when none has succeeded yet.
  // This is the one state whose status carries a button.
  if (declined_ && !searching_) {
    auto* message = new AlignSheetMessage(statusText(), alignText(this, "map_search_title"), [this] { startScan(); },
                                          status_);
    message->layout()->setContentsMargins(8, 8, 8, 8);
    statusLabel_ = message->messageLabel();
    retry_ = message->button();
    layout->addWidget(message);
    relayout();
    return;
  }
  auto* row = new QWidget(status_);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 4, 0, 4);
  line->setSpacing(10);
  if (searching_) line->addWidget(new common::LoadingSpinner(18, 2.5, {}, row), 0, Qt::AlignTop);
  statusLabel_ = new QLabel(statusText(), row);
  statusLabel_->setObjectName(QStringLiteral("statusLine"));
  statusLabel_->setWordWrap(true);
  statusLabel_->setStyleSheet(QStringLiteral("color:%1;").arg(colors.text.name(QColor::HexArgb)));
  line->addWidget(statusLabel_, 1);
  layout->addWidget(row);
  relayout();
}

// Called at the end of both ways through rebuildStatus. The layout is activated first, so that the
// overlay entry is rebuilt with the new size.
void LookoutSheet::relayout() {
  // The layer is placed at the size hint, which the new status changes.
  column_->activate();
  updateGeometry();
  entry_.rebuild();
}

// Without a pin the button is disabled and its text asks for the pin first, so confirm cannot be
// chosen by a click before a camera position exists.
void LookoutSheet::followCameraPin() {
  const bool placed = map::cameraPinLocation().value().has_value();
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  searchDates_->setEnabled(placed);
  searchDates_->setText(alignText(this, placed ? "align_search_dates_here" : "align_pin_camera_first"));
  // The empty icon takes away the search icon left from when a pin was placed.
  searchDates_->setIcon(placed ? platform::ui::materialQIcon("search", colors.accentInk, 20) : QIcon());
}

void LookoutSheet::chooseRadius(int km) {
  // Choosing the current radius again would otherwise bring up the question anew.
  if (km == radiusKm_) return;
  radiusKm_ = km;
  platform::Preferences::instance().setInt(kPrefAlignCameraRadiusKm, km);
  rebuildRadiusMenu();
  startScan();
}

void LookoutSheet::startScan() { platform::runDetached(scan()); }

// Waits twice, for the question and for the search, and repeats the same check after each, since
// the sheet may close or a newer scan may start during either. If the radius changes while scan 1
// is asking, generation_ becomes 2 and even a yes to the first question is ignored.
QCoro::Task<> LookoutSheet::scan() {
  QPointer<LookoutSheet> self(this);
  const int generation = ++generation_;
  searching_ = true;
  // Cleared at the start, so the message with the button gives way to the spinner while the
  // question is open.
  declined_ = false;
  rebuildStatus();
  const double radiusMetres = radiusKm_ * 1000.0;
  const int tiles = lookoutElevationTileCount(centre_, radiusMetres);
  const QString body = alignText(this, "align_lookout_confirm_body",
                                 {{"km", common::formatKmOrMiles(radiusKm_)}, {"tiles", std::int64_t{tiles}}});
  QCoro::Task<bool> asking = common::askQuestion(this, "lookoutConfirmPrompt",
                                                 alignText(this, "align_lookout_confirm_title"), body,
                                                 alignText(this, "map_search_title"));
  const bool yes = co_await std::move(asking);
  if (!self || closed_ || generation != generation_) co_return;
  // Refusing ends the scan before the map has moved or the search has started; the status then
  // offers the search again.
  if (!yes) {
    searching_ = false;
    declined_ = true;
    rebuildStatus();
    co_return;
  }
  map::homeMapCamera().moveCamera(
      {.target = centre_, .zoom = zoomForRadius(centre_.latitude, radiusMetres), .animate = true});
  std::vector<AlignCameraCandidate> lookouts;
  // Holds the error text until the check below has shown that this scan still counts.
  std::optional<std::string> failure;
  try {
    QCoro::Task<std::vector<AlignCameraCandidate>> searching = search_(centre_, radiusMetres, subjectHeight_);
    lookouts = co_await std::move(searching);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  // A closed sheet or an overtaken scan drops its answer without a word.
  if (!self || closed_ || generation != generation_) co_return;
  searching_ = false;
  if (failure) {
    platform::logLine("[alignment] lookout scan failed: " + *failure);
    common::showSnackMessage(this, alignText(this, "align_search_failed", {{"error", *failure}}));
    // Before any scan went through, "no clear lookouts" would be untrue: the
    // sheet offers the search again instead.
    declined_ = !scanned_;
  } else {
    map::showSpotHeatmap(cameraSpotHeat(lookouts, map::clearViewHeatStyle));
    // With an empty answer this is 0, and statusText then says that there are no lookouts within
    // the radius.
    found_ = static_cast<int>(lookouts.size());
    // Stays true from the first success on. A later failure then shows the snack message but keeps
    // the earlier found_, and the status does not turn into the offer to search again.
    scanned_ = true;
  }
  rebuildStatus();
}

// closed_ is set first, so a call to leave or dismiss from within onExit_ returns at once. The
// heat layer is released before the callback, and the entry is removed last, after the callback
// has run.
void LookoutSheet::leave(AlignLookoutExit exit) {
  if (closed_) return;
  closed_ = true;
  release();
  if (onExit_) onExit_(exit);
  entry_.remove();
}

// Takes the same steps as leave but does not call onExit_, for a caller that closes the sheet
// itself.
void LookoutSheet::dismiss() {
  if (closed_) return;
  closed_ = true;
  release();
  entry_.remove();
}

LookoutSheet* openLookoutSheet(const QWidget* context, common::GeoPoint scenePoint, double subjectHeight,
                               std::function<void(AlignLookoutExit)> onExit, LookoutSearch search) {
  map::SpotHeatmapSource::instance().lookoutSheetOpen.setValue(true);
  platform::ui::OverlayHost* host = platform::ui::OverlayHost::of(context);
  // Without an overlay the flag raised above is taken back, the caller gets null and onExit is not
  // called.
  if (host == nullptr) {
    platform::logLine("[alignment] no overlay to show the lookout sheet in");
    map::SpotHeatmapSource::instance().lookoutSheetOpen.setValue(false);
    return nullptr;
  }
  // A height that is not above 0 becomes 0, and so does NaN, for which the comparison is false.
  auto* sheet = new LookoutSheet(scenePoint, subjectHeight > 0 ? subjectHeight : 0.0, std::move(onExit),
                                 std::move(search), host);
  // The entry comes into being only when the sheet is inserted, so it is handed over afterwards;
  // relayout, leave and dismiss work through it.
  sheet->setEntry(host->insert(sheet, platform::ui::OverlayPlacement::aligned(Qt::AlignBottom | Qt::AlignHCenter)));
  return sheet;
}

}  // namespace orvane::planning
