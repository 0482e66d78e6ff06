/*
 * Tests the reading of archives held in memory: picking the KML document out of a KMZ, unpacking
 * model archives by the type their name gives, and stopping at size and entry limits. `packed`
 * writes well-formed archives with libarchive, while zipArchive makes zips whose headers may
 * misstate a size. Refusals show up in two ways: kmlTextFromKmz returns nothing and logs the
 * reason, whereas openModelArchive and readArchiveEntries throw.
 */
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/archive/archive_reader.h"
#include "common/archive/kml_from_kmz.h"
#include "common/archive/model_archive.h"
#include "support/log_capture.h"
#include "support/zip_writer.h"

namespace orvane::common {
namespace {

enum class Packing { zip, tar, gzipTar, bzip2Tar, xzTar };

// An archive of `files` (path, content; a path ending in "/" is a folder),
// written in memory with libarchive.
std::string packed(Packing packing, const std::vector<std::pair<std::string, std::string>>& files) {
  struct archive* writer = archive_write_new();
  switch (packing) {
    case Packing::zip: archive_write_set_format_zip(writer); break;
    case Packing::tar: archive_write_set_format_pax_restricted(writer); break;
    case Packing::gzipTar:
      // The format makes the tar and the filter compresses its output, so each compressed kind
      // needs both calls.
      archive_write_set_format_pax_restricted(writer);
      archive_write_add_filter_gzip(writer);
      break;
    case Packing::bzip2Tar:
      archive_write_set_format_pax_restricted(writer);
      archive_write_add_filter_bzip2(writer);
      break;
    case Packing::xzTar:
      archive_write_set_format_pax_restricted(writer);
      archive_write_add_filter_xz(writer);
      break;
  }
  // libarchive writes into this fixed buffer and cannot enlarge it, so a test archive has to fit
  // into 1 MiB.
  std::vector<char> buffer(1 << 20);
  // libarchive keeps this count up to date through the pointer, so it must stay alive until the
  // writer is closed.
  std::size_t used = 0;
  EXPECT_EQ(archive_write_open_memory(writer, buffer.data(), buffer.size(), &used), ARCHIVE_OK);
  for (const auto& [path, content] : files) {
    struct archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, path.c_str());
    const bool folder = path.ends_with("/");
    archive_entry_set_filetype(entry, folder ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(entry, folder ? 0755 : 0644);
    // The size belongs to the header, so it must be set before the header is written. Folders have
    // no data and declare 0.
    archive_entry_set_size(entry, folder ? 0 : static_cast<la_int64_t>(content.size()));
    archive_write_header(writer, entry);
    if (!folder) archive_write_data(writer, content.data(), content.size());
    archive_entry_free(entry);
  }
  // Closing flushes the compressor and writes the end of the archive. `used` is complete only
  // after this, so the result is built from it last.
  archive_write_close(writer);
  archive_write_free(writer);
  return std::string(buffer.data(), used);
}

TEST(KmlTextFromKmz, TakesTheDocumentOfTheArchive) {
  // "doc.kml" wins although another document comes earlier in the archive.
  EXPECT_EQ(kmlTextFromKmz(packed(Packing::zip, {{"files/", ""}, {"files/track.kml", "<track/>"},
                                                 {"doc.kml", "<doc/>"}})),
            "<doc/>");
  // Without a "doc.kml" the document with the fewest folders above it is taken.
  EXPECT_EQ(kmlTextFromKmz(packed(Packing::zip, {{"a/b/one.kml", "one"}, {"two.kml", "two"}})), "two");
  // The name is matched without regard to case, and it counts for more than depth: the DOC.KML in
  // a folder beats x.kml at the top.
  EXPECT_EQ(kmlTextFromKmz(packed(Packing::zip, {{"folder/DOC.KML", "doc"}, {"x.kml", "x"}})), "doc");
  // The byte C3 opens a two-byte UTF-8 sequence that "(" cannot finish. The bad byte becomes
  // U+FFFD and the rest of the text survives.
  EXPECT_EQ(kmlTextFromKmz(packed(Packing::zip, {{"doc.kml", std::string("a\xc3(b")}})), "a\uFFFD(b");
  EXPECT_EQ(kmlTextFromKmz(packed(Packing::zip, {{"icon.png", "png"}})), std::nullopt);
}

TEST(KmlTextFromKmz, BytesThatAreNoZipGiveNothingAndAreLogged) {
  orvane::testing::LogCapture log;
  EXPECT_EQ(kmlTextFromKmz("PK\x03\x04 this is not a zip at all", "route.kmz"), std::nullopt);
  // A sound tar with a fitting document inside is still refused, because a KMZ has to be a zip.
  EXPECT_EQ(kmlTextFromKmz(packed(Packing::tar, {{"doc.kml", "<doc/>"}}), "tarred.kmz"), std::nullopt);
  EXPECT_TRUE(log.contains("[kmz] route.kmz: "));
  EXPECT_TRUE(log.contains("[kmz] tarred.kmz: "));
}

TEST(KmlTextFromKmz, RefusesADocumentThatUnpacksPastTheLimit) {
  using orvane::testing::ZipMember;
  using orvane::testing::zipArchive;
  // 64 × 1024 = 65536, the number that the expected refusal spells out. In the case of two
  // documents the sizes add up to 65526 + 11 = 65537, one byte too many.
  constexpr std::size_t kLimit = 64 * 1024;
  const ArchiveLimits limits{.maxTotalBytes = kLimit, .maxEntries = 100};
  const std::string refusal = "[kmz] bomb.kmz: the entries unpack to more than 65536 bytes";
  struct Case {
    const char* what;
    std::vector<ZipMember> members;
    std::optional<std::size_t> textSize;  // none: refused
    std::string logged{};
  };
  const Case cases[] = {
      {"a document of just the limit", {{.path = "doc.kml", .content = "k", .repeat = kLimit}}, kLimit},
      {"one byte more", {{.path = "doc.kml", .content = "k", .repeat = kLimit + 1}}, std::nullopt, refusal},
      {"stored, not deflated", {{.path = "doc.kml", .content = "k", .repeat = kLimit + 1, .deflate = false}},
       std::nullopt, refusal},
      // Two documents that fit one by one but not together: what is unpacked counts.
      {"a deep document, then doc.kml",
       {{.path = "a/b.kml", .content = "k", .repeat = kLimit - 10}, {.path = "doc.kml", .content = "k", .repeat = 11}},
       std::nullopt, refusal},
      // A header that understates what its entry unpacks to is caught, never
      // read past its size.
      {"a header that understates", {{.path = "doc.kml", .content = "k", .repeat = 4 * kLimit, .claimedSize = 100}},
       std::nullopt, "[kmz] bomb.kmz: cannot read the entry \"doc.kml\""},
      // Entries that are not the document are skipped unread and cost nothing.
      {"a large picture beside the document",
       {{.path = "files/photo.jpg", .content = "p", .repeat = 4 * kLimit}, {.path = "doc.kml", .content = "<kml/>"}},
       6},
  };
  for (const Case& c : cases) {
    orvane::testing::LogCapture log;
    const std::optional<std::string> text = kmlTextFromKmz(zipArchive(c.members), "bomb.kmz", limits);
    // Has to stop the test on a mismatch, because the size check below reads `textSize` whenever
    // there is a text.
    ASSERT_EQ(text.has_value(), c.textSize.has_value()) << c.what;
    if (text) EXPECT_EQ(text->size(), *c.textSize) << c.what;
    if (!c.logged.empty()) EXPECT_TRUE(log.contains(c.logged)) << c.what;
    // An accepted archive must leave the log empty, so a needless warning fails the case too.
    if (c.logged.empty()) EXPECT_TRUE(log.lines().empty()) << c.what;
  }
}

TEST(KmlTextFromKmz, TheDefaultLimitRefusesWhatTheHeaderDeclaresBeyondIt) {
  using orvane::testing::zipArchive;
  orvane::testing::LogCapture log;
  // Refused on the declared size alone, before unpacking a byte.
  const std::string claimsTooMuch = zipArchive({{.path = "doc.kml", .content = "<kml/>", .claimedSize = 300u << 20}});
  // The header claims 300 × 2^20 = 314572800 bytes, above the default limit of 268435456, though
  // the real content is six bytes long.
  EXPECT_EQ(kmlTextFromKmz(claimsTooMuch, "huge.kmz"), std::nullopt);
  EXPECT_TRUE(log.contains("[kmz] huge.kmz: the entries unpack to more than 268435456 bytes"));
  // The writer's own archive reads back.
  EXPECT_EQ(kmlTextFromKmz(zipArchive({{.path = "files/"}, {.path = "files/a.kml", .content = "<kml/>"}})), "<kml/>");
}

TEST(OpenModelArchive, ReadsByTheNamesType) {
  const std::vector<std::pair<std::string, std::string>> files{{"model/", ""}, {"model/scene.obj", "v 0 0 0"}};
  // The names mix upper and lower case, and a bare .gz, .bz2 or .xz is expected to hold a
  // compressed tar, just like the longer endings.
  const std::pair<const char*, Packing> cases[] = {
      {"m.zip", Packing::zip},          {"m.KMZ", Packing::zip},       {"m.cbz", Packing::zip},
      {"m.tar", Packing::tar},          {"Model.TAR.GZ", Packing::gzipTar}, {"scene.gz", Packing::gzipTar},
      {"m.tgz", Packing::gzipTar},      {"m.tar.bz2", Packing::bzip2Tar},  {"m.tbz", Packing::bzip2Tar},
      {"m.bz2", Packing::bzip2Tar},     {"m.tar.xz", Packing::xzTar},      {"m.txz", Packing::xzTar},
      {"m.xz", Packing::xzTar},
  };
  for (const auto& [name, packing] : cases) {
    const std::vector<ArchiveEntry> entries = openModelArchive(name, packed(packing, files));
    // The folder is reported as an entry of its own, so the one file gives two entries, in the
    // order of the archive.
    ASSERT_EQ(entries.size(), 2u) << name;
    EXPECT_FALSE(entries[0].isFile) << name;
    EXPECT_EQ(entries[1], (ArchiveEntry{"model/scene.obj", true, "v 0 0 0"})) << name;
  }
}

TEST(OpenModelArchive, UnsupportedTypesAndDamagedArchives) {
  // Catches ModelImportError alone. An exception of another type escapes and fails the test, so
  // the cases below also check the type of the error.
  const auto messageOf = [](const std::string& name, const std::string& bytes) -> std::string {
    try {
      openModelArchive(name, bytes);
    } catch (const ModelImportError& error) {
      return error.what();
    }
    return "no error";
  };
  EXPECT_EQ(messageOf("model.rar", "Rar!"), "Unsupported archive type: .rar");
  // Even empty bytes give the message about the type, so the name is judged before the content.
  EXPECT_EQ(messageOf("model.7z", ""), "Unsupported archive type: .7z");
  // A name without a dot has no ending to report, which leaves just the "." in the message.
  EXPECT_EQ(messageOf("model", "x"), "Unsupported archive type: .");
  EXPECT_EQ(messageOf("model.obj", "x"), "Unsupported archive type: .obj");
  EXPECT_TRUE(messageOf("broken.zip", "PK\x03\x04 cut").starts_with("broken.zip: "));
  // A zip named as a gzip-compressed tar is refused, not read as a zip.
  const std::string zipAsTar = messageOf("scene.tar.gz", packed(Packing::zip, {{"a.obj", "v"}}));
  EXPECT_TRUE(zipAsTar.starts_with("scene.tar.gz: ")) << zipAsTar;
  // Content that does not compress, so that the cut falls inside it.
  std::string noise(100000, '\0');
  // A fixed seed gives the same noise in every run. The unsigned arithmetic wraps around by
  // definition, and the top eight bits of each state become the next byte.
  std::uint32_t state = 12345;
  for (char& c : noise) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
  const std::string whole = packed(Packing::gzipTar, {{"big.obj", noise}});
  // Makes sure that the noise really did not shrink much. Otherwise the cut at half the length
  // might not fall inside the data of the file.
  ASSERT_GT(whole.size(), 50000u);
  const std::string cut = whole.substr(0, whole.size() / 2);
  EXPECT_TRUE(messageOf("cut.tgz", cut).starts_with("cut.tgz: "));
}

TEST(ReadArchiveEntries, LimitsStopArchivesThatUnpackTooFar) {
  const std::string bytes = packed(Packing::zip, {{"a.bin", std::string(5000, 'a')}, {"b.bin", "b"}});
  try {
    // a.bin alone unpacks to 5000 bytes, above the 4096 allowed, while two entries are well below
    // 100. Only the size can be the reason.
    readArchiveEntries(bytes, ArchiveFormat::zip, "bomb.zip", ArchiveLimits{4096, 100});
    FAIL() << "no error";
  } catch (const ArchiveError& error) {
    EXPECT_EQ(error.kind(), ArchiveErrorKind::tooLarge);
    EXPECT_TRUE(std::string(error.what()).starts_with("bomb.zip: "));
  }
  // The other way round: 5001 bytes fit easily into 1 MiB, but the second entry exceeds the one
  // allowed.
  EXPECT_THROW(readArchiveEntries(bytes, ArchiveFormat::zip, "many.zip", ArchiveLimits{1 << 20, 1}), ArchiveError);
}

}  // namespace
}  // namespace orvane::common
