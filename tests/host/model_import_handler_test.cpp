/*
 * Tests the model-import channel, which turns a USDZ file into OBJ text, alone or together with
 * its textures. The handler takes a loader function, so most tests pass in a ready-made scene or
 * an exception and need no file at the path they send. Requests go through the real method
 * channel, so error codes and messages are checked as the application would receive them. The last
 * test leaves the channel aside and tries the system's texture readers on real files and pixels.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/model_import_handler.h"
#include "host/usdz_scene_fixtures.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/method_channel.h"
#include "platform/core/platform_error.h"
#include "support/task_runner.h"

namespace orvane::host {
namespace {

using namespace orvane::host::testing;
using nlohmann::json;

// The conversion has to pass these bytes on unchanged; the test compares them one by one.
const Bytes kBark{0x89, 'P', 'N', 'G', 1, 2, 3};

// A square textured with kBark and a second one without material.
SceneNode texturedScene() {
  // Only the root's square has a material, so the converted model must hold exactly one texture
  // although it has two meshes.
  SceneNode root = nodeWith(square(0, {material(kBark)}));
  root.children.push_back(nodeWith(square(1)));
  return root;
}

json call(const std::string& method, const json& arguments) {
  const platform::MethodChannel channel(platform::kModelImportChannel);
  return orvane::testing::runTask(channel.invokeMethod(method, arguments));
}

// Returns the error instead of throwing it, so that code and message can both be checked; the
// result is empty if the call succeeds.
std::optional<platform::PlatformError> failure(const std::string& method, const json& arguments) {
  return orvane::testing::failureOf<platform::PlatformError>(
      platform::MethodChannel(platform::kModelImportChannel).invokeMethod(method, arguments));
}

TEST(ModelImportHandlerTest, ConvertsToObjTextOrToTextWithTextures) {
  std::vector<std::string> loaded;
  // Notes each path it is asked for, which shows later that the path arrives unchanged.
  ModelImportHandler handler([&](const std::string& path) {
    loaded.push_back(path);
    return texturedScene();
  });
  const json obj = call("convertUsdzToObj", {{"path", "/models/shed.usdz"}});
  ASSERT_TRUE(obj.is_string());
  // rfind with position 0 matches only at the start, so this is a prefix test. The object is
  // called "shed", which is the file name without folder and extension.
  EXPECT_EQ(obj.get<std::string>().rfind("# OrvaneViviz imported model\no shed\n", 0), 0u);
  EXPECT_NE(obj.get<std::string>().find("map_Kd texture0.png\n"), std::string::npos);

  const json model = call("convertUsdzToModel", {{"path", "/models/shed.usdz"}});
  ASSERT_TRUE(model.is_object());
  // Both methods must give the same OBJ text. It refers to texture0.png, the very key under which
  // the texture is found below.
  EXPECT_EQ(model["obj"], obj);
  ASSERT_EQ(model["textures"].size(), 1u);
  ASSERT_TRUE(model["textures"]["texture0.png"].is_binary());
  EXPECT_EQ(model["textures"]["texture0.png"].get_binary(), json::binary(kBark).get_binary());
  // Two entries for two calls: the scene is loaded afresh each time and not kept.
  EXPECT_EQ(loaded, (std::vector<std::string>{"/models/shed.usdz", "/models/shed.usdz"}));
}

TEST(ModelImportHandlerTest, ArgumentsWithoutTextPathAreBadArgs) {
  bool loaded = false;
  ModelImportHandler handler([&](const std::string&) {
    loaded = true;
    return texturedScene();
  });
  // Covers arguments that are no object, an object without "path", and a "path" that is a number
  // or null. A bare string is refused even though it holds a usable path.
  const std::vector<json> rows = {
      json(nullptr), json("/models/shed.usdz"), json::array({"/models/shed.usdz"}), json::object(),
      json{{"file", "/models/shed.usdz"}}, json{{"path", 5}}, json{{"path", nullptr}},
  };
  for (const char* method : {"convertUsdzToObj", "convertUsdzToModel"}) {
    for (const json& arguments : rows) {
      const auto error = failure(method, arguments);
      ASSERT_TRUE(error) << method << " " << arguments.dump();
      EXPECT_EQ(error->code(), "bad_args") << method << " " << arguments.dump();
      EXPECT_EQ(error->message(), "Missing USDZ path.");
    }
  }
  // The arguments are checked before the loader is called, so a bad request costs no loading.
  EXPECT_FALSE(loaded);
}

TEST(ModelImportHandlerTest, OtherMethodsAreNotImplementedWhateverTheArguments) {
  ModelImportHandler handler([](const std::string&) { return texturedScene(); });
  // Null arguments would be bad_args for a known method. Here they still give MissingPluginError,
  // so the method name is judged first. "convertusdztoobj" shows that letter case counts.
  for (const json& arguments : {json{{"path", "/models/shed.usdz"}}, json(nullptr)}) {
    for (const char* method : {"convertUsdzToGltf", "convertusdztoobj", "convert"}) {
      EXPECT_THROW(call(method, arguments), platform::MissingPluginError) << method;
    }
  }
}

TEST(ModelImportHandlerTest, FailedConversionsAreConvertFailed) {
  // Checks the code for both methods, then returns the message of one more failing call. If a
  // conversion succeeds it returns an empty string, so the caller's comparison fails instead of an
  // empty error being read.
  const auto convertFailed = [](const std::string& path) {
    for (const char* method : {"convertUsdzToObj", "convertUsdzToModel"}) {
      const auto error = failure(method, {{"path", path}});
      EXPECT_TRUE(error && error->code() == "convert_failed") << method;
      if (!error) return std::string();
    }
    return failure("convertUsdzToObj", {{"path", path}})->message();
  };
  {
    // Each block destroys its handler before the next one is made, as they all serve the same
    // channel.
    ModelImportHandler handler;  // this build's default: no USDZ reader
    EXPECT_EQ(convertFailed("/models/garden chair.usdz"),
              "Cannot convert garden chair.usdz: this build has no USDZ reader.");
  }
  {
    // The lambda only throws, so its return type has to be written out; it would otherwise be
    // deduced as void. The exception's text must reach the caller word for word.
    ModelImportHandler handler([](const std::string& path) -> SceneNode {
      throw std::runtime_error("The file " + path + " could not be opened.");
    });
    EXPECT_EQ(convertFailed("/models/gone.usdz"), "The file /models/gone.usdz could not be opened.");
  }
  {
    ModelImportHandler handler([](const std::string&) {
      auto geometry = square(0);
      // Leaves the square with line elements only. The scene loads, but there is no surface to
      // convert, which has to be an error and not an empty OBJ text.
      geometry->elements = {element(PrimitiveType::line, 2, {0, 1, 2, 3})};
      return nodeWith(geometry);
    });
    EXPECT_EQ(convertFailed("/models/wire.usdz"), "No renderable mesh found.");
  }
}

TEST(ModelImportHandlerTest, SystemReadersReadLocalFilesAndEncodeImages) {
  QTemporaryDir dir;
  const QString path = dir.filePath("bark texture.jpg");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // This text is no real JPEG. It comes back byte for byte, which shows that file content is
    // passed on without being decoded.
    file.write("JPEGDATA");
  }
  const ContentReaders readers = ModelImportHandler::systemReaders();
  const Bytes jpeg{'J', 'P', 'E', 'G', 'D', 'A', 'T', 'A'};
  EXPECT_EQ(pngData(DiffusePath{path.toStdString()}, readers), jpeg);
  // The space in the file name must survive the way through the URL as well as the plain path.
  EXPECT_EQ(pngData(DiffuseUrl{QUrl::fromLocalFile(path).toString().toStdString()}, readers), jpeg);
  EXPECT_EQ(pngData(DiffusePath{dir.filePath("missing.png").toStdString()}, readers), std::nullopt);
  // A device named as texture is never read (it would not end), nor a folder.
  EXPECT_EQ(pngData(DiffusePath{"/dev/zero"}, readers), std::nullopt);
  EXPECT_EQ(pngData(DiffuseUrl{"file:///dev/zero"}, readers), std::nullopt);
  EXPECT_EQ(pngData(DiffusePath{dir.path().toStdString()}, readers), std::nullopt);
  // Only local files: a URL of another kind is never fetched.
  EXPECT_EQ(pngData(DiffuseUrl{"http://127.0.0.1:1/bark.jpg"}, readers), std::nullopt);
  EXPECT_EQ(pngData(DiffuseUrl{"not a url at all"}, readers), std::nullopt);

  // Two pixels: opaque red and half-transparent blue.
  const DiffuseImage image{2, 1, {255, 0, 0, 255, 0, 0, 255, 128}};
  const auto png = pngData(image, readers);
  ASSERT_TRUE(png);
  QImage decoded;
  // Decoding the result proves that it is a real PNG, and the colours below show that the alpha of
  // 128 was kept and did not darken the blue.
  ASSERT_TRUE(decoded.loadFromData(png->data(), static_cast<int>(png->size()), "PNG"));
  ASSERT_EQ(decoded.size(), QSize(2, 1));
  EXPECT_EQ(decoded.pixelColor(0, 0), QColor(255, 0, 0, 255));
  EXPECT_EQ(decoded.pixelColor(1, 0), QColor(0, 0, 255, 128));
}

}  // namespace
}  // namespace orvane::host
