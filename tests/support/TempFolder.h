#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

/// A new, empty folder under the system's temporary folder, removed with its contents on destruction.
class TempFolder {
public:
    TempFolder() {
        // The process id keeps test processes run side by side apart; the count, folders of one test.
        static int made = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("garage-test-" + std::to_string(getpid()) + "-" + std::to_string(++made));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};
