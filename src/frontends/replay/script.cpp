// Parsing replay scripts into steps and feeding them to the headless machine
// (see script.h).
#include "frontends/replay/script.h"

#include <cstdio>
#include <string_view>

#include "frontends/headless/input_feed.h"
#include "frontends/host/png_writer.h"
#include "platform/host_requests.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/printer.h"

namespace {

// Turns script text into a list of ScriptStep records and then queues them as input for the
// headless machine. ParseScript cuts the text into lines; ParseStep finds a line's row in the
// Steps table, checks the word count and calls the row's reader, which fills in the step or a
// message. The finished list is used twice: ApplyMachineSteps copies the set-up steps into a
// MachineSetup, and FeedScriptSteps queues the others. Failed screenshots are counted in a
// variable here while the run goes on, so ScreenshotFailures has its final answer only after the
// program has ended.
struct NamedValue {
    std::string_view name;
    int value;
};

constexpr NamedValue PrinterNames[] = {
    {"ready", PrinterReadyStatus},   {"paper", PrinterPaperOutStatus},
    {"offline", PrinterOfflineStatus}, {"busy", PrinterBusyStatus},
    {"error", PrinterErrorStatus},
};

constexpr NamedValue CloseAnswerNames[] = {{"save", CloseSave}, {"discard", CloseDiscard}, {"goon", CloseGoOn}};
constexpr NamedValue ButtonNames[] = {{"left", LeftButton}, {"right", RightButton}, {"middle", MiddleButton}};

// Longest idle step: a day of virtual time is more than any scenario needs.
constexpr uint32_t MaxIdleMs = 86400000;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The words of an argument list; a word starting with '#' begins a comment.
std::vector<std::string> Words(std::string_view rest) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && IsBlank(rest[i])) ++i;
        // The '#' is looked for only where a word begins, so "a#b" stays one word, while "left #
        // note" gives just "left". The bounds test also covers blanks at the end of the line,
        // which would otherwise add an empty word.
        if (i >= rest.size() || rest[i] == '#') break;
        size_t start = i;
        while (i < rest.size() && !IsBlank(rest[i])) ++i;
        words.emplace_back(rest.substr(start, i - start));
    }
    return words;
}

// Leaves value untouched when the name is not in the table. The comparison is exact, so "Left"
// does not match "left".
bool FindValue(const NamedValue* table, size_t count, const std::string& name, int& value) {
    for (size_t i = 0; i < count; ++i) {
        if (table[i].name == name) {
            value = table[i].value;
            return true;
        }
    }
    return false;
}

// Takes the row count from the array's type, so a table can grow without a separate count to keep
// in step.
template <size_t N>
bool FindValue(const NamedValue (&table)[N], const std::string& name, int& value) {
    return FindValue(table, N, name, value);
}

// A decimal number without sign in lo..hi.
bool ParseNumber(const std::string& word, uint64_t lo, uint64_t hi, uint64_t& value) {
    // Ten digits are enough for 4294967295, the largest limit used here, and they keep the sum far
    // below what 64 bits hold, so v cannot overflow before the range test. Leading zeros count as
    // digits: "0639" is 639, but eleven digits are refused whatever their value.
    if (word.empty() || word.size() > 10) return false;
    uint64_t v = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<uint64_t>(c - '0');
    }
    if (v < lo || v > hi) return false;
    value = v;
    return true;
}

// Joins the words from..to-1 into one bit mask. A button named twice sets the same bit again and
// changes nothing. On an unknown name the mask may already hold the earlier buttons, so callers
// must not use it after false.
bool ParseButtons(const std::vector<std::string>& words, size_t from, size_t to, uint16_t& buttons,
                  std::string& message) {
    buttons = 0;
    for (size_t i = from; i < to; ++i) {
        int bit = 0;
        if (!FindValue(ButtonNames, words[i], bit)) {
            message = "unknown button \"" + words[i] + "\" (left, right or middle)";
            return false;
        }
        buttons = static_cast<uint16_t>(buttons | bit);
    }
    return true;
}

// Both numbers are checked before either is stored, so x and y change together or not at all. The
// limits are the last column and row of the 640x200 screen.
bool ParsePosition(const std::string& wx, const std::string& wy, int& x, int& y, std::string& message) {
    uint64_t vx = 0, vy = 0;
    if (!ParseNumber(wx, 0, 639, vx) || !ParseNumber(wy, 0, 199, vy)) {
        message = "position must be X 0..639 and Y 0..199";
        return false;
    }
    x = static_cast<int>(vx);
    y = static_cast<int>(vy);
    return true;
}

// --- The steps ------------------------------------------------------------
// Each step reads its arguments into the step; words has the arguments split
// at blanks (a word starting with '#' ends them), rest is the line after the
// step's name as it stands. The word count is checked against the step's
// shape before its reader runs.

bool TypeStep(const std::vector<std::string>&, std::string_view rest, ScriptStep& step, std::string& message) {
    // The text is the whole rest of the line after one separating blank,
    // '#' and blanks included.
    if (rest.size() < 2) {
        message = "type needs the text to type";
        return false;
    }
    step.kind = ScriptStep::Type;
    step.text = std::string(rest.substr(1));
    for (char c : step.text) {
        // Where char is signed, a byte above 127 would be negative; as uint8_t it lands in
        // 128..255 and the test against 126 refuses it.
        uint8_t u = static_cast<uint8_t>(c);
        if (u != 9 && (u < 32 || u > 126)) {
            message = "type: only printable ASCII characters and tabs can be typed";
            return false;
        }
    }
    return true;
}

bool KeyStep(const std::vector<std::string>&, std::string_view rest, ScriptStep& step, std::string& message) {
    // The key's name is taken as it stands, so "key #" types a '#'.
    size_t j = 0;
    while (j < rest.size() && IsBlank(rest[j])) ++j;
    size_t nameStart = j;
    while (j < rest.size() && !IsBlank(rest[j])) ++j;
    std::string name(rest.substr(nameStart, j - nameStart));
    if (name.empty()) {
        message = "key needs a key name";
        return false;
    }
    // The remainder goes through Words, so a comment is still allowed after the name: "key # #
    // note" gives the key '#', and "key a b" is refused.
    if (!Words(rest.substr(j)).empty()) {
        message = "key takes one key name";
        return false;
    }
    step.kind = ScriptStep::Key;
    // Fills ch, scan and ctrlBreak together; FeedScriptSteps looks at ctrlBreak first and uses the
    // other two only when it is false.
    if (!LookUpKeyName(name, step.ch, step.scan, step.ctrlBreak)) {
        message = "unknown key \"" + name + "\"";
        return false;
    }
    return true;
}

bool AdapterStep(const std::vector<std::string>& words, std::string_view, ScriptStep& step, std::string& message) {
    step.kind = ScriptStep::Adapter;
    if (FindAdapter(words[0], step.adapter)) return true;
    message = "unknown adapter \"" + words[0] + "\" (vga, ega, ega64, mcga, cga, att400 or none)";
    return false;
}

bool MemoryStep(const std::vector<std::string>& words, std::string_view, ScriptStep& step, std::string& message) {
    uint64_t v = 0;
    // The upper limit is the largest uint32_t, so the cast below loses nothing.
    if (!ParseNumber(words[0], 0, 0xFFFFFFFFu, v)) {
        message = "memory needs a byte count 0..4294967295";
        return false;
    }
    step.kind = ScriptStep::Memory;
    step.memory = static_cast<uint32_t>(v);
    return true;
}

bool MouseStep(const std::vector<std::string>& words, std::string_view, ScriptStep& step, std::string& message) {
    if (words[0] != "none") {
        message = "expected: mouse none";
        return false;
    }
    step.kind = ScriptStep::MouseNone;
    return true;
}

bool FailStep(const std::vector<std::string>& words, std::string_view, ScriptStep& step, std::string& message) {
    if (words[0] == "register") {
        step.kind = ScriptStep::FailRegister;
    } else if (words[0] == "init") {
        step.kind = ScriptStep::FailInit;
    } else {
        message = "expected: fail register|init";
        return false;
    }
    return true;
}

bool AppendStep(const std::vector<std::string>& words, std::string_view, ScriptStep& step, std::string&) {
    step.kind = ScriptStep::Append;
    step.text = words[0];
    return true;
}

bool PrinterStep(const std::vector<std::string>& words, std::string_view, ScriptStep& step, std::string& message) {
    int status = 0;
    if (!FindValue(PrinterNames, words[0], status)) {
        message = "unknown printer status \"" + words[0] + "\" (ready, paper, offline, busy or error)";
        return false;
    }
    step.kind = ScriptStep::Printer;
    step.printerStatus = static_cast<uint8_t>(status);
    return true;
}

bool MoveStep(const std::vector<std::string>& words, std::string_view, ScriptStep& step, std::string& message) {
    step.kind = ScriptStep::Move;
    return ParsePosition(words[0], words[1], step.x, step.y, message);
}

bool DownStep(const std::vector<std::string>& words, std::string_view, ScriptStep& step, std::string& message) {
    step.kind = ScriptStep::Down;
    return ParseButtons(words, 0, words.size(), step.buttons, message);
}

bool UpStep(const std::vector<std::string>& words, std::string_view, ScriptStep& step, std::string& message) {
    step.kind = ScriptStep::Up;
    // "all" counts only as the sole word. In "up all left" it goes to ParseButtons, which reports
    // it as an unknown button. The 7 sets the three lowest bits of the mask.
    if (words.size() == 1 && words[0] == "all") {
        step.buttons = 7;
        return true;
    }
    return ParseButtons(words, 0, words.size(), step.buttons, message);
}

bool ClickStep(const std::vector<std::string>& words, std::string_view, ScriptStep& step, std::string& message) {
    step.kind = ScriptStep::Click;
    // Only the first word is a button here. The row's shape lets through one word or three, so
    // words[1] and words[2] exist whenever hasPosition is true, and "click left 5" is refused
    // before this reader runs.
    if (!ParseButtons(words, 0, 1, step.buttons, message)) return false;
    step.hasPosition = words.size() == 3;
    return !step.hasPosition || ParsePosition(words[1], words[2], step.x, step.y, message);
}

bool IdleStep(const std::vector<std::string>& words, std::string_view, ScriptStep& step, std::string& message) {
    uint64_t v = 0;
    if (!ParseNumber(words[0], 0, MaxIdleMs, v)) {
        message = "idle needs milliseconds 0..86400000";
        return false;
    }
    step.kind = ScriptStep::Idle;
    step.ms = static_cast<uint32_t>(v);
    return true;
}

bool ScreenshotStep(const std::vector<std::string>& words, std::string_view, ScriptStep& step, std::string&) {
    step.kind = ScriptStep::Screenshot;
    step.text = words[0];
    return true;
}

bool CloseStep(const std::vector<std::string>& words, std::string_view, ScriptStep& step, std::string& message) {
    int answer = 0;
    if (!FindValue(CloseAnswerNames, words[0], answer)) {
        message = "expected: close save|discard|goon";
        return false;
    }
    // The table stores its answers as int so that one lookup serves every table; the cast back is
    // sound because CloseAnswerNames holds only CloseAnswer values.
    step.kind = ScriptStep::Close;
    step.closeAnswer = static_cast<CloseAnswer>(answer);
    return true;
}

// What follows a step's name.
enum ArgumentShape {
    OneWord,
    TwoWords,
    WordsOneOrMore,
    WordsOneOrThree,
    RestOfLine,   // read by the step itself
};

using StepReader = bool (*)(const std::vector<std::string>& words, std::string_view rest, ScriptStep& step,
                            std::string& message);

// One row of the language. The shape is what lets a reader index words without testing its size,
// so it must promise at least as many words as the reader uses. A RestOfLine reader gets an empty
// list and has to work from rest.
struct StepSyntax {
    std::string_view name;
    std::string_view usage;   // shown after "expected: " when the word count is wrong
    ArgumentShape shape;
    StepReader read;
};

// The script language, one row a step.
constexpr StepSyntax Steps[] = {
    {"adapter", "adapter vga|ega|ega64|mcga|cga|att400|none", OneWord, AdapterStep},
    {"memory", "memory BYTES", OneWord, MemoryStep},
    {"mouse", "mouse none", OneWord, MouseStep},
    {"fail", "fail register|init", OneWord, FailStep},
    {"append", "append FOLDER", OneWord, AppendStep},
    {"printer", "printer ready|paper|offline|busy|error", OneWord, PrinterStep},
    {"move", "move X Y", TwoWords, MoveStep},
    {"down", "down BUTTON... (left, right, middle)", WordsOneOrMore, DownStep},
    {"up", "up BUTTON... (left, right, middle)", WordsOneOrMore, UpStep},
    {"click", "click BUTTON [X Y]", WordsOneOrThree, ClickStep},
    {"key", "key NAME", RestOfLine, KeyStep},
    {"type", "type TEXT", RestOfLine, TypeStep},
    {"idle", "idle MS", OneWord, IdleStep},
    {"screenshot", "screenshot FILE", OneWord, ScreenshotStep},
    {"close", "close save|discard|goon", OneWord, CloseStep},
};

bool ShapeFits(ArgumentShape shape, size_t n) {
    switch (shape) {
    case OneWord: return n == 1;
    case TwoWords: return n == 2;
    case WordsOneOrMore: return n >= 1;
    case WordsOneOrThree: return n == 1 || n == 3;
    case RestOfLine: return true;
    }
    // Reached only for a value outside the enum; each named shape returns above.
    return false;
}

// Parses one line that holds a step (comments and blank lines are sorted out
// by the caller). False with a message when the line is not a valid step.
bool ParseStep(std::string_view line, ScriptStep& step, std::string& message) {
    size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    const std::string_view command = line.substr(start, i - start);
    // Keeps the blank that ended the name: "type hello" splits into "type" and " hello". TypeStep
    // relies on this when it drops one character.
    const std::string_view rest = line.substr(i);

    for (const StepSyntax& syntax : Steps) {
        if (syntax.name != command) continue;
        // The words are not split for RestOfLine, since a '#' in the text of type or as the name
        // of a key would be taken for a comment.
        const std::vector<std::string> words = syntax.shape == RestOfLine ? std::vector<std::string>{} : Words(rest);
        if (!ShapeFits(syntax.shape, words.size())) {
            message = "expected: " + std::string(syntax.usage);
            return false;
        }
        return syntax.read(words, rest, step, message);
    }
    message = "unknown step \"" + std::string(command) + "\"";
    return false;
}

int screenshotFailures = 0;

}  // namespace

// False when the path cannot be read as a file: a directory opens on the
// host but yields a read error, which must not pass for an empty script.
bool ReadScriptFile(const std::string& path, std::string& text) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) return false;
    text.clear();
    char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) text.append(chunk, got);
    // The error flag has to be read before fclose, after which the stream may no longer be used.
    // On failure text may hold the part that was read.
    const bool ok = std::ferror(in) == 0;
    std::fclose(in);
    return ok;
}

// Stops at the first bad line and reports its number, counted from 1 with blank and comment lines
// included. The steps read before it stay in the list, so a caller should use the list only after
// true.
bool ParseScript(const std::string& source, std::vector<ScriptStep>& steps, ScriptError& error) {
    steps.clear();
    error = ScriptError{};
    bool inputSeen = false;
    int lineNo = 0;
    size_t pos = 0;
    // The test is <= so that a last line without a newline and an empty source both go through the
    // loop. For "a\nb" pos goes 0, 2, 4 and the loop ends, as 4 is past the size 3. After a final
    // newline one empty line is left, which is skipped as blank.
    while (pos <= source.size()) {
        size_t end = source.find('\n', pos);
        if (end == std::string::npos) end = source.size();
        std::string_view line(source.data() + pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Scripts are read as raw bytes, so a file with CRLF line ends keeps its '\r'. Left in
        // place it would become part of the last word, and "mouse none" would not be recognised.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        size_t first = 0;
        while (first < line.size() && IsBlank(line[first])) ++first;
        if (first == line.size() || line[first] == '#') continue;

        // Idle is just a starting value; a reader that succeeds has set the kind itself.
        ScriptStep step{ScriptStep::Idle};
        step.line = lineNo;
        std::string message;
        if (!ParseStep(line, step, message)) {
            error.line = lineNo;
            error.message = message;
            return false;
        }
        // The machine is set up once, before the program starts: a setup step
        // after input would silently apply to the start and mislead the reader.
        if (IsMachineStep(step)) {
            if (inputSeen) {
                error.line = lineNo;
                error.message = "machine set-up steps must come before the first input step";
                return false;
            }
        } else {
            // Every step that is not set-up counts as input, including printer, idle and
            // screenshot, because they take their place in the same queue.
            inputSeen = true;
        }
        steps.push_back(step);
    }
    return true;
}

// Must name the same kinds that ApplyMachineSteps handles. A set-up kind left out here would be
// accepted after input, and FeedScriptSteps would then pass over it in silence.
bool IsMachineStep(const ScriptStep& step) {
    switch (step.kind) {
    case ScriptStep::Adapter:
    case ScriptStep::Memory:
    case ScriptStep::MouseNone:
    case ScriptStep::FailRegister:
    case ScriptStep::FailInit:
    case ScriptStep::Append:
        return true;
    default:
        return false;
    }
}

// Changes only the fields that a step names, so the other values in setup stand as the caller left
// them. When a step is repeated the last one wins: after "memory 1000" and "memory 2000"
// freeMemory is 2000. It has to run before the machine is started from setup.
void ApplyMachineSteps(const std::vector<ScriptStep>& steps, MachineSetup& setup) {
    for (const ScriptStep& step : steps) {
        switch (step.kind) {
        case ScriptStep::Adapter: setup.adapter = step.adapter; break;
        case ScriptStep::Memory: setup.freeMemory = step.memory; break;
        case ScriptStep::MouseNone: setup.mouseInstalled = false; break;
        case ScriptStep::FailRegister: setup.failRegister = true; break;
        case ScriptStep::FailInit: setup.failInit = true; break;
        case ScriptStep::Append: setup.dataFolder = step.text; break;
        default: break;
        }
    }
}

void FeedScriptSteps(const std::vector<ScriptStep>& steps) {
    // The count belongs to one feeding of a script, so it starts again from zero here and not when
    // it is read.
    screenshotFailures = 0;
    for (const ScriptStep& step : steps) {
        switch (step.kind) {
        case ScriptStep::Printer: {
            uint8_t status = step.printerStatus;
            // The status is captured by value, as the call may run long after this loop has moved
            // on; a reference to the local would dangle. The printer changes when the queue gets
            // here, so earlier steps still see the old status.
            FeedCall([status] { SetPrinterStatusByte(status); });
            break;
        }
        case ScriptStep::Move: FeedMove(step.x, step.y); break;
        case ScriptStep::Down: FeedDown(step.buttons); break;
        case ScriptStep::Up: FeedUp(step.buttons); break;
        case ScriptStep::Click:
            if (step.hasPosition) {
                FeedClickAt(step.buttons, step.x, step.y);
            } else {
                FeedClick(step.buttons);
            }
            break;
        case ScriptStep::Key:
            // Ctrl-Break goes in as a call that raises the break, not as a character and scan code
            // like the other keys.
            if (step.ctrlBreak) {
                FeedCall([] { RaiseCtrlBreak(); });
            } else {
                FeedKey(step.ch, step.scan);
            }
            break;
        case ScriptStep::Type: FeedText(step.text); break;
        case ScriptStep::Close: {
            // The host's close, as the window's close button sends it; when
            // the program asks (unsaved changes) it gets this answer, and
            // standard error says what it was asked.
            const CloseAnswer answer = step.closeAnswer;
            FeedCall([answer] {
                // The answer is set before the request to close, so it is in place when the
                // program asks about unsaved changes.
                SetCloseAnswerer([answer](const std::string& drawing) {
                    std::fprintf(stderr, "telmox-replay: asked to save %s before closing: %s\n",
                                 drawing.empty() ? "the unnamed drawing" : drawing.c_str(),
                                 answer == CloseSave ? "save" : answer == CloseDiscard ? "discard" : "go on");
                    return answer;
                });
                HostAsksToClose();
            });
            break;
        }
        case ScriptStep::Idle: FeedIdle(step.ms); break;
        case ScriptStep::Screenshot: {
            std::string path = step.text;
            // Kept with the path so that a failure during the run can still name the script line
            // it came from.
            int line = step.line;
            FeedCall([path, line] {
                if (!WriteScreenshot(path)) {
                    std::fprintf(stderr, "telmox-replay: line %d: cannot write screenshot %s\n", line,
                                 path.c_str());
                    // A failure is only counted and the script goes on, so one unwritable file
                    // does not change what the program sees. The count decides the exit code at
                    // the end.
                    ++screenshotFailures;
                }
            });
            break;
        }
        // Set-up steps end up here and are skipped, as ApplyMachineSteps has already used them.
        default: break;
        }
    }
}

int ScreenshotFailures() { return screenshotFailures; }
