#pragma once

#include <QWidget>
#include <functional>

#include "common/models/core/mesh_model.h"
#include "user_data/markers/core/marker_record.h"

class QLabel;
class QToolButton;

namespace orvane::user_data {

// The marker's 3D model in the dimensions section: a rounded card with the
// model icon, a title by the kind of model, a one-line subtitle (loading, the
// model's summary, or the hint to import or build one) and its buttons:
// adjust and remove with a model, else an upload icon or, while loading, a
// progress ring. A tap elsewhere starts the model source flow, except while
// loading. With an adjust panel the panel follows right under the card,
// joined by a line in the border colour.
class ModelCard : public QWidget {
 public:
  struct Params {
    const MarkerRecord* marker = nullptr;
    // The parsed mesh of the model text, or none.
    const common::MeshModel* mesh = nullptr;
    bool adjustOpen = false;
    bool loading = false;
    std::function<void()> openModelSource;
    std::function<void()> remove;
    // None when there is no mesh: the adjust button is then disabled.
    std::function<void()> adjust;
    // Shown under the card when given (the card takes it over).
    QWidget* adjustPanel = nullptr;
  };
  explicit ModelCard(Params params, QWidget* parent = nullptr);

  QLabel* title() const { return title_; }
  QLabel* subtitle() const { return subtitle_; }
  QToolButton* adjustButton() const { return adjust_; }
  QToolButton* removeButton() const { return remove_; }
  QWidget* trailingIndicator() const { return indicator_; }
  // The card's face (its tappable row), without the adjust panel.
  QWidget* face() const { return face_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Params params_;
  QWidget* face_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* subtitle_ = nullptr;
  QToolButton* adjust_ = nullptr;
  QToolButton* remove_ = nullptr;
  QWidget* indicator_ = nullptr;
};

// The card's summary of a present model: the kind, then " · " and the face
// count when the mesh has faces, then " · " and the text's size.
QString modelSummaryText(const QWidget* context, const MarkerRecord& marker, const common::MeshModel* mesh);

}  // namespace orvane::user_data
