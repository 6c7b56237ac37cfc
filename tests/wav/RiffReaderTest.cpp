// Chunk walking, clamping and streaming reads of the RIFF reader and WaveFile.
#include "wav/RiffReader.h"
#include "wav/WaveFile.h"

#include <gtest/gtest.h>

#include "support/WavFixture.h"

namespace corvelle {
namespace {

using fixture::ExtraChunk;
using fixture::WavSpec;

TEST(RiffReader, WalksChunksInFileOrderAcrossOddPadding) {
    fixture::TempDir dir;
    WavSpec spec;
    spec.frames = 3;
    spec.beforeFmt = {{"junk", "abc"}};
    spec.beforeData = {{"fact", std::string(4, '\0')}};
    spec.afterData = {{"LIST", "INFOx"}};
    const auto path = fixture::WriteWav(dir / "a.wav", spec);

    RiffReader reader;
    ASSERT_TRUE(reader.Open(path.string()));
    const auto form = reader.FindForm(ToFourCC("WAVE"));
    ASSERT_TRUE(form);
    std::vector<std::string> ids;
    for (const auto& chunk : reader.SubChunks(*form)) ids.push_back(FourCCText(chunk.id));
    EXPECT_EQ(ids, (std::vector<std::string>{"junk", "fmt ", "fact", "data", "LIST"}));
}

}  // namespace
}  // namespace corvelle
