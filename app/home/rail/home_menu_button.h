#pragma once

#include <QWidget>

#include "platform/core/listener_handle.h"

namespace orvane::home {

class GlassRailButton;

// The menu button at the top left of the map, anchor "home.menu_button": a
// glass button that opens the home menu; while the user-data sync moves plans,
// markers or user data its face is a spinner labelled "cred_syncing", else
// the menu icon. The unread feedback replies show as a red badge over its top
// right corner.
class HomeMenuButton : public QWidget {
 public:
  static constexpr const char* kAnchor = "home.menu_button";
  // The badge reaches 4 above and 6 right of the button: the button sits at
  // this offset inside the view.
  static constexpr int kBadgeTop = 4;
  static constexpr int kBadgeRight = 6;

  explicit HomeMenuButton(QWidget* parent = nullptr);

  GlassRailButton* button() const { return button_; }
  // Whether the face is the sync spinner.
  bool showsSyncing() const { return syncing_; }
  // The badge's text; empty without a badge.
  QString badgeText() const;

 private:
  void rebuild();
  void placeBadge();

  GlassRailButton* button_ = nullptr;
  QWidget* badge_ = nullptr;
  bool syncing_ = false;
  platform::ListenerHandle syncListener_;
  platform::ListenerHandle badgeListener_;
};

}  // namespace orvane::home
