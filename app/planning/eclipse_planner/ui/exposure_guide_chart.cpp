/*
 * Shows exposure rows as an EV chart in a framed box: the plot, a strip with an arrow at the
 * current time, and a legend. The plot turns the rows into curve inputs at each paint and maps a
 * tap back to the nearest row. Curves and legend take their subject colours from one function, so
 * they match. The arrow strip is a widget of its own with a one-second timer, so its ticks ask for
 * a repaint of the strip and not of the costlier plot.
 */
#include "planning/eclipse_planner/ui/exposure_guide_chart.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "common/l10n/view_message.h"
#include "common/net/network_time.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/controls/wrap_layout.h"
#include "planning/eclipse_planner/core/exposure_guide_chart_geometry.h"
#include "planning/eclipse_planner/sequence/core/sky_brightness_model.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

constexpr int kPlotHeight = 150;
constexpr int kMarkerHeight = 12;

// Keeps the order of the rows, so an index into the times is also an index into the rows; the tap
// handler relies on this.
std::vector<std::int64_t> rowTimes(const std::vector<EclipseExposureRow>& rows) {
  std::vector<std::int64_t> times;
  times.reserve(rows.size());
  for (const EclipseExposureRow& row : rows) times.push_back(row.time.millisecondsSinceEpoch());
  return times;
}

class ChartPlot : public QWidget {
 public:
  ChartPlot(const ExposureGuideChartParams& params, QWidget* parent) : QWidget(parent), params_(params) {
    setObjectName(QStringLiteral("exposureGuidePlot"));
    setFixedHeight(kPlotHeight);
    setMinimumWidth(120);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // The inputs are rebuilt here and not cached, so a repaint picks up the current theme colours,
    // skyglow and selection. The price is a subject light calculation for every row at each paint.
    paintExposureGuideChart(painter, size(), exposureGuideChartInputs(this, params_));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Without rows there is no nearest index to look up, so the check must come before the
    // indexing below.
    if (!params_.onRowTap || params_.rows.empty()) return;
    const std::vector<std::int64_t> times = rowTimes(params_.rows);
    params_.onRowTap(params_.rows[rowNearestChartX(times, event->position().x(), width())]);
  }

 private:
  // A reference, not a copy: the params must outlive every paint and tap of this plot.
  const ExposureGuideChartParams& params_;
};

class LegendSample : public QWidget {
 public:
  LegendSample(QColor colour, bool line, QWidget* parent) : QWidget(parent), colour_(colour), line_(line) {
    // The sample without a line is 9 by 9, which makes the ellipse filling its rect a round dot.
    setFixedSize(line ? 14 : 9, 9);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (line_) {
      paintLegendDash(painter, size(), colour_);
      return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    painter.drawEllipse(rect());
  }

 private:
  QColor colour_;
  bool line_;
};

}  // namespace

QColor exposureSubjectColor(common::ExposureSubject subject) {
  const auto& palette = common::currentPalette();
  switch (subject) {
    case common::ExposureSubject::background: return QColor::fromRgba(0xFF9E9E9E);
    case common::ExposureSubject::sun: return common::toQColor(palette.sun);
    case common::ExposureSubject::moon: return common::toQColor(palette.moon);
    case common::ExposureSubject::milkyWay: return common::toQColor(palette.milkyWay);
  }
  // Reached only for a value outside the enumerators handled above; it gives the same grey as the
  // background.
  return QColor::fromRgba(0xFF9E9E9E);
}

// Returns one series per subject, each as long as the rows, so index j means the same row in all
// of them. Slots start as NaN and stay so where the light model reports nothing for that subject:
// with three rows and the Moon reported at the first and last only, its series is ev, NaN, ev.
std::vector<ChartSubjectSeries> subjectEvSeries(const std::vector<EclipseExposureRow>& rows,
                                                const common::ExposureSubjectSet& subjects, double latitude,
                                                double longitude, double skyglowEv) {
  std::vector<ChartSubjectSeries> series;
  for (const common::ExposureSubject subject : subjects) {
    series.push_back({subject, std::vector<double>(rows.size(), NAN)});
  }
  for (std::size_t j = 0; j < rows.size(); ++j) {
    for (const SubjectLight& light :
         subjectEvsAt(rows[j].time.millisecondsSinceEpoch(), latitude, longitude, subjects, skyglowEv)) {
      for (ChartSubjectSeries& s : series) {
        if (s.subject == light.subject) s.evs[j] = light.ev;
      }
    }
  }
  return series;
}

ChartNowMarker::ChartNowMarker(std::int64_t firstMs, std::int64_t lastMs, std::function<std::int64_t()> nowMs,
                               QWidget* parent)
    : QWidget(parent), first_(firstMs), last_(lastMs), now_(std::move(nowMs)), ticker_(new QTimer(this)) {
  setObjectName(QStringLiteral("chartNowMarker"));
  // An empty clock function would throw when called, so it is replaced by the network-synced clock
  // before the first paint can ask for the time.
  if (!now_) now_ = [] { return common::syncedNowUtc().millisecondsSinceEpoch(); };
  setFixedHeight(kMarkerHeight);
  ticker_->setInterval(1000);
  // The tick stores nothing; the paint works out the position from the clock, so a late or skipped
  // tick causes no drift.
  QObject::connect(ticker_, &QTimer::timeout, this, [this] { update(); });
  ticker_->start();
}

std::optional<double> ChartNowMarker::arrowLeft() const { return nowMarkerLeft(first_, last_, now_(), width()); }

void ChartNowMarker::paintEvent(QPaintEvent*) {
  const std::optional<double> left = arrowLeft();
  if (!left) return;
  QPainter painter(this);
  const QColor accent = platform::ui::Theme::of(this).colors().accent;
  const QPixmap arrow = platform::ui::materialQIcon("arrow_drop_up", accent, 28).pixmap(28, 28);
  // The icon is 28 high but the strip only 12, so it is drawn from y = -9: its rows 9 to 20 land
  // inside the strip and the rest is clipped.
  painter.drawPixmap(QPointF(*left, -9), arrow);
}

ExposureGuideChartInputs exposureGuideChartInputs(const QWidget* context, const ExposureGuideChartParams& params) {
  const auto& colors = platform::ui::Theme::of(context).colors();
  ExposureGuideChartInputs in;
  in.rowTimesMs = rowTimes(params.rows);
  double skyglow = 0;
  // Skyglow counts as 0 both when no source is set and when the source has no value yet.
  if (params.skyglowEv) skyglow = params.skyglowEv().value_or(0);
  in.subjectSeries = subjectEvSeries(params.rows, params.subjects, params.latitude, params.longitude, skyglow);
  in.subjectColour = exposureSubjectColor;
  in.labelColour = colors.dimText;
  in.gridColour = colors.border;
  std::vector<double> bottom;
  for (const EclipseExposureRow& row : params.rows) {
    // With brackets on, the main curve is the bracket's top. For a row with ev 10, brightEv 12 and
    // darkEv 8 the curves get 12 and 8; with brackets off the main curve gets 10. A row lacking
    // both bracket values puts 10 in both curves, so they meet there.
    in.mainSeries.push_back(params.bracketsOn && row.brightEv ? *row.brightEv : row.ev);
    bottom.push_back(row.darkEv ? *row.darkEv : row.ev);
  }
  // The bottom values are gathered for every row, but handed over only with brackets on; otherwise
  // that series keeps its default.
  if (params.bracketsOn) in.bracketBottomSeries = std::move(bottom);
  in.curveColour = colors.accent;
  in.selectedTimeMs = params.selectedTimeMs;
  in.selectionColour = colors.text;
  in.peakTimeMs = params.peakTimeMs;
  in.measured = params.measured;
  in.measuredColour = colors.statusGood;
  return in;
}

std::vector<ChartLegendItem> chartLegendItems(const QWidget* context, const ExposureGuideChartParams& params) {
  const auto& colors = platform::ui::Theme::of(context).colors();
  std::vector<ChartLegendItem> items;
  for (const common::ExposureSubject subject : params.subjects) {
    const char* key = subject == common::ExposureSubject::background ? "text_background"
                      : subject == common::ExposureSubject::sun      ? "body_sun"
                      : subject == common::ExposureSubject::moon     ? "body_moon"
                                                                     : "text_milky_way";
    items.push_back({key, exposureSubjectColor(subject), false});
  }
  if (params.bracketsOn) {
    items.push_back({"exposure_guide_ev_chart_bracket_top", colors.accent, true});
    items.push_back({"exposure_guide_ev_chart_bracket_bottom", colors.accent, true});
  } else {
    // Once measured points exist, the single curve is labelled as predicted, to set it apart from
    // the actual values whose entry follows. The bracket labels do not change with measurements.
    items.push_back({params.measured.empty() ? "text_exposure" : "text_predicted", colors.accent, true});
  }
  if (!params.measured.empty()) items.push_back({"schedule_ae_legend_actual", colors.statusGood, false});
  return items;
}

ExposureGuideChart::ExposureGuideChart(ExposureGuideChartParams params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
  setObjectName(QStringLiteral("exposureGuideChart"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // A curve needs at least two rows and a subject. Otherwise the chart shrinks to nothing and
  // returns before the plot and marker are created, so code using them must allow for that.
  if (params_.rows.size() < 2 || params_.subjects.empty()) {
    setFixedSize(0, 0);
    return;
  }
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  auto* box = new QFrame(this);
  box->setObjectName(QStringLiteral("exposureGuideBox"));
  // The selector names this one frame because QLabel is also a QFrame: a plain QFrame rule would
  // put the border and background on the labels inside too.
  box->setStyleSheet(QStringLiteral("QFrame#exposureGuideBox { background: %1; border: 1px solid %2; border-radius: 10px; }")
                         .arg(colors.surfaceAlt.name(QColor::HexArgb), colors.border.name(QColor::HexArgb)));
  outer->addWidget(box);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(10, 8, 10, 8);
  column->setSpacing(4);
  auto* title = new QHBoxLayout;
  auto* icon = new QLabel(box);
  icon->setPixmap(platform::ui::materialQIcon("show_chart", colors.dimText, 14).pixmap(14, 14));
  title->addWidget(icon);
  auto* titleText = new QLabel(common::viewMessage(this, "exposure_guide_ev_chart_title"), box);
  titleText->setFont(theme.font(0.72, 700));
  QPalette palette = titleText->palette();
  palette.setColor(QPalette::WindowText, colors.text);
  titleText->setPalette(palette);
  title->addWidget(titleText, 1);
  column->addLayout(title);
  // Must be given the member params_: the constructor's argument has been moved from and ends with
  // the constructor, while the plot keeps a reference.
  plot_ = new ChartPlot(params_, box);
  column->addWidget(plot_);
  // The first and last rows bound the marker's time span, so the rows are expected in ascending
  // time. The check above guarantees that both exist.
  marker_ = new ChartNowMarker(params_.rows.front().time.millisecondsSinceEpoch(),
                               params_.rows.back().time.millisecondsSinceEpoch(), params_.nowMs, box);
  column->addWidget(marker_);
  auto* legend = new QWidget(box);
  legend->setObjectName(QStringLiteral("exposureGuideLegend"));
  auto* wrap = new common::WrapLayout(legend, 10, 4);
  wrap->setContentsMargins(0, 0, 0, 0);
  // The legend is filled once, here, while the plot reads the params at each paint. New subjects,
  // a bracket switch or the first measurement therefore need a new chart for the legend to agree
  // with the curves.
  for (const ChartLegendItem& item : chartLegendItems(this, params_)) {
    auto* entry = new QWidget(legend);
    auto* line = new QHBoxLayout(entry);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    line->addWidget(new LegendSample(item.colour, item.lineSample, entry), 0, Qt::AlignVCenter);
    auto* label = new QLabel(common::viewMessage(this, item.labelKey), entry);
    label->setFont(theme.font(0.85));
    QPalette dim = label->palette();
    dim.setColor(QPalette::WindowText, colors.dimText);
    label->setPalette(dim);
    line->addWidget(label);
    wrap->addWidget(entry);
  }
  column->addWidget(legend);
}

}  // namespace orvane::planning
