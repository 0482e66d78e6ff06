#include "camera/remote/core/sensor_database_parsing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::camera {
namespace {

using Fields = std::vector<std::string>;
using nlohmann::json;

TEST(SensorDatabaseParsing, SplitsCsvLinesAtCommasOutsideQuotes) {
  const std::pair<const char*, Fields> cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"", {""}},
      {"a,", {"a", ""}},
      {",", {"", ""}},
      {R"(Canon,"EOS 5D, Mark II",x)", {"Canon", "EOS 5D, Mark II", "x"}},
      {R"("say ""hi""",b)", {"say hi", "b"}},  // a doubled quote copies nothing
      {R"("open,quote)", {"open,quote"}},      // a quote left open keeps the rest in one field
      {" a , b ", {" a ", " b "}},             // fields are trimmed by the reader, not here
  };
  for (const auto& [line, fields] : cases) EXPECT_EQ(splitCsvLine(line), fields) << line;
}

// The columns of the detailed sensor-size CSV: a row number, the maker, the
// model, a description, the sensor size in mm, the pixels across and down, and
// further columns this reader does not use.
constexpr const char* kHeader =
    "id,CameraMaker,CameraModel,SensorDescription,SensorWidth(mm),SensorHeight(mm),SensorWidth(pixels),"
    "SensorHeight(pixels),Crop,Diagonal,Area,Year,Source,Notes";

TEST(SensorDatabaseParsing, ReadsTheSensorCsvAndSkipsMalformedLines) {
  const std::string text = std::string(kHeader) + "\r\n" +
                           "1,Canon,EOS 5D,Full frame,35.8,23.9,4368,2912,1,43,855,2005,dp,\n"
                           "2, Nikon ,\" D3, special \",FX,36.0,23.9,4256,2832,1,43,860,2007,dp,x\n"
                           "\n"
                           "   \n"
                           "3,Sony,RX100,1in,13.2,8.8,0,3648,2.7,15.9,116,2012,dp,\n"      // no megapixels: 0 pixels
                           "4,Sony,A100,APS-C,23.6,15.8,3872,2592,1.5,28,373\n"           // 11 fields: no megapixels
                           "5,Sony,Short,APS-C,23.6,15.8,3872,2592,1.5\n"                  // 9 fields: skipped
                           "6,,NoMaker,APS-C,23.6,15.8,3872,2592,1.5,28,373,2010,dp,\n"   // no maker
                           "7,Pentax,K-x,APS-C,abc,15.8,4288,2848,1.5,28,373,2009,dp,\n"  // width is no number
                           "8,Pentax,K-r,APS-C,23.6,0,4288,2848,1.5,28,373,2010,dp,\n"    // height 0
                           "9,Pentax,K-5,APS-C,inf,15.7,4928,3264,1.5,28,373,2010,dp,\n"  // infinite width
                           "10,Canon,EOS 5D,Full frame,35.8,23.9,4368,2912,1,43,855,2005,dp,";  // a repeat, kept here
  const SensorCsvParse parse = parseSensorCsv(text);
  ASSERT_EQ(parse.specs.size(), 5u);
  EXPECT_EQ(parse.specs[0], (SensorSpec{"EOS 5D", "Canon", 35.8, 23.9, 4368.0 * 2912 / 1e6}));
  EXPECT_EQ(parse.specs[1], (SensorSpec{"D3, special", "Nikon", 36.0, 23.9, 4256.0 * 2832 / 1e6}));
  EXPECT_EQ(parse.specs[2], (SensorSpec{"RX100", "Sony", 13.2, 8.8, std::nullopt}));
  EXPECT_EQ(parse.specs[3], (SensorSpec{"A100", "Sony", 23.6, 15.8, std::nullopt}));
  EXPECT_EQ(parse.specs[4], parse.specs[0]);
  std::vector<std::size_t> skippedLines;
  for (const auto& skipped : parse.skipped) {
    skippedLines.push_back(skipped.lineNumber);
    EXPECT_FALSE(skipped.reason.empty());
  }
  EXPECT_EQ(skippedLines, (std::vector<std::size_t>{8, 9, 10, 11, 12}));
  EXPECT_EQ(parse.skipped[0].reason, "9 fields, more than 9 needed");
  EXPECT_EQ(parse.skipped[2].reason, "sensor size \"abc\" × \"15.8\" is no pair of numbers above 0");

  EXPECT_TRUE(parseSensorCsv("").specs.empty());
  EXPECT_TRUE(parseSensorCsv(std::string("1,Canon,EOS 5D,FF,35.8,23.9,4368,2912,1,43,855,2005,dp,")).specs.empty())
      << "the first line is the header";
  EXPECT_EQ(parseSensorCsv(std::string(kHeader) + "\n1,Canon,EOS 7D,APS-C,22.3,14.9,5184,3456,1.6,26.8").specs.size(), 1u)
      << "10 fields and no line feed at the end";
}

TEST(SensorDatabaseParsing, ReadsBackendRows) {
  struct Case {
    json row;
    std::optional<SensorSpec> spec;
  };
  const Case cases[] = {
      {{{"maker", "Sony"}, {"model", "A7 IV"}, {"widthMm", 35.9}, {"heightMm", 23.9}, {"megapixels", 33}},
       SensorSpec{"A7 IV", "Sony", 35.9, 23.9, 33.0}},
      {{{"maker", " Sony "}, {"model", " A7 IV\t"}, {"widthMm", "35.9"}, {"heightMm", " 23.9 "}, {"megapixels", 0}},
       SensorSpec{"A7 IV", "Sony", 35.9, 23.9, std::nullopt}},
      {{{"maker", "Sony"}, {"model", "A7 IV"}, {"widthMm", 36}, {"heightMm", 24}, {"megapixels", "24.2"}},
       SensorSpec{"A7 IV", "Sony", 36, 24, 24.2}},
      {{{"maker", "Sony"}, {"model", "A7 IV"}, {"widthMm", 36}, {"heightMm", 24}, {"megapixels", nullptr}},
       SensorSpec{"A7 IV", "Sony", 36, 24, std::nullopt}},
      {{{"maker", ""}, {"model", "A7 IV"}, {"widthMm", 36}, {"heightMm", 24}}, std::nullopt},
      {{{"maker", "  "}, {"model", "A7 IV"}, {"widthMm", 36}, {"heightMm", 24}}, std::nullopt},
      {{{"maker", 7}, {"model", "A7 IV"}, {"widthMm", 36}, {"heightMm", 24}}, std::nullopt},
      {{{"maker", "Sony"}, {"widthMm", 36}, {"heightMm", 24}}, std::nullopt},
      {{{"maker", "Sony"}, {"model", "A7 IV"}, {"widthMm", 0}, {"heightMm", 24}}, std::nullopt},
      {{{"maker", "Sony"}, {"model", "A7 IV"}, {"widthMm", 36}, {"heightMm", -24}}, std::nullopt},
      {{{"maker", "Sony"}, {"model", "A7 IV"}, {"widthMm", "36mm"}, {"heightMm", 24}}, std::nullopt},
      {{{"maker", "Sony"}, {"model", "A7 IV"}, {"widthMm", true}, {"heightMm", 24}}, std::nullopt},
      {{{"maker", "Sony"}, {"model", "A7 IV"}, {"heightMm", 24}}, std::nullopt},
      {json::array({"Sony", "A7 IV", 36, 24}), std::nullopt},
      {json("Sony"), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseBackendSensor(c.row), c.spec) << c.row.dump();
}

TEST(SensorDatabaseParsing, DedupeKeepsTheFirstOfEachTrimmedCaseFreeKey) {
  const std::vector<SensorSpec> specs{
      {"A7 IV", "Sony", 36, 24, 33.0},
      {" a7 iv ", " sony", 35.9, 23.9, 33.0},
      {"A7 IV", "Sony Pro", 35.9, 23.9, 33.0},
      {"A7", "Sony", 35.8, 23.9, 24.3},
  };
  const SensorSpecList kept = dedupeSensors(specs);
  ASSERT_EQ(kept->size(), 3u);
  EXPECT_EQ((*kept)[0], specs[0]);
  EXPECT_EQ((*kept)[1], specs[2]);
  EXPECT_EQ((*kept)[2], specs[3]);
  EXPECT_TRUE(dedupeSensors({})->empty());
}

}  // namespace
}  // namespace orvane::camera
