/*
 * Runs a step-by-step guide drawn over its parent widget. A step change builds a fresh card with
 * buildCard and then calls relayout, in that order, because a new card has no place or stacking of
 * its own until relayout gives it one. relayout looks up the current target, stores it in
 * spotlight_ and derives the places of the barrier and card from it; paintEvent only draws what
 * was stored. Controls asked for as targets are watched through an event filter, so that their
 * moves lead back into relayout.
 */
#include "home/welcome_guide/ui/welcome_guide.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <array>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/controls/input_shield.h"
#include "common/widgets/controls/shared_controls.h"
#include "home/welcome_guide/ui/welcome_guide_card.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/animation.h"
#include "platform/ui/box_shadow.h"
#include "platform/ui/corner_radii.h"
#include "platform/ui/opacity_fade.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

// The desktop window has no system bars over it.
constexpr double kTopSafeInset = 0;
constexpr int kCloseTop = 8;
constexpr int kCloseRight = 12;


QRectF toQRect(const PlaneRect& r) { return {r.x, r.y, r.width, r.height}; }
PlaneRect toPlaneRect(const QRectF& r) { return {r.x(), r.y(), r.width(), r.height()}; }

QString stepTitle(const l10n::viviz::Messages& texts, CoachMarkStep step) {
  switch (step) {
    case CoachMarkStep::dateTimeOpen: return QString::fromStdString(texts.welcomeGuideTitleDatetime());
    case CoachMarkStep::dateTimeScrub: return QString::fromStdString(texts.welcomeGuideTitleDatetimeScrub());
    case CoachMarkStep::dateTimeMode: return QString::fromStdString(texts.welcomeGuideTitleDatetimeMode());
    case CoachMarkStep::map: return QString::fromStdString(texts.welcomeGuideTitleMap());
    case CoachMarkStep::pins: return QString::fromStdString(texts.welcomeGuideTitlePins());
    case CoachMarkStep::marker: return QString::fromStdString(texts.welcomeGuideTitleMarker());
    case CoachMarkStep::mapLayers: return QString::fromStdString(texts.hmprefsMapLayers());
  }
  // Reached only for a value outside the listed steps, which gets an empty title.
  return {};
}

QString stepBody(const l10n::viviz::Messages& texts, CoachMarkStep step) {
  switch (step) {
    case CoachMarkStep::dateTimeOpen: return QString::fromStdString(texts.welcomeGuideBodyDatetime());
    case CoachMarkStep::dateTimeScrub: return QString::fromStdString(texts.welcomeGuideBodyDatetimeScrub());
    case CoachMarkStep::dateTimeMode: return QString::fromStdString(texts.welcomeGuideBodyDatetimeMode());
    case CoachMarkStep::map: return QString::fromStdString(texts.welcomeGuideBodyMap());
    case CoachMarkStep::pins: return QString::fromStdString(texts.welcomeGuideBodyPins());
    case CoachMarkStep::marker: return QString::fromStdString(texts.welcomeGuideBodyMarker());
    case CoachMarkStep::mapLayers: return QString::fromStdString(texts.welcomeGuideBodyLayers());
  }
  return {};
}

}  // namespace

WelcomeGuide::WelcomeGuide(WelcomeGuideInputs inputs, QWidget* parent) : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("welcomeGuide"));
  // The guide paints the spotlight and lets the pointer through; the barrier,
  // the close button and the card stand beside it on the same parent, above
  // it, since a widget that lets the pointer through hides its children from
  // the pointer too.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  barrier_ = new common::InputShield(parent);
  barrier_->setObjectName(QStringLiteral("welcomeGuideBarrier"));
  const auto& colors = platform::ui::Theme::of(parent).colors();
  const l10n::cards::Messages cards(*common::appLocalizationsOf(parent));
  close_ = new common::RoundIconButton(
      "close", [this] { if (inputs_.onFinish) inputs_.onFinish(); },
      {.background = common::withOpacity(colors.surface, 0.9), .foreground = colors.text,
       .tooltip = QString::fromStdString(cards.actionClose()), .iconSize = 20},
      parent);
  close_->setObjectName(QStringLiteral("welcomeGuideClose"));
  barrier_->show();
  close_->show();
  fade_ = std::make_unique<platform::ui::Animation>(platform::ui::Motion{kCardFade, platform::ui::curves::easeOut});
  // The fade drives two things: the card's own opacity, and the card's shadow, which this widget
  // paints itself and so has to be repainted on each change of the value.
  fadeListener_ = fade_->addListener([this] {
    if (card_) platform::ui::setFadeOpacity(card_, fade_->value());
    update();
  });
  if (parent) setGeometry(parent->rect());
  // buildCard reads the current step, so the inputs must hold at least one step here. The geometry
  // is set before it because relayout places all parts by this widget's size.
  buildCard();
  relayout();
}

// The listener goes first, so that stopping the fade can no longer call into a guide that is being
// torn down. The three parts are siblings rather than children and have to be deleted by hand; if
// the parent has already deleted one, its QPointer is null and the delete does nothing.
WelcomeGuide::~WelcomeGuide() {
  fadeListener_.remove();
  if (fade_) fade_->stop();
  delete card_;
  delete close_;
  delete barrier_;
}

CoachMarkStep WelcomeGuide::currentStep() const { return currentWelcomeGuideStep(inputs_.steps, stepIndex_); }

WelcomeGuideCard* WelcomeGuide::card() const { return card_.data(); }

double WelcomeGuide::cardOpacity() const { return fade_->value(); }

// The index changes only when there is a next step. With three steps, index 1 moves to 2 and gets
// a new card, while at index 2 there is no next index, so onFinish runs and the card stays as it
// is.
void WelcomeGuide::next() {
  const std::optional<int> index = welcomeGuideNextIndex(stepIndex_, static_cast<int>(inputs_.steps.size()));
  if (!index) {
    if (inputs_.onFinish) inputs_.onFinish();
    return;
  }
  stepIndex_ = *index;
  buildCard();
  relayout();
}

void WelcomeGuide::back() {
  const int index = welcomeGuideBackIndex(stepIndex_);
  // On the first step the index comes back unchanged; leaving here keeps the present card and does
  // not start its fade again.
  if (index == stepIndex_) return;
  stepIndex_ = index;
  buildCard();
  relayout();
}

// Replaces the card with one for stepIndex_ and starts its fade. The texts are looked up on every
// call, and the caller must run relayout afterwards to size the card and lift it above the
// barrier.
void WelcomeGuide::buildCard() {
  const l10n::viviz::Messages texts(*common::appMessagesOf(this));
  const l10n::cards::Messages cards(*common::appLocalizationsOf(this));
  const int count = static_cast<int>(inputs_.steps.size());
  const CoachMarkStep step = currentStep();
  QString body = stepBody(texts, step);
  // The level is read as the card is built.
  if (step == CoachMarkStep::dateTimeOpen && inputs_.panelLevel && showsDragMoreHint(inputs_.panelLevel()))
    body += QLatin1Char(' ') + QString::fromStdString(texts.welcomeGuideHintDragMore());
  const bool last = welcomeGuideOnLastStep(stepIndex_, count);
  WelcomeGuideCardInputs card{
      .title = stepTitle(texts, step),
      .body = body,
      .stepIndex = stepIndex_,
      .stepCount = count,
      .nextLabel = QString::fromStdString(last ? cards.actionDone() : texts.welcomeGuideActionNext()),
      .backLabel = QString::fromStdString(texts.textBack()),
      .canGoBack = stepIndex_ > 0,
      .onBack = [this] { back(); },
      .onNext = [this] { next(); },
  };
  // This can run inside a click on the old card's own button, so the old card must outlive the
  // call; deleting it at once would destroy the button while it is still emitting its signal.
  // card_ then points to the new card only.
  if (card_) card_->deleteLater();
  card_ = new WelcomeGuideCard(std::move(card), parentWidget());
  card_->setProperty("stepIndex", stepIndex_);
  // Made transparent before it is shown, so that the card does not flash at full opacity ahead of
  // the fade.
  platform::ui::setFadeOpacity(card_, 0);
  card_->show();
  // Starting again from 0 gives the new card a whole fade even if the previous one was still
  // running.
  fade_->setValue(0);
  fade_->forward();
}

// Adds a control once, however often relayout asks for it. Controls of earlier steps stay watched,
// and the entry of a destroyed control turns null, so a later control at the same address is not
// mistaken for it.
void WelcomeGuide::watch(QWidget* control) {
  if (!control) return;
  for (const QPointer<QWidget>& watched : watched_)
    if (watched == control) return;
  control->installEventFilter(this);
  watched_.emplace_back(control);
}

// Gives the control's rectangle in this widget's coordinates, or none if there is no control, it
// is hidden or it has an empty size.
std::optional<QRectF> WelcomeGuide::anchorRect(WelcomeGuideAnchor anchor) {
  QWidget* control = inputs_.anchor ? inputs_.anchor(anchor) : nullptr;
  // Watched before the visibility test, so that a control that is hidden now brings the target
  // back through its Show event.
  watch(control);
  std::optional<PlaneRect> laidOut;
  if (control && control->isVisibleTo(window()) && !control->size().isEmpty()) {
    // Going through global coordinates works wherever the control sits in the widget tree, since
    // it need not share a parent with the guide.
    const QPoint topLeft = mapFromGlobal(control->mapToGlobal(QPoint(0, 0)));
    laidOut = toPlaneRect(QRectF(topLeft, QSizeF(control->size())));
  }
  const std::optional<PlaneRect> grown = welcomeGuideAnchorRect(laidOut);
  if (!grown) return std::nullopt;
  return toQRect(*grown);
}

// Most steps take the rectangle of one control. The map step has no control and is worked out from
// the guide's size, and the pins step joins two rectangles, either of which may be missing.
std::optional<QRectF> WelcomeGuide::targetOfStep(CoachMarkStep step) {
  std::optional<PlaneRect> rect;
  const auto plane = [](std::optional<QRectF> r) -> std::optional<PlaneRect> {
    if (!r) return std::nullopt;
    return toPlaneRect(*r);
  };
  switch (step) {
    case CoachMarkStep::dateTimeOpen: rect = plane(anchorRect(WelcomeGuideAnchor::dateTimePanel)); break;
    case CoachMarkStep::dateTimeScrub: rect = plane(anchorRect(WelcomeGuideAnchor::scrubStrip)); break;
    case CoachMarkStep::dateTimeMode: rect = plane(anchorRect(WelcomeGuideAnchor::unitSelector)); break;
    case CoachMarkStep::map: rect = welcomeGuideMapTarget(width(), height(), kTopSafeInset); break;
    case CoachMarkStep::pins:
      rect = welcomeGuidePinsTarget(plane(anchorRect(WelcomeGuideAnchor::cameraPin)),
                                    plane(anchorRect(WelcomeGuideAnchor::scenePin)));
      break;
    case CoachMarkStep::marker: rect = plane(anchorRect(WelcomeGuideAnchor::marker)); break;
    case CoachMarkStep::mapLayers: rect = plane(anchorRect(WelcomeGuideAnchor::layers)); break;
  }
  if (!rect) return std::nullopt;
  return toQRect(*rect);
}

// Can be called at any time and as often as needed: it works everything out again from the current
// step and the present geometry, and keeps no result between calls but spotlight_.
void WelcomeGuide::relayout() {
  if (inputs_.steps.empty()) return;
  const CoachMarkStep step = currentStep();
  const SpotlightPainter next{targetOfStep(step), kSpotlightRadius, kDimOpacity};
  // Radius and opacity are the same constants on every call, so comparing the target alone is
  // enough to tell whether the stored spotlight is out of date.
  if (next.shouldRepaint(spotlight_)) {
    spotlight_ = next;
    update();
  }
  const std::optional<PlaneRect> target =
      spotlight_.target ? std::optional(toPlaneRect(*spotlight_.target)) : std::nullopt;
  // The parts beside the guide share its coordinates moved by its place.
  barrier_->setGeometry(toQRect(welcomeGuideBarrierArea(step, target, width(), height())).toRect().translated(pos()));
  close_->move(pos() + QPoint(width() - kCloseRight - close_->width(), static_cast<int>(kTopSafeInset) + kCloseTop));
  if (card_) {
    // Leaves 16 free on both sides: a guide 800 wide gives min(420, 768) = 420, one 360 wide gives
    // 328, and below 32 the width stops at 0 instead of going negative.
    const int cardWidth = std::min(WelcomeGuideCard::kMaxWidth, std::max(0, width() - 32));
    // The card's labels wrap, so its height follows from the width just chosen; the plain size
    // hint serves only a layout without that dependence.
    const int cardHeight = card_->layout()->hasHeightForWidth() ? card_->layout()->heightForWidth(cardWidth)
                                                                : card_->sizeHint().height();
    card_->setGeometry(
        toQRect(welcomeGuideCardRect(target, cardWidth, cardHeight, width(), height())).toRect().translated(pos()));
  }
  // Each raise puts a widget above all its siblings, so the order of the calls is the stacking
  // from bottom to top. The close button and the card must come after the barrier, or it would
  // take their clicks.
  raise();
  barrier_->raise();
  close_->raise();
  if (card_) card_->raise();
  update();
}

// Only reacts to the event and passes it on, so the watched control still handles it as usual.
bool WelcomeGuide::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      relayout();
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void WelcomeGuide::resizeEvent(QResizeEvent*) { relayout(); }

// The parts are placed in the parent's coordinates and do not follow the guide by themselves.
void WelcomeGuide::moveEvent(QMoveEvent*) { relayout(); }

// show() and hide() both end up in this virtual call, so overriding it covers them too. Parts that
// are not there are skipped.
void WelcomeGuide::setVisible(bool visible) {
  QWidget::setVisible(visible);
  // The parts beside the guide come and go with it.
  for (QWidget* part : {static_cast<QWidget*>(barrier_), static_cast<QWidget*>(close_),
                        static_cast<QWidget*>(card_.data())}) {
    if (part) part->setVisible(visible);
  }
}

void WelcomeGuide::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  spotlight_.paint(painter, QSizeF(size()));
  if (!card_) return;
  // The card's soft shadow, under it.
  const std::array<platform::ui::BoxShadow, 1> shadow{
      platform::ui::BoxShadow{QColor(0, 0, 0, 90), QPointF(0, 8), 24, 0}};
  // The card's geometry is in the parent's coordinates while painting uses the guide's own: with
  // the guide at (0, 50), a card at y 200 is drawn at y 150.
  const QRectF box(card_->geometry().translated(-pos()));
  const QRect area = platform::ui::shadowBounds(box, shadow);
  // Set only after the spotlight is drawn, so the shadow fades in with the card while the dimming
  // stays at full strength.
  painter.setOpacity(fade_->value());
  painter.drawImage(area.topLeft(), platform::ui::renderBoxShadows(box, platform::ui::CornerRadii::all(20), shadow,
                                                                   area, devicePixelRatioF()));
}

}  // namespace orvane::home
