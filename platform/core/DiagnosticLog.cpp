/*
 * Turns each message into one entry, prints it to standard error when the switch and threshold
 * allow, and then hands it to the registered listeners. The convenience calls funnel into Write,
 * which reads a single state object shared by the whole process. A capture works through that same
 * state: it registers itself as a listener and may switch printing off until it is destroyed.
 */
#include "platform/core/DiagnosticLog.h"

#include "platform/core/SceneComponent.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cstdio>

namespace {

struct LogState {
    LogLevel printLevel = LogLevel::Info;
    bool printing = true;
    std::vector<LogListener*> listeners;
};

// Built on the first call, so code that logs during static initialisation finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

// A non-null component must already be attached, because Object() dereferences its object pointer.
const SceneObject* ObjectOf(const SceneComponent* component) {
    return component != nullptr ? &component->Object() : nullptr;
}

} // namespace

void DiagnosticLog::Info(std::string_view text, const SceneObject* context) {
    Write(LogLevel::Info, text, context);
}
void DiagnosticLog::Info(std::string_view text, const SceneComponent* context) {
    Write(LogLevel::Info, text, ObjectOf(context));
}
void DiagnosticLog::Warning(std::string_view text, const SceneObject* context) {
    Write(LogLevel::Warning, text, context);
}
void DiagnosticLog::Warning(std::string_view text, const SceneComponent* context) {
    Write(LogLevel::Warning, text, ObjectOf(context));
}
void DiagnosticLog::Error(std::string_view text, const SceneObject* context) {
    Write(LogLevel::Error, text, context);
}
void DiagnosticLog::Error(std::string_view text, const SceneComponent* context) {
    Write(LogLevel::Error, text, ObjectOf(context));
}

void DiagnosticLog::Write(LogLevel level, std::string_view text, const SceneObject* context) {
    LogState& state = State();
    // Built even when nothing is printed, since listeners need it. It owns copies of both strings,
    // so a listener may copy the entry and keep it after the caller's text is gone.
    LogEntry entry{level, std::string(text), context != nullptr ? context->name : std::string()};
    // Compares by enum order: with the threshold at Warning (1), Info (0) is skipped and Error (2)
    // is printed.
    if (state.printing && level >= state.printLevel) {
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on chains of operator+.
        std::string line;
        // The extra 16 covers the decoration: "[warning] " takes 10, the brackets and space around
        // the context 3 and the newline 1, so 14 at most for the named levels.
        line.reserve(entry.text.size() + entry.context.size() + 16);
        line.append("[").append(LevelName(level)).append("] ").append(entry.text);
        if (!entry.context.empty()) {
            line.append(" (").append(entry.context).append(")");
        }
        line.push_back('\n');
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // A listener may remove itself while being told; walk a copy.
    const std::vector<LogListener*> listeners = state.listeners;
    // A listener removed during this walk is still told of this entry, so it must stay alive until
    // the walk ends; one added now starts with the next entry.
    for (LogListener* listener : listeners) {
        listener->OnLogEntry(entry);
    }
}

void DiagnosticLog::SetPrintLevel(LogLevel level) { State().printLevel = level; }
LogLevel DiagnosticLog::PrintLevel() { return State().printLevel; }
void DiagnosticLog::SetPrinting(bool enabled) { State().printing = enabled; }

// Pointers are borrowed and not checked for duplicates: a listener added twice is told twice.
void DiagnosticLog::AddListener(LogListener* listener) { State().listeners.push_back(listener); }

// Drops every occurrence of the pointer; an unknown one changes nothing.
void DiagnosticLog::RemoveListener(LogListener* listener) {
    auto& listeners = State().listeners;
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

std::string_view DiagnosticLog::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    // Reached only by a value outside the enumeration, such as a cast integer.
    return "info";
}

bool DiagnosticLog::ParseLevel(std::string_view name, LogLevel& level) {
    for (LogLevel candidate : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        // The match is exact and case-sensitive, and `level` is left untouched when nothing
        // matches.
        if (name == LevelName(candidate)) {
            level = candidate;
            return true;
        }
    }
    return false;
}

LogCapture::LogCapture(bool keepPrinting) {
    if (!keepPrinting) {
        restorePrinting_ = true;
        // Saves the earlier setting instead of assuming true, so nested captures destroyed in
        // reverse order each put back what they found.
        previousPrinting_ = State().printing;
        State().printing = false;
    }
    DiagnosticLog::AddListener(this);
}

LogCapture::~LogCapture() {
    DiagnosticLog::RemoveListener(this);
    if (restorePrinting_) {
        State().printing = previousPrinting_;
    }
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(entries_.size());
    for (const LogEntry& entry : entries_) {
        texts.push_back(entry.text);
    }
    return texts;
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.text == text; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.level == level && e.text == text; });
}

void LogCapture::OnLogEntry(const LogEntry& entry) { entries_.push_back(entry); }
