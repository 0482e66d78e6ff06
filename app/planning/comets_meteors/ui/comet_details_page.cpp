/*
 * Shows one comet's facts and, when it has orbital elements, a magnitude chart with a movable time
 * cursor. The constructor builds the widgets around a shared CometLightCurveChartState, then
 * starts the observation load. CometChartTouchBox turns mouse input into cursor changes on that
 * state, and refreshChart copies the state into the chart and the two text lines below it.
 * Releasing the cursor hands its time to the planning hook. Without elements the chart part is
 * never built, so the methods that use it depend on that branch having run.
 */
#include "planning/comets_meteors/ui/comet_details_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "base/number_text.h"
#include "common/widgets/controls/loading_spinner.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "planning/comets_meteors/comet_texts.h"
#include "planning/comets_meteors/core/comet_chart_gestures.h"
#include "planning/comets_meteors/core/comet_values.h"
#include "planning/comets_meteors/ui/comet_light_curve_full_screen.h"
#include "planning/comets_meteors/ui/comet_light_curve_painter.h"
#include "planning/comets_meteors/ui/comet_row_parts.h"
#include "platform/core/async.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;
using platform::ui::ThemeColors;

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// These legend colours stay the same in every theme; the other entries look theirs up in the theme
// colours.
const QColor kLegendForward(0x8A, 0x5B, 0xFF);
const QColor kLegendObserved(0x5A, 0xC8, 0xFA);
const QColor kLegendElongation(0xFF, 0x9F, 0x0A);
const QColor kLegendPeriod(0x9E, 0x9E, 0x9E);

// A 16 × 3 colour line before a caption of at most two lines.
QWidget* legendEntry(std::function<QColor(const ThemeColors&)> colour, const QString& label) {
  class Swatch : public QWidget {
   public:
    // The colour is kept as a function and evaluated at each paint, so the repaint on a theme
    // change picks up the new colour.
    explicit Swatch(std::function<QColor(const ThemeColors&)> c) : colour_(std::move(c)) {
      setFixedSize(16, 3);
      Theme::repaintOnChange(this);
    }

   protected:
    void paintEvent(QPaintEvent*) override {
      QPainter(this).fillRect(rect(), colour_(Theme::of(this).colors()));
    }

   private:
    std::function<QColor(const ThemeColors&)> colour_;
  };
  auto* entry = new QWidget;
  entry->setObjectName("cometLegendEntry");
  auto* row = new QHBoxLayout(entry);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  row->addWidget(new Swatch(std::move(colour)), 0, Qt::AlignVCenter);
  row->addWidget(new common::ThemedText(
                     label, {.sizeFactor = 0.85, .color = [](const ThemeColors& c) { return c.dimText; }, .maxLines = 2}),
                 1);
  return entry;
}

// A rounded surface box around a child.
class CometDetailsBox : public QWidget {
 public:
  CometDetailsBox() { Theme::repaintOnChange(this); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ThemeColors& colors = Theme::of(this).colors();
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surface);
    // A 1-pixel pen is centred on its path. Moving the edges in by half a pixel, from 0..100 to
    // 0.5..99.5, lets the border fill whole pixels instead of being cut off at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
};

}  // namespace

// The chart's box: taps and horizontal drags move the cursor.
class CometChartTouchBox : public QWidget {
 public:
  explicit CometChartTouchBox(CometDetailsPage* page) : page_(page) {
    setObjectName("cometChartBox");
    setFixedHeight(240);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    // The press already moves the cursor, so a plain tap works without any drag.
    page_->moveCursorTo(event->position().x());
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    // Qt keeps sending moves to the pressed widget when the pointer leaves it, so x can be
    // negative or beyond the width here.
    if (pressed_) page_->moveCursorTo(event->position().x());
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Releasing another button during a left drag must not end the drag.
    if (!pressed_ || event->button() != Qt::LeftButton) return;
    pressed_ = false;
    page_->releaseCursor();
  }

 private:
  CometDetailsPage* page_;
  bool pressed_ = false;
};

// Collects the cells for which the comet has data, in display order. Perihelion date and peak
// magnitude come from the entry itself, so a comet without elements can still show them; distance,
// eccentricity, orbit type and period need the elements. The elements are tested twice only to
// keep the peak magnitude between those cells. The context widget serves to pick the magnitude's
// colour.
std::vector<FactCell> cometFactCells(const common::AppLocalizations& messages, const CometEntry& comet,
                                     const QWidget* context) {
  std::vector<FactCell> cells;
  const auto label = [&](const char* key) { return q(messages.message(key)); };
  const CometOrbitalElements* elements = comet.elements ? &*comet.elements : nullptr;
  if (comet.perihelionDate) {
    cells.push_back({label("text_perihelion"), q(formatCometDate(comet.perihelionDate->toLocal()))});
  }
  if (elements) {
    cells.push_back({label("comet_perihelion_dist"),
                     q(base::fixedTextTiesAway(elements->orbit.perihelionDistance, 2) + " AU")});
  }
  if (comet.peakMagnitude) {
    cells.push_back({label("comet_peak_mag"), q(formatCometMagnitude(comet.peakMagnitude)),
                     cometMagnitudeQColor(comet.peakMagnitude, context)});
  }
  if (elements) {
    const double e = elements->orbit.eccentricity;
    cells.push_back({label("comet_eccentricity"), q(base::fixedTextTiesAway(e, 3))});
    // The limit itself counts as non-periodic.
    cells.push_back({label("comet_orbit"), label(e >= kCometNonPeriodicEccentricity ? "comet_orbit_nonperiodic"
                                                                                     : "comet_orbit_periodic")});
    cells.push_back({label("text_period"), q(formatCometPeriod(messages, *elements, false))});
  }
  return cells;
}

// Builds the page from top to bottom: title bar, facts, then either a note or the chart section.
// The order in the chart branch matters: the widgets come first, then the listeners that update
// them, then a first refresh, and last the load whose results those listeners show.
CometDetailsPage::CometDetailsPage(CometEntry comet, std::shared_ptr<const common::AppLocalizations> messages,
                                   CometPlanningHooks hooks, QWidget* parent)
    : QWidget(parent), messages_(std::move(messages)), hooks_(std::move(hooks)) {
  setObjectName("cometDetailsPage");
  state_ = std::make_shared<CometLightCurveChartState>(std::move(comet), base::DateTime::now(), hooks_.reference);
  // The comet parameter has been moved from by now, so everything below reads the entry held by
  // the state.
  const CometEntry& entry = state_->comet();
  const common::AppLocalizations& text = *messages_;

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(4, 8, 16, 8);
  bar->setSpacing(8);
  // The bar simply starts with the title when no back button is returned.
  if (QWidget* back = common::buildBackButton(platform::ui::Navigator::of(parent))) bar->addWidget(back);
  auto* title = new common::ThemedText(q(cometDisplayName(text, entry.fullName)),
                                       {.sizeFactor = 1.15, .weight = 700, .maxLines = 1});
  title->setObjectName("cometDetailsTitle");
  bar->addWidget(title, 1);
  outer->addLayout(bar);

  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(16, 8, 16, 24);
  column->setSpacing(12);
  // Built once from the entry; refreshChart does not touch it, so a fitted model leaves these
  // cells as they are.
  column->addWidget(new FactsGrid(cometFactCells(text, entry, this)));

  if (!entry.elements) {
    auto* note = new CometDetailsBox;
    note->setObjectName("cometNoOrbitNote");
    auto* noteLayout = new QVBoxLayout(note);
    noteLayout->setContentsMargins(12, 10, 12, 10);
    noteLayout->addWidget(new common::ThemedText(
        q(text.message("comet_no_orbit")), {.sizeFactor = 0.85, .color = [](const ThemeColors& c) { return c.dimText; }}));
    column->addWidget(note);
  } else {
    auto* heading = new QHBoxLayout;
    heading->addWidget(new common::ThemedText(q(text.message("comet_magnitude_curve")), {.weight = 700}), 1);
    auto* fullScreen = new common::RoundIconButton("fullscreen", [this] { openFullScreen(); },
                                                   {.tooltip = q(text.message("comet_magnitude_curve")), .iconSize = 20});
    fullScreen->setObjectName("cometFullScreenButton");
    heading->addWidget(fullScreen);
    column->addLayout(heading);
    column->addWidget(new common::ThemedText(
        q(text.message("comet_curve_hint")), {.sizeFactor = 0.85, .color = [](const ThemeColors& c) { return c.dimText; }}));

    chartBox_ = new CometChartTouchBox(this);
    // Chart and spinner share cell 0, 0, which lays the spinner over the middle of the chart.
    auto* stack = new QGridLayout(chartBox_);
    stack->setContentsMargins(0, 0, 0, 0);
    chart_ = new CometLightCurveView;
    // The chart covers the whole box and would otherwise be the target of the mouse; this lets
    // presses and drags reach chartBox_.
    chart_->setAttribute(Qt::WA_TransparentForMouseEvents);
    stack->addWidget(chart_, 0, 0);
    busy_ = new common::LoadingSpinner(20, 2.5);
    busy_->setObjectName("cometChartBusy");
    stack->addWidget(busy_, 0, 0, Qt::AlignCenter);
    // Sets the starting visibility; the loading listener below takes care of later changes.
    busy_->setVisible(state_->loading().value());
    column->addWidget(chartBox_);

    skyLine_ = new QLabel;
    skyLine_->setObjectName("cometSkyLine");
    skyLine_->setWordWrap(true);
    column->addWidget(skyLine_);
    modelLine_ = new QLabel;
    modelLine_->setObjectName("cometModelLine");
    modelLine_->setWordWrap(true);
    column->addWidget(modelLine_);

    auto* legend = new QGridLayout;
    legend->setHorizontalSpacing(12);
    legend->setVerticalSpacing(6);
    const std::vector<std::pair<std::function<QColor(const ThemeColors&)>, QString>> entries = {
        {[](const ThemeColors& c) { return c.accent; }, q(text.message("text_predicted"))},
        {[](const ThemeColors&) { return kLegendForward; }, q(text.message("comet_legend_forward"))},
        {[](const ThemeColors&) { return kLegendObserved; }, q(text.message("text_observed"))},
        {[](const ThemeColors&) { return kLegendElongation; }, q(text.message("comet_legend_elongation"))},
        {[](const ThemeColors& c) { return c.text; }, q(text.message("comet_legend_glare"))},
        {[](const ThemeColors&) { return kLegendPeriod; }, q(formatCometPeriod(text, *entry.elements, true))},
    };
    // Fills two columns row by row: entry 3 lands in row 1, column 1.
    for (std::size_t i = 0; i < entries.size(); ++i) {
      legend->addWidget(legendEntry(entries[i].first, entries[i].second), static_cast<int>(i / 2),
                        static_cast<int>(i % 2));
    }
    legend->setColumnStretch(0, 1);
    legend->setColumnStretch(1, 1);
    column->addLayout(legend);

    // The listeners capture this and touch the page's widgets, so they must not run once the page
    // is gone. What addListener returns is kept in members for as long as the page needs it.
    stateListener_ = state_->addListener([this] { refreshChart(); });
    loadingListener_ = state_->loading().addListener([this] {
      busy_->setVisible(state_->loading().value());
      refreshChart();
    });
    Theme::repaintOnChange(this, [this] { refreshChart(); });
    // Gives the chart and both lines their first content before the load starts. It has to follow
    // the creation of skyLine_ and modelLine_, because refreshChart checks only chart_.
    refreshChart();
    // The observations of the window and the fit; a closed page is left alone.
    platform::runDetached(loadCometObservations(state_));
  }
  // Takes up spare height, so that short content stays at the top of the viewport.
  column->addStretch(1);
  scroll->setWidget(body);
  outer->addWidget(scroll, 1);
}

// Brings the chart, the sky line and the model line up to date from the state in one pass, so all
// three show the same cursor time and fit. It runs on state, loading and theme changes, which is
// why fonts and colours are set again each time. It does nothing when the comet has no chart.
void CometDetailsPage::refreshChart() {
  if (!chart_) return;
  const CometEntry& entry = state_->comet();
  const std::optional<CometLightCurveModel>& fit = state_->model().value();
  chart_->setInputs({.baseFontSize = Theme::of(this).baseFontSize(),
                     .comet = entry,
                     .observations = state_->observations(),
                     .start = state_->window().start,
                     .end = state_->window().end,
                     .cursor = state_->cursor().value(),
                     .model = fit,
                     .messages = messages_});
  const ThemeColors& colors = Theme::of(this).colors();
  QFont small = Theme::of(this).font(0.85);
  skyLine_->setFont(small);
  // Without a place the default GeoPoint is used. Altitude and azimuth depend on it; magnitude,
  // elongation and distance are computed without the place.
  const common::GeoPoint place = hooks_.place.value_or(common::GeoPoint{});
  // The fit replaces slope and absolute magnitude together. Until there is one, both overrides are
  // empty and the entry's own values apply.
  const std::optional<CometSkyState> sky = minorBodyHorizontalPosition(
      entry, platform::toSelectedTimeZone(state_->cursor().value()), place.latitude, place.longitude,
      fit ? std::optional(fit->slope) : std::nullopt, fit ? std::optional(fit->absoluteMagnitude) : std::nullopt);
  skyLine_->setText(sky ? q(cometSkyLine(*messages_, *sky)) : QString());
  const QColor skyColour = sky && cometInSunGlare(sky->elongation) ? colors.statusCaution : colors.dimText;
  // HexArgb keeps the colour's alpha, which the plain name() would drop.
  skyLine_->setStyleSheet(QStringLiteral("color: %1;").arg(skyColour.name(QColor::HexArgb)));
  QFont mono = Theme::of(this).font(0.72);
  mono.setFamily(QStringLiteral("monospace"));
  // The style hint lets Qt choose another fixed-width font where no family named monospace exists.
  mono.setStyleHint(QFont::Monospace);
  modelLine_->setFont(mono);
  modelLine_->setText(q(cometModelLine(*messages_, entry, fit)));
  modelLine_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.dimText.name(QColor::HexArgb)));
}

// Both texts are empty for a comet without elements, since its labels are never created.
QString CometDetailsPage::skyLine() const { return skyLine_ ? skyLine_->text() : QString(); }
QString CometDetailsPage::modelLine() const { return modelLine_ ? modelLine_->text() : QString(); }

// Takes x in pixels of chartBox_ and converts it with the box's current width and the state's
// window. When no time comes back, the cursor stays where it was. Only the touch box calls this,
// so chartBox_ exists by then.
void CometDetailsPage::moveCursorTo(double x) {
  const CometChartRange range{state_->window().start, state_->window().end};
  if (const std::optional<base::DateTime> time = cometChartTimeAt(range, chartBox_->width(), x)) {
    state_->cursor().setValue(*time);
  }
}

// The planning time is set here and not in moveCursorTo, so a drag passes on one final time
// instead of one for each mouse move. The hook is optional, and calling an empty std::function
// would throw.
void CometDetailsPage::releaseCursor() {
  if (hooks_.setPlanningTime) hooks_.setPlanningTime(state_->cursor().value());
}

// Opens the light curve on a page of its own, starting from the observations, fit, cursor and
// window that this page has at that moment. It does nothing without a navigator or without
// elements, which the curve needs. A missing place falls back to the default GeoPoint, as in
// refreshChart.
void CometDetailsPage::openFullScreen() {
  platform::ui::Navigator* navigator = platform::ui::Navigator::of(this);
  if (!navigator || !state_->comet().elements) return;
  const common::GeoPoint place = hooks_.place.value_or(common::GeoPoint{});
  auto* page = new CometLightCurveFullScreen(
      {.comet = state_->comet(),
       .observations = state_->observations(),
       .model = state_->model().value(),
       .cursor = state_->cursor().value(),
       .range = {state_->window().start, state_->window().end},
       .latitude = place.latitude,
       .longitude = place.longitude},
      messages_);
  // The push is a task; it runs detached because nothing here waits for the new page to close.
  platform::runDetached(navigator->push(
      std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "comets.light_curve"})));
}

}  // namespace orvane::planning
