#pragma once

#include <QString>
#include <functional>

#include <qcoro/qcorotask.h>
#include <string>
#include <vector>

class QWidget;

namespace orvane::home {

// A button of a home banner. Texts are produced from the localisation of the
// view that draws them, so a banner posted before a change of language shows
// the new language.
struct HomeBannerAction {
  std::function<QString(const QWidget* context)> label;
  std::string icon;  // Material icon name
  // Runs when the button is pressed, given the view that shows the banner;
  // the button stays disabled with a progress indicator until it completes.
  std::function<QCoro::Task<>(QWidget* context)> run;
  // The top banner is dismissed (as the card's close button would) before
  // the action runs.
  bool dismissesBanner = false;
};

// A short notice of the home page: a condition such as a failed sync or no
// network. Immutable once posted; a repost under the same id replaces it.
struct HomeBanner {
  std::string id;
  std::string icon;  // Material icon name
  std::function<QString(const QWidget* context)> title;
  std::function<QString(const QWidget* context)> message;
  std::vector<HomeBannerAction> actions;
  // Higher wins the top place.
  int priority = 0;
  // Dismissing removes the banner, and its id is not posted again until it
  // is removed.
  bool rememberDismissal = false;
  // The banner lives only while it holds the attention state.
  bool transient = false;
};

// An action step that finishes at once, for a handler without waits.
std::function<QCoro::Task<>(QWidget* context)> bannerActionStep(std::function<void(QWidget* context)> step);

}  // namespace orvane::home
