/*
 * Tests both directions of the saved camera list's JSON form, and the search that tells whether a
 * stored text still carries plain passwords. Reading is lenient about the list but strict about
 * types within an element: a bad element disappears and its neighbours stay. Writing leaves out
 * absent fields and passwords, so a round trip returns the same cameras apart from their
 * passwords. Dates are written in local time without a zone.
 */
#include "camera/connections/saved_camera_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/json_parse.h"

namespace orvane::camera {
namespace {

// Keeps list order and duplicates, so comparing the result checks which elements survived as well
// as their sequence.
std::vector<std::string> idsOf(const std::vector<SavedCamera>& cameras) {
  std::vector<std::string> ids;
  for (const SavedCamera& camera : cameras) ids.push_back(camera.id);
  return ids;
}

TEST(SavedCameraListReading, DamagedListsReadEmptyAndBadElementsAreDroppedAlone) {
  // Several cases put a bad element between these two, which shows that reading goes on after a
  // dropped element instead of stopping there.
  const std::string good1 = R"({"id":"wifi:10.0.0.5","model":"ILCE-7M4","brand":"sony","link":"wifi"})";
  const std::string good2 = R"({"id":"usb:1-2","model":"Z 8","brand":"nikon","link":"usb"})";
  struct Case {
    const char* what;
    std::optional<std::string> text;
    std::vector<std::string> ids;
  };
  // Damage to the text as a whole gives an empty list, as does a valid camera object that is not
  // inside an array. Optional fields are type-checked too: a host of 1, or a vendor id given as
  // the text 1356, drops its camera rather than leaving the field absent.
  const Case cases[] = {
      {"no text", std::nullopt, {}},
      {"empty text", "", {}},
      {"empty list", "[]", {}},
      {"no JSON", "[{\"id\":", {}},
      {"an object", good1, {}},
      {"two cameras", "[" + good1 + "," + good2 + "]", {"wifi:10.0.0.5", "usb:1-2"}},
      {"unknown brand",
       "[" + good1 + R"(,{"id":"x","model":"M","brand":"leica","link":"wifi"},)" + good2 + "]",
       {"wifi:10.0.0.5", "usb:1-2"}},
      {"brand as a number", "[" + good1 + R"(,{"id":"x","model":"M","brand":2,"link":"wifi"}])", {"wifi:10.0.0.5"}},
      {"unknown link", "[" + good1 + R"(,{"id":"x","model":"M","brand":"sony","link":"serial"}])", {"wifi:10.0.0.5"}},
      {"link in capitals", "[" + good1 + R"(,{"id":"x","model":"M","brand":"sony","link":"WIFI"}])", {"wifi:10.0.0.5"}},
      {"no model", "[" + good1 + R"(,{"id":"x","brand":"sony","link":"wifi"}])", {"wifi:10.0.0.5"}},
      {"no id", "[" + good1 + R"(,{"model":"M","brand":"sony","link":"wifi"}])", {"wifi:10.0.0.5"}},
      {"no brand", "[" + good1 + R"(,{"id":"x","model":"M","link":"wifi"}])", {"wifi:10.0.0.5"}},
      {"elements that are no object", "[1,\"text\",null,[]," + good2 + "]", {"usb:1-2"}},
      {"an id that is a number",
       "[" + good1 + R"(,{"id":7,"model":"M","brand":"sony","link":"wifi"},)" + good2 + "]",
       {"wifi:10.0.0.5", "usb:1-2"}},
      {"a model that is a number",
       "[" + good1 + R"(,{"id":"x","model":5,"brand":"sony","link":"wifi"}])",
       {"wifi:10.0.0.5"}},
      {"a host that is a number",
       "[" + good1 + R"(,{"id":"x","model":"M","brand":"sony","link":"wifi","host":1}])",
       {"wifi:10.0.0.5"}},
      {"a vendor id that is text",
       "[" + good1 + R"(,{"id":"x","model":"M","brand":"sony","link":"usb","vendorId":"1356"}])",
       {"wifi:10.0.0.5"}},
      {"a date that is a number",
       "[" + good1 + R"(,{"id":"x","model":"M","brand":"sony","link":"usb","lastConnected":5}])",
       {"wifi:10.0.0.5"}},
      {"a password that is a list",
       "[" + good1 + R"(,{"id":"x","model":"M","brand":"sony","link":"wifi","accessAuthPassword":[]}])",
       {"wifi:10.0.0.5"}},
  };
  for (const Case& c : cases) EXPECT_EQ(idsOf(readSavedCameraList(c.text)), c.ids) << c.what;
}

TEST(SavedCameraListReading, EveryFieldIsReadAndLooseValuesAreMadeGood) {
  const std::vector<SavedCamera> cameras = readSavedCameraList(R"([
    {"id":"wifi:192.168.122.1","model":"ILCE-7M4","brand":"sony","link":"wifi","host":"192.168.122.1",
     "accessAuthUsername":"admin","accessAuthPassword":"s3cret","lastConnected":"2026-07-04T21:30:05"},
    {"id":"usb:dev","model":"EOS R5","brand":"canon","link":"usb","vendorId":1.9,"productId":12970.99,
     "iosDeviceId":"dev","lastConnected":"last Tuesday"},
    {"id":"ble:AA","model":"Z 6II","brand":"nikon","link":"ble","bleRemoteId":"AA","host":null},
    {"id":"u","model":"X","brand":"olympus","link":"usb","vendorId":-2.7,"productId":1e12}
  ])");
  // Stops the test here if an element was dropped, because the checks below index up to
  // cameras[3].
  ASSERT_EQ(cameras.size(), 4u);

  SavedCamera sony;
  sony.id = "wifi:192.168.122.1";
  sony.model = "ILCE-7M4";
  sony.brand = CameraBrand::sony;
  sony.link = CameraLink::wifi;
  sony.host = "192.168.122.1";
  sony.accessAuthUsername = "admin";
  sony.accessAuthPassword = "s3cret";
  sony.lastConnected = base::DateTime::local(2026, 7, 4, 21, 30, 5);
  EXPECT_EQ(cameras[0], sony);

  // The date in this entry has the right type but unreadable content, so only the date is lost. A
  // number in the same field would have dropped the whole camera.
  SavedCamera canon;
  canon.id = "usb:dev";
  canon.model = "EOS R5";
  canon.brand = CameraBrand::canon;
  canon.link = CameraLink::usb;
  // Fractions are cut off, not rounded: 1.9 becomes 1 and 12970.99 becomes 12970.
  canon.vendorId = 1;
  canon.productId = 12970;
  canon.iosDeviceId = "dev";
  EXPECT_EQ(cameras[1], canon) << "a date that does not read keeps the camera";

  EXPECT_EQ(cameras[2].brand, CameraBrand::nikon);
  EXPECT_EQ(cameras[2].link, CameraLink::ble);
  EXPECT_EQ(cameras[2].bleRemoteId, "AA");
  EXPECT_FALSE(cameras[2].host) << "null reads as absent";

  // Cutting takes -2.7 to -2, where rounding down would give -3. The product id of 1e12 lies far
  // above 2147483647, the largest 32-bit int, and reads as absent while the camera itself stays.
  EXPECT_EQ(cameras[3].brand, CameraBrand::olympus);
  EXPECT_EQ(cameras[3].vendorId, -2) << "cut toward zero";
  EXPECT_FALSE(cameras[3].productId) << "beyond an int";
}

TEST(SavedCameraListReading, AFieldOfTheWrongTypeNamesItself) {
  // Calls the single-element parser directly, because the list reader drops a bad element without
  // passing the error on. The failure line is reached only when nothing was thrown.
  try {
    parseSavedCamera(base::parseJson(R"({"id":"x","model":"M","brand":"sony","link":"usb","productId":true})"));
    ADD_FAILURE() << "expected a field error";
  } catch (const SavedCameraFieldError& error) {
    EXPECT_EQ(error.field(), "productId");
  }
}

TEST(SavedCameraListReading, PlainPasswordsAreFoundByTheQuotedKey) {
  struct Case {
    std::optional<std::string> text;
    bool found;
  };
  // The closing quote is part of what is searched for: a longer key such as accessAuthPasswords
  // does not match, nor does a value where more text follows the word. The value after the key
  // plays no part, so null counts as found.
  const Case cases[] = {
      {std::nullopt, false},
      {"[]", false},
      {R"([{"id":"a","accessAuthPassword":"x"}])", true},
      {R"([{"id":"a","accessAuthPassword": null}])", true},
      // A text search: the quoted word as a value counts too, and costs no more than one rewrite.
      {R"([{"id":"a","model":"accessAuthPassword"}])", true},
      {R"([{"id":"a","model":"accessAuthPassword x"}])", false},
      {R"([{"id":"a","accessAuthPasswords":"x"}])", false},
  };
  for (const Case& c : cases) EXPECT_EQ(hasPlainPasswords(c.text), c.found) << c.text.value_or("none");
}

TEST(SavedCameraListWriting, KeysComeInTheirOrderWithoutAbsentOnesOrPasswords) {
  // One camera has every optional field set and the other has none, so a single text shows the key
  // order and the omission of absent keys.
  SavedCamera full;
  full.id = "wifi:10.0.0.5";
  full.model = "ILCE-7M4";
  full.brand = CameraBrand::sony;
  full.link = CameraLink::wifi;
  full.host = "10.0.0.5";
  full.vendorId = 1356;
  full.productId = 3495;
  full.iosDeviceId = "dev";
  full.bleRemoteId = "AA";
  full.accessAuthUsername = "admin";
  full.accessAuthPassword = "s3cret";
  full.lastConnected = base::DateTime::local(2026, 7, 4, 21, 30, 5);
  SavedCamera bare;
  bare.id = "usb:-";
  bare.model = "Lumix S5";
  bare.brand = CameraBrand::panasonic;
  bare.link = CameraLink::usb;

  const std::string text = savedCameraListText({full, bare});
  EXPECT_EQ(text,
            R"([{"id":"wifi:10.0.0.5","model":"ILCE-7M4","brand":"sony","link":"wifi","host":"10.0.0.5",)"
            R"("vendorId":1356,"productId":3495,"iosDeviceId":"dev","bleRemoteId":"AA","accessAuthUsername":"admin",)"
            R"("lastConnected":"2026-07-04T21:30:05.000"},)"
            R"({"id":"usb:-","model":"Lumix S5","brand":"panasonic","link":"usb"}])");

  // The text holds no password, so it is cleared here before comparing; the remaining fields have
  // to survive the round trip unchanged.
  full.accessAuthPassword.reset();
  EXPECT_EQ(readSavedCameraList(text), (std::vector<SavedCamera>{full, bare}));
}

TEST(SavedCameraListWriting, AnInstantInUtcIsWrittenAsTheLocalTime) {
  SavedCamera camera;
  camera.id = "a";
  // In a zone two hours ahead of UTC, 03:04:05 is written as 05:04:05 with no zone mark and read
  // back as local time. The clock reading differs, yet the instant is the same.
  const base::DateTime instant = base::DateTime::utc(2026, 1, 2, 3, 4, 5);
  camera.lastConnected = instant;
  const std::vector<SavedCamera> read = readSavedCameraList(savedCameraListText({camera}));
  ASSERT_EQ(read.size(), 1u);
  ASSERT_TRUE(read[0].lastConnected);
  EXPECT_FALSE(read[0].lastConnected->isUtc());
  // Compares the instants by their microseconds since the epoch, because the two values differ in
  // their UTC flag.
  EXPECT_EQ(read[0].lastConnected->microsecondsSinceEpoch(), instant.microsecondsSinceEpoch());
}

}  // namespace
}  // namespace orvane::camera
