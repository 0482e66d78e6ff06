#pragma once

namespace orvane::planning {

// A box in the preview, logical pixels from its top-left corner.
struct PreviewBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// The boxes of the framing preview in a w × h frame: the subject's box (the
// filled parts of the frame, at least 6 px and at most 4 px short of the frame
// on each axis) and inside it the silhouette's box with the subject's
// width-to-height ratio, both centred.
struct FramingPreviewBoxes {
  PreviewBox subject;
  PreviewBox silhouette;
};
FramingPreviewBoxes framingPreviewBoxes(double width, double height, double fillWidth, double fillHeight,
                                        double subjectAspect);

// The frame ratio the preview keeps: the frame's, within 0.3 .. 4.
double previewFrameAspect(double frameAspect);

}  // namespace orvane::planning
