/*
 * Paints a row of action buttons and turns presses, holds, drags and wheel steps on it into taps,
 * scrolling or a new arrangement. rebuild derives the unique keys and the visible order from the
 * actions and the stored layout; slotList, slotRect and badgeRect turn that into places, which
 * painting and tap handling in edit mode both use. Changes made in edit mode go to
 * SheetActionLayoutStore and not straight into visibleKeys_; the listener set in the constructor
 * then calls rebuild. A press runs from mousePressEvent through holdTimer_ or mouseMoveEvent to
 * mouseReleaseEvent, with pressPoint_ and pressConsumed_ deciding whether it still counts as a
 * tap.
 */
#include "map/selection/ui/sheet_action_bar.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/l10n/message_lookup.h"
#include "map/selection/core/sheet_action_layout.h"
#include "map/selection/sheet_action_layout_store.h"
#include "map/selection/ui/selection_text_styles.h"
#include "map/surface/layer_toggle_row.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;

// Slots are told apart by comparing their key with these values, so no action key may equal one of
// them.
constexpr const char* kResetKey = "edit:reset";
constexpr const char* kDoneKey = "edit:done";
constexpr const char* kRemovedPrefix = "removed:";
constexpr double kBadgeSize = 20;
// Half of kBadgeSize: a badge is centred on the button's top edge, and its upper half needs this
// space inside the widget.
constexpr double kBadgeRoom = 10;
// Room beside an action's icon for its trailing mark.
constexpr double kTrailingRoom = 36;
constexpr double kEdgeZone = 40;
constexpr int kAutoScrollStep = 8;
constexpr int kAutoScrollMs = 16;
constexpr int kWigglePeriodMs = 300;
constexpr double kWiggleRadians = 0.03;
constexpr double kIconSize = 24;
constexpr double kCornerRadius = 12;
constexpr double kMoveSlop = 8;

// Falls back to the English text only on std::logic_error; other exceptions pass through to the
// caller.
QString message(const QWidget* context, const char* key, const char* english) {
  try {
    return QString::fromStdString(common::appLocalizationsOf(context)->message(key));
  } catch (const std::logic_error&) {
    // A bar shown outside the application's root (a bare test window).
    return QString::fromUtf8(english);
  }
}

}  // namespace

// The first of id, anchor id and icon that is present names the action; an icon without a known
// codepoint gives "icon:0". Two actions can share a base key, so rebuild passes the list through
// uniqueActionKeys before using it. Layouts are stored by these keys, so an action whose id or
// icon changes may no longer match its stored place.
std::string sheetActionBaseKey(const SheetAction& action) {
  if (action.id) return *action.id;
  if (action.anchorId) return *action.anchorId;
  const std::optional<char16_t> code = platform::ui::materialIconCodepoint(action.icon);
  return "icon:" + std::to_string(code ? static_cast<int>(*code) : 0);
}

SheetActionBar::SheetActionBar(std::vector<SheetAction> actions, std::optional<std::string> layoutId, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("sheet_action_bar"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Without tracking, move events arrive only while a mouse button is down.
  setMouseTracking(false);
  holdTimer_.setSingleShot(true);
  connect(&holdTimer_, &QTimer::timeout, this, [this] { onPressHeld(); });
  autoScrollTimer_.setInterval(kAutoScrollMs);
  connect(&autoScrollTimer_, &QTimer::timeout, this, [this] { autoScrollTick(); });
  // Only repaints at this pace; the angle comes from wiggleClock_, so a late tick does not slow
  // the wiggle.
  wiggleTimer_.setInterval(kAutoScrollMs);
  connect(&wiggleTimer_, &QTimer::timeout, this, [this] { update(); });
  storeListener_ = SheetActionLayoutStore::instance().addListener([this] {
    if (layoutId_) rebuild();
  });
  Theme::repaintOnChange(this, [this] {
    updateGeometry();
    update();
  });
  // Comes last because it runs rebuild, which relies on the members and the theme hook set up
  // above.
  setActions(std::move(actions), std::move(layoutId));
}

SheetActionBar::~SheetActionBar() {
  autoScrollTimer_.stop();
  wiggleTimer_.stop();
}

void SheetActionBar::setActions(std::vector<SheetAction> actions, std::optional<std::string> layoutId) {
  actions_ = std::move(actions);
  // Compared before layoutId_ is overwritten, so that repeated calls with the same id do not ask
  // the store to load again.
  const bool newLayout = layoutId != layoutId_;
  layoutId_ = std::move(layoutId);
  // Without an id storeVisible has nowhere to write, so edit mode would have no effect.
  if (!layoutId_ && editing_) leaveEditMode();
  if (newLayout && layoutId_) SheetActionLayoutStore::instance().ensureLoaded();
  rebuild();
}

// Order matters here: the keys come first, then the visible order, and only then the scroll limit
// and height that depend on them. Runs for new actions and for each store notification while a
// layout id is set, also in the middle of a drag.
void SheetActionBar::rebuild() {
  std::vector<std::string> baseKeys;
  baseKeys.reserve(actions_.size());
  for (const SheetAction& action : actions_) baseKeys.push_back(sheetActionBaseKey(action));
  defaultKeys_ = uniqueActionKeys(baseKeys);
  actionsByKey_.clear();
  // Maps a key to an index into actions_, so the map is valid only until actions_ is replaced;
  // setActions therefore ends in rebuild.
  for (std::size_t i = 0; i < defaultKeys_.size(); ++i) actionsByKey_[defaultKeys_[i]] = i;
  const std::optional<SheetActionLayout> stored =
      layoutId_ ? SheetActionLayoutStore::instance().layoutFor(*layoutId_) : std::nullopt;
  visibleKeys_ = stored ? applyLayout(*stored, defaultKeys_) : defaultKeys_;
  // The dragged button may have gone with the new actions or layout. Ending the drag here keeps
  // later key lookups valid, and the release that follows does nothing because the hold has
  // already set pressConsumed_.
  if (draggedKey_ && std::find(visibleKeys_.begin(), visibleKeys_.end(), *draggedKey_) == visibleKeys_.end()) {
    draggedKey_.reset();
  }
  registerAnchors();
  // Looks redundant but clamps the old offset again, since the row may have become shorter.
  setScroll(scroll_);
  updateGeometry();
  setFixedHeight(rowHeight());
  update();
}

// Runs on each rebuild, so anchoredIds_ keeps an id from being registered twice. The callback
// holds the id rather than an action or index and searches the current actions_, so it stays valid
// after setActions and does nothing once no action has that anchor.
void SheetActionBar::registerAnchors() {
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    const SheetAction& action = actions_[i];
    if (!action.anchorId) continue;
    if (std::find(anchoredIds_.begin(), anchoredIds_.end(), *action.anchorId) != anchoredIds_.end()) continue;
    anchoredIds_.push_back(*action.anchorId);
    const std::string anchor = *action.anchorId;
    anchorFeature(this, anchor, [this, anchor] {
      if (editing_) return;
      for (const SheetAction& current : actions_) {
        if (current.anchorId == anchor && current.onTap) current.onTap();
      }
    });
  }
}

std::vector<std::string> SheetActionBar::hiddenKeys() const {
  std::vector<std::string> hidden;
  for (const std::string& key : defaultKeys_) {
    if (std::find(visibleKeys_.begin(), visibleKeys_.end(), key) == visibleKeys_.end()) hidden.push_back(key);
  }
  return hidden;
}

// The order is a rule other methods build on: visible buttons first, so an index below
// visibleKeys_.size() is a visible action. With a and b visible and c removed, edit mode gives a,
// b, removed:c, edit:reset, edit:done.
std::vector<SheetActionBar::Slot> SheetActionBar::slotList() const {
  std::vector<Slot> all;
  for (const std::string& key : visibleKeys_) all.push_back({key, key, false});
  if (!editing_) return all;
  for (const std::string& key : hiddenKeys()) all.push_back({kRemovedPrefix + key, key, true});
  all.push_back({kResetKey, "", false});
  all.push_back({kDoneKey, "", false});
  return all;
}

int SheetActionBar::itemHeight() const { return selectionRowHeight(this); }

int SheetActionBar::rowHeight() const { return itemHeight() + (editing_ ? static_cast<int>(kBadgeRoom) : 0); }

// Must agree with the length of slotList. With five actions, one of them removed, it is 4 normally
// and 4 + 1 + 2 = 7 in edit mode, the 2 being Reset and Done.
int SheetActionBar::slotCount() const {
  return static_cast<int>(visibleKeys_.size()) + (editing_ ? static_cast<int>(hiddenKeys().size()) + 2 : 0);
}

// Depends on the mode through slotCount, so entering or leaving edit mode can change the width and
// move the buttons. A bar of width 0 passes no available width.
double SheetActionBar::buttonWidth() const {
  const std::optional<double> available = width() > 0 ? std::optional<double>(width()) : std::nullopt;
  return sheetActionButtonWidth(slotCount(), available, itemHeight());
}

double SheetActionBar::maxScroll() const {
  const int count = slotCount();
  // There is one gap fewer than buttons, and max keeps an empty row from counting a negative gap.
  const double content = count * buttonWidth() + std::max(0, count - 1) * kSheetActionGap;
  return std::max(0.0, content - width());
}

// The one place that writes scroll_. The value is clamped first and then rounded to whole pixels:
// with a limit of 100.6, a request for 130 gives 101.
void SheetActionBar::setScroll(double value) {
  const int clamped = static_cast<int>(std::lround(std::clamp(value, 0.0, maxScroll())));
  if (clamped == scroll_) return;
  scroll_ = clamped;
  update();
}

// Gives the box in widget coordinates with the scroll already subtracted, so it can lie outside
// the bar. An unknown key, or a removed, Reset or Done key outside edit mode, gives nullopt.
std::optional<QRectF> SheetActionBar::slotRect(const std::string& slotKey) const {
  const std::vector<Slot> all = slotList();
  const double w = buttonWidth();
  const double top = editing_ ? kBadgeRoom : 0;
  // While a button is dragged the others stand where a release now puts them.
  std::vector<std::string> order = visibleKeys_;
  if (draggedKey_) {
    const int drop = sheetActionDropIndex(dragX_, scroll_, grabFraction_, w, static_cast<int>(visibleKeys_.size()));
    order = moveKey(visibleKeys_, *draggedKey_, drop);
    if (slotKey == *draggedKey_) {
      // The dragged button follows the pointer at the point where it was grabbed: with dragX_ 200,
      // a fraction of 0.25 and a width of 80, its left edge is at 180.
      return QRectF(dragX_ - grabFraction_ * w, top, w, itemHeight());
    }
  }
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].key != slotKey) continue;
    std::size_t index = i;
    // Only visible buttons change places during a drag; removed ones, Reset and Done keep their
    // index from slotList.
    if (!all[i].hidden && i < visibleKeys_.size()) {
      index = static_cast<std::size_t>(std::find(order.begin(), order.end(), slotKey) - order.begin());
    }
    return QRectF(index * (w + kSheetActionGap) - scroll_, top, w, itemHeight());
  }
  return std::nullopt;
}

std::optional<QRectF> SheetActionBar::badgeRect(const std::string& slotKey) const {
  if (!editing_ || slotKey == kResetKey || slotKey == kDoneKey) return std::nullopt;
  const std::optional<QRectF> box = slotRect(slotKey);
  if (!box) return std::nullopt;
  // Centred on the top right corner. A box with right edge 100 and top 10 gives a badge from x 90
  // to 110 and y 0 to 20, which is why slotRect starts at kBadgeRoom in edit mode.
  return QRectF(box->right() - kBadgeSize / 2, box->top() - kBadgeSize / 2, kBadgeSize, kBadgeSize);
}

// Looks at x only, and the index counts through the whole slotList order, so callers must compare
// it with visibleKeys_.size() before using it on visibleKeys_.
std::optional<int> SheetActionBar::slotIndexAt(const QPointF& point) const {
  const std::optional<SheetActionHit> hit = sheetActionHitAt(point.x(), scroll_, buttonWidth(), slotCount());
  if (!hit) return std::nullopt;
  return hit->index;
}

QSize SheetActionBar::sizeHint() const {
  // Counts at least one button so that a bar without actions still has a width; each is taken to
  // be as wide as it is high.
  const int count = std::max(1, slotCount());
  const int w = static_cast<int>(count * itemHeight() + (count - 1) * kSheetActionGap);
  return {w, rowHeight()};
}

QSize SheetActionBar::minimumSizeHint() const { return {itemHeight(), rowHeight()}; }

void SheetActionBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressPoint_ = event->position();
  pressConsumed_ = false;
  holdTimer_.stop();
  const std::optional<int> index = slotIndexAt(event->position());
  if (editing_) {
    // In edit mode only visible buttons can be dragged. No hold starts on Reset, Done or a removed
    // button, so a slow press there still ends as a tap.
    if (index && *index < static_cast<int>(visibleKeys_.size())) holdTimer_.start(kDragPressMs);
    return;
  }
  const bool ownLongPress =
      index && *index < static_cast<int>(visibleKeys_.size()) &&
      static_cast<bool>(actions_[actionsByKey_.at(visibleKeys_[static_cast<std::size_t>(*index)])].onLongPress);
  // With neither a layout id nor a long press of its own, no timer runs, and a press of any length
  // counts as a tap on release.
  if (layoutId_ || ownLongPress) holdTimer_.start(kLongPressMs);
}

void SheetActionBar::elapseHoldForTesting() {
  if (!holdTimer_.isActive()) return;
  holdTimer_.stop();
  onPressHeld();
}

void SheetActionBar::onPressHeld() {
  if (!pressPoint_) return;
  // Set before anything else, so that the release after a hold does not also run the tap.
  pressConsumed_ = true;
  const std::optional<SheetActionHit> hit =
      sheetActionHitAt(pressPoint_->x(), scroll_, buttonWidth(), slotCount());
  const bool onVisible = hit && hit->index < static_cast<int>(visibleKeys_.size());
  if (editing_) {
    if (onVisible) {
      platform::services::playHaptic(platform::services::HapticKind::light);
      startDrag(visibleKeys_[static_cast<std::size_t>(hit->index)], hit->fraction);
    }
    return;
  }
  if (onVisible) {
    const SheetAction& action = actions_[actionsByKey_.at(visibleKeys_[static_cast<std::size_t>(hit->index)])];
    // An action's own long press wins over edit mode; such a bar is put into edit mode by holding
    // another button or a free part of the row.
    if (action.onLongPress) {
      platform::services::playHaptic(platform::services::HapticKind::light);
      action.onLongPress();
      return;
    }
  }
  if (!layoutId_) return;
  // The held button is handed over so that the same press goes on as a drag; a hold beside the
  // visible buttons enters edit mode without one.
  enterEditMode(onVisible ? std::optional(visibleKeys_[static_cast<std::size_t>(hit->index)]) : std::nullopt);
}

void SheetActionBar::enterEditMode(std::optional<std::string> dragKey) {
  platform::services::playHaptic(platform::services::HapticKind::light);
  // Has to be set before rowHeight and slotRect are called below, since both depend on it.
  editing_ = true;
  wiggleClock_.start();
  wiggleTimer_.start();
  setFixedHeight(rowHeight());
  updateGeometry();
  if (dragKey && pressPoint_) {
    // The row has new widths in edit mode: take the grab point anew.
    const std::optional<QRectF> box = slotRect(*dragKey);
    // For example, a press at x 105 on a box from 80 to 180 gives 0.25. The clamp covers a button
    // that has moved away from under the pointer with the new widths.
    const double fraction = box ? std::clamp((pressPoint_->x() - box->left()) / box->width(), 0.0, 1.0) : 0.5;
    startDrag(*dragKey, fraction);
  }
  update();
}

void SheetActionBar::startDrag(const std::string& key, double fraction) {
  draggedKey_ = key;
  grabFraction_ = fraction;
  // Starts from the press point, from which the pointer may have strayed by up to kMoveSlop; the
  // next move event or the release sets the exact place.
  dragX_ = pressPoint_ ? pressPoint_->x() : 0;
  update();
}

// Either moves the dragged button or scrolls the row. pressPoint_ is set only by the left button,
// so moves with another button alone are ignored.
void SheetActionBar::mouseMoveEvent(QMouseEvent* event) {
  if (!pressPoint_) return;
  const QPointF point = event->position();
  if (draggedKey_) {
    dragX_ = point.x();
    // In a bar 400 wide, x below 40 scrolls to the left and x above 360 to the right. The timer
    // keeps scrolling while the pointer rests there, when no move events arrive.
    const int direction = point.x() < kEdgeZone ? -1 : (point.x() > width() - kEdgeZone ? 1 : 0);
    autoScrollDirection_ = direction;
    if (direction != 0 && !autoScrollTimer_.isActive()) autoScrollTimer_.start();
    if (direction == 0) autoScrollTimer_.stop();
    update();
    return;
  }
  if (std::abs(point.x() - pressPoint_->x()) > kMoveSlop || std::abs(point.y() - pressPoint_->y()) > kMoveSlop) {
    // A press that travels is a scroll of the row, never a hold or a tap.
    holdTimer_.stop();
    pressConsumed_ = true;
    setScroll(scroll_ - (point.x() - pressPoint_->x()));
    // The next step is measured from here, so the distance already scrolled is not counted twice.
    // A press at 100 moved to 88 scrolls by 12, and 88 becomes the new start.
    pressPoint_ = point;
  }
}

void SheetActionBar::autoScrollTick() {
  if (!draggedKey_ || autoScrollDirection_ == 0) {
    autoScrollTimer_.stop();
    return;
  }
  // 8 px every 16 ms, about 500 px a second, until setScroll reaches either end.
  setScroll(scroll_ + autoScrollDirection_ * kAutoScrollStep);
  update();
}

void SheetActionBar::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressPoint_) return;
  holdTimer_.stop();
  if (draggedKey_) {
    // The drop place is worked out from dragX_, so it must hold the release point before
    // finishDrag runs.
    dragX_ = event->position().x();
    finishDrag(true);
  } else if (!pressConsumed_) {
    runTap(event->position());
  }
  pressPoint_.reset();
}

// Ends a drag, if there is one; with store false the order stays as it was before the drag.
void SheetActionBar::finishDrag(bool store) {
  autoScrollTimer_.stop();
  autoScrollDirection_ = 0;
  if (!draggedKey_) return;
  const std::string key = *draggedKey_;
  const int drop =
      sheetActionDropIndex(dragX_, scroll_, grabFraction_, buttonWidth(), static_cast<int>(visibleKeys_.size()));
  // Cleared only after the key is copied and the drop index is known, and before storing, so that
  // a rebuild started by the store listener finds no drag in progress.
  draggedKey_.reset();
  if (store) {
    const std::vector<std::string> order = moveKey(visibleKeys_, key, drop);
    // A button dropped on its old place writes nothing, so a sheet without an arrangement does not
    // get one from it.
    if (order != visibleKeys_) storeVisible(order);
  }
  update();
}

// Hands the new order to the store merged with what is stored already, or with an empty layout
// when there is nothing yet. visibleKeys_ is left alone, as rebuild is what sets it.
void SheetActionBar::storeVisible(const std::vector<std::string>& visible) {
  if (!layoutId_) return;
  SheetActionLayoutStore& store = SheetActionLayoutStore::instance();
  const SheetActionLayout current = store.layoutFor(*layoutId_).value_or(SheetActionLayout{});
  store.setLayout(*layoutId_, mergeLayout(current, defaultKeys_, visible));
}

// Outside edit mode a tap runs the action. In edit mode actions never run: a tap adds or removes a
// button, resets the layout or leaves edit mode, and a tap between the boxes does nothing.
void SheetActionBar::runTap(const QPointF& point) {
  if (!editing_) {
    const std::optional<int> index = slotIndexAt(point);
    if (!index || *index >= static_cast<int>(visibleKeys_.size())) return;
    const SheetAction& action = actions_[actionsByKey_.at(visibleKeys_[static_cast<std::size_t>(*index)])];
    if (action.onTap) action.onTap();
    return;
  }
  // Badges first: they stand over the corners of the buttons.
  for (const Slot& slot : slotList()) {
    const std::optional<QRectF> badge = badgeRect(slot.key);
    if (!badge || !badge->contains(point)) continue;
    if (slot.hidden) {
      std::vector<std::string> visible = visibleKeys_;
      // A button that is put back goes to the end of the visible ones, not to its earlier place.
      visible.push_back(slot.actionKey);
      storeVisible(visible);
    } else if (visibleKeys_.size() >= 2) {
      std::vector<std::string> visible;
      for (const std::string& key : visibleKeys_) {
        if (key != slot.actionKey) visible.push_back(key);
      }
      storeVisible(visible);
    }
    // Returns even when the last visible button could not be removed; otherwise the tap would
    // reach the button beneath and leave edit mode.
    return;
  }
  for (const Slot& slot : slotList()) {
    const std::optional<QRectF> box = slotRect(slot.key);
    if (!box || !box->contains(point)) continue;
    if (slot.key == kResetKey) {
      if (layoutId_) SheetActionLayoutStore::instance().resetLayout(*layoutId_);
    } else if (slot.key == kDoneKey) {
      leaveEditMode();
    } else if (slot.hidden) {
      std::vector<std::string> visible = visibleKeys_;
      visible.push_back(slot.actionKey);
      storeVisible(visible);
    } else {
      leaveEditMode();
    }
    return;
  }
}

void SheetActionBar::leaveEditMode() {
  // Stands before the editing_ check so that a running drag is dropped in any case; clearing
  // pressPoint_ as well makes the release of a press still held do nothing.
  finishDrag(false);
  holdTimer_.stop();
  pressPoint_.reset();
  if (!editing_) return;
  editing_ = false;
  wiggleTimer_.stop();
  // Needs editing_ to be false already: without the removed buttons, Reset and Done the row is
  // shorter, and the old offset may lie beyond its end.
  setScroll(scroll_);
  setFixedHeight(rowHeight());
  updateGeometry();
  update();
}

void SheetActionBar::wheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  const int step = delta.x() != 0 ? delta.x() : delta.y();
  if (maxScroll() <= 0 || step == 0) {
    // A row that fits leaves the event to the parent, so a sheet around it can still scroll with
    // the pointer over the bar.
    event->ignore();
    return;
  }
  // A usual wheel notch of 120 moves the row by 60 px. Horizontal movement is preferred when both
  // are present.
  setScroll(scroll_ - step / 2.0);
  event->accept();
}

void SheetActionBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The button width and scroll limit depend on the bar's width, so the offset is clamped again.
  setScroll(scroll_);
}

void SheetActionBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Repainting is enough, because paintSlot looks up the Reset and Done texts each time.
  if (event->type() == QEvent::LanguageChange) update();
}

void SheetActionBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const std::vector<Slot> all = slotList();
  // The position within the wiggle period from 0 to below 1: 750 ms gives 750 % 300 = 150, so 0.5.
  const double phaseTime =
      editing_ && wiggleClock_.isValid() ? (wiggleClock_.elapsed() % kWigglePeriodMs) / double(kWigglePeriodMs) : 0;
  std::optional<std::size_t> draggedIndex;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Slot& slot = all[i];
    if (draggedKey_ && slot.key == *draggedKey_) {
      draggedIndex = i;
      continue;
    }
    const std::optional<QRectF> box = slotRect(slot.key);
    // The margin keeps a button just outside the view painted, as its badge and tilt reach past
    // its box.
    if (!box || box->right() < -kBadgeSize || box->left() > width() + kBadgeSize) continue;
    painter.save();
    const bool wiggles = editing_ && slot.key != kResetKey && slot.key != kDoneKey;
    if (wiggles) {
      // Puts neighbours out of step: slots 0, 1 and 2 get 0, 0.63 and 0.26 of a period.
      const double phase = 0.13 * i + (i % 2 == 1 ? 0.5 : 0);
      const double radians = std::sin((phaseTime + phase) * 2 * std::numbers::pi) * kWiggleRadians;
      painter.translate(box->center());
      painter.rotate(radians * 180 / std::numbers::pi);
      painter.translate(-box->center());
    }
    // Also dims the badge drawn below, since the opacity lasts until restore.
    if (slot.hidden) painter.setOpacity(0.4);
    paintSlot(painter, slot, *box, static_cast<int>(i));
    if (const std::optional<QRectF> badge = badgeRect(slot.key)) {
      paintBadge(painter, *badge, slot.hidden, slot.hidden || visibleKeys_.size() >= 2);
    }
    painter.restore();
  }
  // The dragged button is painted last so that it lies above the others, a tenth larger and
  // without badge or wiggle.
  if (draggedIndex) {
    const Slot& slot = all[*draggedIndex];
    if (const std::optional<QRectF> box = slotRect(slot.key)) {
      painter.save();
      painter.translate(box->center());
      painter.scale(1.1, 1.1);
      painter.translate(-box->center());
      paintSlot(painter, slot, *box, static_cast<int>(*draggedIndex));
      painter.restore();
    }
  }
}

void SheetActionBar::paintSlot(QPainter& painter, const Slot& slot, const QRectF& box, int) const {
  const auto& colors = Theme::of(this).colors();
  QString label;
  std::string icon;
  const SheetAction* action = nullptr;
  bool highlighted = false;
  if (slot.key == kResetKey) {
    label = message(this, "action_reset", "Reset");
    icon = "restart_alt";
  } else if (slot.key == kDoneKey) {
    label = message(this, "action_done", "Done");
    icon = "check";
    highlighted = true;
  } else {
    action = &actions_[actionsByKey_.at(slot.actionKey)];
    label = action->label;
    icon = action->icon;
    highlighted = action->highlighted;
  }
  // An action that does nothing and carries no emphasis is drawn in text colours instead of the
  // accent, so it reads as information and not as a button.
  const bool inert = action != nullptr && !action->onTap && !action->onLongPress && !action->highlighted &&
                     !action->primary && !action->destructive;
  QColor fill = colors.surface;
  fill.setAlphaF(0.72);
  QColor border = colors.border;
  QColor iconColour = colors.accent;
  QColor labelColour = colors.accent;
  if (inert) {
    iconColour = colors.text;
    labelColour = colors.dimText;
  } else if (action != nullptr && action->primary) {
    iconColour = labelColour = border = colors.statusBad;
    fill = colors.statusBad;
    fill.setAlphaF(0.14);
  } else if (action != nullptr && action->destructive) {
    iconColour = labelColour = colors.statusBad;
  }
  // Comes after the other cases and so overrides their fill and text colours; a primary action
  // keeps its own border.
  if (highlighted) {
    fill = colors.accent;
    iconColour = labelColour = colors.accentInk;
  }
  QPainterPath path;
  // The half pixel inset centres the 1 px outline on whole pixels and keeps it inside the box.
  path.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
  painter.fillPath(path, fill);
  painter.setPen(QPen(border, 1));
  painter.drawPath(path);

  const QFont labelFont = Theme::of(this).font(0.85, 600);
  const QFontMetricsF metrics(labelFont);
  // Icon, a gap of 4 and one line of text are centred as a block: with a text height of 16 that is
  // 44, which leaves 8 above and below in a box 60 high.
  const double contentHeight = kIconSize + 4 + metrics.height();
  const double top = box.top() + (box.height() - contentHeight) / 2;
  // With a trailing mark the icon moves left, so that both stand about the middle.
  const double shift = action != nullptr && action->trailing ? kTrailingRoom / 2 : 0;
  const QRectF iconBox(box.left() + 4 - shift, top, box.width() - 8, kIconSize);
  if (action != nullptr && action->iconBuilder) {
    // The callbacks paint with this same painter; save and restore keep their pens and transforms
    // from reaching the label.
    painter.save();
    action->iconBuilder(painter, iconBox, iconColour);
    painter.restore();
  } else if (!icon.empty() && platform::ui::materialIconCodepoint(icon)) {
    platform::ui::paintMaterialIcon(painter, iconBox, icon, iconColour, kIconSize);
  }
  if (action != nullptr && action->trailing) {
    // The mark stands right of the centred icon, within the button.
    const double left = iconBox.center().x() + kIconSize / 2 + 2;
    // In a box from 0 to 100 the shifted icon has its centre at 32, so the mark starts at 46 and
    // is 50 wide. The max keeps a narrow button from giving a negative width.
    const QRectF trailingBox(left, top, std::max(0.0, box.right() - 4 - left), kIconSize);
    painter.save();
    painter.setFont(Theme::of(this).font(0.7, 700));
    action->trailing(painter, trailingBox, iconColour);
    painter.restore();
  }
  painter.setFont(labelFont);
  painter.setPen(labelColour);
  const QRectF labelBox(box.left() + 6, top + kIconSize + 4, box.width() - 12, metrics.height());
  painter.drawText(labelBox, Qt::AlignCenter, metrics.elidedText(label, Qt::ElideRight, labelBox.width()));
}

void SheetActionBar::paintBadge(QPainter& painter, const QRectF& badge, bool plus, bool active) const {
  const auto& colors = Theme::of(this).colors();
  painter.save();
  // Multiplies rather than sets the opacity, so dimming by the caller is kept. The remove badge of
  // the last visible button is drawn this way, as tapping it has no effect.
  if (!active) painter.setOpacity(painter.opacity() * 0.35);
  painter.setBrush(colors.surfaceAlt);
  painter.setPen(QPen(colors.border, 1.5));
  painter.drawEllipse(badge.adjusted(0.75, 0.75, -0.75, -0.75));
  platform::ui::paintMaterialIcon(painter, badge, plus ? "add" : "remove", colors.text, 14);
  painter.restore();
}

}  // namespace orvane::map
