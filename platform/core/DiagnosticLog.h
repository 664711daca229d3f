#pragma once

#include <string>
#include <string_view>
#include <vector>

class SceneObject;
class SceneComponent;

/// Severity of a diagnostic line.
enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

/// One line written to the diagnostic log.
struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;    ///< exactly as the caller gave it (UTF-8)
    std::string context; ///< name of the context object, empty when none was given
};

/// Receives every line written to the log, whatever the printing threshold.
class LogListener {
public:
    virtual ~LogListener() = default;
    virtual void OnLogEntry(const LogEntry& entry) = 0;
};

/// The platform log: information, warning and error lines on standard error.
///
/// Texts are written byte for byte as given. A context object, when given, is named after the
/// text so that a reader can tell which of several identical components spoke.
class DiagnosticLog {
public:
    static void Info(std::string_view text, const SceneObject* context = nullptr);
    static void Info(std::string_view text, const SceneComponent* context);
    static void Warning(std::string_view text, const SceneObject* context = nullptr);
    static void Warning(std::string_view text, const SceneComponent* context);
    static void Error(std::string_view text, const SceneObject* context = nullptr);
    static void Error(std::string_view text, const SceneComponent* context);

    /// Writes one line at the given level; the context may be null.
    static void Write(LogLevel level, std::string_view text, const SceneObject* context);

    /// Lines below this level are not printed (listeners still receive them). Default: Info.
    static void SetPrintLevel(LogLevel level);
    static LogLevel PrintLevel();

    /// Turns printing to standard error on or off (listeners still receive every line).
    static void SetPrinting(bool enabled);

    static void AddListener(LogListener* listener);
    static void RemoveListener(LogListener* listener);

    /// The level's name as printed and as accepted on the command line: "info", "warning", "error".
    static std::string_view LevelName(LogLevel level);
    /// Parses a level name; returns false for anything else.
    static bool ParseLevel(std::string_view name, LogLevel& level);
};

/// Records every log line while it exists, for tests and for scripted expectations.
/// By default it also silences printing, so that expected errors do not clutter test output.
class LogCapture : public LogListener {
public:
    explicit LogCapture(bool keepPrinting = false);
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    /// Texts of the captured lines, in order.
    std::vector<std::string> Texts() const;
    /// True when some captured line has exactly this text (and, if given, this level).
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    void OnLogEntry(const LogEntry& entry) override;

    std::vector<LogEntry> entries_;
    bool restorePrinting_ = false;
    bool previousPrinting_ = true;
};
