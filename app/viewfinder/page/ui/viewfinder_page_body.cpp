/*
 * Builds a page's layers from builder callbacks and lays them out over a full-size scene. A new
 * state, or a resize while the mini map is shown, discards the layer views and makes them again;
 * other resizes only move the existing ones. A rebuild first settles the values derived from the
 * state, then picks which layers show, builds those, and ends by placing and stacking them. The
 * bottom panel sits in a frame whose drag strip calls back through a reference to the body's own
 * state, so replacing that state in place also redirects the strip's callbacks.
 */
#include "viewfinder/page/ui/viewfinder_page_body.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/dialogs/popup_placement.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "platform/ui/theme.h"
#include "viewfinder/page/viewfinder_aim_record.h"

namespace orvane::viewfinder {
namespace {

using platform::ui::Theme;

constexpr int kRadius = 20;
constexpr int kShadowBlur = 14;
// The handle bar's 5 px with 16 px above and below, 37 in total; the bar is painted at y 16 with
// height 5, so these numbers have to change together.
constexpr int kStrip = 16 + 5 + 16;

// The full-width strip with the drag handle; it reports vertical drags.
class PanelDragStrip : public QWidget {
 public:
  // Keeps a reference, not a copy: the state passed in must outlive the strip.
  PanelDragStrip(const ViewfinderPageBodyState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setObjectName("viewfinderPanelHandle");
    setFixedHeight(kStrip);
    setCursor(Qt::SizeVerCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(common::withOpacity(Theme::of(this).colors().dimText, 0.6));
    painter.drawRoundedRect(QRectF((width() - 44) / 2.0, 16, 44, 5), 3, 3);
  }
  void mousePressEvent(QMouseEvent* event) override {
    // Global coordinates, because the strip sits at the panel's top edge and moves when the
    // panel's height changes; a local y would then shift under a resting pointer.
    last_ = event->globalPosition().y();
    if (state_.onPanelDragStart) state_.onPanelDragStart();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    const double y = event->globalPosition().y();
    // Reports the step since the previous event, not since the press, and downwards is positive:
    // from 600 to 590 gives -10, to 585 then -5.
    if (state_.onPanelDragUpdate) state_.onPanelDragUpdate(y - last_);
    // Runs after the callback, which may have led to a rebuild; the strip still exists here
    // because a rebuild only schedules the deletion of its views.
    last_ = y;
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    if (state_.onPanelDragEnd) state_.onPanelDragEnd();
  }

 private:
  const ViewfinderPageBodyState& state_;
  double last_ = 0;
};

// The bottom panel's frame: the background with rounded top corners over a
// shadow cast upwards, the drag strip, then the content.
class BottomPanelFrame : public QWidget {
 public:
  BottomPanelFrame(const ViewfinderPageBodyState& state, QWidget* content, QWidget* parent) : QWidget(parent) {
    setObjectName("viewfinderBottomPanel");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PanelDragStrip(state, this));
    auto* padded = new QWidget;
    auto* inner = new QVBoxLayout(padded);
    inner->setContentsMargins(18, 2, 18, state.safeArea.bottom() + 12);
    // The content arrives without a parent and becomes owned by the padded widget here, so it goes
    // when the frame goes.
    content->setParent(padded);
    inner->addWidget(content);
    // With a stored height the panel's size does not follow its content, so the content scrolls
    // inside it. Without one the content sits directly in the column and its size hint decides the
    // frame's height.
    if (state.bottomPanelStoredHeight) {
      auto* scroll = new QScrollArea(this);
      scroll->setObjectName("viewfinderBottomPanelScroll");
      scroll->setFrameShape(QFrame::NoFrame);
      scroll->setWidgetResizable(true);
      scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      scroll->viewport()->setAutoFillBackground(false);
      scroll->setWidget(padded);
      column->addWidget(scroll, 1);
    } else {
      padded->setParent(this);
      column->addWidget(padded);
    }
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }  // not through to the scene
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shadow: black at 28 % fading over the blur, 3 px upwards.
    for (int i = kShadowBlur; i > 0; --i) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(0, 0, 0, static_cast<int>(0.28 * 255 / kShadowBlur)));
      const QRectF shadow = QRectF(rect()).adjusted(-i / 2.0, -3 - i / 2.0, i / 2.0, 0);
      painter.drawRoundedRect(shadow, kRadius, kRadius);
    }
    QPainterPath frame;
    const QRectF box(rect());
    // Only the two top corners are curved; the lower ones stay square because the panel ends at
    // the page's bottom edge.
    frame.moveTo(box.left(), box.bottom());
    frame.lineTo(box.left(), box.top() + kRadius);
    frame.quadTo(box.left(), box.top(), box.left() + kRadius, box.top());
    frame.lineTo(box.right() - kRadius, box.top());
    frame.quadTo(box.right(), box.top(), box.right(), box.top() + kRadius);
    frame.lineTo(box.right(), box.bottom());
    frame.closeSubpath();
    painter.fillPath(frame, Theme::of(this).colors().background);
  }
};

// Returns null both for an empty builder and for a builder that made nothing, so callers must
// check the result. The explicit show is needed because a child added to a parent that is already
// visible stays hidden otherwise.
template <typename Builder, typename... Args>
QWidget* make(const Builder& builder, QWidget* parent, Args&&... args) {
  if (!builder) return nullptr;
  QWidget* view = builder(parent, std::forward<Args>(args)...);
  if (view != nullptr) view->show();
  return view;
}

}  // namespace

ViewfinderPageBody::ViewfinderPageBody(ViewfinderPageBodyLayers layers, ViewfinderPageBodyState state,
                                       QWidget* parent)
    : QWidget(parent), layers_(std::move(layers)), state_(std::move(state)) {
  setObjectName("viewfinderPageBody");
  rebuild();
}

void ViewfinderPageBody::setState(ViewfinderPageBodyState state) {
  state_ = std::move(state);
  rebuild();
}

void ViewfinderPageBody::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The mini map is given its height, which follows the screen's.
  if (shown_.miniMap) {
    rebuild();
  } else {
    place();
  }
}

void ViewfinderPageBody::rebuild() {
  for (QWidget* view : {scene_, listOverlay_, modeBar_, backButton_, informationPanel_, informationOverlay_, miniMap_,
                        bottomPanel_}) {
    // Later: a rebuild can come from a handler of one of these views.
    if (view != nullptr) {
      // Hidden at once, since deletion waits for the event loop and the old view would otherwise
      // stay visible next to its replacement.
      view->hide();
      view->deleteLater();
    }
  }
  // Cleared before anything is built, so that a layer which is switched off this time stays null
  // and place() never touches an outgoing view.
  scene_ = listOverlay_ = modeBar_ = backButton_ = informationPanel_ = informationOverlay_ = miniMap_ = bottomPanel_ =
      nullptr;
  // Has to come before the aim record and the builders, as the record is derived from the view
  // settings that this line completes.
  state_.view.renderScale = viewfinderRenderScale(state_.imageSource, state_.frameScaleFactor);
  viewfinderAimRecord().setValue(viewfinderAimOf(state_.view));
  // The attribute covers the child views too, so one flag on the body stops mouse input to the
  // layers.
  setAttribute(Qt::WA_TransparentForMouseEvents, !state_.active);

  // A copy, so the popup switch computed here does not end up in the page's own values. Only
  // whether a placement exists matters; the position itself is dropped.
  ViewfinderBodySwitches switches = state_.switches;
  switches.anchoredPopupPlacement = common::placePopupNearAnchor(this, 42).has_value();
  shown_ = viewfinderBodyLayers(switches);

  scene_ = make(layers_.scene, this);
  if (shown_.listOverlay) listOverlay_ = make(layers_.listOverlay, this);
  if (shown_.modeBar) modeBar_ = make(layers_.modeBar, this);
  if (shown_.backButton) {
    const QString tooltip = state_.switches.flagE ? state_.backTooltipAlternate : state_.backTooltip;
    // The handler looks up onBack when clicked, not when the button is built, so an unset callback
    // simply does nothing.
    auto* back = new common::RoundIconButton(
        "chevron_left", [this] { if (state_.onBack) state_.onBack(); }, {.tooltip = tooltip, .iconSize = 24}, this);
    back->setObjectName("viewfinderBack");
    back->show();
    backButton_ = back;
  }
  if (shown_.informationPanel) {
    // An odd number of quarter turns means the panel is on its side, and its orientation option is
    // then off. Comparing with 0 also covers negative turns: -1 % 2 is -1 in C++, which still
    // counts as odd.
    const bool side = state_.quarterTurns % 2 != 0;
    informationPanel_ = make(layers_.informationPanel, this, state_.quarterTurns, !side);
    if (informationPanel_ != nullptr) informationPanel_->setObjectName("viewfinderInformationPanel");
  }
  if (shown_.informationOverlay) informationOverlay_ = make(layers_.informationOverlay, this, state_.shellOverlayOff);
  if (shown_.miniMap) {
    // place() works out the same height from the same inputs for the geometry; if one call
    // changes, the other must too, or the map is told a different height from the one it gets.
    const MiniMapParams params{
        .expanded = state_.miniMapExpanded,
        .height = miniMapHeight(state_.miniMapStoredHeight, height(), state_.safeArea.top()),
        .groundScale = miniMapGroundScale(state_.cameraLatitude, state_.miniMapZoom)};
    miniMap_ = make(layers_.miniMap, this, params);
  }
  if (shown_.bottomPanel && layers_.bottomPanel) {
    // Built without a parent, unlike the other layers, because the frame adopts it; when the
    // builder returns null no empty frame is made.
    QWidget* content = layers_.bottomPanel(nullptr, bottomPanelFocalLength(state_.view, state_.frameWidthMm));
    if (content != nullptr) {
      bottomPanel_ = new BottomPanelFrame(state_, content, this);
      bottomPanel_->show();
    }
  }
  place();
}

void ViewfinderPageBody::place() {
  const QRect page = rect();
  const QMargins safe = state_.safeArea;
  if (scene_ != nullptr) scene_->setGeometry(page);
  if (listOverlay_ != nullptr) listOverlay_->setGeometry(page);
  if (modeBar_ != nullptr) {
    // A widget without a layout has a size hint of -1, so the height is kept at 1 or more.
    const int barHeight = std::max(modeBar_->sizeHint().height(), 1);
    // Leaves 68 px on both sides (136 together) within the safe area, the left side holding the
    // back button. A 400 px page without insets gives a bar of 264 px; a very narrow page gives 0
    // instead of a negative width.
    modeBar_->setGeometry(safe.left() + 68, safe.top() + 3, std::max(0, page.width() - safe.left() - safe.right() - 136),
                          barHeight);
  }
  if (backButton_ != nullptr) {
    backButton_->setGeometry(safe.left() + 10, safe.top() + 3, common::RoundIconButton::kSize,
                             common::RoundIconButton::kSize);
  }
  if (informationPanel_ != nullptr) {
    const InformationPanelPlacement placement =
        informationPanelPlacement(state_.quarterTurns, state_.cameraFrame, page.width(), page.height(),
                                  state_.keepClear, page.width());
    const QSize hint = informationPanel_->sizeHint();
    switch (placement.edge) {
      case InformationPanelPlacement::Edge::top: {
        const int width = std::max(0, page.width() - safe.left() - safe.right() - 2 * static_cast<int>(placement.sideMargin));
        // The width is fixed first because wrapped content may need more height when narrower; the
        // plain hint serves panels whose height does not depend on width.
        const int height = informationPanel_->hasHeightForWidth() ? informationPanel_->heightForWidth(width) : hint.height();
        informationPanel_->setGeometry(safe.left() + static_cast<int>(placement.sideMargin),
                                       safe.top() + static_cast<int>(placement.top), width, height);
        break;
      }
      case InformationPanelPlacement::Edge::left:
        // At the sides the panel keeps its hinted size and is centred on the full page height, not
        // on the safe area.
        informationPanel_->setGeometry(safe.left() + static_cast<int>(placement.inset), (page.height() - hint.height()) / 2,
                                       hint.width(), hint.height());
        break;
      case InformationPanelPlacement::Edge::right:
        // Measured back from the right edge: an 800 px page with a safe inset of 20, a placement
        // inset of 10 and a 200 px panel gives x = 570.
        informationPanel_->setGeometry(page.width() - safe.right() - static_cast<int>(placement.inset) - hint.width(),
                                       (page.height() - hint.height()) / 2, hint.width(), hint.height());
        break;
    }
  }
  if (informationOverlay_ != nullptr) informationOverlay_->setGeometry(page);
  if (miniMap_ != nullptr) {
    const int mapHeight = static_cast<int>(miniMapHeight(state_.miniMapStoredHeight, page.height(), safe.top()));
    miniMap_->setGeometry(0, page.height() - mapHeight, page.width(), mapHeight);
  }
  if (bottomPanel_ != nullptr) {
    // On wide pages the panel takes no more than the width available to modal sheets and is
    // centred; it always ends at the page's bottom edge.
    const int width = std::min(page.width(), common::modalSheetAvailableWidth(page.width()));
    const std::optional<double> stored = bottomPanelHeight(state_.bottomPanelStoredHeight, page.height());
    const int panelHeight = stored ? static_cast<int>(*stored) : bottomPanel_->sizeHint().height();
    bottomPanel_->setGeometry((page.width() - width) / 2, page.height() - panelHeight, width, panelHeight);
  }
  // Bottom to top, as the table orders them.
  for (QWidget* view : {scene_, listOverlay_, modeBar_, backButton_, informationPanel_, informationOverlay_, miniMap_,
                        bottomPanel_}) {
    // Raising puts a view above its siblings, so the last one present ends on top. The list's
    // order is therefore the stacking order, and a new layer has to be inserted at its right
    // place.
    if (view != nullptr) view->raise();
  }
}

}  // namespace orvane::viewfinder
