#pragma once

#include <filesystem>
#include <string>

/// Reads a whole file into `text`; false with `problem` set to what follows the file's name in a
/// message ("cannot be read (No such file or directory)", "is a folder, not a file").
bool ReadTextFile(const std::filesystem::path& file, std::string& text, std::string& problem);
