// Word scanning shared by the four command-line parsers.
#include "ArgumentWords.h"

#include <charconv>

#include "EncodeSettings.h"

namespace corvelle {

// Keeps the words of a command line and walks them once from front to back. NextOption hands out
// the options and sets the operands aside. ValueOf may take the following word as a value, so it
// has to be called before the next NextOption. Take does not check for the end; its callers here
// ask AtEnd first.
ArgumentWords::ArgumentWords(const std::vector<std::string>& args) {
    for (const auto& word : args)
        if (!word.empty()) words_.push_back(word);
}

bool ArgumentWords::AsksForHelp() const {
    for (const auto& word : words_) {
        // Words after "--" are operands, so a source named "-h" does not ask for help.
        if (word == "--") return false;
        if (word == "--help" || word == "-h" || word == "-?") return true;
    }
    return false;
}

bool ArgumentWords::EndsOptions(const std::string& word) {
    // Only the first "--" is consumed; a second one is an ordinary operand.
    if (optionsEnded_ || word != "--") return false;
    optionsEnded_ = true;
    return true;
}

std::optional<std::string> ArgumentWords::NextOption(std::vector<std::string>& operands) {
    while (!AtEnd()) {
        const std::string& word = Take();
        if (EndsOptions(word)) continue;
        if (IsOption(word)) return word;
        operands.push_back(word);
    }
    return std::nullopt;
}

std::optional<std::string> ArgumentWords::ValueOf(const std::string& word, std::string_view name) {
    if (word.compare(0, name.size(), name) != 0) return std::nullopt;
    if (word.size() > name.size()) return word.substr(name.size());
    if (AtEnd()) return std::nullopt;
    // The next word is taken as it is, even when it starts with "-".
    return Take();
}

std::optional<long> ParseWholeNumber(std::string_view text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit: "64k" gives 64 with the end
    // before the k, and is refused. A number too large for long sets the error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<long> NumberInRange(std::string_view text, long low, long high) {
    const auto value = ParseWholeNumber(text);
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

bool ApplyDownmixOrQuality(const std::string& word, EncodeSettings& settings) {
    if (word == "-dm") settings.mode = ChannelMode::Mono;
    else if (word == "-hq") settings.lameQuality = kLameHighQuality;
    else return false;
    return true;
}

}  // namespace corvelle
