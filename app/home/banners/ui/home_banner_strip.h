#pragma once

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "home/banners/home_banner.h"
#include "platform/core/listener_handle.h"
#include "platform/ui/animation.h"

namespace orvane::home {

class BannerToggleButton;
class HomeBannerCard;
class HomeBannerCenter;

// The strip at the top of the home page that shows the banner centre's top
// banner: a toggle while any banner exists, and below it the banner's card,
// which slides down into place and fades in (220 ms, easing out) when the
// centre opens it and slides up and fades out (280 ms, easing in) when it
// closes. The card keeps showing its banner while it closes, so that a
// removed banner's text stays until the card is gone; the strip is empty
// once the card has closed with no banner left. A card already open when the
// strip is made shows at once. Pressing on the card keeps it open.
class HomeBannerStrip : public QWidget {
 public:
  static constexpr std::chrono::milliseconds kOpenTime{220};
  static constexpr std::chrono::milliseconds kCloseTime{280};
  // Room above the card inside its transition.
  static constexpr int kCardGap = 4;

  explicit HomeBannerStrip(HomeBannerCenter& center, QWidget* parent = nullptr);
  ~HomeBannerStrip() override;

  // The banner whose card is drawn, or none.
  const std::optional<HomeBanner>& shownBanner() const { return shownBanner_; }
  // Its id, or empty.
  std::string shownId() const { return shownBanner_ ? shownBanner_->id : std::string(); }
  // How far the card is open, 0 to 1, eased.
  double openValue() const { return openAnimation_.value(); }
  const platform::ui::Animation& openAnimation() const { return openAnimation_; }
  HomeBannerCard* card() const { return card_; }
  BannerToggleButton* toggle() const { return toggle_; }

  // Reads the texts again (after a change of language).
  void refresh();
  // Called whenever the strip starts or stops showing a banner.
  void setOnShownChanged(std::function<void()> onShownChanged) { onShownChanged_ = std::move(onShownChanged); }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, 0}; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onBannerCenterChanged();
  void onOpenAnimationStatus(platform::ui::AnimationStatus status);
  void setShownBanner(const HomeBanner* banner);
  void placeChildren();
  int cardWidth(int width) const;

  HomeBannerCenter& center_;
  std::optional<HomeBanner> shownBanner_;
  std::uint64_t shownRevision_ = 0;
  platform::ui::Animation openAnimation_;
  BannerToggleButton* toggle_ = nullptr;
  QWidget* cardClip_ = nullptr;
  HomeBannerCard* card_ = nullptr;
  std::function<void()> onShownChanged_;
  platform::ListenerHandle centerListener_;
  platform::ListenerHandle animationListener_;
  platform::ListenerHandle statusListener_;
};

}  // namespace orvane::home
