/*
 * Wraps the current home page in a context object for ground code that knows only the common
 * interface, and unwraps it again.
 */
#include "home/shell/home_page_context.h"

#include <QPointer>

#include "home/shell/home_page_slot.h"

namespace orvane::home {
namespace {

class HomePageWidget : public common::HomePageContext {
 public:
  explicit HomePageWidget(QWidget* page) : page_(page) {}
  bool isShown() const override { return page_ && page_->isVisible(); }
  QWidget* widget() const { return page_; }

 private:
  // Turns null when the page is destroyed, so a context may outlive its page and then reports not
  // shown.
  QPointer<QWidget> page_;
};

}  // namespace

std::shared_ptr<const common::HomePageContext> currentHomePageContext() {
  QWidget* page = currentHomePage();
  return page ? std::make_shared<HomePageWidget>(page) : nullptr;
}

QWidget* homePageOf(const std::shared_ptr<const common::HomePageContext>& context) {
  const auto* home = dynamic_cast<const HomePageWidget*>(context.get());
  return home ? home->widget() : nullptr;
}

}  // namespace orvane::home
