/*
 * Checks how a photo sphere is recognised from the XMP text among a file's bytes. The first test
 * wraps each XMP fragment in binary data with jpegWithXmp and compares the projection flag and the
 * optional heading that detectPhotoSphere returns; the second passes short raw texts that must
 * give a default PhotoSphereInfo.
 */
#include "user_data/offline_markers/core/photo_sphere.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::user_data {
namespace {

// A JPEG start, an APP1 XMP packet with `xmp` and some image bytes, as the
// detector sees a real file: binary bytes around the text.
std::string jpegWithXmp(const std::string& xmp) {
  // The length is given because the literal holds a zero byte: a std::string built from the bare
  // pointer would end after five bytes.
  std::string bytes("\xFF\xD8\xFF\xE1\x10\x00http://ns.adobe.com/xap/1.0/\0", 34);
  // The rdf:Description tag is left open here, so a fragment brings its own attributes and the
  // closing ">".
  bytes += "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF><rdf:Description " + xmp +
           "</rdf:Description></rdf:RDF></x:xmpmeta>";
  bytes += std::string("\xFF\xDB\x00\x43\x00\x80\xFF\x00\xFF\xD9", 10);
  return bytes;
}

TEST(PhotoSphereTest, ThePropertiesAreFoundInEitherFormAndAnySpelling) {
  struct Case {
    const char* name;
    std::string xmp;
    PhotoSphereInfo expected;
  };
  // Flag and heading are judged apart: a cylindrical panorama gives false yet keeps 45, and
  // "1.2.3" loses the heading but not the flag.
  const Case cases[] = {
      {"attribute form",
       "GPano:ProjectionType=\"equirectangular\" GPano:PoseHeadingDegrees=\"270.5\">",
       {true, 270.5}},
      {"element form",
       "><GPano:ProjectionType>equirectangular</GPano:ProjectionType>"
       "<GPano:PoseHeadingDegrees>-12</GPano:PoseHeadingDegrees>",
       {true, -12}},
      {"spaces and single quotes", "GPano:ProjectionType = ' equirectangular' GPano:PoseHeadingDegrees= '90'>",
       {true, 90}},
      {"other spellings", "gpano:PROJECTIONTYPE=\"EquiRectangular\" GPANO:poseheadingdegrees=\"5.\">", {true, 5}},
      {"cylindrical panorama", "GPano:ProjectionType=\"cylindrical\" GPano:PoseHeadingDegrees=\"45\">",
       {false, 45}},
      {"ordinary photo", "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" dc:format=\"image/jpeg\">", {false, {}}},
      {"heading with two points", "GPano:ProjectionType=\"equirectangular\" GPano:PoseHeadingDegrees=\"1.2.3\">",
       {true, {}}},
      {"a later name carries the number",
       "GPano:PoseHeadingDegrees=\"unknown\" GPano:ProjectionType=\"equirectangular\">"
       "<GPano:PoseHeadingDegrees>180</GPano:PoseHeadingDegrees>",
       {true, 180}},
      {"name without separator", "GPano:ProjectionType equirectangular>", {false, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(detectPhotoSphere(jpegWithXmp(c.xmp)), c.expected);
  }
}

TEST(PhotoSphereTest, EmptyAndCutOffFilesGiveTheFailureValue) {
  EXPECT_EQ(detectPhotoSphere(""), PhotoSphereInfo{});
  EXPECT_EQ(detectPhotoSphere("GPano:ProjectionType="), PhotoSphereInfo{});
  // A lone minus sign is no number, so no heading results.
  EXPECT_EQ(detectPhotoSphere("GPano:PoseHeadingDegrees=\"-"), PhotoSphereInfo{});
}

}  // namespace
}  // namespace orvane::user_data
