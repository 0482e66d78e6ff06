#pragma once

#include <QString>
#include <QWidget>

namespace orvane::planning {

// A chip over the top of the photo (12 px in from its left, top and right):
// a building icon and a note on the accent colour. Touches pass through.
class MeasurePhotoBadge : public QWidget {
 public:
  explicit MeasurePhotoBadge(QString text, QWidget* parent = nullptr);
  const QString& text() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

// A hint box over the bottom of the photo (16 px in from its left, right and
// bottom). Touches pass through.
class MeasureCanvasHint : public QWidget {
 public:
  explicit MeasureCanvasHint(QString text, QWidget* parent = nullptr);
  const QString& text() const { return text_; }
  int heightForWidth(int width) const override;
  bool hasHeightForWidth() const override { return true; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

// Shown while the photo is still being decoded: a 160 px box with a spinner.
class MeasurePhotoPlaceholder : public QWidget {
 public:
  explicit MeasurePhotoPlaceholder(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvane::planning
