/*
 * Turns changes of the map selection into one sheet widget at the foot of the map. A notifier
 * change queues a microtask, and rebuild then compares the new request with the shown one and
 * keeps, updates or replaces the sheet. layOut derives the geometry from the area, the sheet's
 * wanted height, the drag offset and the enter animation, and reportExtent passes the result on to
 * the map obstructions. Drags and wheel pulls both end in dismissSelectionSheet, which clears the
 * selection and leaves the removal to the next rebuild. The generation counter tells code still
 * holding an old sheet's context that its sheet is gone.
 */
#include "map/selection/ui/selection_sheet_host.h"

#include <QEvent>
#include <QLabel>
#include <QGuiApplication>
#include <QScreen>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "base/numeric_helpers.h"
#include "common/backend/signed_in_user.h"
#include "common/markers/local_marker_visibility.h"
#include "common/settings/theme_state.h"
#include "common/widgets/messages/snack_messages.h"
#include "common/widgets/messages/toast_card.h"
#include "map/selection/home_selection.h"
#include "map/selection/ports.h"
#include "map/selection/ui/selection_marker_view.h"
#include "map/selection/ui/selection_messages.h"
#include "map/selection/ui/selection_sheet_registry.h"
#include "map/state/home_map_obstructions.h"
#include "platform/core/log.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;

// The strip above the content: 9 + 4 + 9 = 22 pixels, so the handle bar has the same gap above and
// below it.
constexpr int kHandleArea = SelectionSheetHost::kHandleGap * 2 + SelectionSheetHost::kHandleHeight;
constexpr std::chrono::milliseconds kSwitchDuration{280};
// Entering starts fast and settles slowly; leaving starts slowly and speeds up.
constexpr platform::ui::CubicCurve kEnterCurve{0.215, 0.61, 0.355, 1.0};
constexpr platform::ui::CubicCurve kLeaveCurve{0.55, 0.055, 0.675, 0.19};
// Wheel events carry no reliable end, so 180 ms without another one counts as the end of a scroll.
constexpr int kScrollEndMs = 180;

}  // namespace

SelectionSheetHost::SelectionSheetHost(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("home_selection_sheet_host"));
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("home_selection_sheet_scroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The content scrolls by wheel and drag; a bar would narrow it.
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  // Wheel events reach the viewport before the scroll area acts on them, so the filter here can
  // turn an over-scroll at the top into a pull.
  scroll_->viewport()->installEventFilter(this);
  // Once the content stands below its top, the pull collected so far no longer counts, whatever
  // moved the bar.
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (value > scroll_->verticalScrollBar()->minimum()) scrollForward();
  });
  scrollEndTimer_.setSingleShot(true);
  scrollEndTimer_.setInterval(kScrollEndMs);
  connect(&scrollEndTimer_, &QTimer::timeout, this, [this] { endScroll(); });
  enter_ = std::make_unique<platform::ui::Animation>(platform::ui::Motion{kSwitchDuration, kEnterCurve},
                                                      platform::ui::Motion{kSwitchDuration, kLeaveCurve});
  enter_->setValue(1);
  enterListener_ = enter_->addListener([this] { layOut(); });
  Theme::repaintOnChange(this);
  // The selected location's marker on the map lives with the host.
  const QScreen* screen = QGuiApplication::primaryScreen();
  new SelectionMarkerView(screen != nullptr ? std::optional(screen->devicePixelRatio()) : std::nullopt, this);
  hide();
  subscribe();
  // Listeners hear only of later changes, so a selection made before the host existed needs this
  // direct build.
  rebuild(true);
}

// The leaving picture is a child of the parent widget, not of the host, so Qt would not delete it
// together with the host. Its listeners go first because they use leaving_ and leave_. The final
// report of zeros frees the map space that the sheet took.
SelectionSheetHost::~SelectionSheetHost() {
  leaveListeners_.clear();
  if (leaving_) delete leaving_.data();
  unsubscribe();
  ++*generation_;
  homeMapObstructions().reportSelectionSheetHeight(0, 0, 0);
}

void SelectionSheetHost::subscribe() {
  // A second call would register each listener twice, so it does nothing while handles are held.
  if (!listeners_.empty()) return;
  const auto selection = [this] { onSelectionChanged(); };
  listeners_.push_back(platform::listenToAll(
      {&selectedMapLocation(), &selectedPin(), &selectedOnlineMarkerId(), &selectedMarkerSid(), &selectedMarkerSids(),
       &selectedPlanShotSid(), &selectedTrackId(), &selectedAircraftId(), &selectedBuildingArea(),
       &mapCentreSelected(), &pasteModeActive()},
      selection));
  // The pins have a handler of their own because a sheet may move a pin itself, which must not
  // count as a new selection.
  listeners_.push_back(platform::listenToAll({&cameraPinLocation(), &scenePinLocation()}, [this] { onPinChanged(); }));
  // A palette change leaves key and request equal, and rebuild would keep the old sheet; the fresh
  // flag forces a new one.
  listeners_.push_back(common::paletteRevision().addListener([this] { scheduleRebuild(true); }));
}

void SelectionSheetHost::unsubscribe() { listeners_.clear(); }

void SelectionSheetHost::onSelectionChanged() {
  // Another selection wins over the paste sheet; turning the paste flag off
  // brings this handler back for the rebuild.
  if (pasteModeActive().value() && hasMapSelection()) {
    pasteModeActive().setValue(false);
    return;
  }
  runHomeRefreshCallbacks();
  dragOffset_ = 0;
  pullCount_ = 0;
  scheduleRebuild(false);
}

// While the sheet places the pin, only the rebuild is queued: the refresh callbacks do not run,
// and a drag or pull in progress keeps its values.
void SelectionSheetHost::onPinChanged() {
  if (placingPin_) {
    scheduleRebuild(false);
    return;
  }
  onSelectionChanged();
}

void SelectionSheetHost::scheduleRebuild(bool fresh) {
  // The flag adds up over the calls that share one rebuild: a selection change (false) and a
  // palette change (true) in one turn give a single fresh rebuild.
  freshPending_ = freshPending_ || fresh;
  if (rebuildPending_) return;
  rebuildPending_ = true;
  QPointer<SelectionSheetHost> self(this);
  // One operation sets several notifiers; the sheet is built once for all.
  platform::scheduleMicrotask([self] {
    // A direct rebuildNow clears the pending flag, so a microtask queued before it finds nothing
    // left to do.
    if (!self || !self->rebuildPending_) return;
    self->rebuildNow();
  });
}

void SelectionSheetHost::rebuildNow() {
  const bool fresh = freshPending_;
  rebuildPending_ = false;
  freshPending_ = false;
  rebuild(fresh);
}

// The callbacks may outlive the host and the sheet, so they hold a QPointer and share the counter
// instead of using the host directly. The generation is read here, which is why rebuild calls
// removeSheet, and with it the increment, before this: the other order would make stillShown false
// from the start.
SelectionSheetContext SelectionSheetHost::makeContext(const SelectionSheetRequest& request) {
  QPointer<SelectionSheetHost> self(this);
  const std::shared_ptr<int> generation = generation_;
  const int current = *generation_;
  SelectionSheetContext context;
  context.request = request;
  context.dismiss = [self](std::optional<std::string> name) {
    if (self) self->dismissSelectionSheet(std::move(name));
  };
  context.stillShown = [self, generation, current] { return self && *generation == current; };
  context.setPlacingPin = [self](bool placing) {
    if (self) self->placingPin_ = placing;
  };
  return context;
}

// Without a request the sheet leaves. With the same key and an equal request nothing happens
// unless fresh is set; with the same key and another request a sheet that implements
// SelectionSheetUpdates is updated in place and stays in the same generation. In all other cases a
// new sheet is built, and it slides in only if the kind word changed.
void SelectionSheetHost::rebuild(bool fresh) {
  const std::string kind = homeSelectionKind();
  const std::string markerTitle = selectionText(this, "hmsel_marker").toStdString();
  const std::optional<SelectionSheetRequest> request = selectionSheetFor(markerTitle, common::isStaffUser());
  if (!request) {
    startLeaving();
    removeSheet();
    kindWord_ = "none";
    return;
  }
  const bool sameKey = sheet_ && sheetKey_ == request->key;
  if (sameKey && !fresh) {
    if (request_ == request) return;
    if (auto* updates = dynamic_cast<SelectionSheetUpdates*>(sheet_.data())) {
      request_ = request;
      updates->selectionChanged(*request);
      layOut();
      return;
    }
  }
  const bool kindChanged = kind != kindWord_;
  // The picture must be taken before removeSheet, which hides the host and takes the content out.
  if (kindChanged) startLeaving();
  removeSheet();
  kindWord_ = kind;
  sheetKey_ = request->key;
  request_ = request;
  QWidget* built = SelectionSheetRegistry::instance().build(makeContext(*request));
  if (built == nullptr) {
    // sheet_ stays null here, so each later rebuild for this key tries the registry again;
    // remembering the key keeps the log to one line for it.
    if (missingKindLogged_ != request->key) {
      platform::logLine(std::string("[home-map] no selection sheet registered for ") +
                        std::string(selectionSheetKindName(request->kind)));
      missingKindLogged_ = request->key;
    }
    hide();
    reportExtent();
    return;
  }
  sheet_ = built;
  // The filter catches the sheet's layout requests, so that a change in its content's size changes
  // the host's height too.
  built->installEventFilter(this);
  scroll_->setWidget(built);
  show();
  raise();
  // Even after show() the host is not visible while a parent is hidden; the sheet then takes its
  // place without the slide.
  if (kindChanged && isVisible()) {
    enter_->setValue(0);
    enter_->forward();
  } else {
    enter_->setValue(1);
  }
  layOut();
}

// Slides a still picture of the old sheet down while the host is free to show the next one. Does
// nothing if no sheet is on screen, and a picture still sliding from an earlier change is dropped
// first.
void SelectionSheetHost::startLeaving() {
  QWidget* pane = parentWidget();
  if (!sheet_ || !isVisible() || pane == nullptr || width() <= 0 || height() <= 0) return;
  if (leaving_) delete leaving_.data();
  leaveListeners_.clear();
  auto* picture = new QLabel(pane);
  picture->setObjectName(QStringLiteral("home_selection_sheet_leaving"));
  picture->setAttribute(Qt::WA_TransparentForMouseEvents);
  picture->setPixmap(grab());
  picture->setGeometry(geometry());
  picture->show();
  // Under the sheet that enters, over the map.
  picture->stackUnder(this);
  leaving_ = picture;
  // Start and distance are copied because the host's own geometry changes during the slide. With
  // top 500 and height 300, a value of 0.5 puts the picture at 650.
  const int top = geometry().top();
  const int drop = height();
  leave_ = std::make_unique<platform::ui::Animation>(platform::ui::Motion{kSwitchDuration, kLeaveCurve});
  leaveListeners_.push_back(leave_->addListener([this, top, drop] {
    if (leaving_) leaving_->move(leaving_->x(), top + static_cast<int>(std::lround(leave_->value() * drop)));
  }));
  leaveListeners_.push_back(leave_->addStatusListener([this](platform::ui::AnimationStatus status) {
    if (status == platform::ui::AnimationStatus::completed && leaving_) leaving_->deleteLater();
  }));
  leave_->forward();
}

void SelectionSheetHost::removeSheet() {
  // Sheets built before this one see stillShown() turn false.
  ++*generation_;
  placingPin_ = false;
  if (sheet_) {
    // takeWidget hands ownership back to the host. The sheet is deleted later, not at once,
    // because one of its own handlers may still be running.
    QWidget* old = scroll_->takeWidget();
    if (old != nullptr) {
      old->hide();
      old->deleteLater();
    }
  }
  sheet_ = nullptr;
  sheetKey_.reset();
  request_.reset();
  hide();
  // The map hears of the empty sheet after this frame.
  QPointer<SelectionSheetHost> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self && !self->sheet_) self->reportExtent();
  });
}

// The area is in the parent's coordinates. Until a non-empty one is given, layOut sets no
// geometry.
void SelectionSheetHost::place(const QRect& area, int bottomInset) {
  area_ = area;
  bottomInset_ = bottomInset;
  // A new parent hides its children; a sheet that is up shows again.
  if (sheet_ && isHidden()) show();
  layOut();
}

// Gives the full height wanted, before layOut caps it. At width 640 the content gets 624, and
// content 300 high gives 22 + 300 + 8 = 330.
int SelectionSheetHost::sheetHeightFor(int width) const {
  if (!sheet_) return 0;
  const int inner = std::max(0, width - 2 * kInset);
  // The larger of what the layout asks for at this width and its least
  // height, so that a sheet that fits never shows a scroll bar.
  int content = sheet_->hasHeightForWidth() ? sheet_->heightForWidth(inner) : sheet_->sizeHint().height();
  content = std::max({content, sheet_->minimumSizeHint().height(), sheet_->minimumHeight()});
  return kHandleArea + std::max(0, content) + kInset;
}

void SelectionSheetHost::layOut() {
  if (!sheet_ || area_.isEmpty()) {
    reportExtent();
    return;
  }
  const QWidget* window = this->window();
  const int windowHeight = window != nullptr && window != this ? window->height() : area_.height();
  const int width = static_cast<int>(std::min<double>(
      {base::sheetContentWidth(area_.width()), static_cast<double>(kMaxWidth), static_cast<double>(area_.width())}));
  // In a window 800 high the limit is 480; a taller sheet is cut to that and its content scrolls.
  const int height =
      std::min(sheetHeightFor(width), static_cast<int>(std::floor(kMaxHeightFraction * windowHeight)));
  const double entering = (1 - enter_->value()) * height;
  const int left = area_.left() + (area_.width() - width) / 2;
  // QRect::bottom() is one less than top plus height, hence the + 1. For an area from 0 to 800
  // without inset, a sheet 330 high dragged by 20 and fully entered gets 799 + 1 - 330 + 20 = 490.
  const int top = area_.bottom() + 1 - bottomInset_ - height + static_cast<int>(std::lround(dragOffset_ + entering));
  setGeometry(left, top, width, height);
  scroll_->setGeometry(kInset, kHandleArea, std::max(0, width - 2 * kInset), std::max(0, height - kHandleArea - kInset));
  reportExtent();
}

void SelectionSheetHost::reportExtent() {
  double height = 0;
  double left = 0;
  double right = 0;
  if (sheet_ && isVisible()) {
    height = this->height();
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    left = origin.x();
    right = origin.x() + width();
  }
  // Only height and the horizontal edges count, so a drag or the enter slide, which move the sheet
  // vertically, send no reports. The initial -1 values let the first report through even when it
  // is all zeros.
  if (std::abs(height - reportedHeight_) <= 0.5 && left == reportedLeft_ && right == reportedRight_) return;
  reportedHeight_ = height;
  reportedLeft_ = left;
  reportedRight_ = right;
  homeMapObstructions().reportSelectionSheetHeight(height, left, right);
}

void SelectionSheetHost::dismissSelectionSheet(std::optional<std::string> savedMarkerName) {
  if (savedMarkerName) {
    if (!common::localMarkersVisible().value()) {
      const std::string name =
          savedMarkerName->empty() ? selectionText(this, "hmsel_marker_lower").toStdString() : *savedMarkerName;
      const QString text = selectionText(this, "hmsel_marker_saved_layer_off", {{"name", name}});
      common::SnackAction show{.label = selectionText(this, "hmsel_marker_show_layer"), .color = {}, .onPressed = [] { common::showLocalMarkersAgain(); }};
      common::showSnackMessage(this, text, show, std::chrono::seconds(6));
    } else {
      common::showSnackMessage(this, selectionText(this, "hmsel_marker_saved", {{"name", *savedMarkerName}}),
                               std::nullopt, std::chrono::seconds(2));
    }
  }
  // No layOut follows, so the host stays where the drag left it, and the leaving picture starts
  // its slide from there.
  dragOffset_ = 0;
  pullCount_ = 0;
  dismissHomeSelection();
}

void SelectionSheetHost::beginSheetDrag(double y) {
  dragStartY_ = y;
  dragStartOffset_ = dragOffset_;
  dragClock_.start();
  lastDragY_ = y;
  lastDragMs_ = 0;
  dragSpeed_ = 0;
}

void SelectionSheetHost::updateSheetDrag(double y) {
  if (!dragStartY_) return;
  // y is in host coordinates, which move with the offset: work in the
  // parent's frame by adding the offset applied since the press.
  const double travelled = y + (dragOffset_ - dragStartOffset_) - *dragStartY_;
  const qint64 now = dragClock_.elapsed();
  const double absolute = y + dragOffset_;
  // Speed comes from the last two moves: 16 pixels in 20 ms are 800 per second. Moves within the
  // same millisecond keep the earlier speed, which avoids a division by zero.
  if (now > lastDragMs_) dragSpeed_ = (absolute - lastDragY_) * 1000.0 / static_cast<double>(now - lastDragMs_);
  lastDragY_ = absolute;
  lastDragMs_ = now;
  dragOffset_ = std::max(0.0, dragStartOffset_ + travelled);
  layOut();
}

void SelectionSheetHost::endSheetDrag(double releaseSpeed) {
  if (!dragStartY_) return;
  dragStartY_.reset();
  // Either limit is enough, and both are strict: a slow drag of exactly 56 pixels springs back.
  if (dragOffset_ > kDismissOffset || releaseSpeed > kDismissSpeed) {
    dismissSelectionSheet();
    return;
  }
  dragOffset_ = 0;
  layOut();
}

void SelectionSheetHost::cancelSheetDrag() {
  dragStartY_.reset();
  dragOffset_ = 0;
  layOut();
}

// The first pull of a scroll starts the count at 0, and each one restarts the timer that ends the
// scroll. Dismissal waits for that end, so scrolling forward again before it calls the pull off.
void SelectionSheetHost::addPull(double pixels) {
  if (!scrolling_) {
    scrolling_ = true;
    pullCount_ = 0;
  }
  pullCount_ += pixels;
  scrollEndTimer_.start();
}

void SelectionSheetHost::scrollForward() { pullCount_ = 0; }

void SelectionSheetHost::endScroll() {
  scrolling_ = false;
  const bool dismiss = pullCount_ > kDismissPull;
  pullCount_ = 0;
  if (dismiss) dismissSelectionSheet();
}

void SelectionSheetHost::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  beginSheetDrag(event->position().y());
  event->accept();
}

void SelectionSheetHost::mouseMoveEvent(QMouseEvent* event) {
  updateSheetDrag(event->position().y());
  event->accept();
}

void SelectionSheetHost::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // A release after a pause has no speed left.
  const double speed = dragClock_.isValid() && dragClock_.elapsed() - lastDragMs_ < 100 ? dragSpeed_ : 0;
  endSheetDrag(speed);
  event->accept();
}

bool SelectionSheetHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    // Touchpads may give pixels; otherwise the angle is halved. A usual wheel notch of 120 gives
    // 60, so one notch up at the top exceeds the pull limit of 48 and dismisses the sheet when the
    // scroll ends.
    const double delta = !wheel->pixelDelta().isNull() ? wheel->pixelDelta().y() : wheel->angleDelta().y() / 2.0;
    QScrollBar* bar = scroll_->verticalScrollBar();
    if (delta > 0 && bar->value() <= bar->minimum()) {
      addPull(delta);
      return true;
    }
    if (delta < 0) scrollForward();
    scrolling_ = true;
    scrollEndTimer_.start();
    return false;
  }
  if (watched == sheet_ && event->type() == QEvent::LayoutRequest) {
    QPointer<SelectionSheetHost> self(this);
    // The filter runs before the sheet itself handles the request, so measuring waits until
    // control is back in the event loop.
    QTimer::singleShot(0, this, [self] {
      if (self) self->layOut();
    });
  }
  return QWidget::eventFilter(watched, event);
}

void SelectionSheetHost::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  reportExtent();
}

// Qt also sends this when a parent is hidden; isVisible() is false by then, so the map gets zeros
// although the sheet still exists.
void SelectionSheetHost::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  reportExtent();
}

void SelectionSheetHost::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  // The half-pixel inset puts the one-pixel border on whole pixels. The card reaches 12 below the
  // widget, so its bottom edge is never seen.
  card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, 12), 18, 18);
  // Opaque: the map's corner controls may stand under the sheet.
  painter.fillPath(card, colors.surface);
  painter.setPen(QPen(colors.border, 1));
  painter.drawPath(card);
  const QRectF handle((width() - kHandleWidth) / 2.0, kHandleGap, kHandleWidth, kHandleHeight);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors.dimText);
  painter.drawRoundedRect(handle, 2, 2);
}

}  // namespace orvane::map
