#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "aerospace/rockets/launch_list_state.h"
#include "aerospace/rockets/ui/launch_row.h"
#include "platform/core/listener_handle.h"

class QScrollArea;
class QVBoxLayout;

namespace orvane::aerospace {

class LaunchRow;
class LaunchCountdownRow;

// Views of the other rocket pages that the list shows, filled where those
// are built. Empty: the row shows the placeholder tile for the picture, and the
// transit header goes without the heading adjuster.
struct LaunchListViewHooks {
  LaunchThumbnailBuilder thumbnail{};
  // The heading adjuster of the focused launch (live: follows the map).
  std::function<QWidget*(const RocketLaunch& launch, bool live, QWidget* parent)> headingAdjuster{};
};
LaunchListViewHooks& launchListViewHooks();

// The panel content while the home map shows a launch's transit region: its
// title, the auto-shoot button (staff, trackable ascent), the trajectory
// import button, the countdown with seconds and the heading adjuster. Its
// actions run from `context`, the list view, which outlives the header's
// rebuilds.
class RocketTransitHeader : public QWidget {
 public:
  RocketTransitHeader(const LaunchListState& state, QWidget* context, QWidget* parent = nullptr);
  QWidget* autoShootButton() const { return autoShoot_; }
  QWidget* importButton() const { return import_; }
  QWidget* headingAdjuster() const { return heading_; }
  LaunchCountdownRow* countdown() const { return countdown_; }
  QString title() const { return title_; }

 private:
  QString title_;
  QWidget* autoShoot_ = nullptr;
  QWidget* import_ = nullptr;
  QWidget* heading_ = nullptr;
  LaunchCountdownRow* countdown_ = nullptr;
};

// The rocket launches panel of the ephemeris page: the next launches with
// their sighting badges, a location filter, refresh, information and the
// data-source footer; or, while the home map shows a launch, its transit
// header. Starts loading when first shown.
class LaunchListView : public QWidget {
 public:
  explicit LaunchListView(QWidget* parent = nullptr);
  ~LaunchListView() override;

  const std::shared_ptr<LaunchListState>& state() const { return state_; }
  // What the last rebuild showed.
  std::vector<LaunchRow*> rows() const { return rows_; }
  QWidget* locationPill() const { return pill_; }
  QWidget* refreshButton() const { return refresh_; }
  RocketTransitHeader* transitHeader() const { return header_; }
  // The centred message of the body, empty when rows, a spinner or the header show.
  QString bodyMessage() const { return bodyMessage_; }
  bool showsSpinner() const { return spinner_ != nullptr; }
  void rebuild();
  // The height the content asks for; in less the list scrolls.
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void start();
  QWidget* buildListCard(QWidget* parent);
  QWidget* buildBody(QWidget* parent);

  std::shared_ptr<LaunchListState> state_;
  bool started_ = false;
  bool rebuildQueued_ = false;
  QWidget* host_ = nullptr;  // holds the column and fills the view
  QVBoxLayout* column_ = nullptr;
  QWidget* content_ = nullptr;  // the scrolled list card, null in transit mode
  QScrollArea* scroll_ = nullptr;
  std::vector<platform::ListenerHandle> listeners_;
  std::vector<LaunchRow*> rows_;
  QWidget* pill_ = nullptr;
  QWidget* refresh_ = nullptr;
  QWidget* spinner_ = nullptr;
  RocketTransitHeader* header_ = nullptr;
  QString bodyMessage_;
};

}  // namespace orvane::aerospace
