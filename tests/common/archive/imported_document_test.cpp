#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/imported_file_limit.h"
#include "common/archive/archive_reader.h"
#include "common/archive/imported_document.h"
#include "support/log_capture.h"
#include "support/zip_writer.h"

namespace orvane::common {
namespace {

using orvane::testing::ZipMember;
using orvane::testing::zipArchive;

constexpr std::size_t kLimit = 64 * 1024;
constexpr ArchiveLimits kSmallLimits{.maxTotalBytes = kLimit, .maxEntries = 100};

class ImportedDocumentTest : public ::testing::Test {
 protected:
  std::filesystem::path write(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = folder_.filePath(QString::fromStdString(name)).toStdString();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Everything a reader gives, in chunks of `chunk` bytes; each chunk must fit.
  static std::string readAll(DocumentReader& reader, std::size_t chunk = 1000) {
    std::string all;
    std::vector<char> buffer(chunk);
    while (const std::size_t read = reader.read(buffer.data(), buffer.size())) {
      EXPECT_LE(read, chunk);
      all.append(buffer.data(), read);
    }
    return all;
  }

  QTemporaryDir folder_;
};

// Unpacking a chunk at a time is refused once the real bytes pass the limit,
// whatever the header said (libarchive checks the size only at the entry's
// end): the refusal comes with byte limit + 1, so what was handed out is the
// limit rounded down to whole buffers, and a read never gives more than its
// buffer.
TEST_F(ImportedDocumentTest, AnEntryThatUnpacksPastTheLimitIsRefusedAsItPassesIt) {
  const std::string block(1024, 'k');
  struct Case {
    const char* what;
    ZipMember member;
  };
  const Case cases[] = {
      {"claims 100 bytes, deflated", {.path = "doc.kml", .content = block, .repeat = 4096, .claimedSize = 100}},
      {"claims half the limit, deflated",
       {.path = "doc.kml", .content = block, .repeat = 4096, .claimedSize = kLimit / 2}},
      {"claims 100 bytes, stored",
       {.path = "doc.kml", .content = block, .repeat = 4096, .deflate = false, .claimedSize = 100}},
  };
  for (const Case& c : cases) {
    const std::string archive = zipArchive({c.member});
    for (const std::size_t bufferSize : {std::size_t{1000}, std::size_t{1024}, std::size_t{1} << 16}) {
      ArchiveReader reader(archive, ArchiveFormat::zip, "bomb.kmz", kSmallLimits);
      ASSERT_TRUE(reader.nextEntry()) << c.what;
      std::vector<char> buffer(bufferSize);
      std::size_t total = 0;
      std::optional<ArchiveError> refusal;
      try {
        while (const std::size_t read = reader.readContentChunk(buffer.data(), buffer.size())) {
          ASSERT_LE(read, bufferSize) << c.what;
          total += read;
        }
      } catch (const ArchiveError& error) {
        refusal = error;
      }
      ASSERT_TRUE(refusal) << c.what << " / " << bufferSize;
      EXPECT_EQ(refusal->kind(), ArchiveErrorKind::tooLarge) << c.what << ": " << refusal->what();
      EXPECT_STREQ(refusal->what(), "bomb.kmz: the entries unpack to more than 65536 bytes") << c.what;
      EXPECT_EQ(total, kLimit / bufferSize * bufferSize) << c.what << " / " << bufferSize;
    }
  }
}

// A KMZ on disk gives the document kmlTextFromKmz takes from its bytes,
// read as it unpacks: the same entry, the same repaired UTF-8, also where a
// broken sequence falls across the reader's chunks.
TEST_F(ImportedDocumentTest, AKmzFileGivesItsDocumentAsItUnpacks) {
  std::string longText;
  std::string longRepaired;
  for (int i = 0; i < 40000; ++i) {
    longText += "\xc3\xa9\xe2\x82x";
    longRepaired += "\u00e9\uFFFD\uFFFDx";
  }
  struct Case {
    const char* what;
    std::vector<ZipMember> members;
    std::string text;
  };
  const Case cases[] = {
      {"doc.kml before a shallower file",
       {{.path = "files/"},
        {.path = "files/track.kml", .content = "<track/>"},
        {.path = "doc.kml", .content = "<doc/>"}},
       "<doc/>"},
      {"the shallowest", {{.path = "a/b/one.kml", .content = "one"}, {.path = "two.kml", .content = "two"}}, "two"},
      {"the first of equals", {{.path = "b.kml", .content = "b"}, {.path = "a.kml", .content = "a"}}, "b"},
      {"a large picture first",
       {{.path = "files/photo.jpg", .content = "p", .repeat = 4 * kLimit}, {.path = "doc.kml", .content = "<kml/>"}},
       "<kml/>"},
      {"broken bytes", {{.path = "doc.kml", .content = std::string("a\xc3(b")}}, "a\uFFFD(b"},
      {"broken bytes over many chunks", {{.path = "doc.kml", .content = longText}}, longRepaired},
  };
  for (const Case& c : cases) {
    const auto path = write("route.kmz", zipArchive(c.members));
    const ImportedDocument document = ImportedDocument::kmzFile(path);
    EXPECT_EQ(document.name(), "route.kml") << c.what;
    // Twice: every read starts from the document's first byte.
    for (int pass = 0; pass < 2; ++pass) {
      const auto reader = document.read();
      EXPECT_EQ(readAll(*reader), c.text) << c.what;
    }
    EXPECT_EQ(*document.wholeText(), c.text) << c.what;
  }
}

TEST_F(ImportedDocumentTest, AKmzWithoutADocumentOrThatUnpacksPastTheLimitIsRefused) {
  const auto kindOfOpening = [](const std::filesystem::path& path) -> std::optional<ImportedDocumentErrorKind> {
    try {
      ImportedDocument::kmzFile(path, kSmallLimits);
    } catch (const ImportedDocumentError& error) {
      return error.kind();
    }
    return std::nullopt;
  };
  {
    orvane::testing::LogCapture log;
    EXPECT_EQ(kindOfOpening(write("photos.kmz", zipArchive({{.path = "photo.jpg", .content = "jpeg"}}))),
              ImportedDocumentErrorKind::noKmlDocument);
    EXPECT_EQ(kindOfOpening(write("notzip.kmz", "PK\x03\x04 this is not a zip at all")),
              ImportedDocumentErrorKind::noKmlDocument);
    EXPECT_TRUE(log.contains("[kmz] notzip.kmz: "));
    EXPECT_EQ(kindOfOpening(folder_.filePath("missing.kmz").toStdString()), ImportedDocumentErrorKind::cannotOpen);
  }
  // A header that understates: opening reads headers only, the read is
  // refused as the unpacked bytes pass the limit, a chunk at a time.
  orvane::testing::LogCapture log;
  const auto path = write("bomb.kmz", zipArchive({{.path = "doc.kml", .content = std::string(1024, 'k'),
                                                   .repeat = 4096, .claimedSize = 100}}));
  const ImportedDocument document = ImportedDocument::kmzFile(path, kSmallLimits);
  const auto reader = document.read();
  std::optional<ImportedDocumentErrorKind> refusal;
  std::size_t total = 0;
  try {
    char buffer[4096];
    while (const std::size_t read = reader->read(buffer, sizeof buffer)) total += read;
  } catch (const ImportedDocumentError& error) {
    refusal = error.kind();
  }
  EXPECT_EQ(refusal, ImportedDocumentErrorKind::noKmlDocument);
  EXPECT_LE(total, kLimit);
  EXPECT_TRUE(log.contains("[kmz] bomb.kmz: the entries unpack to more than 65536 bytes"));
}

// A file is refused by its size before it is read, at one byte over the
// limit; one that grows past the limit while it is read is refused as the
// bytes pass it.
TEST_F(ImportedDocumentTest, AFileIsReadUpToTheImportLimit) {
  constexpr auto kImportLimit = static_cast<std::uintmax_t>(base::kMaxImportedFileBytes);
  const auto sized = [this](const std::string& name, std::uintmax_t size) {
    const auto path = write(name, "<kml/>");
    std::filesystem::resize_file(path, size);
    return path;
  };
  const auto kindOf = [](auto&& action) -> std::optional<ImportedDocumentErrorKind> {
    try {
      action();
    } catch (const ImportedDocumentError& error) {
      return error.kind();
    }
    return std::nullopt;
  };
  EXPECT_EQ(kindOf([&] { ImportedDocument::file(sized("over.kml", kImportLimit + 1)); }),
            ImportedDocumentErrorKind::tooLarge);
  EXPECT_EQ(kindOf([&] { ImportedDocument::kmzFile(sized("over.kmz", kImportLimit + 1)); }),
            ImportedDocumentErrorKind::tooLarge);
  EXPECT_EQ(kindOf([&] { ImportedDocument::file(folder_.filePath("missing.kml").toStdString()); }),
            ImportedDocumentErrorKind::cannotOpen);

  const auto growing = sized("growing.kml", kImportLimit);
  const ImportedDocument document = ImportedDocument::file(growing);
  EXPECT_EQ(document.name(), "growing.kml");
  EXPECT_EQ(document.wholeText()->size(), kImportLimit) << "just the limit reads whole";
  const auto reader = document.read();
  char buffer[1 << 16];
  ASSERT_EQ(reader->read(buffer, sizeof buffer), sizeof buffer);
  std::filesystem::resize_file(growing, kImportLimit + 1);
  std::uintmax_t total = sizeof buffer;
  EXPECT_EQ(kindOf([&] {
              while (const std::size_t read = reader->read(buffer, sizeof buffer)) total += read;
            }),
            ImportedDocumentErrorKind::tooLarge);
  EXPECT_LE(total, kImportLimit + sizeof buffer);
}

TEST_F(ImportedDocumentTest, ATextIsReadAsItIs) {
  const auto text = std::make_shared<const std::string>(std::string(100000, 'x') + "\xff");
  const ImportedDocument document = ImportedDocument::text("pasted.kml", text);
  EXPECT_EQ(document.name(), "pasted.kml");
  EXPECT_EQ(document.wholeText(), text) << "the text itself, not a copy";
  const auto reader = document.read();
  EXPECT_EQ(readAll(*reader, 4096), *text);
}

}  // namespace
}  // namespace orvane::common
