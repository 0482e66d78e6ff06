#pragma once

#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QWidget>
#include <initializer_list>

#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"

namespace orvane::common::inline widgets {
class ToolPageScaffold;
}  // namespace orvane::common::widgets

namespace orvane::common::inline widgets {

// The frame of the settings pages: a tool page scaffold with the
// page's title over a scrolling column (padding 18 left and right, 12 at the
// top, 28 at the bottom; at most kMaxColumnWidth wide, centred) of the page's
// sections. The page is built when it is
// first shown (its texts come from the messages above it) and built again,
// keeping the scroll position, after any of its sources notifies and after
// the interface language or the user's edited texts change. Rebuilding waits
// for a microtask, so a row may change what the page shows from its own click.
// A page that fails to build reports the error and keeps what it showed.
class SettingsPage : public QWidget {
 public:
  // The column's padding.
  static constexpr int kPadSide = 18;
  static constexpr int kPadTop = 12;
  static constexpr int kPadBottom = 28;
  // The widest the column grows, padding included.
  static constexpr int kMaxColumnWidth = 720;

  common::ToolPageScaffold* scaffold() const { return scaffold_; }
  // The column of sections, or nullptr before the first show.
  QWidget* column() const { return column_; }
  QScrollArea* scrollArea() const { return scroll_; }
  // Builds the page now if a rebuild is pending (tests, snapshots).
  void rebuildNow();

 protected:
  explicit SettingsPage(std::initializer_list<platform::Listenable*> sources, QWidget* parent = nullptr);

  virtual QString pageTitle() const = 0;
  // Adds the sections to `column` (a vertical box layout's widget).
  virtual void buildSections(QWidget* column) = 0;

  void showEvent(QShowEvent* event) override;

 private:
  void scheduleRebuild();
  void rebuild();
  void buildPage();

  common::ToolPageScaffold* scaffold_ = nullptr;
  QPointer<QScrollArea> scroll_;
  QPointer<QWidget> column_;
  platform::ListenerHandle sourcesListener_;
  platform::ListenerHandle languageListener_;
  bool built_ = false;
  bool rebuildPending_ = false;
};

}  // namespace orvane::common::widgets
