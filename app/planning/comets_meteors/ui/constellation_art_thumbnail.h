#pragma once

#include <QWidget>
#include <string>

#include "planning/comets_meteors/constellation_art_loader.h"
#include "planning/sky_art/ui/artwork_thumbnail_painter.h"
#include "platform/core/listener_handle.h"

namespace orvane::planning {

// The 48 x 48 artwork tile of a constellation in lists: its artwork from the
// thumbnail cache inside a 2 px margin on a black square with rounded
// corners (8). Without artwork, and until the art is decoded or when it
// fails, only the black square shows. Rebuilt whenever the loader's revision moves.
class ConstellationArtThumbnail : public QWidget {
 public:
  static constexpr int kSize = 48;
  static constexpr double kCornerRadius = 8;
  static constexpr double kMargin = 2;

  explicit ConstellationArtThumbnail(std::string abbreviation, QWidget* parent = nullptr,
                                     ConstellationArtLoader& loader = constellationArtLoader());

  const ArtworkThumbnailPainter& painter() const { return painter_; }
  int repaintRequests() const { return repaints_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();

  const ConstellationArtwork* entry_;
  ConstellationArtLoader& loader_;
  ArtworkThumbnailPainter painter_;
  platform::ListenerHandle revisionListener_;
  int repaints_ = 0;
};

// The leading picture of a constellation row in the ephemeris page's
// constellations panel: the constellation's artwork thumbnail, made over `context`.
QWidget* buildConstellationArtThumbnail(QWidget* context, const std::string& abbreviation);

}  // namespace orvane::planning
