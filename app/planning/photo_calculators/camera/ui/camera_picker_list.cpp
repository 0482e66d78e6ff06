/*
 * Paints section headers and camera rows in one widget and reports the camera that was clicked.
 * setRows turns the row heights into running tops, on which painting, hit testing and the widget's
 * height all rest, so rows and tops have to change together. A press remembers its camera row, and
 * the release reports it only if it ends on the same row.
 */
#include "planning/photo_calculators/camera/ui/camera_picker_list.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "planning/photo_calculators/camera/ui/maker_badge.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

constexpr int kSidePadding = 16;

}  // namespace

// tops_ starts with a single 0, so tops_.back() is valid before the first setRows and gives a
// height of 0.
CameraPickerList::CameraPickerList(std::function<QString(const common::CameraSensor&)> labelOf,
                                   std::function<void(const common::CameraSensor&)> onChosen, QWidget* parent)
    : QWidget(parent), labelOf_(std::move(labelOf)), onChosen_(std::move(onChosen)), tops_{0} {
  setObjectName(QStringLiteral("cameraPickerList"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  platform::ui::Theme::repaintOnChange(this);
}

void CameraPickerList::setRows(std::vector<CameraPickerRow> rows) {
  rows_ = std::move(rows);
  tops_.assign(1, 0);
  tops_.reserve(rows_.size() + 1);
  // Each entry adds one row's height to the last: a header and two cameras give 0, 34, 90, 146,
  // where 146 is the total height.
  for (const CameraPickerRow& row : rows_) tops_.push_back(tops_.back() + (row.header ? kHeaderHeight : kCameraHeight));
  // An index from the old rows could mean another row now, or lie past the end.
  pressed_ = -1;
  setFixedHeight(tops_.back());
  updateGeometry();
  update();
}

int CameraPickerList::rowAt(int y) const {
  // This covers the empty list too: its only top is 0, so every y gives -1.
  if (y < 0 || y >= tops_.back()) return -1;
  // Finds the first top beyond y; the row before it holds y. With tops 0, 34, 90, a y of 34 finds
  // index 2 and so gives row 1.
  const auto next = std::upper_bound(tops_.begin(), tops_.end(), y);
  return static_cast<int>(next - tops_.begin()) - 1;
}

QSize CameraPickerList::sizeHint() const { return {360, tops_.back()}; }

void CameraPickerList::paintEvent(QPaintEvent* event) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const platform::ui::ThemeColors& colors = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRect exposed = event->rect();
  // Outside the rows rowAt gives -1, and painting then starts at row 0.
  const int first = std::max(0, rowAt(exposed.top()));
  const QFont headerFont = theme.font(0.8, 700);
  const QFont nameFont = theme.font(1.1, 500);
  const QFont labelFont = theme.font(0.85);
  // QRect::bottom() is the last row of pixels inside, so + 1 gives the first y below the exposed
  // part; a row that starts there is left out.
  for (int i = first; i < static_cast<int>(rows_.size()) && tops_[static_cast<std::size_t>(i)] < exposed.bottom() + 1; ++i) {
    const CameraPickerRow& row = rows_[static_cast<std::size_t>(i)];
    const int top = tops_[static_cast<std::size_t>(i)];
    const int height = tops_[static_cast<std::size_t>(i) + 1] - top;
    QRect box(kSidePadding, top, width() - 2 * kSidePadding, height);
    if (row.header) {
      int left = box.left();
      if (row.makerHeader) {
        // The 3 px shift is half of the 6 px the title's box leaves free at the top, which puts
        // badge and title on the same centre line.
        const QRectF badge(left, top + (height - MakerBadge::kSize) / 2.0 + 3, MakerBadge::kSize, MakerBadge::kSize);
        paintMakerBadge(painter, badge, row.title, colors.dimText);
        left += MakerBadge::kSize + 8;
      }
      painter.setFont(headerFont);
      painter.setPen(colors.dimText);
      painter.drawText(QRect(left, top + 6, box.right() - left, height - 6), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromStdString(row.title));
      continue;
    }
    if (i == pressed_) painter.fillRect(QRect(0, top, width(), height), colors.surfaceAlt);
    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics labelMetrics(labelFont);
    // Name, label and the 2 px between them are centred in the row as one block.
    const int textHeight = nameMetrics.height() + labelMetrics.height() + 2;
    const int textTop = top + (height - textHeight) / 2;
    painter.setFont(nameFont);
    painter.setPen(colors.text);
    painter.drawText(QRect(box.left(), textTop, box.width(), nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     nameMetrics.elidedText(QString::fromStdString(row.camera.name), Qt::ElideRight, box.width()));
    painter.setFont(labelFont);
    painter.setPen(colors.dimText);
    painter.drawText(QRect(box.left(), textTop + nameMetrics.height() + 2, box.width(), labelMetrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     labelMetrics.elidedText(labelOf_(row.camera), Qt::ElideRight, box.width()));
  }
}

void CameraPickerList::mousePressEvent(QMouseEvent* event) {
  const int index = rowAt(event->position().toPoint().y());
  // Headers count as no row, so they neither light up nor choose anything.
  pressed_ = index >= 0 && !rows_[static_cast<std::size_t>(index)].header ? index : -1;
  update();
}

void CameraPickerList::mouseReleaseEvent(QMouseEvent* event) {
  // Cleared first, so the press ends with this release whether or not a camera is chosen.
  const int pressed = std::exchange(pressed_, -1);
  update();
  if (pressed < 0 || rowAt(event->position().toPoint().y()) != pressed) return;
  // The callback gets a reference into rows_, which would dangle after a setRows call made from
  // within it.
  if (onChosen_) onChosen_(rows_[static_cast<std::size_t>(pressed)].camera);
}

}  // namespace orvane::planning
