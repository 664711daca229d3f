/*
 * Checks a link, starts an external program with it and remembers the child's process id until
 * that child is collected. The ids sit in one process-wide list, which OpenLink prunes before each
 * start and WaitForLinkOpeners empties. The list has no lock, so calls must not overlap between
 * threads.
 */
#include "platform/services/OpenLink.h"

#include "platform/core/DiagnosticLog.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

constexpr const char* kDefaultOpener = "xdg-open";
constexpr const char* kOpenerSetting = "GARAGE_LINK_OPENER";

std::vector<pid_t>& RunningOpeners() {
    static std::vector<pid_t> running;
    return running;
}

/// Collects the openers that have ended, so that none lingers as a zombie.
void ReapEndedOpeners() {
    // With WNOHANG, waitpid gives 0 while the child runs, its id once it has ended and -1 when
    // there is no such child; the last two both drop the entry.
    std::erase_if(RunningOpeners(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool IsControlCharacter(char c) {
    // Without the cast, bytes of UTF-8 text would be negative where char is signed and would count
    // as control characters.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

/// The URL's scheme (before the first ':') in lower case, or "" when it has none.
std::string SchemeOf(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) {
        return {};
    }
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        scheme += Lower(c);
    }
    return scheme;
}

/// The URL as a warning can show it: control characters become '?', so a refused URL cannot
/// break the log line it is reported in.
std::string Printable(std::string_view url) {
    std::string shown(url);
    for (char& c : shown) {
        if (IsControlCharacter(c)) {
            c = '?';
        }
    }
    return "\"" + shown + "\"";
}

std::string Opener() {
    const char* configured = std::getenv(kOpenerSetting);
    // A variable that is set but empty counts as not set.
    return configured != nullptr && *configured != '\0' ? configured : kDefaultOpener;
}

} // namespace

bool IsOpenableLink(std::string_view url) {
    if (url.empty() || url.front() == '-') {
        return false;
    }
    for (char c : url) {
        if (IsControlCharacter(c)) {
            return false;
        }
    }
    const std::string scheme = SchemeOf(url);
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

bool OpenLink(std::string_view url) {
    if (!IsOpenableLink(url)) {
        DiagnosticLog::Warning("OpenLink: not opening " + Printable(url) +
                               ": only http, https and mailto links without control characters are opened");
        return false;
    }
    ReapEndedOpeners();
    std::string program = Opener();
    // The copy supplies the terminating null that a string_view does not promise, and the writable
    // characters that argv asks for.
    std::string argument(url);
    std::array<char*, 3> argv{program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error code is the return value, not errno, hence strerror(result) below.
    const int result = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (result != 0) {
        DiagnosticLog::Warning("OpenLink: could not start " + program + ": " + std::strerror(result));
        return false;
    }
    RunningOpeners().push_back(pid);
    return true;
}

void WaitForLinkOpeners() {
    for (pid_t pid : RunningOpeners()) {
        // A signal can interrupt the wait, which is then repeated; another error, such as the
        // child being collected already, moves on to the next id.
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    // Collected ids may be reused by the system, so they must not be waited for again.
    RunningOpeners().clear();
}
