/*
 * Shows one constellation's artwork as a small tile that fills in once its image is available.
 * Each move of the loader's revision runs rebuild(), which requests the image and hands whatever
 * the cache holds to the thumbnail painter. paintEvent() then draws from that painter alone,
 * without asking the loader.
 */
#include "planning/comets_meteors/ui/constellation_art_thumbnail.h"

#include <QPainter>
#include <QPainterPath>

namespace orvane::planning {

ConstellationArtThumbnail::ConstellationArtThumbnail(std::string abbreviation, QWidget* parent,
                                                     ConstellationArtLoader& loader)
    : QWidget(parent), entry_(findConstellationArtwork(abbreviation)), loader_(loader) {
  setObjectName("constellationArtThumbnail");
  setFixedSize(kSize, kSize);
  if (!entry_) return;  // no artwork: the plain square, no load
  // Subscribed before the first rebuild(), so a revision move during that first request is not
  // missed.
  revisionListener_ = loader_.artworkRevision().addListener([this] { rebuild(); });
  rebuild();
}

void ConstellationArtThumbnail::rebuild() {
  ConstellationArtCache& cache = loader_.smallArtworkCache();
  loader_.requestArtworkImage(*entry_, cache);
  // A repaint is requested, and counted, only when the painter's update() returns true.
  if (painter_.update(loader_.cachedArtworkImage(*entry_, cache), cache.contentBounds(entry_->abbreviation))) {
    ++repaints_;
    update();
  }
}

void ConstellationArtThumbnail::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath square;
  square.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
  painter.setClipPath(square);
  painter.fillPath(square, Qt::black);
  painter_.paint(painter, QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin));
}

QWidget* buildConstellationArtThumbnail(QWidget* context, const std::string& abbreviation) {
  return new ConstellationArtThumbnail(abbreviation, context);
}

}  // namespace orvane::planning
