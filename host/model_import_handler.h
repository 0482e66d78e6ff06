#pragma once

#include <QObject>
#include <string>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "host/core/diffuse_contents.h"
#include "host/core/usdz_conversion.h"

namespace orvane::host {

// Answers the model import channel: "convertUsdzToObj" with {"path": text}
// answers the OBJ text of the USDZ file, "convertUsdzToModel" the map
// {"obj": text, "textures": {file name: bytes}}. Any other method is not
// implemented; arguments without a text "path" give "bad_args", a failed
// conversion "convert_failed" with its description.
class ModelImportHandler : public QObject {
 public:
  // Without a scene loader (this build has no USDZ reader) every conversion
  // fails with a message that says so.
  explicit ModelImportHandler(QObject* parent = nullptr);
  ModelImportHandler(SceneLoader loader, QObject* parent = nullptr);
  ~ModelImportHandler() override;

  // Local files, file URLs and PNG encoding through Qt.
  static ContentReaders systemReaders();

 private:
  QCoro::Task<nlohmann::json> handleCall(const std::string& method, const nlohmann::json& arguments);
  ConvertedModel convert(const std::string& path) const;

  SceneLoader loader_;
};

}  // namespace orvane::host
