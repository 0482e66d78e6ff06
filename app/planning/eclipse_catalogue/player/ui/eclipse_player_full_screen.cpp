/*
 * Lays out the player at full size and pushes it as a page of its own. The controls and the time
 * chip call into the shared player state, the state notifies the view's listener, and rebuild()
 * passes the new position to the canvas, the header and the controls. The page around the view
 * supplies the black ground and closes itself when the close button is tapped.
 */
#include "planning/eclipse_catalogue/player/ui/eclipse_player_full_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/shared_controls.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "planning/eclipse_catalogue/player/ui/eclipse_player_canvas.h"
#include "planning/eclipse_catalogue/player/ui/eclipse_player_controls.h"
#include "planning/eclipse_catalogue/player/ui/eclipse_player_header.h"
#include "platform/core/async.h"
#include "platform/ui/page_route.h"

namespace orvane::planning {

EclipsePlayerFullScreenView::EclipsePlayerFullScreenView(std::shared_ptr<EclipsePlayerState> state,
                                                         std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), state_(std::move(state)) {
  setObjectName(QStringLiteral("eclipsePlayerFullScreenView"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 8, 16, 16);
  column->setSpacing(0);
  auto* closeRow = new QHBoxLayout;
  closeRow->addStretch(1);
  close_ = new common::RoundIconButton("close", std::move(onClose),
                                       {.background = QColor(0, 0, 0, 0), .foreground = QColor(Qt::white),
                                        .tooltip = QString::fromStdString(
                                            common::appLocalizationsOf(parent)->message("action_close"))},
                                       this);
  close_->setObjectName(QStringLiteral("eclipsePlayerClose"));
  closeRow->addWidget(close_);
  column->addLayout(closeRow);
  // The parameter was moved into state_ and is null by now, so the state is reached through the
  // member. The callbacks below borrow this plain pointer and rely on the view's share to keep the
  // state alive.
  EclipsePlayerState* s = state_.get();
  // The zoom belongs to the state, so this canvas works on the same value as any other canvas
  // given it.
  canvas_ = new EclipsePlayerCanvas(s->zoom(), nullptr, this);
  column->addWidget(canvas_, 1);
  column->addSpacing(12);
  header_ = new EclipsePlayerHeader([s] { s->applyPlayerTime(); }, this);
  column->addWidget(header_);
  column->addSpacing(6);
  controls_ = new EclipsePlayerControls({.onPlayPause = [s] { s->togglePlayback(); },
                                         .onScrub = [s](double p) { s->scrubTo(p); },
                                         .onScrubEnd = [s](double p) { s->finishScrub(p); }},
                                        true, this);
  column->addWidget(controls_);
  // stateListener_ is declared after state_, so the handle is destroyed before the view gives up
  // its share of the state.
  stateListener_ = state_->addListener([this] { rebuild(); });
  // The listener only hears later changes, so a paused player needs this first fill to show its
  // position.
  rebuild();
}

void EclipsePlayerFullScreenView::rebuild() {
  showPlayerPosition(*state_, *canvas_, *header_, *controls_);
}

EclipsePlayerFullScreen::EclipsePlayerFullScreen(std::shared_ptr<EclipsePlayerState> state, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("eclipsePlayerFullScreen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The page hands its share of the state to the view and keeps none itself.
  view_ = new EclipsePlayerFullScreenView(std::move(state), [this] { common::closeSheetOrPop(this); }, this);
  column->addWidget(view_);
}

void EclipsePlayerFullScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The view has no painting of its own, so this black shows through its margins and behind the
  // header and controls.
  painter.fillRect(rect(), Qt::black);
}

void openPlayerFullScreen(const QWidget* context, std::shared_ptr<EclipsePlayerState> state) {
  platform::ui::Navigator* navigator = common::appNavigatorOf(context, true);
  // Without a navigator no page is built, and the share of the state passed in is released on
  // return.
  if (!navigator) return;
  // Built under the context, whose messages and theme its views read as they
  // are made; the route then takes it over.
  auto* page = new EclipsePlayerFullScreen(std::move(state), const_cast<QWidget*>(context));
  // The result of the push is not awaited, so the caller is not held up while the page is open.
  platform::runDetached(common::pushPage(
      context, std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = "eclipse.player"}),
      true));
}

}  // namespace orvane::planning
