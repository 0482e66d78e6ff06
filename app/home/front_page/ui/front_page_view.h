#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "platform/core/listener_handle.h"

class QVBoxLayout;

namespace orvane::home {

// The front page: the pinned sky cards at the top, then the cards of the
// first card set of the board, in a scrolling column at most 520 px wide. The
// sky cards show in place, reading the planning context; every other card is
// a tile that opens its page. Follows the board in the display settings.
class FrontPageView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMaxWidth = 520;

  explicit FrontPageView(QWidget* parent = nullptr);

  // The card ids shown, in order (pinned first).
  const std::vector<std::string>& shownCardIds() const { return shownIds_; }

 private:
  void rebuild();

  QVBoxLayout* column_;
  std::vector<std::string> shownIds_;
  platform::ListenerHandle settingsListener_;
};

// The cards whose pages are card bodies, shown in place on the front page.
bool showsInPlace(const std::string& cardId);

}  // namespace orvane::home
