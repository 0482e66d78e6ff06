/*
 * Shows one sounding as a zoomable diagram with controls, legend and readout, or as a table of its
 * levels. SoundingView holds the levels and the state, and the plot area and its two painted
 * layers refer to that same state. Changes of mode, levels or available height go through
 * rebuild(), which makes the child widgets anew from the state. Zooming and picking a level must
 * not do that, since they happen in the middle of a gesture on the plot; they call back to replace
 * just the controls or the readout. The full-screen page is a second SoundingView with its own
 * state.
 */
#include "weather/forecast/ui/sounding_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "common/format/date_formatters.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/controls/layout_clearing.h"
#include "common/widgets/controls/text_scale.h"
#include "common/widgets/controls/themed_controls.h"
#include "common/widgets/controls/tool_page_scaffold.h"
#include "common/widgets/controls/view_format_context.h"
#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "l10n/generated/cards_messages.h"
#include "map/painters/skew_t_plot_painter.h"
#include "platform/core/async.h"
#include "platform/ui/theme.h"
#include "weather/forecast/core/moist_adiabats.h"
#include "weather/forecast/forecast_model_labels.h"
#include "weather/forecast/ui/skew_t_axes_painter.h"
#include "weather/forecast/ui/sounding_controls.h"
#include "weather/forecast/ui/sounding_readout.h"
#include "weather/forecast/weather_model_choice.h"

namespace orvane::weather {

using map::SoundingLevel;
using platform::ui::Theme;

namespace {

// Upper limit of the scale in zoomAt(); the lower limit is 1, the whole diagram.
constexpr double kMaxZoom = 8;

// The diagram, drawn through the zoom matrix.
class PlotCanvas : public QWidget {
 public:
  PlotCanvas(SoundingPlotArea* area, const SoundingViewState& state) : QWidget(area), area_(area), state_(state) {
    setObjectName("sounding-plot");
    // Mouse events pass through to the SoundingPlotArea underneath, which handles the gestures for
    // both layers.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto view = area_->currentView();
    if (!view) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The scale is laid out for the unzoomed viewport, and the painter's transform adds zoom and
    // offset on top. The holder is looked up on every paint, so a matrix replaced by
    // resetSoundingView() is picked up at once.
    const ViewMatrix& m = *state_.transformation;
    painter.setTransform(QTransform(m.m11, m.m12, m.m21, m.m22, m.dx, m.dy));
    map::SkewTPlotPainter plot{view->scale, state_.selectedHeight, state_.moistAdiabats};
    plot.paint(painter, QSizeF(size()));
  }

 private:
  SoundingPlotArea* area_;
  const SoundingViewState& state_;
};

// The fixed axes over the diagram, in screen space.
class AxesOverlay : public QWidget {
 public:
  // Sets no transform on the painter, unlike the canvas: the zoom reaches the axes through the
  // SkewTView, so lines and texts keep their size while the diagram grows.
  AxesOverlay(SoundingPlotArea* area, const SoundingViewState& state) : QWidget(area), area_(area), state_(state) {
    setObjectName("sounding-fixed-axes");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto view = area_->currentView();
    if (!view) return;
    const ParcelAnalysis& analysis = state_.analysis;
    // Reads the optional without a check, so it may be called only after label() below has tested
    // it.
    const auto pressureText = [](const std::optional<double>& p, int decimals) {
      return decimals == 0 ? base::roundedText(*p) : base::fixedTextTiesAway(*p, decimals);
    };
    // A level the analysis did not find gives no label, and the painter receives an empty optional
    // for both its pressure and its text.
    const auto label = [&](const char* key, const std::optional<double>& pressure,
                           int decimals) -> std::optional<QString> {
      if (!pressure) return std::nullopt;
      return common::viewMessage(this, key, {{"pressure", pressureText(pressure, decimals)}});
    };
    SkewTAxesPainter axes{.view = *view,
                          .parcelStartPressure = analysis.startPressure,
                          .lfcPressure = analysis.lfcPressure,
                          .elPressure = analysis.elPressure,
                          .parcelStartLabel = label("weather_sounding_parcel_start", analysis.startPressure, 0),
                          .lfcLabel = label("weather_sounding_lfc", analysis.lfcPressure, 1),
                          .elLabel = label("weather_sounding_el", analysis.elPressure, 1),
                          .labelFont = Theme::of(this).font(),
                          .labelColour = Theme::of(this).colors().text,
                          .textScale = common::textScaleOf(this)};
    QPainter painter(this);
    axes.paint(painter, QSizeF(size()));
  }

 private:
  SoundingPlotArea* area_;
  const SoundingViewState& state_;
};

}  // namespace

// Picking a mode also leaves the table and drops the zoom, but keeps the selected height, so the
// readout stays on the same level.
void SoundingViewState::chooseMode(bool skewMode) {
  skew = skewMode;
  tableMode = false;
  resetSoundingView();
}

// Goes further than chooseMode() by clearing the selection, which sends the readout back to the
// lowest level.
void SoundingViewState::fit() {
  tableMode = false;
  selectedHeight.reset();
  resetSoundingView();
}

void SoundingViewState::resetSoundingView() {
  // A fresh holder: views still drawing with the old matrix keep it until they go.
  transformation = std::make_shared<ViewMatrix>();
  ++viewGeneration;
}

// The moist adiabats do not depend on the levels, so they are computed once here, and setLevels()
// has just the parcel analysis to renew.
SoundingViewState initSoundingViewState(const std::vector<SoundingLevel>& levels) {
  SoundingViewState state;
  state.analysis = analyseParcel(levels);
  state.moistAdiabats = soundingMoistAdiabats();
  return state;
}

// Without a selection the lowest level is used. A selection can be older than the levels, so it is
// clamped to their range: with levels from 100 m to 16000 m, a height of 20000 reads the level at
// 16000. The levels must be in ascending height, both for the clamp and for front() to be the
// lowest. Fewer than two levels give nothing.
std::optional<SoundingLevel> soundingReadoutLevel(const std::vector<SoundingLevel>& levels,
                                                  std::optional<double> selectedHeight) {
  if (levels.size() < 2) return std::nullopt;
  const double height = std::clamp(selectedHeight.value_or(levels.front().height), levels.front().height,
                                   levels.back().height);
  return map::levelAtHeight(levels, height);
}

// Keeps a reference to the state, which therefore has to outlive this widget. Both callbacks may
// be empty.
SoundingPlotArea::SoundingPlotArea(const std::vector<SoundingLevel>& levels, SoundingViewState& state,
                                   std::function<void()> selectionChanged, std::function<void()> zoomChanged,
                                   QWidget* parent)
    : QWidget(parent), levels_(levels), state_(state), selectionChanged_(std::move(selectionChanged)),
      zoomChanged_(std::move(zoomChanged)) {
  setObjectName("sounding-viewport");
  setAttribute(Qt::WA_AcceptTouchEvents);
  // The canvas is created first because later siblings are stacked above earlier ones, and the
  // axes belong on top.
  plot_ = new PlotCanvas(this, state_);
  axes_ = new AxesOverlay(this, state_);
}

// Worked out afresh on each call from the current size, levels and state, so there is no cached
// view to invalidate. A strip of 18 px times the text scale stays free at the top and bottom: at
// 400 × 310 and scale 1 the plot runs from y = 18 to y = 292. With too little room or fewer than
// two levels there is no view, and painting, selecting and starting a drag do nothing.
std::optional<SkewTView> SoundingPlotArea::currentView() const {
  const double m = 18 * common::textScaleOf(this);
  const map::PlotRect rect{0, m, static_cast<double>(width()), height() - m};
  if (rect.width() <= 10 || rect.height() <= 10 || levels_.size() < 2) return std::nullopt;
  const bool skew = state_.skew.value_or(true);
  map::SoundingPlotScale scale(rect, levels_, skew, state_.analysis.parcelPath, state_.analysis.energySegments);
  return SkewTView(std::move(scale), *state_.transformation);
}

// The inverse matrix takes the point back to the unzoomed plot: at zoom 2 with an offset of -100,
// viewport x 50 is scene x (50 + 100) / 2 = 75. Points outside the plot are ignored and leave the
// old selection in place.
void SoundingPlotArea::selectSoundingPoint(QPointF viewportPoint) {
  const auto view = currentView();
  if (!view) return;
  const common::PlanePoint scene = view->inverse.map({viewportPoint.x(), viewportPoint.y()});
  const map::PlotRect& r = view->scale.plotRect();
  if (!(r.left <= scene.x && scene.x < r.right && r.top <= scene.y && scene.y < r.bottom)) return;
  const auto level = view->scale.levelAtY(scene.y);
  if (!level) return;
  // The height is stored rather than an index, so the selection still means something after
  // setLevels() brings other levels.
  state_.selectedHeight = level->height;
  plot_->update();
  if (selectionChanged_) selectionChanged_();
}

// The two layers are in no layout and must be sized by hand. They have to match this widget
// exactly, because currentView() measures the area and not the layers.
void SoundingPlotArea::resizeEvent(QResizeEvent*) {
  plot_->setGeometry(rect());
  axes_->setGeometry(rect());
}

// Without a view no drag starts, and the move and release handlers then skip their work because
// dragFrom_ is empty.
void SoundingPlotArea::mousePressEvent(QMouseEvent* event) {
  if (!currentView()) return;
  dragFrom_ = event->position();
  dragged_ = false;
}

void SoundingPlotArea::mouseMoveEvent(QMouseEvent* event) {
  if (!dragFrom_) return;
  const QPointF delta = event->position() - *dragFrom_;
  // Less than 3 px still counts as a click. dragFrom_ is not advanced until then, so small steps
  // add up: two moves of 2 px the same way make 4, and the first pan covers the full distance.
  if (!dragged_ && std::hypot(delta.x(), delta.y()) < 3) return;
  dragged_ = true;
  // At full view there is nothing to pan, so a drag moves the selection along instead. The small
  // tolerance absorbs rounding left over from zooming.
  if (state_.transformation->maxScale() <= 1.001) {
    selectSoundingPoint(event->position());
  } else {
    panBy(delta);
  }
  // Moves the origin along so that the next event pans by its own step and not by the whole
  // distance again.
  dragFrom_ = event->position();
}

void SoundingPlotArea::mouseReleaseEvent(QMouseEvent* event) {
  if (dragFrom_ && !dragged_) selectSoundingPoint(event->position());
  dragFrom_.reset();
}

void SoundingPlotArea::wheelEvent(QWheelEvent* event) {
  if (!currentView()) return;
  // The power makes equal turns multiply the zoom equally: one usual wheel notch of 120 gives
  // about 1.197, and a notch back undoes it.
  zoomAt(event->position(), std::pow(1.0015, event->angleDelta().y()));
  event->accept();
}

bool SoundingPlotArea::event(QEvent* event) {
  if (event->type() == QEvent::NativeGesture) {
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    if (gesture->gestureType() == Qt::ZoomNativeGesture) {
      // The gesture reports a relative change, so a value of 0.1 becomes a factor of 1.1.
      zoomAt(gesture->position(), 1 + gesture->value());
      return true;
    }
  }
  return QWidget::event(event);
}

// Changes the shared matrix in place. The factor is derived again after clamping, so the offset
// matches the scale really applied: at 6 with a factor of 2 the target is 8 and f is 1.33. With no
// offset, x = 200 and f = 2, dx becomes -200, and scene point 200 still lands on 2 × 200 - 200 =
// 200.
void SoundingPlotArea::zoomAt(QPointF at, double factor) {
  ViewMatrix& m = *state_.transformation;
  const double current = m.maxScale();
  const double target = std::clamp(current * factor, 1.0, kMaxZoom);
  const double f = target / current;
  // Scale about the point under the cursor so that it stays put.
  m.m11 *= f;
  m.m22 *= f;
  m.dx = at.x() - (at.x() - m.dx) * f;
  m.dy = at.y() - (at.y() - m.dy) * f;
  clampMatrix();
}

void SoundingPlotArea::panBy(QPointF delta) {
  ViewMatrix& m = *state_.transformation;
  m.dx += delta.x();
  m.dy += delta.y();
  clampMatrix();
}

// Both zooming and panning end here, which makes this the one place that repaints and reports the
// change. At width 400 and zoom 2, dx may run from -400 to 0. The scale must be at least 1, or the
// lower bound would pass the upper one.
void SoundingPlotArea::clampMatrix() {
  ViewMatrix& m = *state_.transformation;
  // The zoomed diagram always covers the viewport.
  m.dx = std::clamp(m.dx, width() - m.m11 * width(), 0.0);
  m.dy = std::clamp(m.dy, height() - m.m22 * height(), 0.0);
  // Rounding can leave a scale a hair off 1 after zooming out, so the matrix is put back to its
  // default exactly.
  if (std::abs(m.m11 - 1) < 1e-9 && std::abs(m.m22 - 1) < 1e-9) m = ViewMatrix{};
  plot_->update();
  axes_->update();
  if (zoomChanged_) zoomChanged_();
}

// state_ is computed from levels_ and not from the parameter, which has been moved from by then,
// so levels_ has to be initialised first.
SoundingView::SoundingView(std::vector<SoundingLevel> levels, base::DateTime time, bool fullScreen, bool initialSkew,
                           QWidget* leading, QWidget* parent)
    : QWidget(parent), levels_(std::move(levels)), time_(time), fullScreen_(fullScreen), initialSkew_(initialSkew),
      leading_(leading), state_(initSoundingViewState(levels_)) {
  setObjectName("sounding-view");
  if (leading_) leading_->setParent(this);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(8);
  rebuild();
}

SoundingView::~SoundingView() = default;

// Mode, zoom and selected height survive a change of time. The parcel analysis is repeated just
// when pressure, height, temperature or dew point differ; new wind, humidity or cloud values
// merely need the rebuild. Comparing sizes first keeps std::equal within levels_, and the analysis
// has to run before the levels are moved away.
void SoundingView::setLevels(std::vector<SoundingLevel> levels, base::DateTime time) {
  time_ = time;
  if (levels.size() != levels_.size() ||
      !std::equal(levels.begin(), levels.end(), levels_.begin(), [](const SoundingLevel& a, const SoundingLevel& b) {
        return a.pressure == b.pressure && a.height == b.height && a.temperature == b.temperature &&
               a.dewPoint == b.dewPoint;
      })) {
    state_.analysis = analyseParcel(levels);
  }
  levels_ = std::move(levels);
  rebuild();
}

void SoundingView::setLeading(QWidget* leading) {
  // The old control sits inside the controls row, which rebuild() is about to clear, so it is
  // taken out first and stays a child of the view.
  if (leading_ && controls_) leading_->setParent(this);
  leading_ = leading;
  if (leading_) leading_->setParent(this);
  rebuild();
}

// The state changes before the rebuild because the new widgets read their flags from it as they
// are created.
void SoundingView::chooseMode(bool skew) {
  state_.chooseMode(skew);
  rebuild();
}

void SoundingView::toggleTable() {
  state_.toggleTable();
  rebuild();
}

void SoundingView::fit() {
  state_.fit();
  rebuild();
}

// Makes a new widget on each call. In full screen the label goes into a scrolling row of its own,
// so a long caption keeps to one line there.
QWidget* SoundingView::caption() {
  const l10n::cards::Messages messages(*common::appLocalizationsOf(this));
  const QString text = QString::fromStdString(forecastModelLabel(messages, weatherModelChoice().value())) + " · " +
                       common::viewMessage(this, "weather_sounding_forecast",
                                           {{"count", static_cast<std::int64_t>(levels_.size())}}) +
                       " · " + common::viewMessage(this, "text_open_meteo");
  QLabel* label = common::themedLabel(text, this, 0.85, 400, Theme::of(this).colors().dimText, !fullScreen_);
  label->setObjectName("sounding-caption");
  if (!fullScreen_) return label;
  auto* row = new SoundingLineRow(this);
  row->add(label, 0);
  return row;
}

// Resizing alone needs no rebuild. It happens just when a full-screen view crosses 300 px in
// height, because that moves the caption into the readout line or back out.
void SoundingView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool compact = fullScreen_ && height() < 300;
  if (compact != compact_) {
    compact_ = compact;
    rebuild();
  }
}

// Clears the column and fills it again from state_, which itself is kept, so zoom and selection
// carry over. The leading control has to be moved out of the controls row before the layout is
// cleared, since it belongs to the caller and is used again in the next row.
void SoundingView::rebuild() {
  if (leading_) column_->removeWidget(leading_);
  if (leading_ && controls_) leading_->setParent(this);
  common::clearLayout(column_);
  plotArea_ = nullptr;
  controls_ = nullptr;
  if (levels_.size() < 2) {
    QLabel* empty = common::themedLabel(common::viewMessage(this, "weather_no_data_at_time"), this, 0.9, 400,
                                        Theme::of(this).colors().dimText);
    empty->setAlignment(Qt::AlignCenter);
    column_->addWidget(empty);
    return;
  }
  // The initial mode is applied once; after that the user's choice stands through later rebuilds.
  if (!state_.skew) state_.skew = initialSkew_;
  const bool skew = *state_.skew;
  // The optional holds a value here, because fewer than two levels is its one empty case and has
  // been handled above.
  const SoundingLevel readout = *soundingReadoutLevel(levels_, state_.selectedHeight);
  readout_ = nullptr;
  const bool compact = compact_;

  controls_ = buildControls();
  column_->addWidget(controls_);
  if (!state_.tableMode) {
    column_->addWidget(new SoundingLegend(skew, state_.analysis.cape && state_.analysis.cin, this));
  }
  if (state_.tableMode) {
    auto* table = new SoundingLevelDetails(levels_, this);
    if (fullScreen_) {
      // The table asks for its full height and does not scroll vertically, so on the height-bound
      // page an outer scroll area does that. Inline, the view simply grows with the table.
      auto* scroll = new QScrollArea(this);
      scroll->setFrameShape(QFrame::NoFrame);
      scroll->setWidgetResizable(true);
      scroll->setWidget(table);
      column_->addWidget(scroll, 1);
    } else {
      column_->addWidget(table);
    }
  } else {
    // Neither callback touches the plot area itself, so it survives being called from its own
    // mouse and wheel handlers.
    plotArea_ = new SoundingPlotArea(levels_, state_, [this] { replaceReadout(); }, [this] { replaceControls(); }, this);
    if (fullScreen_) {
      column_->addWidget(plotArea_, 1);
    } else {
      // The height follows the text scale so that larger axis texts do not eat into the plot: at
      // scale 1.5 it is 465 px.
      plotArea_->setFixedHeight(static_cast<int>(std::lround(310 * common::textScaleOf(this))));
      column_->addWidget(plotArea_);
    }
    readout_ = new SoundingParcelPanel(readout, state_.analysis, compact ? caption() : nullptr, this);
    column_->addWidget(readout_);
  }
  // In compact mode the readout already carries the caption. The table has no readout, so there
  // the caption keeps its own line.
  if (!compact || state_.tableMode) column_->addWidget(caption());
  if (!fullScreen_) column_->addStretch(1);
}

// Needs state_.skew to be set, which rebuild() sees to before the first call. Flags such as
// fitEnabled are read once here, so the row must be rebuilt to show a change.
SkewTControls* SoundingView::buildControls() {
  SkewTControlsActions actions{
      .chooseMode = [this](bool s) { chooseMode(s); },
      .toggleTable = [this] { toggleTable(); },
      .fit = [this] { fit(); },
      .openFullScreen = [this] { openFullScreen(); },
      .openHelp = [this] { openHelp(); },
  };
  return new SkewTControls(leading_, *state_.skew, state_.tableMode, fullScreen_, state_.fitEnabled(), actions, this);
}

void SoundingView::replaceControls() {
  if (!controls_) return;
  // Only the row follows the zoom (its fit button); the chart under the gesture stays.
  const int at = column_->indexOf(controls_);
  // Has to come before the old row is deleted, or the leading control would be destroyed with it;
  // buildControls() then moves it into the new row.
  if (leading_) leading_->setParent(this);
  column_->removeWidget(controls_);
  // deleteLater() acts after control returns to the event loop, so the old row is hidden now to
  // keep it from showing beside its successor.
  controls_->hide();
  controls_->deleteLater();
  controls_ = buildControls();
  column_->insertWidget(at, controls_);
}

// The position is read before the removal so that the new panel lands in the same place. The
// controls are replaced too, as the fit button's state is read when they are built.
void SoundingView::replaceReadout() {
  if (!readout_) return;
  const int at = column_->indexOf(readout_);
  QWidget* extra = compact_ ? caption() : nullptr;
  const SoundingLevel level = *soundingReadoutLevel(levels_, state_.selectedHeight);
  column_->removeWidget(readout_);
  readout_->hide();
  readout_->deleteLater();
  readout_ = new SoundingParcelPanel(level, state_.analysis, extra, this);
  column_->insertWidget(at, readout_);
  replaceControls();
}

// The page gets copies of the levels, the time and the mode, so later changes here do not reach
// it. Zoom and selection are not passed on; it starts with a full view and the lowest level.
void SoundingView::openFullScreen() {
  const std::vector<SoundingLevel> levels = levels_;
  const base::DateTime time = time_;
  const bool skew = state_.skew.value_or(initialSkew_);
  const QWidget* context = this;
  const common::LocalizationScope* scope = common::LocalizationScope::nearest(this);
  auto cards = scope ? scope->cards() : nullptr;
  auto viviz = scope ? scope->viviz() : nullptr;
  auto builder = [context, levels, time, skew, cards, viviz]() -> QWidget* {
    auto* body = new QWidget;
    // The page is built before the navigator takes it: its view reads the opener's messages.
    if (cards) common::LocalizationScope::provide(body, cards, viviz);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(8);
    // The date format is taken from the opener for the same reason: the body has no place in the
    // widget tree yet.
    const common::FormatContext format = common::viewFormatContext(context);
    column->addWidget(common::themedLabel(QString::fromStdString(common::formatLongDate(format, time) + " " +
                                                                 common::formatClockTime(format, time)),
                                          body, 0.9, 600));
    column->addWidget(new SoundingView(levels, time, true, skew, nullptr, body), 1);
    return new common::ToolPageScaffold({.title = common::viewMessage(context, "weather_sounding"), .body = body});
  };
  // The lambda captures nothing on purpose. Parameters are copied into the coroutine's frame,
  // while captures would live in the temporary lambda object and be gone by the time co_await
  // resumes.
  platform::runDetached([](const QWidget* from, auto build) -> QCoro::Task<> {
    co_await common::pushPage(from, common::buildDialogRoute(from, build));
  }(context, builder));
}

// Puts what applies to this sounding first, the parcel's start and how far a partial analysis
// reached, and the general help last. The texts are resolved here, so the dialog builder carries
// plain strings and does not use the view.
void SoundingView::openHelp() {
  QStringList paragraphs;
  const ParcelAnalysis& analysis = state_.analysis;
  if (analysis.startPressure) {
    paragraphs << common::viewMessage(this, "weather_sounding_parcel_start",
                                      {{"pressure", base::roundedText(*analysis.startPressure)}});
  }
  if (analysis.status == SoundingConvectionQuality::partial && analysis.lastValidPressure) {
    paragraphs << common::viewMessage(this, "weather_sounding_energy_partial",
                                      {{"pressure", base::roundedText(*analysis.lastValidPressure)}});
  }
  paragraphs << common::viewMessage(this, "weather_sounding_help");
  const QString title = common::viewMessage(this, "weather_sounding_help_title");
  const QString close = common::viewMessage(this, "action_close");
  const QString text = paragraphs.join("\n\n");
  const QWidget* context = this;
  auto builder = [title, close, text]() -> QWidget* {
    auto* page = new QWidget;
    page->setObjectName("sounding-help-dialog");
    page->setMinimumSize(360, 420);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(20, 18, 20, 14);
    column->addWidget(common::themedLabel(title, page, 1.1, 700));
    auto* body = new QTextEdit(page);
    body->setReadOnly(true);
    body->setFrameShape(QFrame::NoFrame);
    body->setPlainText(text);
    body->setFont(Theme::of(page).font(0.9));
    column->addWidget(body, 1);
    auto* done = new QPushButton(close, page);
    // The page is the connection's context, so the handler cannot run after the page is gone.
    QObject::connect(done, &QPushButton::clicked, page, [page] { common::closeSheetOrPop(page); });
    column->addWidget(done, 0, Qt::AlignRight);
    return page;
  };
  // Passes its data as parameters for the same lifetime reason as openFullScreen().
  platform::runDetached([](const QWidget* from, auto build) -> QCoro::Task<> {
    co_await common::showAdaptiveDialog(build, from);
  }(context, builder));
}

}  // namespace orvane::weather
