#pragma once

#include <QString>
#include <functional>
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
  std::function<void(QWidget* context)> handler;
  // The banner view dismisses the top banner (as its handle would while the
  // banner is open) before the action runs.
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
  // A dismissed banner of this id is not shown again until it is removed.
  bool dismissible = false;
  // The banner lives only while it holds the attention state.
  bool transient = false;
};

}  // namespace orvane::home
