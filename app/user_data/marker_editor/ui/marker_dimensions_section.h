#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "user_data/markers/core/marker_record.h"
#include "user_data/marker_editor/ui/dimension_diagram.h"

class QLabel;
class QVBoxLayout;

namespace orvane::platform::ui {
class TextController;
}  // namespace orvane::platform::ui

namespace orvane::user_data {

class DecimalField;
class HeightReferenceCard;
class ModelAdjustPanel;
class ModelCard;
class ModelOrbitPreview;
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

// What the model card needs of the editor page: the model source flow it
// starts, whether a model is loading, and the rotation text and operation of
// the adjust panel.
struct MarkerModelCardHooks {
  std::function<void()> openModelSource;
  std::function<bool()> loading;
  std::shared_ptr<platform::ui::TextController> rotationText;
  std::function<void(double degrees)> setRotation;
};

// The body of the marker editor's dimensions section: the side view, the
// object's height and width (or the model's size line), the base position
// card, a camera spot's area diameter and the model card with its adjust
// panel. It edits the record in place; `onDimensionsChanged` runs after every
// change of size or base. Rebuilt whenever its state changes.
class MarkerDimensionsSection : public QWidget {
 public:
  MarkerDimensionsSection(MarkerRecord& record, MarkerModelAttachment& model, std::function<void()> onDimensionsChanged,
                          QWidget* parent = nullptr, MarkerModelCardHooks modelHooks = {});
  ~MarkerDimensionsSection() override;

  MarkerDimensionsState& state() const { return *state_; }
  // Builds the body again from the record (after a change elsewhere).
  void rebuild();

  // The side view; none for an object with a model, which shows its model.
  DimensionDiagram* diagram() const { return diagram_; }
  ModelOrbitPreview* orbitPreview() const { return orbit_; }
  DecimalField* heightField() const { return heightField_; }
  DecimalField* widthField() const { return widthField_; }
  DecimalField* areaField() const { return areaField_; }
  QLabel* modelSizeLine() const { return modelSizeLine_; }
  HeightReferenceCard* referenceCard() const { return reference_; }
  ModelCard* modelCard() const { return modelCard_; }
  // The adjust panel under the model card, while it is open.
  ModelAdjustPanel* modelAdjustPanel() const { return adjustPanel_; }
  ModelSizeRow* modelSizeRow() const;
  // Rebuilds the model card (the loading flag changed).
  void refreshModelCard() { rebuild(); }

 private:
  void changed();
  // A typed length: the side view follows at once; the fields stay as typed.
  void lengthTyped();
  DimensionDiagramInput diagramInput() const;

  MarkerRecord& record_;
  MarkerModelAttachment& model_;
  std::function<void()> onDimensionsChanged_;
  MarkerModelCardHooks modelHooks_;
  std::unique_ptr<MarkerDimensionsState> state_;
  QVBoxLayout* column_ = nullptr;
  QWidget* content_ = nullptr;
  bool rebuildQueued_ = false;
  DimensionDiagram* diagram_ = nullptr;
  ModelOrbitPreview* orbit_ = nullptr;
  DecimalField* heightField_ = nullptr;
  DecimalField* widthField_ = nullptr;
  DecimalField* areaField_ = nullptr;
  QLabel* modelSizeLine_ = nullptr;
  HeightReferenceCard* reference_ = nullptr;
  ModelCard* modelCard_ = nullptr;
  ModelAdjustPanel* adjustPanel_ = nullptr;
};

}  // namespace orvane::user_data
