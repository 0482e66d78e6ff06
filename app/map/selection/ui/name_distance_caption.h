#pragma once

#include <QLabel>
#include <optional>

namespace orvane::map {

// The caption "name · distance" of an item: the item's own distance (metres)
// when it has one, else the camera-to-scene distance when both pins are
// placed, else "–"; at most 2 lines, cut with an ellipsis.
class NameDistanceCaption : public QLabel {
 public:
  NameDistanceCaption(QString name, std::optional<double> distanceMetres = std::nullopt, QWidget* parent = nullptr);

  // The caption's text for a name and an item distance (metres).
  static QString captionText(const QString& name, std::optional<double> distanceMetres);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fit();

  QString text_;
};

}  // namespace orvane::map
