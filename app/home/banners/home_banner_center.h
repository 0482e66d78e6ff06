#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/date_time.h"
#include "home/banners/home_banner.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

class QTimer;

namespace orvane::home {

// The single store of the home page's banners: any feature posts and removes
// banners by id; the banner view draws the top one. It remembers which ids the
// user dismissed and raises a short attention state when a new banner comes
// to the top. Used on the UI thread.
class HomeBannerCenter : public platform::Listenable {
 public:
  static constexpr std::chrono::seconds kAttentionTime{8};
  // A banner dismissed this recently comes back to the top without attention.
  static constexpr std::chrono::seconds kAcknowledgeInterval{120};

  // The process's centre, created on first use.
  static HomeBannerCenter& instance();

  // `clock` answers the current local time (tests move it); the attention
  // state ends after `attentionTime`.
  explicit HomeBannerCenter(std::function<base::DateTime()> clock = [] { return base::DateTime::now(); },
                            std::chrono::milliseconds attentionTime = kAttentionTime);
  ~HomeBannerCenter() override;
  HomeBannerCenter(const HomeBannerCenter&) = delete;
  HomeBannerCenter& operator=(const HomeBannerCenter&) = delete;

  platform::ListenerHandle addListener(std::function<void()> listener) override;

  // Adds or replaces the banner by id, unless the user dismissed that id.
  void post(HomeBanner banner);
  // Removes the banner and forgets that it was dismissed.
  void remove(std::string_view id);
  bool has(std::string_view id) const;
  // The banner with the highest priority (the later one on ties), or none.
  const HomeBanner* top() const;
  // Whether the top banner's card is open: the attention state while any
  // banner exists. The strip's toggle shows this.
  bool isBannerAttentionShown() const { return attention_ && !banners_.empty(); }
  // The strip's toggle: dismisses the top banner while its card is open, else
  // opens it.
  void toggleBannerAttention();
  // When any banner exists: opens the top banner's card with no time limit.
  void showBannerAttention();
  // Opens or closes the card; notifies when it changed.
  void setBannerAttention(bool attention);
  // Keeps an open card open (the user is reading it): stops the timer that
  // would close it.
  void cancelBannerAttentionTimer();
  // Closes the card and records when the top banner was dismissed; removes
  // it when it remembers its dismissal (blocking its id until it is removed)
  // or is transient, and leaves any other banner in place.
  void dismissTop();
  // Whether the "offline" banner is posted.
  bool hasOfflineBanner() const { return has("offline"); }
  // Stops the timer and lets the listeners go.
  void disposeBannerCenter();
  // Drops every banner, dismissal and acknowledgement, as in a new process;
  // the listeners stay.
  void resetForTesting();
  // Whether the id was dismissed less than kAcknowledgeInterval ago.
  bool acknowledgedRecently(std::string_view id) const;
  // Moves on every post, so that a view sees a replaced banner as new.
  std::uint64_t revision() const { return revision_; }
  // Every banner posted, in insertion order.
  std::vector<const HomeBanner*> banners() const;

 private:
  void startAttentionTimer();
  void stopAttentionTimer();
  void endAttention();
  // Notifies at once, or right after the frame being built.
  void notifyDeferred();
  void notifyNow();

  std::function<base::DateTime()> clock_;
  std::chrono::milliseconds attentionTime_;
  std::vector<HomeBanner> banners_;
  std::map<std::string, base::DateTime, std::less<>> lastAcknowledged_;
  std::set<std::string, std::less<>> dismissedIds_;
  bool attention_ = false;
  std::uint64_t revision_ = 0;
  bool notifyPending_ = false;
  platform::ListenerList<> listeners_;
  std::unique_ptr<QTimer> attentionTimer_;
  // Expires with the centre: a post-frame notification after it does nothing.
  std::shared_ptr<std::monostate> lifetime_ = std::make_shared<std::monostate>();
};

// The operations of the process's centre, as features call them.
void postHomeBanner(HomeBanner banner);
void removeHomeBanner(std::string_view id);
bool hasHomeBanner(std::string_view id);
const HomeBanner* topHomeBanner();
void showBannerAttention();
void dismissTopHomeBanner();

}  // namespace orvane::home
