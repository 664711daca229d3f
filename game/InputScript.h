#pragma once

#include "platform/input/KeyId.h"
#include "platform/math/Colour.h"
#include "platform/math/Vector.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// A parsed input script: timed input for the device and expectations about the game's state.
///
/// Text, one command per line; `#` starts a comment (outside quotes), blank lines are ignored.
/// Words are separated by spaces; a word with spaces or `#` in it is written in double quotes,
/// with `\"` and `\\` inside. Paths name objects by their names from a scene root ("Canvas/Play").
///
/// Time. Every line happens at the script's current time, in seconds of unscaled time since the
/// run started. `at T` before a command sets the current time to T (never earlier than the line
/// before); `wait S` on a line of its own moves it on by S seconds. Nothing else moves it: a hold
/// or a drag goes on in the background while the next lines run, so two buttons can be held at
/// once. In the first frame whose time has reached a line's time, input commands feed that frame's
/// input and expectations check the state at the end of that frame.
///
/// Input commands:
///   tap PATH                          a finger down and up on the element (down this frame, up the next)
///   hold PATH for S                   a finger down on the element, lifted S seconds later
///   drag PATH by DX DY over S         a finger down on the element, moved DX, DY pixels over S seconds
///                                     in even steps, then lifted
///   key press|release|tap KEY         a key down, up, or down and up before one frame (KeyId names)
///   key hold KEY for S                a key down, up again S seconds later
///   touch down|move ID X Y            a raw finger put or moved to pixel X, Y (origin bottom-left)
///   touch up|cancel ID                a raw finger lifted, or taken away by the system
///   tilt X Y Z                        the tilt sensor present, reading this acceleration (in g)
///   tilt none                         no tilt sensor
///   mouse move X Y                    the mouse pointer moved to pixel X, Y; the movement since the
///                                     previous position counts as the frame's mouse movement
///   mouse scroll DY                   the mouse wheel turned by DY in one frame (positive away from the user)
///   ads loaded TYPE... | ads loaded none
///                                     the advertising stand-in has these ad types ready from now on
///                                     (interstitial, banner, rewarded), in place of the game's data
/// Fingers of taps, holds and drags take the lowest finger id not down at the time, as a phone does.
///
/// Expectations (numbers compare within 0.0001 unless `within TOL` ends the line):
///   expect text PATH "TEXT"           the "text" field of the object's first component that has one
///   expect active PATH true|false     the object exists and is (or is not) active in the hierarchy
///   expect missing PATH               no object at the path, active or not
///   expect store int|float KEY N      the store holds a number of this type under the key
///   expect store string KEY "TEXT"    the store holds this text under the key
///   expect store absent KEY           the store holds nothing under the key
///   expect log "TEXT"                 a log line with exactly this text was written since the run began
///   expect log contains "TEXT"        a log line containing this text was written since the run began
///   expect position PATH X Y Z        the object's world position
///   expect field PATH Type.field V    a registered field of the object's first component of the type
///                                     (or derived): a number, true/false, or a quoted text; a field
///                                     holding a record names a member after another dot
///                                     (Type.field.member), and a vector one of x, y, z
///                                     (Type.field.x)
///   expect material PATH SLOT PROPERTY R G B A
///                                     a colour property of what the material slot of the object's
///                                     first SurfaceRenderer draws (the renderer's own copy, or the
///                                     shared asset when no copy was made), each channel within TOL
///   expect keyword PATH SLOT KEYWORD true|false
///                                     the shader keyword is (or is not) on in that slot's material
class InputScript {
public:
    enum class KeyAction { Press, Release, Tap, Hold };
    enum class TouchAction { Down, Move, Up, Cancel };
    enum class StoreKind { Int, Float, String, Absent };
    using Value = std::variant<bool, double, std::string>;

    struct Tap {
        std::string path;
    };
    struct Hold {
        std::string path;
        double seconds = 0.0;
    };
    struct Drag {
        std::string path;
        Vec2 offset{0.0f, 0.0f};
        double seconds = 0.0;
    };
    struct Key {
        KeyAction action = KeyAction::Press;
        KeyId key = KeyId::A;
        double seconds = 0.0; // Hold only
    };
    struct Touch {
        TouchAction action = TouchAction::Down;
        int fingerId = 0;
        Vec2 position{0.0f, 0.0f}; // Down and Move only
    };
    struct Tilt {
        std::optional<Vec3> acceleration; // empty: no sensor
    };
    struct Mouse {
        enum class Action { Move, Scroll };
        Action action = Action::Move;
        Vec2 position{0.0f, 0.0f}; // Move only
        float scroll = 0.0f;       // Scroll only
    };
    struct AdsLoaded {
        int types = 0; // AdType flags
    };
    struct ExpectText {
        std::string path;
        std::string text;
    };
    struct ExpectActive {
        std::string path;
        bool active = true;
    };
    struct ExpectMissing {
        std::string path;
    };
    struct ExpectStore {
        StoreKind kind = StoreKind::Int;
        std::string key;
        Value value; // a double for Int and Float, a string for String
        double tolerance = 0.0;
    };
    struct ExpectLog {
        std::string text;
        bool substring = false;
    };
    struct ExpectPosition {
        std::string path;
        Vec3 position{0.0f, 0.0f, 0.0f};
        double tolerance = 0.0;
    };
    struct ExpectField {
        std::string path;
        std::string typeName;
        std::string fieldName;
        /// Members of a record field, outermost first (empty: the field itself).
        std::vector<std::string> members;
        Value value;
        double tolerance = 0.0;
    };

    struct ExpectMaterial {
        std::string path;
        int slot = 0;
        std::string property;
        Colour colour;
        double tolerance = 0.0;
    };
    struct ExpectKeyword {
        std::string path;
        int slot = 0;
        std::string keyword;
        bool enabled = true;
    };

    using Command = std::variant<Tap, Hold, Drag, Key, Touch, Tilt, Mouse, AdsLoaded, ExpectText, ExpectActive, ExpectMissing,
                                 ExpectStore, ExpectLog, ExpectPosition, ExpectField, ExpectMaterial,
                                 ExpectKeyword>;

    /// One command line of the script.
    struct Line {
        int number = 0;   ///< 1-based line number in the file
        std::string text; ///< the line as written, without its comment and surrounding spaces
        double time = 0.0;
        Command command;

        /// True for `expect` lines.
        bool IsExpectation() const;
        /// When the line's input ends: its time plus the length of a hold or drag.
        double EndTime() const;
    };

    /// Tolerance of number comparisons without `within`.
    static constexpr double kDefaultTolerance = 0.0001;

    /// Parses script text; `name` (the file name) starts every error. On failure returns nothing
    /// and sets `error` to one line "name:line: what is wrong".
    static std::optional<InputScript> Parse(std::string_view text, std::string name, std::string& error);
    /// Reads and parses a script file; a file that cannot be read is reported as "file: why".
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string& error);

    const std::string& Name() const { return name_; }
    const std::vector<Line>& Lines() const { return lines_; }
    /// When the script is over: the end of its last input, or the time after a final `wait`.
    double EndTime() const { return endTime_; }

private:
    std::string name_;
    std::vector<Line> lines_;
    double endTime_ = 0.0;
};
