#include "planning/meteors/ui/meteor_chart_full_screen.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

#include "common/widgets/cards/chart_legend.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "planning/meteors/meteor_shower_details_state.h"
#include "planning/meteors/meteor_texts.h"
#include "planning/meteors/ui/meteor_legend.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

// The mean distance of the touch points from their centre, and the centre.
std::pair<double, QPointF> spread(const QList<QEventPoint>& points) {
  QPointF centre;
  int count = 0;
  for (const QEventPoint& point : points) {
    if (point.state() == QEventPoint::Released) continue;
    centre += point.position();
    ++count;
  }
  if (count == 0) return {0, centre};
  centre /= count;
  double distance = 0;
  for (const QEventPoint& point : points) {
    if (point.state() != QEventPoint::Released) distance += QLineF(point.position(), centre).length();
  }
  return {distance / count, centre};
}

}  // namespace

MeteorChartFullScreenArea::MeteorChartFullScreenArea(MeteorActivityChartPainter chart, std::function<void()> onChange,
                                                     QWidget* parent)
    : QWidget(parent), chart_(std::move(chart)), onChange_(std::move(onChange)),
      state_(chart_.rangeStart, chart_.rangeEnd, chart_.instant) {
  setObjectName("meteorChartFullScreenArea");
  setAttribute(Qt::WA_AcceptTouchEvents);
  setMinimumHeight(160);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  Theme::repaintOnChange(this);
}

MeteorActivityChartPainter MeteorChartFullScreenArea::shownPainter() const {
  MeteorActivityChartPainter shown = chart_;
  shown.rangeStart = state_.visibleStart();
  shown.rangeEnd = state_.visibleEnd();
  shown.instant = state_.selectedInstant();
  shown.fullScreen = true;
  return shown;
}

void MeteorChartFullScreenArea::changed() {
  update();
  if (onChange_) onChange_();
}

bool MeteorChartFullScreenArea::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
      auto* touch = static_cast<QTouchEvent*>(event);
      const auto [distance, centre] = spread(touch->points());
      int pointers = 0;
      for (const QEventPoint& point : touch->points()) pointers += point.state() == QEventPoint::Released ? 0 : 1;
      if (event->type() == QEvent::TouchCancel) pointers = 0;
      // A change in the number of fingers starts the gesture again, as one recogniser does.
      if (pointers != touchPointers_ && pointers > 0) {
        state_.scaleStart(pointers, centre.x());
        pinchStartDistance_ = distance;
        changed();
      } else if (pointers > 0) {
        state_.scaleUpdate(pointers, pinchStartDistance_ > 0 ? distance / pinchStartDistance_ : 1, centre.x());
        changed();
      }
      touchPointers_ = pointers;
      event->accept();
      return true;
    }
    default:
      return QWidget::event(event);
  }
}

void MeteorChartFullScreenArea::resizeEvent(QResizeEvent* event) {
  state_.setAvailableWidth(width());
  QWidget::resizeEvent(event);
}

void MeteorChartFullScreenArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  shownPainter().paint(painter, size(), this);
}

void MeteorChartFullScreenArea::mousePressEvent(QMouseEvent* event) {
  state_.scaleStart(1, event->position().x());
  changed();
}

void MeteorChartFullScreenArea::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  state_.scaleUpdate(1, 1, event->position().x());
  changed();
}

void MeteorChartFullScreenArea::mouseDoubleClickEvent(QMouseEvent*) {
  state_.doubleTap();
  changed();
}

// The desktop's pinch: each wheel step zooms about the pointer.
void MeteorChartFullScreenArea::wheelEvent(QWheelEvent* event) {
  const double x = event->position().x();
  state_.scaleStart(2, x);
  state_.scaleUpdate(2, std::pow(1.0015, event->angleDelta().y()), x);
  changed();
  event->accept();
}

MeteorChartFullScreen::MeteorChartFullScreen(MeteorActivityChartPainter chart,
                                             std::shared_ptr<const common::AppLocalizations> messages, QWidget* parent)
    : QWidget(parent), messages_(std::move(messages)), chart_(std::move(chart)) {
  setObjectName("meteorFullScreenChart");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(14, 10, 14, 10);
  column->setSpacing(6);
  auto* header = new QHBoxLayout;
  auto* titles = new QVBoxLayout;
  titles->addWidget(new common::ThemedText(qText(meteorShowerName(chart_.shower, *messages_)),
                                           {.sizeFactor = 1.15, .weight = 700}));
  titles->addWidget(meteorLegend(*messages_, !chart_.observed.empty()));
  header->addLayout(titles, 1);
  auto* close = new common::RoundIconButton(
      "close",
      [this] {
        if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop();
      },
      {});
  close->setObjectName("closeFullScreenChart");
  header->addWidget(close, 0, Qt::AlignTop);
  column->addLayout(header);
  area_ = new MeteorChartFullScreenArea(chart_, [this] {
    radiant_->setText(qText(radiantLine(*messages_, chart_.shower, area_->state().selectedInstant(), chart_.latitude,
                                        chart_.longitude)));
  });
  column->addWidget(area_, 1);
  auto* footer = new QHBoxLayout;
  radiant_ = new common::ThemedText(
      qText(radiantLine(*messages_, chart_.shower, chart_.instant, chart_.latitude, chart_.longitude)),
      {.sizeFactor = 0.72, .weight = 700});
  radiant_->setObjectName("meteorFullScreenRadiant");
  footer->addWidget(radiant_, 1);
  footer->addWidget(new common::ThemedText(qText(messages_->message("meteor_fullscreen_hint")),
                                           {.sizeFactor = 0.72,
                                            .color = [](const auto& c) { return c.dimText; },
                                            .alignment = Qt::AlignRight,
                                            .maxLines = 2}),
                    1);
  column->addLayout(footer);
}

QString MeteorChartFullScreen::radiantText() const { return radiant_->text(); }

void MeteorChartFullScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Theme::of(this).colors().background);
}

}  // namespace orvane::planning
