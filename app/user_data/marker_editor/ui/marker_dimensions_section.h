#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "user_data/markers/core/marker_record.h"
#include "user_data/marker_editor/ui/dimension_diagram.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace orvane::user_data {

class DecimalField;
class HeightReferenceCard;
class MarkerDimensionsState;
class MarkerModelAttachment;
class ModelSizeRow;

// The card of the dimensions section: id, icon, title and summary by what the
// marker's icon says it is (a camera spot or an object).
inline constexpr const char* kDimensionsCardId = "dimensions";
bool isCameraSpotMarker(const MarkerRecord& record);
std::string dimensionsCardIcon(const MarkerRecord& record);
QString dimensionsCardTitle(const QWidget* context, const MarkerRecord& record);
QString dimensionsCardSummary(const QWidget* context, const MarkerRecord& record);

// The body of the marker editor's dimensions section: the side view, the
// object's height and width (or the model's size line), the base position
// card, a camera spot's area diameter and the card of the attached 3D model
// with its size row. It edits the record in place; `onDimensionsChanged`
// runs after every change of size or base; `onChooseModel`, when given, is
// the model card's main action (building or editing the model). Rebuilt
// whenever its state changes.
class MarkerDimensionsSection : public QWidget {
 public:
  MarkerDimensionsSection(MarkerRecord& record, MarkerModelAttachment& model, std::function<void()> onDimensionsChanged,
                          QWidget* parent = nullptr, std::function<void()> onChooseModel = {});
  ~MarkerDimensionsSection() override;

  MarkerDimensionsState& state() const { return *state_; }
  // Builds the body again from the record (after a change elsewhere).
  void rebuild();

  DimensionDiagram* diagram() const { return diagram_; }
  DecimalField* heightField() const { return heightField_; }
  DecimalField* widthField() const { return widthField_; }
  DecimalField* areaField() const { return areaField_; }
  QLabel* modelSizeLine() const { return modelSizeLine_; }
  HeightReferenceCard* referenceCard() const { return reference_; }
  QPushButton* modelRemoveButton() const { return modelRemove_; }
  QPushButton* modelDetailsButton() const { return modelDetails_; }
  // The model card's main action; none without one or for an imported model.
  QPushButton* modelChooseButton() const { return modelChoose_; }
  ModelSizeRow* modelSizeRow() const { return sizeRow_; }

 private:
  void changed();
  // A typed length: the side view follows at once; the fields stay as typed.
  void lengthTyped();
  DimensionDiagramInput diagramInput() const;

  MarkerRecord& record_;
  MarkerModelAttachment& model_;
  std::function<void()> onDimensionsChanged_;
  std::function<void()> onChooseModel_;
  std::unique_ptr<MarkerDimensionsState> state_;
  QVBoxLayout* column_ = nullptr;
  QWidget* content_ = nullptr;
  bool rebuildQueued_ = false;
  DimensionDiagram* diagram_ = nullptr;
  DecimalField* heightField_ = nullptr;
  DecimalField* widthField_ = nullptr;
  DecimalField* areaField_ = nullptr;
  QLabel* modelSizeLine_ = nullptr;
  HeightReferenceCard* reference_ = nullptr;
  QPushButton* modelRemove_ = nullptr;
  QPushButton* modelDetails_ = nullptr;
  QPushButton* modelChoose_ = nullptr;
  ModelSizeRow* sizeRow_ = nullptr;
};

}  // namespace orvane::user_data
