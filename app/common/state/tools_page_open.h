#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/state/coalesced_notifier.h"

class QWidget;

namespace orvane::common::inline state {

// The tools page open inside the home date-time panel: whether one is open,
// its title, its own header element and its close action. The tools pages set
// them together when a page opens and clear them when it closes; the panel's
// header listens. One for the process; UI thread only.
class ToolsPageOpen : public CoalescedNotifier {
 public:
  // Builds the page's header element under `parent`.
  using HeaderBuilder = std::function<QWidget*(QWidget* parent)>;

  // What an open page shows in the panel's header.
  struct Page {
    std::optional<std::string> title{};
    // None: the header shows the title.
    HeaderBuilder header{};
    // The header element brings its own centred title and step controls and
    // is shown unchanged.
    bool headerIsStepping = false;
    std::function<void()> close{};
  };

  static ToolsPageOpen& instance();

  bool isOpen() const { return open_; }
  const Page& page() const { return page_; }

  void open(Page page);
  // Replaces the open page's title; nothing while no page is open.
  void setTitle(std::optional<std::string> title);
  void clear();

 private:
  bool open_ = false;
  Page page_{};
};

}  // namespace orvane::common::state
