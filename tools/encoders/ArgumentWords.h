// The words of a command line as the encoders read them: empty words dropped, help spotted.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvelle {

class ArgumentWords {
public:
    // Empty words (options the caller left off) are dropped here.
    explicit ArgumentWords(const std::vector<std::string>& args);

    // "--help", "-h" or "-?" anywhere.
    bool AsksForHelp() const;
    bool AtEnd() const { return next_ >= words_.size(); }
    // The next option word; operands met on the way (and every word after "--") go to operands.
    std::optional<std::string> NextOption(std::vector<std::string>& operands);
    // The next word; after "--" every word counts as an operand.
    const std::string& Take() { return words_[next_++]; }
    bool IsOption(const std::string& word) const { return !optionsEnded_ && word.size() > 1 && word[0] == '-'; }
    // Consumes a "--" that ends the options; true when the word was one.
    bool EndsOptions(const std::string& word);
    // The value of an option given glued ("-B64") or as the next word ("-B 64"); nullopt when
    // word is not that option or the value is missing.
    std::optional<std::string> ValueOf(const std::string& word, std::string_view name);

private:
    std::vector<std::string> words_;
    std::size_t next_ = 0;
    bool optionsEnded_ = false;
};

// A whole decimal number, or nullopt.
std::optional<long> ParseWholeNumber(std::string_view text);
// A whole decimal number from low to high, or nullopt.
std::optional<long> NumberInRange(std::string_view text, long low, long high);

struct EncodeSettings;
// The two options l3enc and dwav2mp3 share: "-dm" (downmix) and "-hq" (high quality). False
// for any other word.
bool ApplyDownmixOrQuality(const std::string& word, EncodeSettings& settings);

}  // namespace corvelle
