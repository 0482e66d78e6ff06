#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/core/listener_handle.h"
#include "platform/ui/navigator.h"

namespace orvane::home {

// What a modal page and everything in it can read of its host.
struct ModalPageScope {
  // The nested stack is shown beside the page (a window split in two).
  bool pagesBeside = false;
  QPointer<platform::ui::Navigator> nestedStack{};
};

// The host of a page shown modally. Unless the page is dialog-like it gets a
// nested page stack of its own: on a window split into two regions the
// nested stack stands beside the page, elsewhere over it (the page kept but
// not shown while nested pages are open). While the nested stack has no page
// it takes no input, no focus and is not shown. A back request on the host's
// route closes the top nested page first. The page is painted on the surface
// colour unless a transparent route shows it beside its nested stack with no
// nested page open.
class ModalPageHost : public QWidget {
 public:
  ModalPageHost(QWidget* page, bool dialogLike, bool transparentRoute, QWidget* parent = nullptr);

  QWidget* page() const { return page_; }
  // The nested stack, or nullptr for a dialog-like page.
  platform::ui::Navigator* nestedStack() const { return nested_; }
  bool hasNestedPages() const { return hasNestedPages_; }
  bool pagesBeside() const { return scope_ != nullptr && scope_->pagesBeside; }
  // Whether the host paints the surface colour behind the page.
  bool paintsSurface() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void relayOut();
  void nestedChanged();
  bool splitWindow() const;

  QPointer<QWidget> page_;
  bool dialogLike_;
  bool transparentRoute_;
  platform::ui::Navigator* nested_ = nullptr;
  bool hasNestedPages_ = false;
  bool guardInstalled_ = false;
  ModalPageScope* scope_ = nullptr;
  platform::ListenerHandle nestedObserver_;
};

// The route of a modal page host shown see-through (an overlay page): not
// opaque, so the page below stays visible; it appears and goes without a
// visible transition (its 300 ms run forward and back changes nothing on
// screen). Named `routeName`; a workspace overlay route, laid out as one.
std::unique_ptr<platform::ui::Route> transparentModalRoute(QWidget* pageHost, std::string routeName);

}  // namespace orvane::home
