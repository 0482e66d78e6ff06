#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

namespace orvane::map {

class HomeMapObstructions;

// Where a docked panel lies on the screen (global logical pixels): its left
// edge and its size.
struct DockedPanelBox {
  double left = 0;
  double width = 0;
  double height = 0;
};

// Tells the home map how much of its foot a docked panel covers, after a frame
// of its host: with a shown host and a panel of some size, the panel's height
// over its span; with no panel shown, height 0 over no span. A shown host
// whose panel has no size yet reports nothing. The controller itself ignores
// a report equal to the last one.
void reportDockedPanelExtent(HomeMapObstructions& obstructions, bool hostShown, std::optional<DockedPanelBox> panel);

// The stack over the home that shows the current docked panel at its foot,
// at most 640 wide. Whenever the panel moves, resizes, appears or goes, the
// host reports its extent on the next turn of the event loop, once per turn.
class DockedPanelHost : public QWidget {
 public:
  static constexpr int kMaxPanelWidth = 640;

  explicit DockedPanelHost(HomeMapObstructions& obstructions, QWidget* parent = nullptr);

  // Shows `panel` (the host takes it) in place of the current one, which is
  // deleted; none clears the host.
  void showPanel(QWidget* panel);
  QWidget* panel() const { return panel_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void layoutPanel();
  void scheduleReport();
  void report();

  HomeMapObstructions& obstructions_;
  QPointer<QWidget> panel_;
  bool reportScheduled_ = false;
};

}  // namespace orvane::map
