/*
 * Reads a whole file unchanged into a string; on failure returns false with a subjectless phrase
 * in `problem`.
 */
#include "platform/services/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

bool ReadTextFile(const std::filesystem::path& file, std::string& text, std::string& problem) {
    std::error_code error;
    // With `error` passed, a missing path gives false instead of throwing, and fopen then reports
    // it.
    if (std::filesystem::is_directory(file, error)) {
        problem = "is a folder, not a file";
        return false;
    }
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    const std::unique_ptr<std::FILE, Closer> in(std::fopen(file.c_str(), "rb"));
    if (in == nullptr) {
        problem = "cannot be read (" + std::string(std::strerror(errno)) + ")";
        return false;
    }
    // Failures before this point leave the caller's text untouched.
    text.clear();
    char buffer[1 << 16];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
        text.append(buffer, read);
    }
    // fread returns 0 at the end and on error alike; after an error, text may hold a partial read.
    if (std::ferror(in.get()) != 0) {
        problem = "cannot be read (" + std::string(std::strerror(errno)) + ")";
        return false;
    }
    return true;
}
