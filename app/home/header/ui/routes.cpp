/*
 * Builds a page that shows the date header alone on the themed background, and registers it by
 * name. Each opening of the route builds a new widget tree; the JSON arguments are ignored.
 */
#include "home/header/ui/routes.h"

#include <QVBoxLayout>
#include <memory>

#include "home/header/ui/home_date_header.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "platform/ui/theme.h"

namespace orvane::home {
namespace {

QWidget* buildHomeDateHeaderPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("homeDateHeaderPage"));
  // Inside a parent, a plain widget paints its Window colour only with auto-fill on.
  page->setAutoFillBackground(true);
  QPalette palette = page->palette();
  palette.setColor(QPalette::Window, platform::ui::Theme::of(page).colors().background);
  page->setPalette(palette);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 16, 16, 16);
  column->addWidget(new HomeDateHeader(page));
  // The stretch takes the spare height, so the header stays at the top.
  column->addStretch(1);
  return page;
}

}  // namespace

void registerHomeHeaderRoutes(platform::ui::RouteRegistry& registry) {
  registry.add(kHomeDateHeaderRoute, [](const nlohmann::json&) {
    return std::make_unique<platform::ui::PageRoute>(buildHomeDateHeaderPage());
  });
}

}  // namespace orvane::home
