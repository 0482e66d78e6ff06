/*
 * Shows a small callout over the selected marker or model, with its text and up to three buttons.
 * The page's overlay callback runs followCallout, which hides the callout or gathers its text,
 * anchor, room and actions from the page's state and hands them to setInputs. That method wraps
 * the text, sizes the widget and then places it, in this order, because the place depends on the
 * size. Taps and clicks read the stored inputs when they happen and run the action from the event
 * queue.
 */
#include "viewfinder/page/ui/selected_item_callout.h"

#include <QHBoxLayout>
#include <QMetaObject>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "common/format/length_formatters.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/gesture_tracker.h"
#include "platform/ui/material_icons.h"
#include "viewfinder/page/core/scene_layer_rules.h"
#include "viewfinder/page/core/selected_item_callout_rules.h"
#include "viewfinder/page/ui/selected_item_actions.h"
#include "viewfinder/page/ui/viewfinder_bottom_occupancy.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/painter/label_text_layout.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::viewfinder {
namespace {

constexpr double kMinimumWidth = 120;
constexpr double kMaximumWidth = 280;
// The text keeps this width even when the buttons would leave it less, so the callout can grow
// past its width limit.
constexpr double kMinimumTextWidth = 44;
// The room the buttons take from the width: the map button, then the
// scene and the edit buttons when they are shown.
constexpr double kMapButtonRoom = 41;
constexpr double kExtraButtonRoom = 34;
constexpr double kEditButtonRoom = 40;
constexpr double kAnchorGap = 12;
constexpr int kPadding = 6;
const QColor kFace(0, 0, 0, 184);

QToolButton* calloutButton(QWidget* parent, const char* name, int width) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setAutoRaise(true);
  button->setFixedSize(width, 36);
  button->setIconSize(QSize(20, 20));
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

// Runs `action` once the event that asked for it is over: the action may
// close the page and the callout with it.
void runSoon(QObject* context, const std::function<void()>& action) {
  // An empty action is dropped here, because calling an empty std::function throws.
  if (!action) return;
  QMetaObject::invokeMethod(
      context, [action] { action(); }, Qt::QueuedConnection);
}

// Pinned to the nearer edge when the room is narrower than the extent.
double placedWithin(double centre, double extent, double low, double high) {
  // For an extent of 100 between 0 and 300, a centre at 20 would start at -30 and is moved to 0,
  // and one at 280 would start at 230 and is moved to 200.
  if (high - low >= extent) return std::clamp(centre - extent / 2, low, high - extent);
  // With an extent of 100 between 0 and 80, a centre at 60 is nearer the high edge, so the start
  // is 80 - 100 = -20 and the overflow falls on the low side.
  return centre - low <= high - centre ? low : high - extent;
}

void followCallout(ViewfinderPage& page, SelectedItemCallout& callout) {
  const ViewfinderPageState& state = page.state();
  const std::optional<ViewfinderSelection>& selected = state.selectedItem;
  // The localization check guards setInputs, which dereferences the messages it finds above the
  // callout.
  if (!state.mounted || !selected || selected->isPeak || common::LocalizationScope::nearest(&page) == nullptr) {
    callout.hide();
    return;
  }
  // A copy, because the actions below outlive this call and the page's selection can be reset
  // before they run.
  const ViewfinderSelection item = *selected;
  const QPointer<ViewfinderPage> self(&page);
  SelectionCalloutInputs inputs;
  inputs.label = QString::fromStdString(calloutTitle(item));
  if (const std::optional<double> distance = calloutDistance(item)) {
    inputs.subtitle = QString::fromStdString(common::formatDistanceMeters(*distance));
  }
  const ScenePreviewCanvas* canvas = page.sceneCanvas();
  const common::PlanePoint anchor =
      turnViewPointToScreen(0, item.anchor, {double(canvas->width()), double(canvas->height())});
  // The anchor is first in the canvas's coordinates; the callout is placed in the page's, so it is
  // mapped before use.
  inputs.anchor = canvas->mapTo(&page, QPointF(anchor.x, anchor.y));
  const BodyRect& rail = state.panels.controlColumnRect;
  const BodyRect bounds = calloutBounds({.width = double(page.width()),
                                         .height = double(page.height()),
                                         .leftPanel = {},
                                         .rightPanel = rail,
                                         .topInset = state.fullscreen ? 0 : kTopBarOffset,
                                         .bottomInset = bottomOccupancy(page),
                                         .safeAreaBottom = 0});
  inputs.bounds = QRectF(QPointF(bounds.left, bounds.top), QPointF(bounds.right, bounds.bottom));
  inputs.orientation = 0;
  const auto onMap = [self, item] {
    if (self) showItemOnMap(*self, item);
  };
  inputs.onTap = onMap;
  inputs.onMap = onMap;
  // Without a scene point onExtra stays empty, and setInputs then hides the scene button.
  if (calloutScenePoint(item)) {
    inputs.onExtra = [self, item] {
      if (self) setSceneAtItem(*self, item);
    };
  }
  callout.setInputs(std::move(inputs));
  callout.show();
  callout.raise();
}

}  // namespace

SelectedItemCallout::SelectedItemCallout(QWidget* parent) : QWidget(parent) {
  setObjectName("viewfinderSelectionCallout");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kPadding + 4, kPadding, kPadding, kPadding);
  row->setSpacing(2);
  text_ = new QLabel(this);
  text_->setObjectName("calloutText");
  text_->setAlignment(Qt::AlignCenter);
  text_->setStyleSheet("color: white;");
  row->addWidget(text_);
  map_ = calloutButton(this, "calloutMap", 36);
  scene_ = calloutButton(this, "calloutScene", 34);
  edit_ = calloutButton(this, "calloutEdit", 36);
  map_->setIcon(platform::ui::materialQIcon("map_outlined", Qt::white, 20));
  scene_->setIcon(platform::ui::materialQIcon("push_pin_outlined", Qt::white, 20));
  edit_->setIcon(platform::ui::materialQIcon("edit", Qt::white, 20));
  row->addWidget(map_);
  row->addWidget(scene_);
  row->addWidget(edit_);
  auto* taps = new platform::ui::GestureTracker(text_);
  // The lambdas look up `inputs_` when the tap comes, so they need no new connection after
  // setInputs replaces the actions.
  taps->onTap([this](QPointF) { runSoon(this, inputs_.onTap); });
  connect(map_, &QToolButton::clicked, this, [this] { runSoon(this, inputs_.onMap); });
  connect(scene_, &QToolButton::clicked, this, [this] { runSoon(this, inputs_.onExtra); });
  connect(edit_, &QToolButton::clicked, this, [this] { runSoon(this, inputs_.onEdit); });
}

void SelectedItemCallout::setInputs(SelectionCalloutInputs inputs) {
  inputs_ = std::move(inputs);
  // Both lookups are dereferenced unchecked: the callout must already sit below a widget that
  // provides the messages.
  const auto viviz = l10n::viviz::Messages(*common::appMessagesOf(this));
  const auto cards = l10n::cards::Messages(*common::appLocalizationsOf(this));
  map_->setToolTip(QString::fromStdString(cards.textMap()));
  scene_->setToolTip(QString::fromStdString(viviz.hmselPinScene()));
  edit_->setToolTip(QString::fromStdString(viviz.actionEdit()));
  scene_->setVisible(static_cast<bool>(inputs_.onExtra));
  edit_->setVisible(static_cast<bool>(inputs_.onEdit));

  // At an odd number of quarter turns the bounds' height takes the place of their width as the
  // limit.
  const bool odd = inputs_.orientation % 2 != 0;
  // A room 1000 px wide gives the limit 280; with the scene button shown, 41 + 34 = 75 is reserved
  // and the text may take 205. A room under 120 px still counts as 120, and with all three buttons
  // the 5 px left over are raised to 44.
  const double limit = std::clamp(odd ? inputs_.bounds.height() : inputs_.bounds.width(), kMinimumWidth, kMaximumWidth);
  const double reserved =
      kMapButtonRoom + (inputs_.onExtra ? kExtraButtonRoom : 0) + (inputs_.onEdit ? kEditButtonRoom : 0);
  QString text = inputs_.label.trimmed().isEmpty() ? QString::fromStdString(viviz.hmselMarker()) : inputs_.label;
  if (inputs_.subtitle) text += QStringLiteral(" \u00B7 ") + *inputs_.subtitle;
  const LabelTextBlock block =
      layoutLabelText(text, labelFont(13, 600), std::max(kMinimumTextWidth, limit - reserved), 4, true);
  text_->setFont(block.font);
  text_->setText(block.lines.join(QLatin1Char('\n')));
  // Rounded up with 2 px to spare, so that a fraction of a pixel does not cut the widest line.
  text_->setFixedWidth(static_cast<int>(std::ceil(block.width)) + 2);
  // Must come before the placing below, which reads width() and height().
  adjustSize();

  // Away from the anchor in the direction of the view's top.
  static constexpr QPointF kTowards[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  // The double remainder also brings negative turns into 0 to 3: -1 gives -1, then 3, which points
  // left.
  const QPointF towards = kTowards[((inputs_.orientation % 4) + 4) % 4];
  // Half the callout is added so that the gap lies between the anchor and its edge: at a height of
  // 48 the centre stands 12 + 24 = 36 px away.
  const double along = kAnchorGap + (odd ? width() : height()) / 2.0;
  const QPointF centre = inputs_.anchor + towards * along;
  const QRectF& room = inputs_.bounds;
  move(static_cast<int>(std::lround(placedWithin(centre.x(), width(), room.left(), room.right()))),
       static_cast<int>(std::lround(placedWithin(centre.y(), height(), room.top(), room.bottom()))));
}

void SelectedItemCallout::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(255, 255, 255, 60), 1));
  painter.setBrush(kFace);
  // The half-pixel inset keeps the whole 1 px border inside the widget.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

void installSelectedItemCallout(ViewfinderPage& page) {
  auto* callout = new SelectedItemCallout;
  const QPointer<ViewfinderPage> self(&page);
  const QPointer<SelectedItemCallout> view(callout);
  // Weak pointers, as the page and the callout may each be gone when the callback is called.
  page.addOverlay(callout, [self, view] {
    if (self && view) followCallout(*self, *view);
  });
}

}  // namespace orvane::viewfinder
