/*
 * Shows the polar alignment card: axis tiles, the reticle clock with its mirror and rotation
 * settings, rows of values and the single-star section. The outer page builds its content when
 * first shown, either a note about the missing location or the clock page. The clock page holds
 * the settings and the last computed reference, and a new minute, a changed place or a changed
 * setting leads to its rebuild. That recomputes the reference, creates the upper widgets anew and
 * then refreshes the single-star targets, while the single-star section itself stays in place.
 */
#include "planning/photo_calculators/polar/ui/polar_alignment_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "common/context/live_clock_tick.h"
#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/format/value_formatters.h"
#include "common/l10n/view_message.h"
#include "common/net/network_time.h"
#include "common/settings/theme_state.h"
#include "common/widgets/cards/section_card.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/device/device_panels.h"
#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "planning/exposure/ui/tool_page_parts.h"
#include "planning/photo_calculators/polar/core/polar_clock_hand.h"
#include "planning/photo_calculators/polar/polar_target_list.h"
#include "planning/photo_calculators/polar/ui/single_star_alignment.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

using common::viewMessage;
using platform::ui::Theme;

// Width divided by height of the reticle box, without the room for the labels.
constexpr double kClockAspect = 1.9;
// The hour labels stand 18 px outside the reticle, beyond the 1.9 box; the
// view is this much taller above and below so that they are not cut.
constexpr int kLabelOverhang = 16;
// The rotations the picker offers; normalizedReticleRotation accepts the same four, so a new one
// must be added in both places.
constexpr int kRotations[] = {0, 90, 180, 270};

QString degreesText(double value) { return QString::fromStdString(common::formatDegrees(value)); }

// A lineHeight of 0 gives plain text; a positive one is a factor, so 1.25 becomes 125%.
QLabel* dimText(const QString& text, QWidget* parent, const char* name, double lineHeight = 0) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  // The full width of the card: a wrapped label would ask only for a narrow one.
  label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  label->setFont(Theme::of(parent).font(0.85));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Theme::of(parent).colors().dimText);
  label->setPalette(palette);
  if (lineHeight > 0) {
    // The line height can only be given through rich text, so the message is escaped to keep
    // characters such as < and & from being read as markup.
    label->setTextFormat(Qt::RichText);
    label->setText(QStringLiteral("<div style=\"line-height:%1%\">%2</div>")
                       .arg(static_cast<int>(lineHeight * 100))
                       .arg(text.toHtmlEscaped()));
  } else {
    label->setText(text);
  }
  return label;
}

// The date is compared too, so the same hour and minute on another day count as a different
// minute.
bool sameMinute(const base::DateTime& a, const base::DateTime& b) {
  return a.year() == b.year() && a.month() == b.month() && a.day() == b.day() && a.hour() == b.hour() &&
         a.minute() == b.minute();
}

// Completes the one star-list load, then calls back (also after a failed
// load: the list stays without catalogue stars, which the log says).
QCoro::Task<> awaitSkyCatalogue(std::function<void()> done) {
  // The callback is a by-value parameter, so it lives in the coroutine across the wait. It is
  // called after the try block, so an exception of its own is not logged as a failed load.
  try {
    co_await map::ensureSkyCatalogueLoaded();
  } catch (const std::exception& error) {
    platform::logLine(std::string("[polar] the star list is not available: ") + error.what());
  }
  done();
}

}  // namespace

// --- PolarClockView -------------------------------------------------------------

PolarClockView::PolarClockView(const PolarQuickReference& reference, bool mirror, int rotationDeg, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("polarClockView"));
  // The face takes its values here and has no setters in use: a new clock position or setting
  // arrives with a new view made by rebuild.
  face_.clock = reference.clockPositionHours;
  face_.mirrored = mirror;
  face_.rotationDegrees = rotationDeg;
  face_.textSize = Theme::of(parent).baseFontSize();
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Without this flag the layout would not ask heightForWidth, and the height would not follow the
  // width.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int PolarClockView::heightForWidth(int width) const {
  // A width of 380 gives 200 for the box plus 16 above and 16 below, 232 in all, the same height
  // sizeHint asks for.
  return static_cast<int>(width / kClockAspect) + 2 * kLabelOverhang;
}

QSize PolarClockView::sizeHint() const { return {380, 200 + 2 * kLabelOverhang}; }

void PolarClockView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The box keeps the 1.9 aspect inside whatever height the layout gave.
  const double w = std::min<double>(width(), (height() - 2 * kLabelOverhang) * kClockAspect);
  // In a view of 380 by 132, 100 px of height remain after the overhang, so the box is 190 by 100
  // and not the full width.
  const QSizeF box(w, w / kClockAspect);
  // Centring leaves at least the overhang free above and below, since the box was limited to the
  // height without it.
  painter.translate((width() - box.width()) / 2, (height() - box.height()) / 2);
  face_.paint(painter, box, common::currentPalette());
}

// --- MirrorPreviewRow -------------------------------------------------------------

MirrorPreviewRow::MirrorPreviewRow(bool mirror, std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent), mirror_(mirror), onChanged_(std::move(onChanged)) {
  // The row never changes its own mirror_: it reports the wanted value, and the page answers with
  // a new row built for that value.
  setObjectName(QStringLiteral("mirrorPreviewRow"));
  setCursor(Qt::PointingHandCursor);
  const auto& theme = Theme::of(parent);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(0);
  auto* icon = new QLabel(platform::ui::materialIcon("flip"), this);
  icon->setFont(platform::ui::materialIconFont(18));
  QPalette iconPalette = icon->palette();
  iconPalette.setColor(QPalette::WindowText, mirror_ ? theme.colors().accent : theme.colors().dimText);
  icon->setPalette(iconPalette);
  // The labels let the mouse through, so that a click on them reaches the row and the whole row
  // acts as one button. The switch is left out because it handles its own clicks.
  icon->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(icon);
  row->addSpacing(8);
  auto* label = new QLabel(viewMessage(parent, "label_mirror_preview"), this);
  label->setFont(theme.font(0.85, QFont::Bold));
  QPalette labelPalette = label->palette();
  labelPalette.setColor(QPalette::WindowText, theme.colors().text);
  label->setPalette(labelPalette);
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(label, 1);
  QLabel* state =
      dimText(viewMessage(parent, mirror_ ? "polar_scope_mirrored_view" : "polar_scope_standard_view"), this, "mirrorState");
  // dimText turns wrapping on; the short state text is kept on one line beside the label.
  state->setWordWrap(false);
  state->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(state);
  row->addSpacing(8);
  auto* toggle = new common::CompactSwitch(mirror_, [this](bool on) {
    if (onChanged_) onChanged_(on);
  }, this);
  toggle->setObjectName(QStringLiteral("mirrorSwitch"));
  row->addWidget(toggle);
}

void MirrorPreviewRow::mouseReleaseEvent(QMouseEvent* event) {
  // The release must happen inside the row, so dragging away before letting go cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onChanged_) {
    onChanged_(!mirror_);
  }
  QWidget::mouseReleaseEvent(event);
}

void MirrorPreviewRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = Theme::of(this).colors();
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(colors.surfaceAlt);
  // The half-pixel inset centres the 1 px border on the pixels and keeps it inside the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

// --- ReticleSettings ----------------------------------------------------------------

QWidget* buildReticleSettings(bool mirror, int rotationDeg, std::function<void(bool)> onMirrorChanged,
                              std::function<void(int)> onRotationChanged, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(QStringLiteral("reticleSettings"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new MirrorPreviewRow(mirror, std::move(onMirrorChanged), box));
  column->addWidget(gap(8, box));
  column->addWidget(dimText(viewMessage(parent, "polar_scope_rotation"), box, "rotationLabel"));
  column->addWidget(gap(4, box));
  // The label function keeps the bare parent pointer, which works because the picker sits in a box
  // owned by that parent. Unlike the mirror callback, onRotationChanged is called without a check
  // and must be set.
  auto* picker = new common::SegmentedPicker<int>(
      rotationDeg, std::vector<int>(std::begin(kRotations), std::end(kRotations)),
      [parent](const int& degrees) {
        return viewMessage(parent, "station_transits_degrees", {{"degrees", std::to_string(degrees)}});
      },
      [onRotationChanged = std::move(onRotationChanged)](const int& degrees) { onRotationChanged(degrees); }, box);
  picker->setObjectName(QStringLiteral("rotationPicker"));
  column->addWidget(picker);
  return box;
}

int normalizedReticleRotation(std::int64_t degrees) {
  // In C++ the remainder keeps the sign, so 360 is added and the remainder taken again: −90 gives
  // 270 and 450 gives 90. Other angles, such as 45, fall back to 0.
  const std::int64_t r = ((degrees % 360) + 360) % 360;
  return r == 90 || r == 180 || r == 270 ? static_cast<int>(r) : 0;
}

// --- PolarClockPage -------------------------------------------------------------------

PolarClockPage::PolarClockPage(std::function<base::DateTime()> now, QWidget* parent)
    : QWidget(parent), now_(now ? std::move(now) : [] { return common::syncedNow(); }) {
  setObjectName(QStringLiteral("polarClockPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The upper part has a column of its own because rebuild empties it; the divider and the
  // single-star section stay outside and so keep their state.
  top_ = new QWidget(this);
  topColumn_ = new QVBoxLayout(top_);
  topColumn_->setContentsMargins(0, 0, 0, 0);
  topColumn_->setSpacing(0);
  column->addWidget(top_);
  column->addWidget(buildToolDivider(this));
  // The section gets functions instead of values, so each call reads the place, the targets and
  // the catalogue state as they are at that moment.
  SingleStarAlignment::Sources sources{
      .targets = [](const QWidget* context) { return listPolarTargets(context); },
      .catalogueLoaded = [] { return map::loadedSkyStars() != nullptr; },
      .ensureCatalogue = [](std::function<void()> done) { platform::runDetached(awaitSkyCatalogue(std::move(done))); },
      .latitude = [] { return common::currentLatitude(); },
  };
  singleStar_ = new SingleStarAlignment(std::move(sources), this);
  column->addWidget(singleStar_);

  // The columns and the section exist by now, which rebuild relies on. This first build uses the
  // default settings, and loadPreferences builds again with the stored ones.
  lastTime_ = now_();
  tickListener_ = common::liveClockTick().addListener([this] { tick(); });
  rebuild();
  loadPreferences();
}

PolarClockPage::~PolarClockPage() = default;

void PolarClockPage::loadPreferences() {
  // The store opens synchronously here, so the stored values show from the first frame on.
  prefs_.load();
  // With nothing stored, the view is not mirrored, the rotation is 180 and the clock is decimal. A
  // stored flag other than 1 counts as off, and a stored rotation that is not offered becomes 0,
  // not 180.
  mirror_ = prefs_.getInt("mirror").value_or(0) == 1;
  rotationDeg_ = normalizedReticleRotation(prefs_.getInt("rotation").value_or(180));
  decimalClock_ = prefs_.getInt("decimalClock").value_or(1) == 1;
  rebuild();
}

void PolarClockPage::setMirror(bool value) {
  mirror_ = value;
  // The view is rebuilt before the value is stored, so the change shows first; the other two
  // setters keep the same order.
  rebuild();
  prefs_.setInt("mirror", value ? 1 : 0);
}

void PolarClockPage::setRotation(int value) {
  rotationDeg_ = normalizedReticleRotation(value);
  rebuild();
  // The normalised rotation is stored, not the value passed in, so the store matches what is
  // shown.
  prefs_.setInt("rotation", rotationDeg_);
}

void PolarClockPage::toggleDecimalClock() {
  // Only the text form changes, not the position: half past three reads "3.50" or "3:30".
  decimalClock_ = !decimalClock_;
  rebuild();
  prefs_.setInt("decimalClock", decimalClock_ ? 1 : 0);
}

void PolarClockPage::tick() {
  const base::DateTime t = now_();
  // Rebuilding replaces the widgets, so ticks within one minute are ignored: after 10:15:20,
  // 10:15:59 does nothing and 10:16:00 rebuilds.
  if (lastTime_ && sameMinute(*lastTime_, t)) return;
  lastTime_ = t;
  rebuild();
}

void PolarClockPage::refreshForPlace() {
  // A new place changes the values even within the same minute, so this path skips the minute
  // check of tick.
  lastTime_ = now_();
  rebuild();
}

QString PolarClockPage::clockText() const {
  // The text goes through the same mirror and rotation settings as the reticle and not the raw
  // clock position. It reads reference_, so rebuild must set that before asking for the text.
  const double shown = polarClockHandHours(mirror_, rotationDeg_, reference_.clockPositionHours);
  return QString::fromStdString(decimalClock_ ? formatClockDecimal(shown) : formatClockHourMinute(shown));
}

void PolarClockPage::rebuild() {
  ++rebuilds_;
  const base::DateTime t = now_();
  // Remembering the instant here, whatever caused the rebuild, lets tick compare with the time
  // that is really on display.
  lastTime_ = t;
  reference_ = computePolarQuickReference(t, common::currentLatitude(), common::currentLongitude());
  const PolarQuickReference& q = reference_;
  const QColor accent = Theme::of(this).colors().accent;

  // A click on a widget in this column can lead here through the setters, so the column may be
  // emptied while that widget's handler is still running.
  clearLayout(topColumn_);
  auto* tiles = new QWidget(top_);
  auto* tileRow = new QHBoxLayout(tiles);
  tileRow->setContentsMargins(0, 0, 0, 0);
  tileRow->setSpacing(10);
  auto* altitude = new common::ResultTile({.title = viewMessage(this, "polar_axis_altitude"),
                                           .value = degreesText(q.axisAltitudeDeg),
                                           .valueColour = accent,
                                           .detail = viewMessage(this, "polar_axis_altitude_hint")},
                                          tiles);
  altitude->setObjectName(QStringLiteral("axisAltitudeTile"));
  auto* bearing = new common::ResultTile({.title = viewMessage(this, "polar_axis_bearing"),
                                          .value = degreesText(q.axisBearingDeg),
                                          .valueColour = accent,
                                          .detail = viewMessage(this, q.northern ? "polar_true_north" : "polar_true_south")},
                                         tiles);
  bearing->setObjectName(QStringLiteral("axisBearingTile"));
  tileRow->addWidget(altitude, 1);
  tileRow->addWidget(bearing, 1);
  topColumn_->addWidget(tiles);
  topColumn_->addWidget(gap(12, top_));
  topColumn_->addWidget(new PolarClockView(q, mirror_, rotationDeg_, top_));
  topColumn_->addWidget(gap(8, top_));
  // Both callbacks go to the setters, which change the member and rebuild, so these controls are
  // made again with the new value.
  topColumn_->addWidget(buildReticleSettings(
      mirror_, rotationDeg_, [this](bool value) { setMirror(value); }, [this](int value) { setRotation(value); },
      top_));
  topColumn_->addWidget(gap(12, top_));

  // Rows are appended below what is already in the column, so the order of the calls is the order
  // on screen.
  const auto row = [this](const char* name, common::LabeledValueRowParams params) {
    auto* view = new common::LabeledValueRow(std::move(params), top_);
    view->setObjectName(QString::fromLatin1(name));
    topColumn_->addWidget(view);
  };
  row("guideStarRow", {.label = viewMessage(this, "polar_guide_star"),
                       .value = viewMessage(this, q.northern ? "polar_star_polaris" : "polar_star_sigma_octantis"),
                       .emphasised = true});
  // The one row that reacts to a tap, which switches between the decimal and the hour:minute form.
  row("clockPositionRow", {.label = viewMessage(this, "polar_clock_position"),
                           .value = clockText(),
                           .valueColour = accent,
                           .emphasised = true,
                           .onTap = [this] { toggleDecimalClock(); },
                           .hint = viewMessage(this, "polar_clock_position_toggle_hint")});
  row("offsetRow", {.label = viewMessage(this, "polar_offset_from_pole"), .value = degreesText(q.offsetFromPoleDeg)});
  row("starAltAzRow", {.label = viewMessage(this, "polar_guide_star_alt_az"),
                       .value = viewMessage(this, "polar_alt_az_value",
                                            {{"alt", common::formatDegrees(q.starAltitudeDeg)},
                                             {"az", common::formatDegrees(q.starAzimuthDeg)}})});
  topColumn_->addWidget(gap(6, top_));
  topColumn_->addWidget(dimText(viewMessage(this, "polar_alignment_note"), top_, "alignmentNote", 1.25));
  // The section lists its targets for the same moment.
  if (singleStar_) singleStar_->refreshTargets();
}

// --- PolarAlignmentPage -----------------------------------------------------------------

PolarAlignmentPage::PolarAlignmentPage(std::function<bool()> locationStateReady, QWidget* parent)
    : QWidget(parent),
      locationStateReady_(locationStateReady ? std::move(locationStateReady)
                                             : [] { return common::isHomeScreenStateCreated(); }) {
  setObjectName(QStringLiteral("polarAlignmentPage"));
}

void PolarAlignmentPage::showEvent(QShowEvent* event) {
  // Built when first shown: its messages come from the view tree it joins.
  if (!built_) {
    // Set before building, so that a show event arriving during the build cannot start a second
    // one. Later shows skip it, so the choice made in build stays for the life of the page.
    built_ = true;
    build();
  }
  QWidget::showEvent(event);
}

void PolarAlignmentPage::build() {
  std::vector<QWidget*> children;
  if (!locationStateReady_()) {
    children.push_back(dimText(viewMessage(this, "seq_no_location"), this, "noLocation"));
  } else {
    // The empty function makes the clock page fall back to the synced clock. The listener below is
    // set up only in this branch, where clockPage_ exists.
    clockPage_ = new PolarClockPage({}, this);
    children.push_back(clockPage_);
    // The default place and the observer's location.
    locationListener_ = platform::listenToAll(
        {&common::PlanningContext::instance().place(), &common::LocationService::instance()},
        [this] { clockPage_->refreshForPlace(); });
  }
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(common::buildSectionCard(children,
                                             {.title = viewMessage(this, "title_polar_alignment"),
                                              .infoText = viewMessage(this, "info_polar_alignment_body"),
                                              .icon = "explore"},
                                             this));
  // The stretch takes up the spare height, so the card keeps to the top of the page.
  column->addStretch(1);
}

}  // namespace orvane::planning
