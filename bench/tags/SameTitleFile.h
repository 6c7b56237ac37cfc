// The renaming benchmarks' MP3 stand-in: a few bytes and a tag whose title is "Same Title".
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "tags/Id3v1Block.h"

inline void WriteSameTitleFile(const std::filesystem::path& path) {
  corvelle::Id3v1Tag tag;
  tag.title = "Same Title";
  tag.year = "1999";
  std::ofstream(path, std::ios::binary) << std::string(16, '\0')
                                        << corvelle::BuildTagBlock(tag).bytes;
}
