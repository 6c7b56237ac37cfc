// Building parsed commands: failures and the SOURCE OUTPUT pair of the one-file encoders.
#include "ToolCommand.h"

namespace corvelle {

// Builds the results that the command-line parsers return. The action tells the caller which other
// fields matter: an error for Fail, a job and settings for Encode. SingleJobCommand turns a wrong
// operand count into a FailedCommand.
ToolCommand FailedCommand(std::string error) {
    ToolCommand command;
    command.action = ToolAction::Fail;
    command.error = std::move(error);
    return command;
}

ToolCommand HelpCommand() {
    ToolCommand command;
    command.action = ToolAction::ShowHelp;
    return command;
}

ToolCommand SingleJobCommand(const std::vector<std::string>& operands, const EncodeSettings& settings) {
    if (operands.empty()) return FailedCommand("missing SOURCE and OUTPUT (see --help)");
    if (operands.size() == 1) return FailedCommand("missing OUTPUT after '" + operands[0] + "' (see --help)");
    // Names the first surplus operand; past this check exactly two remain, source first and output
    // second.
    if (operands.size() > 2) return FailedCommand("unexpected argument '" + operands[2] + "' (see --help)");
    ToolCommand command;
    command.action = ToolAction::Encode;
    command.settings = settings;
    command.jobs.push_back({operands[0], operands[1]});
    return command;
}

}  // namespace corvelle
