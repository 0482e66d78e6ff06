#pragma once

#include <QRectF>
#include <QWidget>

namespace orvane::planning {

// The numbers the framing preview shows (step 7 of the framing results).
struct FramingPreviewParams {
  double frameAspect = 1.5;  // camera frame width over height
  double fillWidth = 0.5;    // parts of the frame the subject fills, 0..1
  double fillHeight = 0.5;
  int subjectIndex = 0;      // picks the silhouette
  double subjectAspect = 1;  // subject width over height
  double margin = 0;         // composition margin per side
};

// A small composition preview of the camera frame: the thirds grid with the
// subject's box tinted, the subject's silhouette and the framing guide, in a
// rounded box that keeps the frame's ratio.
class FramingPreview : public QWidget {
 public:
  explicit FramingPreview(FramingPreviewParams params, QWidget* parent = nullptr);
  void setParams(const FramingPreviewParams& params);
  const FramingPreviewParams& params() const { return params_; }

  // The frame's box in the widget and, within it, the subject's and the
  // silhouette's boxes (widget coordinates).
  QRectF frameBox() const;
  QRectF subjectBox() const;
  QRectF silhouetteBox() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  FramingPreviewParams params_;
};

}  // namespace orvane::planning
