/*
 * Holds the banners in insertion order and works out the top one on demand, while one attention
 * flag says whether its card is open. A new banner that reaches the top opens the card and starts
 * a one-shot timer, unless its id was dismissed recently; the timeout, a dismissal or the removal
 * of the top banner closes the card. Listeners hear of changes at once, or after the current frame
 * when one is being built. Pointers from top() and banners() point into the vector, so they hold
 * only until the next post, removal or dismissal.
 */
#include "home/banners/home_banner_center.h"

#include <QTimer>
#include <algorithm>

#include "platform/core/frame_scheduler.h"

namespace orvane::home {

HomeBannerCenter& HomeBannerCenter::instance() {
  // Never deleted, so the centre stays usable while other static objects are destroyed at exit.
  static auto* center = new HomeBannerCenter();
  return *center;
}

HomeBannerCenter::HomeBannerCenter(std::function<base::DateTime()> clock, std::chrono::milliseconds attentionTime)
    : clock_(std::move(clock)), attentionTime_(attentionTime) {}

// Defined here, where QTimer is a complete type, as the unique_ptr member needs.
HomeBannerCenter::~HomeBannerCenter() = default;

platform::ListenerHandle HomeBannerCenter::addListener(std::function<void()> listener) {
  return listeners_.add(std::move(listener));
}

void HomeBannerCenter::post(HomeBanner banner) {
  if (dismissedIds_.contains(banner.id)) return;
  const auto existing = std::find_if(banners_.begin(), banners_.end(),
                                     [&](const HomeBanner& b) { return b.id == banner.id; });
  const bool isNew = existing == banners_.end();
  const std::string id = banner.id;
  const bool transient = banner.transient;
  ++revision_;
  if (isNew) {
    banners_.push_back(std::move(banner));
  } else {
    *existing = std::move(banner);
  }
  // Only a new id can raise attention; a repost swaps the content and leaves the card as it is.
  // With priorities 1 and 0 posted in that order, the second is not on top, so it raises nothing,
  // and if transient it is dropped without a notification.
  const bool raise = isNew && top() && top()->id == id && !acknowledgedRecently(id);
  if (transient && isNew && !raise) {
    std::erase_if(banners_, [&](const HomeBanner& b) { return b.id == id; });
    return;
  }
  if (raise) {
    attention_ = true;
    startAttentionTimer();
  }
  notifyDeferred();
}

void HomeBannerCenter::remove(std::string_view id) {
  // Lifts only the block on the id; lastAcknowledged_ keeps its entry. A banner dismissed, removed
  // and posted again 60 s later is therefore accepted but does not open its card, and a transient
  // one is dropped.
  if (const auto dismissed = dismissedIds_.find(id); dismissed != dismissedIds_.end()) dismissedIds_.erase(dismissed);
  const HomeBanner* current = top();
  const bool wasTop = current && current->id == id;
  const auto removed = std::erase_if(banners_, [&](const HomeBanner& b) { return b.id == id; });
  if (removed == 0) return;
  if (wasTop) {
    stopAttentionTimer();
    attention_ = false;
  }
  notifyDeferred();
}

bool HomeBannerCenter::has(std::string_view id) const {
  return std::any_of(banners_.begin(), banners_.end(), [&](const HomeBanner& b) { return b.id == id; });
}

const HomeBanner* HomeBannerCenter::top() const {
  const HomeBanner* best = nullptr;
  for (const HomeBanner& banner : banners_) {
    // The >= lets a later banner win a tie: priorities 1, 0, 1 give the third.
    if (!best || banner.priority >= best->priority) best = &banner;
  }
  return best;
}

void HomeBannerCenter::toggleBannerAttention() {
  if (isBannerAttentionShown()) {
    dismissTop();
  } else {
    showBannerAttention();
  }
}

void HomeBannerCenter::showBannerAttention() {
  if (banners_.empty()) return;
  // Stopping the timer even when the card is already open turns a timed card into one that stays.
  stopAttentionTimer();
  setBannerAttention(true);
}

void HomeBannerCenter::setBannerAttention(bool attention) {
  if (attention_ == attention) return;
  attention_ = attention;
  notifyDeferred();
}

void HomeBannerCenter::cancelBannerAttentionTimer() { stopAttentionTimer(); }

void HomeBannerCenter::disposeBannerCenter() {
  stopAttentionTimer();
  listeners_.clear();
}

void HomeBannerCenter::resetForTesting() {
  stopAttentionTimer();
  banners_.clear();
  lastAcknowledged_.clear();
  dismissedIds_.clear();
  attention_ = false;
  notifyNow();
}

void HomeBannerCenter::dismissTop() {
  stopAttentionTimer();
  const HomeBanner* current = top();
  if (!current) {
    setBannerAttention(false);
    return;
  }
  // Copied because current points into banners_, which the erasures below change.
  const std::string id = current->id;
  lastAcknowledged_.insert_or_assign(id, clock_());
  // A banner that is neither dismissible nor transient stays: only its card
  // closes, and its poster removes it once its condition is over.
  if (current->rememberDismissal) {
    dismissedIds_.insert(id);
    std::erase_if(banners_, [&](const HomeBanner& b) { return b.id == id; });
  } else if (current->transient) {
    std::erase_if(banners_, [&](const HomeBanner& b) { return b.id == id; });
  }
  attention_ = false;
  notifyDeferred();
}

bool HomeBannerCenter::acknowledgedRecently(std::string_view id) const {
  const auto at = lastAcknowledged_.find(id);
  if (at == lastAcknowledged_.end()) return false;
  // Strictly less: 119 s after the dismissal still counts as recent, exactly 120 s does not.
  return clock_().difference(at->second).inMicroseconds() <
         std::chrono::duration_cast<std::chrono::microseconds>(kAcknowledgeInterval).count();
}

std::vector<const HomeBanner*> HomeBannerCenter::banners() const {
  std::vector<const HomeBanner*> all;
  for (const HomeBanner& banner : banners_) all.push_back(&banner);
  return all;
}

void HomeBannerCenter::startAttentionTimer() {
  stopAttentionTimer();
  attentionTimer_ = std::make_unique<QTimer>();
  attentionTimer_->setSingleShot(true);
  QObject::connect(attentionTimer_.get(), &QTimer::timeout, [this] { endAttention(); });
  attentionTimer_->start(attentionTime_);
}

void HomeBannerCenter::stopAttentionTimer() {
  // The timer may be the one whose timeout is running: let the loop delete
  // it, stopped so that a cancelled timer never ends the attention later.
  if (!attentionTimer_) return;
  attentionTimer_->stop();
  attentionTimer_.release()->deleteLater();
}

void HomeBannerCenter::endAttention() {
  stopAttentionTimer();
  // A transient banner goes with its attention; any other stays posted with its card closed.
  if (const HomeBanner* current = top(); current && current->transient) {
    const std::string id = current->id;
    std::erase_if(banners_, [&](const HomeBanner& b) { return b.id == id; });
  }
  attention_ = false;
  notifyNow();
}

void HomeBannerCenter::notifyDeferred() {
  auto& frames = platform::FrameScheduler::instance();
  if (!frames.isInFrame()) {
    notifyNow();
    return;
  }
  if (notifyPending_) return;
  // One callback waits at a time, so several changes in one frame give one notification. The
  // callback lowers the flag before notifying, so that a change made by a listener can schedule
  // the next one.
  notifyPending_ = true;
  std::weak_ptr<std::monostate> alive = lifetime_;
  frames.addPostFrameCallback([this, alive] {
    if (alive.expired()) return;
    notifyPending_ = false;
    notifyNow();
  });
  // A post-frame callback added during a frame runs after the next one.
  frames.scheduleFrame();
}

void HomeBannerCenter::notifyNow() { listeners_.notify(); }

void postHomeBanner(HomeBanner banner) { HomeBannerCenter::instance().post(std::move(banner)); }
void removeHomeBanner(std::string_view id) { HomeBannerCenter::instance().remove(id); }
bool hasHomeBanner(std::string_view id) { return HomeBannerCenter::instance().has(id); }
const HomeBanner* topHomeBanner() { return HomeBannerCenter::instance().top(); }
void showBannerAttention() { HomeBannerCenter::instance().showBannerAttention(); }
void dismissTopHomeBanner() { HomeBannerCenter::instance().dismissTop(); }

std::function<QCoro::Task<>(QWidget* context)> bannerActionStep(std::function<void(QWidget* context)> step) {
  return [step = std::move(step)](QWidget* context) -> QCoro::Task<> {
    // Runs before the task's first suspension, while `step` is alive.
    if (step) step(context);
    co_return;
  };
}

}  // namespace orvane::home
