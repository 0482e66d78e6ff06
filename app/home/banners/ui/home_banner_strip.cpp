/*
 * Shows the banner centre's top banner as a toggle with a card that slides open below it. The
 * centre owns the state: presses on the toggle or the card go to it, and its notification comes
 * back to choose the banner and the direction of the animation. Each animation step sets the
 * card's opacity and lays the children out again, so the strip's height follows the card. The
 * strip keeps its own copy of the banner, which lets a removed one stay visible until the closing
 * run ends.
 */
#include "home/banners/ui/home_banner_strip.h"

#include <QEvent>
#include <QRegion>
#include <algorithm>
#include <cmath>

#include "home/banners/home_banner_center.h"
#include "home/banners/ui/banner_toggle_button.h"
#include "home/banners/ui/home_banner_card.h"
#include "platform/ui/opacity_fade.h"

namespace orvane::home {
namespace {

using platform::ui::AnimationStatus;
using platform::ui::CubicCurve;
using platform::ui::Motion;

constexpr CubicCurve kOpenCurve{0.215, 0.61, 0.355, 1.0};
// The closing ease-in, played from the open end.
constexpr CubicCurve kCloseCurve = CubicCurve{0.55, 0.055, 0.675, 0.19}.flipped();

}  // namespace

HomeBannerStrip::HomeBannerStrip(HomeBannerCenter& center, QWidget* parent)
    : QWidget(parent),
      center_(center),
      openAnimation_(Motion{kOpenTime, kOpenCurve}, Motion{kCloseTime, kCloseCurve}) {
  setObjectName(QStringLiteral("homeBannerStrip"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  toggle_ = new BannerToggleButton(center_.isBannerAttentionShown(), [this] { center_.toggleBannerAttention(); },
                                   this);
  cardClip_ = new QWidget(this);
  cardClip_->setObjectName(QStringLiteral("homeBannerCardClip"));
  animationListener_ = openAnimation_.addListener([this] {
    platform::ui::setFadeOpacity(cardClip_, openAnimation_.value());
    placeChildren();
    updateGeometry();
  });
  statusListener_ = openAnimation_.addStatusListener([this](AnimationStatus s) { onOpenAnimationStatus(s); });
  centerListener_ = center_.addListener([this] { onBannerCenterChanged(); });
  // Needs the toggle and the clip to exist already, because it lays them out.
  setShownBanner(center_.top());
  // A card that is already open shows without its opening run.
  openAnimation_.setValue(center_.isBannerAttentionShown() ? 1 : 0);
  platform::ui::setFadeOpacity(cardClip_, openAnimation_.value());
  placeChildren();
}

HomeBannerStrip::~HomeBannerStrip() = default;

void HomeBannerStrip::onBannerCenterChanged() {
  // With no banner left the old card stays for the closing run; onOpenAnimationStatus() clears it
  // at the end.
  if (const HomeBanner* top = center_.top()) setShownBanner(top);
  toggle_->setOpen(center_.isBannerAttentionShown());
  if (center_.isBannerAttentionShown()) {
    openAnimation_.forward();
  } else {
    openAnimation_.reverse();
  }
  placeChildren();
  updateGeometry();
}

void HomeBannerStrip::onOpenAnimationStatus(AnimationStatus status) {
  // A card that closed while its banner still exists is kept, ready to open again.
  if (status == AnimationStatus::dismissed && center_.top() == nullptr) setShownBanner(nullptr);
}

void HomeBannerStrip::setShownBanner(const HomeBanner* banner) {
  const bool wasShown = shownBanner_.has_value();
  if (banner == nullptr) {
    if (!wasShown) return;
    shownBanner_.reset();
    // Deleted later because the call can come from a press on this very card, through
    // dismissTop(), and the button's handler is still running.
    if (card_ != nullptr) card_->deleteLater();
    card_ = nullptr;
  } else {
    // The id alone is not enough: a banner posted again under the same id may have new content,
    // which the centre's revision reveals.
    if (wasShown && shownBanner_->id == banner->id && shownRevision_ == center_.revision()) return;
    shownBanner_ = *banner;
    shownRevision_ = center_.revision();
    if (card_ != nullptr) card_->deleteLater();
    card_ = new HomeBannerCard(*shownBanner_, [this] { center_.dismissTop(); }, cardClip_);
    card_->installEventFilter(this);
    // A button takes its own mouse press and the card never sees it, so the filter goes on every
    // descendant too.
    for (QWidget* child : card_->findChildren<QWidget*>()) child->installEventFilter(this);
    card_->show();
  }
  placeChildren();
  updateGeometry();
  // Called last, with the layout up to date, and only when the strip goes between empty and
  // showing; one banner replacing another does not count.
  if (wasShown != shownBanner_.has_value() && onShownChanged_) onShownChanged_();
}

void HomeBannerStrip::refresh() {
  if (card_) card_->readTexts();
  placeChildren();
  updateGeometry();
}

int HomeBannerStrip::cardWidth(int width) const {
  return std::min(width, HomeBannerCard::kMaxWidth + 2 * HomeBannerCard::kShadowMargin);
}

// Must agree with placeChildren(). With a toggle of 26, a card of 120 and the animation at 0.5 it
// gives 26 + ceil((4 + 120) × 0.5) = 88.
int HomeBannerStrip::heightForWidth(int width) const {
  if (!shownBanner_) return 0;
  const int toggle = center_.top() != nullptr ? toggle_->sizeHint().height() : 0;
  const int card = card_ ? card_->heightForWidth(cardWidth(width)) : 0;
  return toggle + static_cast<int>(std::ceil((kCardGap + card) * std::max(0.0, openAnimation_.value())));
}

QSize HomeBannerStrip::sizeHint() const {
  const int width = HomeBannerCard::kMaxWidth + 2 * HomeBannerCard::kShadowMargin;
  return {width, heightForWidth(width)};
}

void HomeBannerStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeChildren();
}

void HomeBannerStrip::placeChildren() {
  const bool anyBanner = center_.top() != nullptr;
  toggle_->setVisible(shownBanner_.has_value() && anyBanner);
  // isHidden() and not isVisible(), which would also be false while the strip itself is not yet on
  // screen.
  const int toggleHeight = !toggle_->isHidden() ? toggle_->sizeHint().height() : 0;
  toggle_->setGeometry((width() - BannerToggleButton::kWidth) / 2, 0, BannerToggleButton::kWidth, toggleHeight);
  if (!card_) {
    cardClip_->hide();
  } else {
    const int cardW = cardWidth(width());
    const int cardH = card_->heightForWidth(cardW);
    const double value = std::max(0.0, openAnimation_.value());
    // For a card of 120, half open gives a clip of 62 with the card's top at -58; fully open gives
    // 124 with the top at 4, which leaves the gap above it.
    const int clipH = static_cast<int>(std::ceil((kCardGap + cardH) * value));
    cardClip_->setGeometry((width() - cardW) / 2, toggleHeight, cardW, clipH);
    // Bottom-aligned in the clip: the card seems to slide down into place.
    card_->setGeometry(0, clipH - cardH, cardW, cardH);
    cardClip_->setVisible(clipH > 0);
  }
  // The strip may float over other views: beside the toggle and the card the
  // pointer reaches what lies below.
  QRegion taken;
  if (!toggle_->isHidden()) taken += toggle_->geometry();
  if (!cardClip_->isHidden()) taken += cardClip_->geometry();
  if (taken.isEmpty()) {
    clearMask();
  } else {
    setMask(taken);
  }
}

bool HomeBannerStrip::eventFilter(QObject* watched, QEvent* event) {
  // A press anywhere on the card keeps it open; the press still goes on to
  // the card's own buttons.
  if (event->type() == QEvent::MouseButtonPress) center_.cancelBannerAttentionTimer();
  return QWidget::eventFilter(watched, event);
}

}  // namespace orvane::home
