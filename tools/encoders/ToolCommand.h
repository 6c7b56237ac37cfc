// What a parsed encoder command line asks for: the jobs and settings, help, or an error.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "EncodeFile.h"
#include "EncodeSettings.h"
#include "TaskPriority.h"

namespace corvelle {

enum class ToolAction { Encode, ShowHelp, Fail };

struct ToolCommand {
    ToolAction action = ToolAction::Fail;
    std::string error;  // for Fail: one line
    std::vector<FileEncodeTask> jobs;
    EncodeSettings settings;
    bool acmMenu = false;                   // dwav2mp3 -_acmgui
    std::optional<TaskPriority> priority;   // BladeEnc -prio=
};

ToolCommand FailedCommand(std::string error);
ToolCommand HelpCommand();
// The one job of "SOURCE OUTPUT" from exactly two operands, else the failure that says what is wrong.
ToolCommand SingleJobCommand(const std::vector<std::string>& operands, const EncodeSettings& settings);

}  // namespace corvelle
