/*
 * Opens a modal sheet whose height is settled before any widget exists. Text heights measured in
 * the title font give a heading height and a row height, a shared formula turns these and the row
 * count into the sheet height, and a builder passed to the modal helper makes the scroll area,
 * heading and rows to fit. The caller's row builder runs inside that builder, so the row count
 * must match the rows it adds, or the box will not fit its content.
 */
#include "planning/eclipse_catalogue/ui/eclipse_option_sheet.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/widgets/controls/mouse_drag_scroll.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "planning/eclipse_catalogue/core/eclipse_catalogue_labels.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

// The laid-out height of a measuring text in the sheet's title style; the
// texts are English in every language so rows keep one height.
double measuredHeight(const QFont& font, const QString& text) {
  return QFontMetricsF(font).boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft, text).height();
}

}  // namespace

QCoro::Task<> showEclipseOptionSheet(const QWidget* context, QString title, int rowCount, EclipseOptionRows rows) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(context);
  const QFont titleFont = theme.font(1.15, 700);
  // The 26 pixels are the heading's own top and bottom margins, 18 + 8, set in the builder below;
  // change them together.
  const double headerHeight = measuredHeight(titleFont, QStringLiteral("Type")) + 26;
  // A row is never lower than its 22-pixel tick.
  const double rowHeight = std::max(measuredHeight(titleFont, QStringLiteral("Lunar · Penumbral")), 22.0) + 26;
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the height is worked out as if 800 pixels were available.
  const double screenHeight = screen != nullptr ? screen->availableGeometry().height() : 800;
  const double bottomInset = 0;  // the desktop window has no safe-area inset
  // Rounds up, so that a height of 300.2 gives 301 pixels and the last row is not cut by a
  // fraction.
  const int height = static_cast<int>(
      std::ceil(eclipseOptionSheetHeight(headerHeight, rowCount, rowHeight, bottomInset, screenHeight)));

  common::AppModalSheetOptions options{.routeName = "eclipse_catalogue.option_sheet",
                                       .shape = platform::ui::CornerRadii::top(20),
                                       .background = theme.colors().background,
                                       .scrollControlled = true};
  co_await common::showAppModalSheet(
      [title, rows = std::move(rows), height, titleFont]() -> QWidget* {
        auto* scroll = new QScrollArea();
        scroll->setObjectName(QStringLiteral("eclipseOptionSheet"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setFixedHeight(height);
        auto* column = new QWidget(scroll);
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* heading = new QLabel(title, column);
        heading->setObjectName(QStringLiteral("eclipseOptionSheetTitle"));
        heading->setFont(titleFont);
        heading->setContentsMargins(20, 18, 64, 8);  // room at the right for the corner close button
        layout->addWidget(heading);
        // The row builder gets only the column, so the layout must already be installed on it and
        // the heading added, or the rows would not land below the title.
        rows(column);
        // Takes up any spare height, which keeps the rows packed under the heading.
        layout->addStretch(1);
        scroll->setWidget(column);
        return common::wrapMouseDragScroll(common::wrapWithCornerCloseButton(scroll, false, 13));
      },
      context, std::move(options));
}

}  // namespace orvane::planning
