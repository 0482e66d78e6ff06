#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "planning/eclipse_planner/core/subject_region.h"

class QPushButton;

namespace orvane::planning {

// The last test photo of the auto exposure, 144 px high at its aspect ratio
// with rounded corners, and the regions the user marked drawn over it. A tap
// starts the region flow, only when some subject can be marked.
class FeedbackPhotoView : public QWidget {
 public:
  struct Inputs {
    QByteArray jpeg;
    std::optional<int> width;  // the stored photo size, when known
    std::optional<int> height;
    std::map<ProtectedSubject, SubjectRegion> regions;
    bool tappable = false;       // protectedSubjects is not empty
    std::function<void()> onTap;  // starts the region flow
  };
  explicit FeedbackPhotoView(Inputs inputs, QWidget* parent = nullptr);

  double aspect() const { return aspect_; }
  bool tappable() const { return inputs_.tappable; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Inputs inputs_;
  QImage image_;
  double aspect_;
};

// The sheet content that asks which metered subject to mark: one row per
// subject with its label; a tap answers it.
QWidget* buildSubjectChooser(const std::vector<ProtectedSubject>& subjects,
                             std::function<void(ProtectedSubject)> onChosen, QWidget* parent = nullptr);

// The region dialog's content: "Select <subject> Region", the photo 520 px
// wide with the current region, a tap or a drag on it to set the region,
// "Cancel" (answers nothing) and "Done" (answers the region; disabled while
// there is none).
class RegionDialog : public QWidget {
 public:
  RegionDialog(ProtectedSubject subject, std::optional<SubjectRegion> initialRegion, QImage photo, double aspect,
               std::function<void(std::optional<SubjectRegion>)> onClose, QWidget* parent = nullptr);

  const std::optional<SubjectRegion>& region() const { return region_; }
  QWidget* photoArea() const { return photoArea_; }
  QPushButton* doneButton() const { return done_; }
  QPushButton* cancelButton() const { return cancel_; }
  QString title() const;

  // The gestures on the photo, positions in the photo area's pixels.
  void tapAt(QPointF at);
  void dragStart(QPointF at);
  void dragUpdate(QPointF at);

 private:
  void setRegion(SubjectRegion region);

  QWidget* photoArea_;
  QPushButton* done_;
  QPushButton* cancel_;
  QString title_;
  std::optional<SubjectRegion> region_;
  std::optional<PhotoPoint> dragFrom_;
};

// The width of the region dialog's photo, logical pixels.
inline constexpr int kRegionDialogPhotoWidth = 520;

}  // namespace orvane::planning
