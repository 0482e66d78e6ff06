#pragma once

#include <QPainter>
#include <QWidget>
#include <functional>

namespace orvane::weather {

// One layer of a card's chart stack: paints with `paint` over its whole size
// and lets pointer input through to the layers under it.
class PainterLayer : public QWidget {
 public:
  using Paint = std::function<void(QPainter& painter, QSizeF size, const QWidget* context)>;

  explicit PainterLayer(Paint paint, QWidget* parent = nullptr) : QWidget(parent), paint_(std::move(paint)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paint_(painter, QSizeF(size()), this);
  }

 private:
  Paint paint_;
};

}  // namespace orvane::weather
