/*
 * Draws the alignment finder's results as dot markers and bars, and turns a tap on a dot into a
 * selection. A refresh renders the icons it lacks, lays out the results, removes markers that are
 * no longer wanted, puts the rest and publishes the dots. A tap changes the selection and runs the
 * same refresh, so size and order follow from the results and the selected index. Setting results
 * does not draw them; a refresh must follow.
 */
#include "map/overlays/alignment_marks/alignment_marks.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "platform/core/async.h"

namespace orvane::map {

// The disc spans half the image and the rest stays transparent: 16 at ratio 3 gives a 48-pixel
// image, a white radius of 12 and a coloured radius of 9.
std::string renderAlignmentDot(std::uint32_t colour, double size, double pixelRatio) {
  const int side = static_cast<int>(std::lround(size * pixelRatio));
  if (side <= 0) return {};
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QPointF centre(side / 2.0, side / 2.0);
  const double outer = size * pixelRatio / 4;
  p.setBrush(Qt::white);
  p.drawEllipse(centre, outer, outer);
  p.setBrush(QColor::fromRgba(colour));
  p.drawEllipse(centre, outer - pixelRatio, outer - pixelRatio);
  // The painter must let go of the image before it is encoded.
  p.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return {};
  return bytes.toStdString();
}

AlignmentMarks::AlignmentMarks(HomeMapController& controller) : controller_(controller) {}

// Allocated once and never freed, so the tap handlers that capture it stay valid until the process
// ends.
AlignmentMarks& alignmentMarks() {
  static auto* marks = new AlignmentMarks();
  return *marks;
}

void AlignmentMarks::prepareAlignmentDotIcons() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  pixelRatio_ = screen ? screen->devicePixelRatio() : 3.0;
  const std::optional<int> selected = selectedIndex_.value();
  for (std::size_t i = 0; i < results_.size(); ++i) {
    const bool isSelected = selected && *selected == static_cast<int>(i);
    const std::uint32_t colour = alignmentDotColour(results_[i]);
    const std::string key = alignmentIconKey(colour, isSelected);
    if (icons_.contains(key)) continue;
    std::string png = renderAlignmentDot(colour, isSelected ? 24 : 16, pixelRatio_);
    // An icon that failed to render is not cached, so the next refresh tries it again.
    if (!png.empty()) icons_.emplace(key, std::move(png));
  }
}

QCoro::Task<> AlignmentMarks::refreshAlignmentMarks() {
  if (results_.empty()) {
    clearAlignmentMarks();
    co_return;
  }
  const std::optional<int> selected = selectedIndex_.value();
  // Icons come first, since the markers below copy them from the cache; a dot without an icon is
  // still put, with no bitmap.
  prepareAlignmentDotIcons();
  const AlignmentMarkLayout layout = layoutAlignmentMarks(results_, selected);
  std::set<std::string> ids;
  for (const auto& dot : layout.dots) ids.insert(dot.id);
  // Going from five results to three removes alignment_dot_3 and alignment_dot_4 here.
  for (const std::string& old : dotIds_) {
    if (!ids.contains(old)) controller_.items().removeMarker(old);
  }
  dotIds_ = ids;
  std::vector<AlignmentDotRecord> records;
  for (const auto& dot : layout.dots) {
    records.push_back({dot.id, "", dot.point});
    MapMarker marker;
    marker.id = dot.id;
    marker.position = dot.point;
    if (const auto icon = icons_.find(alignmentIconKey(dot.colour, dot.selected)); icon != icons_.end()) {
      marker.bitmap = icon->second;
    }
    marker.pixelRatio = pixelRatio_;
    marker.width = marker.height = dot.size;
    marker.anchorX = marker.anchorY = 0.5;
    marker.drawingOrder = dot.zIndex;
    marker.onTap = [this, index = dot.index] { selectAlignmentResult(index); };
    controller_.items().putMarker(std::move(marker));
  }
  controller_.items().setOverlayShapes(kAlignmentBarsOwner, layout.bars, {});
  dots_.setValue(std::move(records));
}

void AlignmentMarks::selectAlignmentResult(int index) {
  // A tap handler keeps the index it was made with, which a newer and shorter result set may not
  // have.
  if (index < 0 || index >= static_cast<int>(results_.size())) return;
  selectedIndex_.setValue(index);
  platform::runDetached(refreshAlignmentMarks());
  if (onSelected_) onSelected_(results_[static_cast<std::size_t>(index)]);
}

// Leaves the results and the selection alone, so a later refresh brings the marks back.
void AlignmentMarks::clearAlignmentMarks() {
  for (const std::string& id : dotIds_) controller_.items().removeMarker(id);
  dotIds_.clear();
  controller_.items().removeOverlayShapes(kAlignmentBarsOwner);
  dots_.setValue({});
}

}  // namespace orvane::map
