/*
 * Lays out the date-time panel as a stack of sections whose heights and opacity follow the level
 * and position set by its host. setHostValues turns those two values into reveal shares, layoutFor
 * turns the shares into tops and heights, and layOut applies them to the widgets. Changes of the
 * slider state, clock, place or settings go through rebuildBody instead, which updates the shared
 * DateTimePanelState and may swap the position section for the calendar. An application-wide event
 * filter keeps that state informed of the pointers pressed on the panel.
 */
#include "home/date_time/ui/date_time_panel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSysInfo>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>

#include "common/context/planning_context.h"
#include "common/settings/ephemeris_settings.h"
#include "home/date_time/core/grab_bar_look.h"
#include "home/date_time/date_time_panel_sections.h"
#include "home/date_time/date_time_panel_settings.h"
#include "home/date_time/date_time_panel_state.h"
#include "home/date_time/time_slider_state.h"
#include "home/date_time/ui/handle_gestures.h"
#include "home/date_time/ui/panel_edge_shade.h"
#include "home/date_time/ui/panel_header.h"
#include "home/tour/feature_anchor_registry.h"
#include "platform/ui/opacity_fade.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

// Mouse moves are left out, since trackPointers records only presses and releases. TouchUpdate is
// needed because a further finger's press or release can arrive in it.
bool isPointerEvent(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      return true;
    default:
      return false;
  }
}

// Rounds to the nearest pixel: half of 101 gives 51. Shares outside 0..1 are clamped first.
int roundedShare(double factor, int height) { return static_cast<int>(std::lround(std::clamp(factor, 0.0, 1.0) * height)); }

}  // namespace

// The element id becomes the object name, which DateTimePanel also uses as the key of the feature
// tour's anchors.
RevealBox::RevealBox(const char* elementId, QWidget* parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(elementId));
}

// Takes ownership of the content and deletes the previous one at once, so never pass the widget it
// already holds; null just empties the box. setParent hides a widget, hence the show, and the
// direct resizeEvent call places the content even when the box keeps its size.
void RevealBox::setContent(QWidget* content) {
  delete content_;
  content_ = content;
  if (content_ == nullptr) return;
  content_->setParent(this);
  setFactor(factor_);
  content_->show();
  resizeEvent(nullptr);
}

// Sets only the fade and the pointer handling; the box's visible height comes from
// DateTimePanel::layoutFor, which uses the same share.
void RevealBox::setFactor(double factor) {
  factor_ = std::clamp(factor, 0.0, 1.0);
  if (content_ == nullptr) return;
  platform::ui::setFadeOpacity(content_, factor_);
  // A hidden section takes no pointers.
  content_->setAttribute(Qt::WA_TransparentForMouseEvents, factor_ <= 0);
}

// The full height, whatever the factor. A widget without a valid size hint reports -1, which
// counts as 0 here.
int RevealBox::contentHeight(int width) const {
  if (content_ == nullptr) return 0;
  if (content_->hasHeightForWidth()) return std::max(0, content_->heightForWidth(width));
  return std::max(0, content_->sizeHint().height());
}

// The box has no layout of its own, so a content's request for a new height would end here.
// Passing it to the parent lets DateTimePanel::event measure the sections again.
bool RevealBox::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest && parentWidget() != nullptr) {
    QCoreApplication::postEvent(parentWidget(), new QEvent(QEvent::LayoutRequest));
  }
  return QWidget::event(event);
}

// The event is null when setContent calls this directly; the base class must not see that.
void RevealBox::resizeEvent(QResizeEvent* event) {
  if (event != nullptr) QWidget::resizeEvent(event);
  // The content keeps its full height; the box clips its lower part.
  if (content_ != nullptr) content_->setGeometry(0, 0, width(), contentHeight(width()));
}

// Tops and heights in the panel's own coordinates, from top to bottom. The handle is missing
// because its place does not depend on the sections.
struct DateTimePanel::Layout {
  int headerTop = 0, headerHeight = 0;
  int toolsTop = 0, toolsHeight = 0;
  int separatorTop = 0, separatorHeight = 0;
  int timeRowTop = 0, timeRowHeight = 0;
  int positionTop = 0, positionHeight = 0;
  int sliderTop = 0, sliderHeight = 0;
  int ephemerisTop = 0, ephemerisHeight = 0;
  int total = 0;
};

// The order matters: callbacks and view are set before the header and sections receive the state,
// and every box must exist before the first rebuildBody, because layoutFor measures them all. The
// settings are loaded just before that first rebuild, so it already shows them.
DateTimePanel::DateTimePanel(DatePanelCallbacks callbacks, QWidget* parent, TimeSliderState* slider,
                             bool tourAnchors)
    : DatePanelView(parent), state_(std::make_unique<DateTimePanelState>(slider)), tourAnchors_(tourAnchors) {
  setObjectName(QStringLiteral("home.datetime"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  state_->callbacks = std::move(callbacks);
  state_->view = this;
  // Made first, so that the body's own controls lie over it.
  handle_ = new QWidget(this);
  handle_->setObjectName(QStringLiteral("dateTimePanelHandle"));
  attachHandleGestures(handle_, *state_);
  header_ = new PanelHeader(*state_, this);
  attachHandleGestures(header_, *state_);
  toolsArea_ = new QWidget(this);
  toolsArea_->setObjectName(QStringLiteral("dateTimePanelToolsArea"));
  separator_ = new PanelEdgeShade(this);
  separator_->setObjectName(QStringLiteral("dateTimePanelSeparator"));
  attachHandleGestures(separator_, *state_);

  const DateTimePanelSections& sections = dateTimePanelSections();
  timeRowBox_ = new RevealBox("home.datetime.time_row", this);
  if (sections.timeRow) timeRowBox_->setContent(sections.timeRow(*state_, timeRowBox_));
  // The time row moves the panel with vertical drags and scrubs with
  // sideways ones, but leaves taps to its cells.
  attachTimeRowGestures(timeRowBox_, *state_);
  positionBox_ = new RevealBox("home.datetime.position", this);
  attachStripGestures(positionBox_, *state_);
  sliderBox_ = new RevealBox("home.datetime.slider", this);
  if (sections.sliderRow) sliderBox_->setContent(sections.sliderRow(*state_, sliderBox_));
  ephemerisBox_ = new RevealBox("home.datetime.ephemeris_page", this);
  if (sections.ephemerisPage) ephemerisBox_->setContent(sections.ephemerisPage(*state_, ephemerisBox_));
  choosePositionSection();

  common::PlanningContext& context = common::PlanningContext::instance();
  listening_.push_back(state_->slider().addListener([this] { rebuildBody(); }));
  listening_.push_back(context.clock().addListener([this] { rebuildBody(); }));
  listening_.push_back(context.skyBodyPositions().addListener([this] { rebuildBody(); }));
  // The events builder is dropped before the rebuild, so that nothing made under the old settings
  // is used again.
  listening_.push_back(common::EphemerisSettings::instance().addListener([this] {
    state_->eventsNowBuilder.reset();
    rebuildBody();
  }));
  // Only the header is refreshed here. rebuildBody itself marks the state changed, so calling it
  // from this listener could go round in a circle.
  listening_.push_back(state_->updates.addListener([this] { header_->setFolded(
      panelFolded(state_->slider().scaleStep(), state_->slider().sliderPosition())); }));
  if (tourAnchors_) {
    for (RevealBox* box : {timeRowBox_, positionBox_, sliderBox_}) registerFeatureAnchor(box->objectName().toStdString(), box);
  }
  // The filter sits on the application because presses on child widgets do not reliably reach the
  // panel itself.
  qApp->installEventFilter(this);
  loadPanelSettings(*state_);
  rebuildBody();
}

// The filter, anchors and listeners go first, so that none of them reaches a panel half destroyed.
// The child widgets are deleted later, by the QWidget base and after state_ is gone, so their
// destructors must not use the state.
DateTimePanel::~DateTimePanel() {
  qApp->removeEventFilter(this);
  if (tourAnchors_) {
    for (RevealBox* box : {timeRowBox_, positionBox_, sliderBox_}) unregisterFeatureAnchor(box->objectName().toStdString(), box);
  }
  listening_.clear();
  state_->dispose();
}

// These four answer null while their box is empty, as when no factory is registered for the
// section.
QWidget* DateTimePanel::timeRow() const { return timeRowBox_->content(); }
QWidget* DateTimePanel::positionSection() const { return positionBox_->content(); }
QWidget* DateTimePanel::sliderRow() const { return sliderBox_->content(); }
QWidget* DateTimePanel::ephemerisPage() const { return ephemerisBox_->content(); }

// The shares must be stored in reveal_ before layOut, which reads them through layoutFor.
// updateGeometry tells the surrounding layout that the panel's height has changed.
void DateTimePanel::setHostValues(const DatePanelValues& values) {
  state_->level = values.level;
  state_->sliderHide = values.position;
  reveal_ = panelReveal(values.level, values.position);
  timeRowBox_->setFactor(reveal_.timeRow);
  positionBox_->setFactor(reveal_.position);
  sliderBox_->setFactor(reveal_.sliderRow);
  separator_->setFraction(reveal_.separator);
  separator_->setVisible(reveal_.separator > 0);
  // A dynamic property hands the level over without the panel having to know the page's type.
  if (QWidget* page = ephemerisBox_->content()) page->setProperty("panelLevel", values.level);
  updateGeometry();
  layOut();
}

// The place is updated first, so that a position section built by the next call already finds the
// new one in the state. Geometry comes last, when the new content can be measured.
void DateTimePanel::rebuildBody() {
  const common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
  state_->updatePlace(positions.latitude(), positions.longitude());
  choosePositionSection();
  header_->setFolded(panelFolded(state_->slider().scaleStep(), state_->slider().sliderPosition()));
  state_->markChanged();
  updateGeometry();
  layOut();
}

// Does nothing unless the mode crosses between calendar and the other modes, because setContent
// destroys the old section and its view state; moving from one non-calendar unit to another keeps
// the widget.
void DateTimePanel::choosePositionSection() {
  const bool calendar = isCalendarMode(state_->slider().sliderMode());
  if (calendarShown_ == calendar) return;
  calendarShown_ = calendar;
  const DateTimePanelSections& sections = dateTimePanelSections();
  const DateTimePanelSections::Factory& factory = calendar ? sections.calendarPages : sections.positionReadouts;
  positionBox_->setContent(factory ? factory(*state_, positionBox_) : nullptr);
  // This pointer must be renewed with every swap, since setContent has deleted the page it pointed
  // to.
  state_->calendarPagesArea = calendar ? positionBox_->content() : nullptr;
}

// Changes nothing, and serves both the height query and layOut, so the two agree. Sections are
// measured at the inner width and then cut to their share: a time row 80 high with share 0.5 takes
// 40. The gaps shrink by shares of their own, so a hidden section need not leave its gap behind.
DateTimePanel::Layout DateTimePanel::layoutFor(int width) const {
  const int inner = std::max(0, width - 2 * kSideInset);
  Layout layout;
  int y = kTopInset + kHeaderAbove;
  layout.headerTop = y;
  layout.headerHeight = header_->sizeHint().height();
  y += layout.headerHeight + kHeaderBelow;
  layout.toolsTop = y;
  // Without a layout the tools area takes no height at all.
  layout.toolsHeight = toolsArea_->layout() != nullptr ? toolsArea_->sizeHint().height() : 0;
  y += layout.toolsHeight;
  layout.separatorTop = y;
  layout.separatorHeight = separator_->shadeHeight();
  y += layout.separatorHeight;
  layout.timeRowTop = y;
  layout.timeRowHeight = roundedShare(reveal_.timeRow, timeRowBox_->contentHeight(inner));
  y += layout.timeRowHeight + roundedShare(reveal_.gapAfterTimeRow, kGapAfterTimeRow);
  layout.positionTop = y;
  layout.positionHeight = roundedShare(reveal_.position, positionBox_->contentHeight(inner));
  y += layout.positionHeight + roundedShare(reveal_.gapBeforeSlider, kGapBeforeSlider);
  layout.sliderTop = y;
  layout.sliderHeight = roundedShare(reveal_.sliderRow, sliderBox_->contentHeight(inner));
  y += layout.sliderHeight;
  layout.ephemerisTop = y;
  layout.ephemerisHeight = ephemerisBox_->contentHeight(inner);
  y += layout.ephemerisHeight;
  layout.total = y + panelBottomInset(QSysInfo::productType().toStdString(), 0);
  return layout;
}

int DateTimePanel::heightForWidth(int width) const {
  const int content = layoutFor(width).total;
  const QWidget* top = window();
  // Never taller than the window.
  if (top != nullptr && top != this) return std::min(content, std::max(0, top->height()));
  return content;
}

// Before the panel has a width, 640 stands in, because the height can only be computed for some
// width.
QSize DateTimePanel::sizeHint() const {
  const int width = this->width() > 0 ? this->width() : 640;
  return {width, heightForWidth(width)};
}

bool DateTimePanel::event(QEvent* event) {
  // A section's content changed its height (an ephemeris tool that builds
  // its view when first shown): the panel takes the new heights.
  if (event->type() == QEvent::LayoutRequest) {
    updateGeometry();
    layOut();
  }
  return DatePanelView::event(event);
}

void DateTimePanel::resizeEvent(QResizeEvent* event) {
  DatePanelView::resizeEvent(event);
  layOut();
}

// The rectangle reaches 18 px below the widget, so its lower rounded corners and bottom border are
// clipped away and the sheet ends straight.
void DateTimePanel::paintEvent(QPaintEvent*) {
  // A sheet over the map: the surface colour, rounded at the top.
  constexpr double kCornerRadius = 18;
  const platform::ui::ThemeColors& colors = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath sheet;
  sheet.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, kCornerRadius), kCornerRadius, kCornerRadius);
  painter.fillPath(sheet, platform::ui::withAlpha(colors.surface, 0.94));
  painter.setPen(QPen(platform::ui::withAlpha(colors.border, 0.6), 1));
  painter.drawPath(sheet);
}

// The sections get exactly the heights from layoutFor, even if heightForWidth was capped by the
// window; what does not fit is clipped at the panel's lower edge.
void DateTimePanel::layOut() {
  const Layout layout = layoutFor(width());
  const int inner = std::max(0, width() - 2 * kSideInset);
  handle_->setGeometry((width() - kHandleArea.width()) / 2, 0, kHandleArea.width(), kHandleArea.height());
  header_->setGeometry(kSideInset, layout.headerTop, inner, layout.headerHeight);
  toolsArea_->setGeometry(kSideInset, layout.toolsTop, inner, layout.toolsHeight);
  separator_->setGeometry(kSideInset, layout.separatorTop, inner, layout.separatorHeight);
  timeRowBox_->setGeometry(kSideInset, layout.timeRowTop, inner, layout.timeRowHeight);
  positionBox_->setGeometry(kSideInset, layout.positionTop, inner, layout.positionHeight);
  sliderBox_->setGeometry(kSideInset, layout.sliderTop, inner, layout.sliderHeight);
  ephemerisBox_->setGeometry(kSideInset, layout.ephemerisTop, inner, layout.ephemerisHeight);
}

bool DateTimePanel::eventFilter(QObject* watched, QEvent* event) {
  // Every object's events pass this application-wide filter, the browser
  // engine's own among them, whose objects carry no type information: only
  // pointer events are looked at, and the panel is found among the watched
  // object's parents without a cast.
  if (isPointerEvent(event->type()) && holds(watched)) trackPointers(event);
  return DatePanelView::eventFilter(watched, event);
}

// The object itself counts too, and so does anything parented to the panel as a QObject, even in a
// window of its own.
bool DateTimePanel::holds(const QObject* object) const {
  for (; object != nullptr; object = object->parent()) {
    if (object == this) return true;
  }
  return false;
}

// Keeps one entry in the state for each pressed pointer. The same press can pass the filter
// several times as Qt offers it to one object after another, so a known id is not entered again.
void DateTimePanel::trackPointers(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* press = static_cast<QMouseEvent*>(event);
      if (!state_->pointers.contains(0)) state_->pointerDown(0, press->globalPosition());
      break;
    }
    case QEvent::MouseButtonRelease:
      // With two buttons held, releasing one keeps the pointer down; it goes up when the last is
      // released.
      if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) state_->pointerUp(0);
      break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
      for (const QEventPoint& point : static_cast<QTouchEvent*>(event)->points()) {
        // Touch ids apart from the mouse's 0.
        const int id = point.id() + 1;
        // Touch point 0 becomes id 1, so a finger and the mouse can be down together without
        // sharing an entry.
        if (point.state() == QEventPoint::Pressed && !state_->pointers.contains(id)) {
          state_->pointerDown(id, point.globalPosition());
        } else if (point.state() == QEventPoint::Released || event->type() == QEvent::TouchCancel) {
          // A cancelled touch must lift its pointers as well, although its points need not report
          // Released; otherwise they would stay down in the state.
          state_->pointerUp(id);
        }
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace orvane::home
