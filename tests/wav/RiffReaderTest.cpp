// Chunk walking, size clamping and bounded reads of the RIFF reader.
#include "wav/RiffReader.h"

#include <gtest/gtest.h>

#include "support/WavFixture.h"

namespace corvelle {
namespace {

using fixture::WavShape;

// Checks the RIFF reader on small WAV files written into a temporary folder. WalkFile opens one,
// finds its WAVE form and turns the chunks into comparable records, so a test states a whole
// layout as one expected list. The last test uses the reader directly, in the order open, find the
// form, find a chunk in it, read, close.
struct Walked {
    std::string id;
    std::uint32_t declared;
    std::uint64_t available;
    bool operator==(const Walked&) const = default;
    friend void PrintTo(const Walked& w, std::ostream* out) {
        *out << '"' << w.id << "\" " << w.declared << '/' << w.available;
    }
};

std::vector<Walked> WalkFile(const std::filesystem::path& path) {
    RiffReader reader;
    EXPECT_TRUE(reader.Open(path.string()));
    const auto form = reader.FindForm(ToFourCC("WAVE"));
    // Without a form the list stays empty, which matches no layout expected here, so the caller's
    // comparison fails as well.
    if (!form) return {};
    std::vector<Walked> walked;
    for (const auto& chunk : reader.SubChunks(*form))
        walked.push_back({FourCCText(chunk.id), chunk.declaredSize, chunk.availableSize});
    return walked;
}

TEST(RiffReader, WalksChunksInFileOrderAcrossOddPadding) {
    fixture::TempDir dir;
    WavShape shape;
    shape.channels = 1;
    shape.bitsPerSample = 8;
    shape.frames = 3;
    // The size of 3 does not count the pad byte that follows an odd chunk; a walk that forgot it
    // would look for "fmt " one byte early.
    shape.beforeFmt = {{"junk", "abc"}};
    shape.beforeData = {{"fact", std::string(4, '\0')}};
    shape.afterData = {{"LIST", "INFOx"}};
    EXPECT_EQ(WalkFile(fixture::WriteWav(dir / "a.wav", shape)),
              (std::vector<Walked>{{"junk", 3, 3}, {"fmt ", 16, 16}, {"fact", 4, 4}, {"data", 3, 3},
                                   {"LIST", 5, 5}}));
}

TEST(RiffReader, ClampsACutChunkToTheFile) {
    fixture::TempDir dir;
    WavShape shape;
    shape.frames = 100;
    // The header still declares 100 frames of 4 bytes, 400 in all, while 250 bytes reach the file.
    shape.dataBytes = 250;
    EXPECT_EQ(WalkFile(fixture::WriteWav(dir / "cut.wav", shape)),
              (std::vector<Walked>{{"fmt ", 16, 16}, {"data", 400, 250}}));
}

TEST(RiffReader, ReadsChunkDataBoundedAndNeverPastTheFile) {
    fixture::TempDir dir;
    WavShape shape;
    shape.beforeFmt = {{"note", "0123456789"}};
    shape.omitData = true;
    const auto path = fixture::WriteWav(dir / "n.wav", shape);
    RiffReader reader;
    ASSERT_TRUE(reader.Open(path.string()));
    const auto form = reader.FindForm(ToFourCC("WAVE"));
    ASSERT_TRUE(form);
    const auto note = reader.FindSubChunk(*form, ToFourCC("note"));
    ASSERT_TRUE(note);
    const auto bytes = [](std::vector<unsigned char> v) { return std::string(v.begin(), v.end()); };
    EXPECT_EQ(bytes(reader.ReadChunk(*note, 4)), "0123");
    // A limit above the chunk size is cut to the chunk's 10 bytes.
    EXPECT_EQ(bytes(reader.ReadChunk(*note, 1000)), "0123456789");
    EXPECT_FALSE(reader.FindSubChunk(*form, ToFourCC("data")));

    char byte = 0;
    // Reading at the end of the file gives 0 bytes, which stays distinct from the -1 of a closed
    // reader below.
    EXPECT_EQ(reader.ReadAt(reader.FileSize(), &byte, 1), 0);
    reader.Close();
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.ReadAt(0, &byte, 1), -1);
}

}  // namespace
}  // namespace corvelle
