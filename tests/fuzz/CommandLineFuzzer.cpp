// Any paths and any option fragments (as a hand-edited settings file holds them) on an encoder's
// command line: the shell forms exactly the words meant, so no name or fragment changes the command.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "common/CommandQuoting.h"
#include "common/FileSpec.h"
#include "encoders/CommandLine.h"
#include "encoders/EncoderOptionSet.h"
#include "encoders/EncoderProfiles.h"
#include "fuzz/FuzzSupport.h"
#include "run/CommandWords.h"

using namespace corvelle;

namespace {

// No path or settings value holds a NUL: the settings read ends there, the file system refuses it.
std::string Text(FuzzedDataProvider& input, std::size_t maxLength) {
  std::string text = input.ConsumeRandomLengthString(maxLength);
  for (char& c : text)
    if (c == '\0') c = '0';
  return text;
}

bool IsPlainFragment(const std::string& fragment) {
  for (const char c : fragment) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == ' ' || c == '-' || c == '=' || c == '_' || c == '.' || c == '+';
    if (!plain) return false;
  }
  return true;
}

std::vector<std::string> Blanked(const std::string& fragment) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : fragment + ' ') {
    if (c != ' ') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += fuzz::Escaped(word, 80) + " ";
  return text;
}

std::vector<std::string> Split(const std::string& line) {
  const auto split = SplitCommandLine(line);
  FUZZ_CHECK(std::holds_alternative<std::vector<std::string>>(split),
             "a built line is refused (" + std::get<CommandWordsError>(split).reason + "): " + fuzz::Escaped(line));
  return std::get<std::vector<std::string>>(split);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto kind = static_cast<EncoderKind>(input.ConsumeIntegralInRange<int>(0, 3));
  EncoderOptionSet options;
  for (const OptionField field : ProfileFields(kind)) options.*field = Text(input, 40);
  CommandLineInput paths;
  paths.encoderPath = Text(input, 60);
  paths.sourcePath = Text(input, 60);
  paths.outputPath = Text(input, 60);
  paths.outputFolder = Text(input, 60);
  std::vector<std::string> sources;
  for (int i = input.ConsumeIntegralInRange<int>(0, 3); i > 0; --i) {
    sources.push_back(Text(input, 60));
    paths.bladeSources.Add(sources.back());
  }

  // The words the line means: each path whole, each fragment as its blank-separated words when
  // it is plain and whole otherwise.
  std::vector<std::string> expected{paths.encoderPath};
  if (kind != EncoderKind::BladeEnc) {
    expected.push_back(paths.sourcePath);
    expected.push_back(paths.outputPath);
  }
  for (const std::string& fragment : ProfileFragments(options, kind)) {
    if (IsPlainFragment(fragment)) {
      for (const std::string& word : Blanked(fragment)) expected.push_back(word);
    } else {
      expected.push_back(fragment);
    }
  }
  if (kind == EncoderKind::BladeEnc) {
    expected.push_back("-quit");
    expected.push_back("-outdir=" + JoinFolderFile(paths.outputFolder, "", PathStyle::Posix));
    expected.insert(expected.end(), sources.begin(), sources.end());
  }

  const std::string line = BuildCommandLine(kind, options, paths, PathStyle::Posix);
  const std::vector<std::string> words = Split(line);
  FUZZ_CHECK(words == expected, fuzz::Escaped(line) + " gives the words " + Joined(words) + "instead of " +
                                    Joined(expected));

  // Any text quoted alone reads back as that one word.
  const std::string quoted = QuoteArgument(paths.encoderPath + "\n" + paths.sourcePath, PathStyle::Posix);
  FUZZ_CHECK(Split(quoted) == std::vector<std::string>{paths.encoderPath + "\n" + paths.sourcePath},
             fuzz::Escaped(quoted));
  return 0;
}
