// ReadTag, WriteTag and RemoveTag on real files in a temporary folder.
#include "tags/Id3v1File.h"

#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "support/Mp3Fixture.h"
#include "support/ProcessProbes.h"
#include "tags/TempFolder.h"

namespace corvelle {
namespace {

using fixture::Mp3AudioBytes;
using fixture::ReadFileBytes;
using fixture::TagBlockBytes;
using fixture::WriteMp3File;

// Checks the tag operations by their outcomes and by the bytes they leave in the file. Tests write
// known audio bytes with or without a 128-byte end block, run an operation and compare. The
// expectations rest on one rule: a file never gets shorter. Removing overwrites the block with
// these 128 blanks, and replacing does the same and then appends a new block. The mode decides
// whether a tagged file is refused and how a file too short for a block is reported.
const std::string kBlanks(128, ' ');

// The same tag as fields here and as block bytes below; a change to one needs the same change to
// the other.
const Id3v1Tag kTyped{"The Title", "The Artist", "The Album", "1999", "The Comment", 17};
const std::string kTypedBlock =
    TagBlockBytes("TAG", "The Title", "The Artist", "The Album", "1999", "The Comment", 17);
const std::string kOldBlock = TagBlockBytes("TAG", "Old", "", "", "", "", 3);

class Id3v1File : public fixture::TempFolderTest {
 protected:
  // Every operation closes its file, whatever its outcome.
  void TearDown() override { EXPECT_EQ(fixture::OpenDescriptorCount(), descriptorsBefore_); }

  // Initialised when the fixture object is built, before the test body runs, so a descriptor the
  // body leaves open shows up as a difference in TearDown.
  const std::size_t descriptorsBefore_ = fixture::OpenDescriptorCount();

  // Uses the same file name on every call, so a test that loops over cases starts each one with a
  // freshly written file.
  std::string Mp3(std::size_t audioSize, const std::string& tagBlock = {}) {
    const std::string path = PathOf("song.mp3");
    WriteMp3File(path, audioSize, tagBlock);
    return path;
  }
};

TEST_F(Id3v1File, ReadsABlockWrittenByAnotherProgram) {
  const std::string path =
      Mp3(500, TagBlockBytes("TAG", "Title", "Artist", "Album", "2001", "Comment", 255, '\0'));
  const TagResult result = ReadTag(path);
  ASSERT_EQ(result.outcome, TagOutcome::TagFound);
  EXPECT_EQ(result.tag, (Id3v1Tag{"Title", "Artist", "Album", "2001", "Comment", 255}));
}

// In the last case the file has 10 + 129 = 139 bytes. Its last 128 start at offset 11, but the
// marker starts at 10, so it does not count.
TEST_F(Id3v1File, DetectsATagOnlyByTheExactMarkerInTheLast128Bytes) {
  struct Case {
    std::size_t audioSize;
    std::string end;
    TagOutcome outcome;
  };
  const Case cases[] = {
      {0, kOldBlock, TagOutcome::TagFound},                // exactly 128 bytes
      {0, kOldBlock.substr(0, 127), TagOutcome::TooShort},  // 127 bytes that start with "TAG"
      {0, "", TagOutcome::TooShort},
      {1000, "", TagOutcome::NoTag},
      {0, TagBlockBytes("tag", "Old", "", "", "", "", 3), TagOutcome::NoTag},
      {10, TagBlockBytes("Tag", "Old", "", "", "", "", 3), TagOutcome::NoTag},
      {10, kOldBlock + "x", TagOutcome::NoTag},  // the marker one byte too early
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadTag(Mp3(c.audioSize, c.end)).outcome, c.outcome)
        << c.audioSize << " + " << c.end.size();
  }
}

TEST_F(Id3v1File, WritesTheBlockBehindTheLastByte) {
  const std::string path = Mp3(1000);
  for (const TagMode mode : {TagMode::RefuseIfTagged, TagMode::Replace}) {
    // Starts over, because the first pass leaves a tagged file. Without this the Replace pass
    // would blank that block and append another, giving 1256 bytes instead of 1128.
    WriteMp3File(path, 1000);
    const TagResult result = WriteTag(path, kTyped, mode);
    EXPECT_EQ(result.outcome, TagOutcome::Written);
    EXPECT_EQ(ReadFileBytes(path), Mp3AudioBytes(1000) + kTypedBlock);
  }
}

TEST_F(Id3v1File, HandsBackTheCutTexts) {
  const std::string path = Mp3(200);
  const Id3v1Tag typed{std::string(31, 'T'), "", "", "20011", "", 12};
  const TagResult result = WriteTag(path, typed, TagMode::RefuseIfTagged);
  ASSERT_EQ(result.outcome, TagOutcome::Written);
  // The result holds the cut texts without padding, so the empty artist is still empty here.
  EXPECT_EQ(result.tag, (Id3v1Tag{std::string(30, 'T'), "", "", "2001", "", 12}));

  // The read shows the blank fill an empty text was written as.
  const TagResult read = ReadTag(path);
  EXPECT_EQ(read.tag.title, std::string(30, 'T'));
  EXPECT_EQ(read.tag.artist, std::string(30, ' '));
}

TEST_F(Id3v1File, RefuseModeLeavesATaggedFileAlone) {
  const std::string path = Mp3(872, kOldBlock);
  // A title longer than its field makes the difference visible: had the refused call fitted the
  // texts, 30 characters would come back instead of 40.
  const Id3v1Tag typed{std::string(40, 'x'), "", "", "", "", 0};
  const TagResult result = WriteTag(path, typed, TagMode::RefuseIfTagged);
  EXPECT_EQ(result.outcome, TagOutcome::Refused);
  EXPECT_EQ(result.tag, typed);  // nothing was written, so nothing was cut
  EXPECT_EQ(ReadFileBytes(path), Mp3AudioBytes(872) + kOldBlock);
}

TEST_F(Id3v1File, ReplaceModeBlanksTheOldBlockAndAppendsTheNew) {
  const std::string path = Mp3(872, kOldBlock);  // 1000 bytes
  ASSERT_EQ(WriteTag(path, kTyped, TagMode::Replace).outcome, TagOutcome::Written);
  EXPECT_EQ(ReadFileBytes(path), Mp3AudioBytes(872) + kBlanks + kTypedBlock);

  // Writing back what was read changes nothing but the length.
  const TagResult read = ReadTag(path);
  // The texts read back carry their blank fill, yet they build the same block. The file grows from
  // 1128 to 1256 bytes.
  ASSERT_EQ(WriteTag(path, read.tag, TagMode::Replace).outcome, TagOutcome::Written);
  EXPECT_EQ(ReadFileBytes(path), Mp3AudioBytes(872) + kBlanks + kBlanks + kTypedBlock);
}

TEST_F(Id3v1File, RemoveBlanksInPlace) {
  const std::string path = Mp3(300, kOldBlock);
  // RefuseIfTagged holds back a write to a tagged file, not a removal.
  EXPECT_EQ(RemoveTag(path, TagMode::RefuseIfTagged).outcome, TagOutcome::Removed);
  EXPECT_EQ(ReadFileBytes(path), Mp3AudioBytes(300) + kBlanks);
  EXPECT_EQ(ReadTag(path).outcome, TagOutcome::NoTag);
}

TEST_F(Id3v1File, RemoveLeavesTheLastBytesOfAFileWithoutATagAlone) {
  const std::string path = Mp3(300, TagBlockBytes("tag", "Old", "", "", "", "", 3));
  const std::string before = ReadFileBytes(path);
  // Removed is also the outcome when there was no tag to blank, so it does not tell that the file
  // changed.
  EXPECT_EQ(RemoveTag(path, TagMode::Replace).outcome, TagOutcome::Removed);
  EXPECT_EQ(ReadFileBytes(path), before);
}

TEST_F(Id3v1File, NeverShortensAFile) {
  const std::size_t length = 1000;
  const std::string path = Mp3(length);
  const std::string audio = Mp3AudioBytes(length);

  ASSERT_EQ(WriteTag(path, kTyped, TagMode::RefuseIfTagged).outcome, TagOutcome::Written);
  EXPECT_EQ(std::filesystem::file_size(path), length + 128);
  EXPECT_EQ(ReadTag(path).outcome, TagOutcome::TagFound);

  ASSERT_EQ(RemoveTag(path, TagMode::RefuseIfTagged).outcome, TagOutcome::Removed);
  EXPECT_EQ(ReadFileBytes(path), audio + kBlanks);
  EXPECT_EQ(ReadTag(path).outcome, TagOutcome::NoTag);

  // The blanked block no longer counts as a tag, so even refuse mode writes. The new block goes
  // behind the blanks, not into them: 1000 + 128 + 128 bytes.
  ASSERT_EQ(WriteTag(path, kTyped, TagMode::RefuseIfTagged).outcome, TagOutcome::Written);
  EXPECT_EQ(ReadFileBytes(path), audio + kBlanks + kTypedBlock);
}

TEST_F(Id3v1File, FilesUnder128BytesFailInRefuseModeAndAreTooShortInReplaceMode) {
  const std::string path = Mp3(127);
  struct Case {
    TagMode mode;
    TagOutcome outcome;
  };
  // At 127 bytes the file is one short of a block. The same condition has a different outcome in
  // each mode, and callers that tell the two apart depend on it.
  for (const Case c : {Case{TagMode::RefuseIfTagged, TagOutcome::Failed},
                       Case{TagMode::Replace, TagOutcome::TooShort}}) {
    EXPECT_EQ(WriteTag(path, kTyped, c.mode).outcome, c.outcome);
    EXPECT_EQ(RemoveTag(path, c.mode).outcome, c.outcome);
  }
  EXPECT_EQ(ReadTag(path).outcome, TagOutcome::TooShort);
  EXPECT_EQ(ReadFileBytes(path), Mp3AudioBytes(127));
}

TEST_F(Id3v1File, EveryOperationFailsOnAPathThatIsNoFile) {
  const std::string missing = PathOf("no such folder/song.mp3");
  // On POSIX systems a folder can be opened for reading, so a successful open alone does not prove
  // that the path is a file.
  const std::string folder = PathOf("folder.mp3");
  std::filesystem::create_directory(folder);
  for (const std::string& path : {missing, folder}) {
    EXPECT_EQ(ReadTag(path).outcome, TagOutcome::Failed) << path;
    for (const TagMode mode : {TagMode::RefuseIfTagged, TagMode::Replace}) {
      EXPECT_EQ(WriteTag(path, kTyped, mode).outcome, TagOutcome::Failed) << path;
      EXPECT_EQ(RemoveTag(path, mode).outcome, TagOutcome::Failed) << path;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(Id3v1File, AReadOnlyFileReadsAsFailed) {
  namespace fs = std::filesystem;
  const std::string path = Mp3(500, kOldBlock);
  const auto readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(path, readable);
  // Another user must be able to pass through the folder to reach the file; the bits are added to
  // those the owner has.
  fs::permissions(folder_, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  // Runs where the modes bind, so also when the tests run as root.
  const auto failedStep = fixture::CheckAsUnprivilegedUser([&] {
    // The lambda returns the number of the first step that fails, or 0 when all hold, so the
    // assertion below names the step.
    if (ReadFileBytes(path).empty()) return 1;  // the file must be readable, only not writable
    if (ReadTag(path).outcome != TagOutcome::Failed) return 2;
    if (WriteTag(path, kTyped, TagMode::Replace).outcome != TagOutcome::Failed) return 3;
    // Refusing needs only to see the tag, so it comes before the missing write permission can make
    // the call fail.
    if (WriteTag(path, kTyped, TagMode::RefuseIfTagged).outcome != TagOutcome::Refused) return 4;
    return RemoveTag(path, TagMode::Replace).outcome == TagOutcome::Failed ? 0 : 5;
  });
  if (!failedStep) GTEST_SKIP() << "no user whom file modes bind";
  EXPECT_EQ(*failedStep, 0);
  EXPECT_EQ(ReadFileBytes(path), Mp3AudioBytes(500) + kOldBlock);
}

// Holds the file size limit a few bytes above `limit` so that an append breaks off halfway,
// as on a full disk; the limit binds root too.
class FileSizeLimit {
 public:
  // Ignores SIGXFSZ before lowering the limit, since its default action ends the process; once
  // ignored, a write past the limit returns an error. Only the soft limit is lowered, so that the
  // destructor can raise it again without privileges.
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    lowered.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  // Lifts the limit first, so no write can run into it after the old signal handling is back.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST_F(Id3v1File, AFailedAppendLeavesTheFileAsItWas) {
  struct Case {
    std::string tagBlock;
    TagMode mode;
  };
  // With the old block the file has 1000 bytes and a limit of 1050, without it 872 and 922. Either
  // way only 50 of the 128 new bytes fit.
  for (const Case& c : {Case{kOldBlock, TagMode::Replace}, Case{"", TagMode::RefuseIfTagged}}) {
    const std::string path = Mp3(872, c.tagBlock);
    const std::string before = ReadFileBytes(path);
    TagOutcome outcome;
    {
      // The limit holds for the whole process, so the inner scope confines it to this one call,
      // and later writes are free of it.
      const FileSizeLimit limit(before.size() + 50);
      outcome = WriteTag(path, kTyped, c.mode).outcome;
    }
    EXPECT_EQ(outcome, TagOutcome::Failed);
    // Equal bytes mean that the partial block is gone and, in the Replace case, that the old tag
    // is still in place.
    EXPECT_EQ(ReadFileBytes(path), before);
  }
}

}  // namespace
}  // namespace corvelle
