#pragma once

#include <QString>
#include <QWidget>

namespace orvane::viewfinder {

// The message shown instead of the scene when no terrain could be loaded:
// "Terrain data unavailable" in the text colour, centred in the room given.
class TerrainUnavailableMessage : public QWidget {
 public:
  explicit TerrainUnavailableMessage(QWidget* parent);
  const QString& text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

}  // namespace orvane::viewfinder
