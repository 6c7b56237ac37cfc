// Writing a whole buffer to a file descriptor.
#pragma once

#include <string_view>

namespace corvelle {

// Writes every byte of data to fd, again after an interrupted or short write. False when a
// write fails or takes nothing (errno then tells why, where write set it).
bool WriteAll(int fd, std::string_view data);

}  // namespace corvelle
