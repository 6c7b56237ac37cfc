// Putting the process id into the script's file name.
#include "run/ProcessScriptPath.h"

namespace corvelle {

std::string ProcessScriptPath(const std::string& scriptPath, std::int64_t processId) {
  const std::string tag = "-" + std::to_string(processId);
  // Only a dot inside the file name starts an extension; a leading dot names a hidden file.
  const std::size_t nameStart = scriptPath.find_last_of("/\\") + 1;
  const std::size_t dot = scriptPath.rfind('.');
  if (dot == std::string::npos || dot <= nameStart) return scriptPath + tag;
  return scriptPath.substr(0, dot) + tag + scriptPath.substr(dot);
}

}  // namespace corvelle
