#pragma once

#include <QToolButton>
#include <QWidget>
#include <functional>

#include "home/banners/home_banner.h"

class QLabel;

namespace orvane::common::inline widgets {
class LoadingSpinner;
}

namespace orvane::home {

// A button of a banner card. While its action runs the button is disabled
// and shows a small progress indicator instead of its icon, so a second
// press does nothing.
class BannerActionButton : public QToolButton {
 public:
  BannerActionButton(HomeBannerAction action, std::function<void()> dismiss, QWidget* parent = nullptr);

  bool isRunning() const { return running_; }
  const HomeBannerAction& action() const { return action_; }
  // Reads the label again (after a change of language).
  void readTexts();

 private:
  void start();
  void finish();

  HomeBannerAction action_;
  std::function<void()> dismiss_;
  bool running_ = false;
  common::LoadingSpinner* spinner_ = nullptr;
};

// The card of one banner: at most 360 wide on the background colour at
// 94 %, outlined in the caution colour and lifted by a soft shadow; its icon,
// title and a close button that calls `dismiss`, then the message, then its
// actions (one that dismisses the banner calls `dismiss` first).
class HomeBannerCard : public QWidget {
 public:
  static constexpr int kMaxWidth = 360;
  static constexpr int kRadius = 14;
  // Room around the card's box for its shadow.
  static constexpr int kShadowMargin = 10;

  HomeBannerCard(HomeBanner banner, std::function<void()> dismiss, QWidget* parent = nullptr);

  const HomeBanner& banner() const { return banner_; }
  QList<BannerActionButton*> actionButtons() const { return actionButtons_; }
  QToolButton* closeButton() const { return close_; }
  // Reads the banner's texts again (after a change of language).
  void readTexts();

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  HomeBanner banner_;
  QLabel* icon_;
  QLabel* title_;
  QLabel* message_;
  QToolButton* close_;
  QList<BannerActionButton*> actionButtons_;
};

}  // namespace orvane::home
