#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <string>

#include "home/shell/core/workspace_menu_items.h"

namespace orvane::home {

class HomeWorkspaceState;

// The text of one of the workspace's message keys ("workspace_layout",
// "text_map", "workspace_split", ...) in the messages above `context`.
QString workspaceText(const QWidget* context, const std::string& key);

// The workspace layout menu: a column of WorkspaceMenuRow for
// buildWorkspaceMenuItems of the state's settings, with 16 px dividers
// between the groups, at least 220 wide. A tap on an enabled row calls
// `onChosen` with its action.
class WorkspaceMenu : public QWidget {
 public:
  static constexpr int kMinimumWidth = 220;
  static constexpr int kDividerHeight = 16;

  WorkspaceMenu(const HomeWorkspaceSettings& settings, std::function<void(WorkspaceAction)> onChosen,
                QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Opens the layout menu beside `anchor` in the window's overlay (over a
// barrier that closes it); a chosen action closes the menu and then goes to
// `onChosen`.
void openWorkspaceMenu(QWidget* anchor, const HomeWorkspaceSettings& settings,
                       std::function<void(WorkspaceAction)> onChosen);

// The round layout menu button: the quilt icon in white with 8 px padding on
// a black disc at 54 %, its tooltip "workspace_layout"; a press calls
// `onPressed` with the button as anchor.
class WorkspaceMenuButton : public QAbstractButton {
 public:
  static constexpr int kSize = 42;
  static constexpr int kPadding = 8;

  explicit WorkspaceMenuButton(std::function<void(QWidget* anchor)> onPressed, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {kSize, kSize}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvane::home
