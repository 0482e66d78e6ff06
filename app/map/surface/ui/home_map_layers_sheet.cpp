/*
 * Builds the layers sheet, sizes it as a fraction of its overlay and turns handle drags into
 * resizing or closing. Geometry changes end in relayout, which asks the overlay entry to lay the
 * sheet out again from sizeHint. Changes in the observed map state end in scheduleRebuild, which
 * replaces the whole list once in a later microtask. The session size links one sheet to the next:
 * the constructor reads it and the destructor writes it back.
 */
#include "map/surface/ui/home_map_layers_sheet.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/thin_scroll_bars.h"
#include "common/widgets/sheets/grip_bar.h"
#include "common/widgets/sheets/sheet_chrome.h"
#include "map/state/map_popup_overlay.h"
#include "map/surface/home_map_choices.h"
#include "map/surface/ui/layers_sheet_sections.h"
#include "platform/core/log.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/theme.h"

namespace orvane::map {

namespace {

using platform::ui::Theme;

constexpr double kCornerRadius = 20;
constexpr int kGripTop = 10;
constexpr int kGripBelow = 2;
// Velocity samples older than this do not count for a fling, milliseconds.
constexpr qint64 kFlingWindowMs = 100;

void closeSheet() { dismissMapPopupOverlay(); }

// The grip bar over the title row, 10 below the sheet's top edge and 2
// above the title.
QWidget* sheetGrip(QWidget* parent) {
  auto* strip = new QWidget(parent);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, kGripTop, 0, kGripBelow);
  row->addWidget(new common::GripBar(strip), 0, Qt::AlignHCenter);
  return strip;
}

}  // namespace

// The preference is read once, on the first call. After that the static value counts, which the
// destructor of each sheet overwrites through the returned reference. A stored size outside the
// limits is clamped, and a missing one gives the default 0.5.
double& layerSheetSessionSize() {
  static double size = [] {
    const std::optional<double> stored = platform::Preferences::instance().getDouble(kPrefHomeMapLayerSheetSize);
    return stored ? std::clamp(*stored, LayerSheetGeometry::kMinSize, LayerSheetGeometry::kMaxSize)
                  : kDefaultLayerSheetSize;
  }();
  return size;
}

HomeMapLayersSheet::HomeMapLayersSheet(QWidget* parent) : QWidget(parent) {
  setObjectName("home_map_layers_sheet");
  setAttribute(Qt::WA_StyledBackground, false);
  geometry_.size = LayerSheetGeometry::openingSize(layerSheetSessionSize());
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  handle_ = new QWidget(this);
  handle_->setObjectName("layers_sheet_handle");
  auto* handleColumn = new QVBoxLayout(handle_);
  handleColumn->setContentsMargins(0, 0, 0, 0);
  handleColumn->setSpacing(0);
  handleColumn->addWidget(sheetGrip(handle_));
  rebuildTitle(parent != nullptr ? parent : this);
  handle_->installEventFilter(this);
  handle_->setCursor(Qt::SizeVerCursor);
  column->addWidget(handle_);

  list_ = new QScrollArea(this);
  list_->setObjectName("layers_sheet_list");
  list_->setFrameShape(QFrame::NoFrame);
  list_->setWidgetResizable(true);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->viewport()->setAutoFillBackground(false);
  list_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  common::useThinScrollBars(list_);
  column->addWidget(list_, 1);
  // A changed scroll range means that the content or the viewport changed height, so the fit is
  // measured again.
  connect(list_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { fitToContent(); });
  // Content that needs no scrolling changes no range: its fit is measured
  // whenever the list is laid out.
  list_->viewport()->installEventFilter(this);

  // One listener per source, all leading to the same deferred rebuild. The list of sources is
  // taken once, so a source that appears later is first observed by the next sheet.
  for (platform::Listenable* source : layersSheetSources()) {
    listeners_.push_back(source->addListener([this] { scheduleRebuild(); }));
  }
  rebuildContent();
}

// The size goes to the session value as well as to the preferences, because the preference is not
// read again in this process.
HomeMapLayersSheet::~HomeMapLayersSheet() {
  layerSheetSessionSize() = geometry_.size;
  platform::Preferences::instance().setDouble(kPrefHomeMapLayerSheetSize, geometry_.size);
}

void HomeMapLayersSheet::rebuildTitle(const QWidget* messages) {
  // On the first call there is no title and the delete does nothing. Later the deleted bar leaves
  // the layout by itself, and the new one is added at the end, again under the grip.
  delete title_;
  title_ = new common::SheetTitleBar(
      QString::fromStdString(common::appMessagesOf(messages)->message("hmprefs_map_providers")), closeSheet,
      {20, 4, 20, 4}, std::nullopt, handle_);
  handle_->layout()->addWidget(title_);
}

double HomeMapLayersSheet::screenHeight() const {
  const QWidget* host = parentWidget();
  return host != nullptr ? host->height() : 0;
}

void HomeMapLayersSheet::scheduleRebuild() {
  // A row's tap changes the switch it shows: the list is rebuilt after the
  // tap has returned, never under it.
  if (rebuildScheduled_) return;
  // Set until the microtask runs, so several sources that change together cause one rebuild. The
  // sheet may be closed before then, which is why the task holds a QPointer and not a plain one.
  rebuildScheduled_ = true;
  platform::scheduleMicrotask([sheet = QPointer<HomeMapLayersSheet>(this)] {
    if (!sheet) return;
    sheet->rebuildScheduled_ = false;
    sheet->rebuildContent();
  });
}

void HomeMapLayersSheet::rebuildContent() {
  const int scroll = list_->verticalScrollBar()->value();
  auto* content = new QWidget;
  content->setObjectName("layers_sheet_content");
  content->setAutoFillBackground(false);
  // The sections read their messages through the sheet.
  content_ = nullptr;
  // The scroll area takes ownership of the new content and deletes the old one with all its rows,
  // so no pointer to a row may be kept across a rebuild.
  list_->setWidget(content);
  // Needed a second time: QScrollArea::setWidget switches the automatic background fill on, which
  // would cover the sheet's own painted background.
  content->setAutoFillBackground(false);
  auto* sections = new QVBoxLayout(content);
  sections->setContentsMargins(0, 0, 0, 12);
  sections->setSpacing(0);
  sections->addWidget(buildMapProvidersSection(content));
  // The map type and overlay sections are left out for this provider and its weather layer section
  // takes their place. The provider section comes first in both cases, so the user can always
  // switch back.
  if (homeMapProviderChoice().value() == HomeMapProvider::windy) {
    sections->addWidget(buildWindyWeatherLayerSection(content));
  } else {
    sections->addWidget(buildMapTypeSection(content));
    sections->addWidget(buildOverlaySections(content, closeSheet));
  }
  sections->addStretch(1);
  content_ = content;
  // The scroll bar limits the value to its current range, so a shorter list cannot be scrolled
  // past its end.
  list_->verticalScrollBar()->setValue(scroll);
}

void HomeMapLayersSheet::fitToContent() {
  if (content_ == nullptr) return;
  // The content's own height against the viewport: beyond it when the list
  // scrolls, short of it when the sheet is taller than the content.
  const int extent = content_->sizeHint().height() - list_->viewport()->height();
  if (geometry_.fitContent(height() + geometry_.pullOffset, extent, screenHeight())) relayout();
}

// Before the entry is set and mounted there is no overlay to do the layout, so the sheet resizes
// itself.
void HomeMapLayersSheet::relayout() {
  if (entry_.isMounted()) {
    entry_.rebuild();
  } else {
    resize(sizeHint());
  }
}

QSize HomeMapLayersSheet::sizeHint() const {
  const QWidget* host = parentWidget();
  const int width = host != nullptr ? std::min(kLayerSheetMaxWidth, host->width()) : kLayerSheetMaxWidth;
  // For a size of 0.5 in a host 800 high, pulled down by 30, the height is 0.5 * 800 - 30 = 370. A
  // pull beyond the sheet's height gives 0, not a negative size.
  const double height = geometry_.size * screenHeight() - geometry_.pullOffset;
  return {width, std::max(0, static_cast<int>(std::lround(height)))};
}

void HomeMapLayersSheet::dragHandle(double delta) {
  geometry_.drag(delta, screenHeight());
  relayout();
}

void HomeMapLayersSheet::endHandleDrag(std::optional<double> velocity) {
  // A true result means that the drag ended in closing, so there is nothing left to lay out.
  if (geometry_.endDrag(velocity)) {
    closeSheet();
    return;
  }
  relayout();
}

void HomeMapLayersSheet::cancelHandleDrag() {
  geometry_.cancelDrag();
  relayout();
}

bool HomeMapLayersSheet::eventFilter(QObject* watched, QEvent* event) {
  // The filter is already on the handle before the list is created, hence the null test. Returning
  // false lets the viewport handle its own resize too.
  if (list_ != nullptr && watched == list_->viewport() && event->type() == QEvent::Resize) {
    fitToContent();
    return false;
  }
  if (watched != handle_) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Global positions are used because the handle moves with the sheet while it is dragged;
      // positions relative to the handle would shift under the pointer.
      dragY_ = mouse->globalPosition().y();
      dragTime_ = static_cast<qint64>(mouse->timestamp());
      dragVelocity_ = 0;
      return true;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!dragY_) return false;
      const double y = mouse->globalPosition().y();
      const qint64 time = static_cast<qint64>(mouse->timestamp());
      // Pixels per second over the last step: 12 pixels in 16 ms give 750. Two moves with the same
      // timestamp keep the earlier velocity, which also avoids a division by zero.
      if (time > dragTime_) dragVelocity_ = (y - *dragY_) * 1000.0 / static_cast<double>(time - dragTime_);
      dragHandle(y - *dragY_);
      dragY_ = y;
      dragTime_ = time;
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!dragY_) return false;
      // Cleared before the drag is ended, so that the loss of the mouse grab that follows a normal
      // release is not taken for a cancelled drag.
      dragY_.reset();
      // A pointer that rests before it is let go is no fling: a release 150 ms after the last move
      // passes no velocity, one after 40 ms passes the last measured one.
      const bool recent = static_cast<qint64>(mouse->timestamp()) - dragTime_ <= kFlingWindowMs;
      endHandleDrag(recent ? std::optional<double>(dragVelocity_) : std::nullopt);
      return true;
    }
    // The grab was lost in the middle of a drag, so no release will follow; the drag is cancelled
    // instead of ended.
    case QEvent::UngrabMouse:
      if (dragY_) {
        dragY_.reset();
        cancelHandleDrag();
      }
      return false;
    default:
      return false;
  }
}

void HomeMapLayersSheet::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) {
    // The title is not part of the scrolling content, so rebuildContent would leave it in the old
    // language.
    rebuildTitle(this);
    scheduleRebuild();
  }
}

void HomeMapLayersSheet::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  // The half pixel inset puts the 1 pixel border on pixel centres. The box reaches 20 below the
  // widget, one corner radius, so the lower rounded corners and the bottom border are cut off and
  // the sheet sits flush on the bottom edge.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, kCornerRadius);
  path.addRoundedRect(box, kCornerRadius, kCornerRadius);
  QColor fill = colors.surface;
  fill.setAlphaF(0.97);
  painter.setPen(QPen(colors.border, 1));
  painter.setBrush(fill);
  painter.drawPath(path);
}

void showLayersSheet(const QWidget* context) {
  dismissOverlayFlow();
  // This makes the action a toggle: when a floating panel was open it is closed and no sheet is
  // created.
  if (dismissMapPopupOverlay()) return;
  reconcileMapChoice();
  platform::ui::OverlayHost* host = platform::ui::OverlayHost::of(context);
  if (host == nullptr) {
    platform::logLine("[layers] no overlay to show the layers sheet in");
    return;
  }
  auto* sheet = new HomeMapLayersSheet(host);
  platform::ui::OverlayEntry entry =
      host->insert(sheet, platform::ui::OverlayPlacement::aligned(Qt::AlignBottom | Qt::AlignHCenter));
  // The sheet needs the entry for relayout, and the shared popup state needs it so that
  // dismissMapPopupOverlay can close this sheet.
  sheet->setEntry(entry);
  setMapPopupOverlay(entry);
}

}  // namespace orvane::map
