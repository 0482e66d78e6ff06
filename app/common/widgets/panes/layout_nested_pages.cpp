/*
 * Builds the side-by-side view of two panes inside a horizontal scroll area, or returns nullptr
 * when the window is not wide. The view is returned without a parent, so the caller has to place
 * it.
 */
#include "common/widgets/panes/layout_nested_pages.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>

#include "common/widgets/controls/thin_scroll_bars.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {
namespace {

// The 1-pixel line between the panes, in the theme's border colour.
class PaneDivider : public QWidget {
 public:
  PaneDivider() {
    setFixedWidth(1);
    platform::ui::Theme::repaintOnChange(this);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), platform::ui::Theme::of(this).colors().border);
  }
};

}  // namespace

QWidget* layoutNestedPages(const QWidget* context, QWidget* rootPane, QWidget* newestPane) {
  if (!useWideLayout(context)) return nullptr;
  auto* area = new QScrollArea;
  area->setObjectName(QStringLiteral("workspaceSplit"));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  useThinScrollBars(area);
  auto* row = new QWidget;
  // 360 + 1 + 520 = 881: a narrower viewport scrolls, while one of 1200 leaves the newest pane 839
  // through its stretch factor.
  row->setMinimumWidth(kRootPaneWidth + 1 + kNewestPaneMinWidth);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  rootPane->setFixedWidth(kRootPaneWidth);
  newestPane->setMinimumWidth(kNewestPaneMinWidth);
  newestPane->setMaximumWidth(QWIDGETSIZE_MAX);
  // Adding the panes to this layout makes them children of row, so they must be given another
  // parent before the view is deleted if they are to survive it.
  layout->addWidget(rootPane);
  layout->addWidget(new PaneDivider);
  layout->addWidget(newestPane, 1);
  area->setWidget(row);
  return area;
}

}  // namespace orvane::common::widgets
