#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QPalette>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/ui/theme.h"
#include "support/async_test_helpers.h"

namespace orvane::weather::testing {

// Children added to a shown card show themselves from the event loop: true
// once every child is shown or was hidden on purpose.
inline bool childrenSettled(const QWidget& widget) {
  for (const QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isVisible() && !child->testAttribute(Qt::WA_WState_ExplicitShowHide)) return false;
  }
  return true;
}

// Saves the card as ui_snapshots/<name>.png beside the test, `width` wide
// and as tall as it wants, on the theme's surface colour.
inline void saveCardSnapshot(QWidget& widget, const char* name, int width = 420) {
  widget.setAutoFillBackground(true);
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, platform::ui::Theme::of(&widget).colors().surface);
  widget.setPalette(palette);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return childrenSettled(widget); })) << name;
  const int forWidth = widget.heightForWidth(width);
  widget.resize(width, forWidth > 0 ? forWidth : widget.sizeHint().height());
  const QString folder = QCoreApplication::applicationDirPath() + "/ui_snapshots";
  QDir().mkpath(folder);
  EXPECT_TRUE(widget.grab().save(folder + "/" + name + ".png")) << name;
}

}  // namespace orvane::weather::testing
