/*
 * Remembers the current home page without owning it; destroying the page empties the slot.
 */
#include "home/shell/home_page_slot.h"

#include <QPointer>

namespace orvane::home {

namespace {

QPointer<QWidget>& slot() {
  static QPointer<QWidget> page;
  return page;
}

}  // namespace

void setCurrentHomePage(QWidget* homePage) { slot() = homePage; }

QWidget* currentHomePage() { return slot().data(); }

}  // namespace orvane::home
