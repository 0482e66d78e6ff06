/*
 * Shows one activity chart over the whole screen and lets gestures zoom it and move its instant.
 * The chart area feeds each gesture into its state object, then repaints and calls back, and the
 * outer view answers by rewriting the radiant line for the new instant. Both widgets hold their
 * own copies of the chart, and painting overlays the state on a further copy, so the data they
 * were given stays as it was. The window is made full screen when the view is shown and set back
 * when it is hidden or destroyed.
 */
#include "planning/meteors/ui/meteor_chart_full_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

#include "common/widgets/cards/chart_legend.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/controls/themed_text.h"
#include "planning/meteors/meteor_shower_details_state.h"
#include "planning/meteors/meteor_texts.h"
#include "planning/meteors/ui/meteor_legend.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/navigator.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The state is built from chart_ because the parameter has been moved from by then, which relies
// on chart_ being declared ahead of state_. Gestures reach the state in one form, a start with the
// number of fingers and an x, followed by updates with a scale.
MeteorChartFullScreenArea::MeteorChartFullScreenArea(MeteorActivityChartPainter chart, std::function<void()> onChange,
                                                     QWidget* parent)
    : QWidget(parent), chart_(std::move(chart)), onChange_(std::move(onChange)),
      state_(chart_.rangeStart, chart_.rangeEnd, chart_.instant) {
  setObjectName("meteorChartFullScreenArea");
  setMinimumHeight(160);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  Theme::repaintOnChange(this);
  // One finger (or the mouse) moves the instant, two zoom; the wheel is the desktop's pinch.
  auto* gestures = new platform::ui::GestureTracker(this);
  gestures->onTap([this](QPointF at) {
    state_.scaleStart(1, at.x());
    changed();
  });
  gestures->onDragStart([this](const platform::ui::DragDetails& d) {
    state_.scaleStart(1, d.position.x());
    changed();
  });
  gestures->onDragUpdate([this](const platform::ui::DragDetails& d) {
    // One finger never zooms, so the scale is fixed at 1.
    state_.scaleUpdate(1, 1, d.position.x());
    changed();
  });
  gestures->onPinchStart([this](const platform::ui::PinchDetails& d) {
    state_.scaleStart(2, d.focalPoint.x());
    changed();
  });
  gestures->onPinchUpdate([this](const platform::ui::PinchDetails& d) {
    state_.scaleUpdate(2, d.scale, d.focalPoint.x());
    changed();
  });
  gestures->onWheel([this](const platform::ui::WheelDetails& d) {
    // A wheel has no start or end, so each step is played as a complete two-finger gesture at the
    // pointer. The power makes opposite steps cancel out: a delta of 120 gives a scale of about
    // 1.197 and -120 about 0.835, whose product is 1.
    state_.scaleStart(2, d.position.x());
    state_.scaleUpdate(2, std::pow(1.0015, d.delta.y()), d.position.x());
    changed();
  });
  gestures->onDoubleTap([this](QPointF) {
    state_.doubleTap();
    changed();
  });
}

// Overlaying on a copy leaves chart_ with the full range and the instant the view was opened with.
MeteorActivityChartPainter MeteorChartFullScreenArea::shownPainter() const {
  MeteorActivityChartPainter shown = chart_;
  shown.rangeStart = state_.visibleStart();
  shown.rangeEnd = state_.visibleEnd();
  shown.instant = state_.selectedInstant();
  shown.fullScreen = true;
  return shown;
}

// Call this after the state has been altered: the callback runs at once and reads the new instant,
// while update() only schedules the repaint.
void MeteorChartFullScreenArea::changed() {
  update();
  if (onChange_) onChange_();
}

void MeteorChartFullScreenArea::resizeEvent(QResizeEvent* event) {
  // Gestures arrive as pixel positions, so the state has to know the current width. Qt sends a
  // resize event before a widget is first shown, which sets it before any gesture.
  state_.setAvailableWidth(width());
  QWidget::resizeEvent(event);
}

void MeteorChartFullScreenArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  shownPainter().paint(painter, size(), this);
}

// The messages must not be null, as the title, the legend and the radiant line dereference them.
// The body reads the members because both parameters have been moved from.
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
        // Outside a navigator the button does nothing.
        if (auto* navigator = platform::ui::Navigator::of(this)) navigator->pop();
      },
      {});
  close->setObjectName("closeFullScreenChart");
  header->addWidget(close, 0, Qt::AlignTop);
  column->addLayout(header);
  // Both area_ and radiant_ are still null when this callback is created. That works because only
  // gestures call it, after the constructor has set them.
  area_ = new MeteorChartFullScreenArea(chart_, [this] {
    radiant_->setText(qText(radiantLine(*messages_, chart_.shower, area_->state().selectedInstant(), chart_.latitude,
                                        chart_.longitude)));
  });
  column->addWidget(area_, 1);
  auto* footer = new QHBoxLayout;
  // No gesture has happened yet, so the first text uses the instant the chart came with.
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

MeteorChartFullScreen::~MeteorChartFullScreen() { leaveFullScreen(); }

QString MeteorChartFullScreen::radiantText() const { return radiant_->text(); }

void MeteorChartFullScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  QWidget* top = window();
  // A window that was already full screen is left alone and madeFullScreen_ stays false, so
  // closing the view does not take it out of that mode. A view that is itself the window is not
  // switched either.
  if (top && top != this && !(top->windowState() & Qt::WindowFullScreen)) {
    top->setWindowState(top->windowState() | Qt::WindowFullScreen);
    madeFullScreen_ = true;
  }
}

void MeteorChartFullScreen::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  leaveFullScreen();
}

// Back to the window's own state, as edge-to-edge is on a phone.
void MeteorChartFullScreen::leaveFullScreen() {
  // Only the full-screen bit is cleared, so other bits such as maximised survive. Resetting the
  // flag afterwards turns the second call into a no-op when the destructor follows a hide.
  if (madeFullScreen_ && window()) window()->setWindowState(window()->windowState() & ~Qt::WindowFullScreen);
  madeFullScreen_ = false;
}

void MeteorChartFullScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Theme::of(this).colors().background);
}

}  // namespace orvane::planning
