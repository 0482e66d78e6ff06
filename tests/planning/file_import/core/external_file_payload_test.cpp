/*
 * Checks how a JSON payload describing an external file is sorted into a recording to open, a text
 * to import, an archive to unpack, or nothing. The result is a variant, so the tests ask which
 * alternative it holds and then compare the contents. The last test covers the helpers that derive
 * names, repeat keys and file kinds from strings.
 */
#include <gtest/gtest.h>

#include "planning/file_import/core/external_file_payload.h"

namespace orvane::planning {
namespace {

using nlohmann::json;

TEST(ExternalFilePayloadTest, SerRecordingsAreKnownByKindOrExtensionOnlyWithAUriOrPath) {
  struct Case {
    json payload;
    // Empty means only that the payload is not a recording; what it becomes instead is not checked
    // here.
    std::optional<SerRecordingRequest> ser;
  };
  // Blanks around a path are trimmed and the extension's case is ignored. In "rec?f=a.ser" the
  // ending belongs to the query, so it does not make a recording.
  for (const Case& c : {
           Case{{{"kind", "ser"}, {"uri", "file:///r/a.bin"}}, SerRecordingRequest{"file:///r/a.bin", std::nullopt, ""}},
           Case{{{"path", " /r/Jupiter.SER "}, {"name", "Jupiter.SER"}},
                SerRecordingRequest{"", std::string("/r/Jupiter.SER"), "Jupiter.SER"}},
           // Cut at the query before the extension is looked at.
           Case{{{"uri", "content://x/rec.ser?token=1"}}, SerRecordingRequest{"content://x/rec.ser?token=1", std::nullopt, ""}},
           Case{{{"uri", "content://x/rec?f=a.ser"}, {"text", "t"}}, std::nullopt},
           // Neither a URI nor a path: never a recording, even of kind "ser".
           Case{{{"kind", "ser"}, {"uri", " "}, {"path", ""}, {"name", "a.ser"}, {"text", "x"}}, std::nullopt},
       }) {
    const ExternalFilePayload read = readExternalFilePayload(c.payload);
    if (c.ser) {
      // An ASSERT, because std::get on the wrong alternative would throw in the next line.
      ASSERT_TRUE(std::holds_alternative<SerRecordingRequest>(read)) << c.payload.dump();
      EXPECT_EQ(std::get<SerRecordingRequest>(read), *c.ser) << c.payload.dump();
    } else {
      EXPECT_FALSE(std::holds_alternative<SerRecordingRequest>(read)) << c.payload.dump();
    }
  }
}

TEST(ExternalFilePayloadTest, TextFilesKeepTheirTextAndDefaultTheirNameAndType) {
  // The name is trimmed, but the text keeps its leading blank and its line break.
  EXPECT_EQ(std::get<ExternalFileContent>(readExternalFilePayload({{"name", " spots.mrk "}, {"text", " [1]\n"}})),
            (ExternalFileContent{"spots.mrk", " [1]\n", ""}));
  EXPECT_EQ(std::get<ExternalFileContent>(
                readExternalFilePayload({{"name", ""}, {"text", "a,b"}, {"mimeType", "text/csv"}})),
            (ExternalFileContent{"Imported file", "a,b", "text/csv"}));
  // A key of the wrong type counts as missing.
  EXPECT_EQ(std::get<ExternalFileContent>(readExternalFilePayload({{"name", 5}, {"text", "x"}, {"mimeType", true}})),
            (ExternalFileContent{"Imported file", "x", ""}));
  // Missing text, blank text, text of the wrong type, an array and null each give the empty
  // alternative; none of them may throw.
  for (const json& nothing : {json{{"name", "a.gpx"}}, json{{"name", "a.gpx"}, {"text", " \n\t"}},
                              json{{"name", "a.gpx"}, {"text", 3}}, json::array({1}), json()}) {
    EXPECT_TRUE(std::holds_alternative<std::monostate>(readExternalFilePayload(nothing))) << nothing.dump();
  }
}

TEST(ExternalFilePayloadTest, KmzBytesAreHandedOnForUnpackingUnderTheKmlName) {
  const json bytes = json::binary({'P', 'K', 3, 4});
  // Either the name or the media type marks an archive, and the case of both is ignored. Without a
  // name the default one gets the .kml ending.
  EXPECT_EQ(std::get<KmzArchivePayload>(readExternalFilePayload({{"name", "Trip.KMZ"}, {"bytes", bytes}})),
            (KmzArchivePayload{"Trip.kml", std::string("PK\x03\x04", 4)}));
  EXPECT_EQ(std::get<KmzArchivePayload>(readExternalFilePayload(
                {{"bytes", bytes}, {"mimeType", "application/vnd.Google-Viviz.kmz"}})),
            (KmzArchivePayload{"Imported file.kml", std::string("PK\x03\x04", 4)}));
  // Bytes of another kind of file are not read: its text is.
  EXPECT_EQ(std::get<ExternalFileContent>(readExternalFilePayload({{"name", "a.kml"}, {"bytes", bytes}, {"text", "k"}})),
            (ExternalFileContent{"a.kml", "k", ""}));
}

TEST(ExternalFilePayloadTest, NamesKeysAndPaths) {
  // Only an ending in the last path part is replaced, so the dot in the folder "a.b" does not
  // count. A leading dot starts a name and not an extension, which is why ".kmz" gains a second
  // ending.
  EXPECT_EQ(kmlNameOf("a.b/trip.kmz"), "a.b/trip.kml");
  EXPECT_EQ(kmlNameOf("a.b/trip"), "a.b/trip.kml");
  EXPECT_EQ(kmlNameOf(".kmz"), ".kmz.kml");
  // Ten characters, whatever their bytes.
  EXPECT_EQ(payloadRepeatKey({"a.csv", "0123456789", ""}), "a.csv:10");
  // The two accented and currency characters take 2 and 3 bytes, so 13 bytes count as 10
  // characters. The literal is split because a hex escape would otherwise swallow the digits after
  // it.
  EXPECT_EQ(payloadRepeatKey({"a.csv", "\xC3\xA9" "12345678\xE2\x82\xAC", ""}), "a.csv:10");
  struct Case {
    const char* uri;
    const char* name;
  };
  // Query and fragment are cut and a closing slash is skipped, but percent escapes stay as they
  // are. A URI without a path falls back to the default name.
  for (const Case& c : {Case{"file:///home/u/Trip%20A.gpx", "Trip%20A.gpx"}, Case{"content://media/x/42?y=1", "42"},
                        Case{"/tmp/a.mrk#x", "a.mrk"}, Case{"file:///dir/", "dir"}, Case{"file:///", "/"},
                        Case{"content://host", "Imported file"}, Case{"", "Imported file"}}) {
    EXPECT_EQ(uriDisplayName(c.uri), c.name) << c.uri;
  }
  EXPECT_TRUE(isSerPath("/a/B.Ser"));
  // The whole extension has to match, not just its beginning.
  EXPECT_FALSE(isSerPath("/a/b.series"));
  EXPECT_TRUE(isKmzFile("x.kmz", ""));
  EXPECT_FALSE(isKmzFile("x.kml", "application/vnd.google-viviz.kml+xml"));
}

}  // namespace
}  // namespace orvane::planning
