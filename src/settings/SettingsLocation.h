// Where corvelle.ini lives: one file per user that every program of the tool set finds.
#pragma once

#include <filesystem>

namespace corvelle {

// $XDG_CONFIG_HOME/corvelle.ini when that variable holds an absolute path, else
// $HOME/.config/corvelle.ini (the home folder from the password database when HOME is unset).
std::filesystem::path SettingsFilePath();

}  // namespace corvelle
