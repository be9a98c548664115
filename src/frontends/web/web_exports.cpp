// What the page's script calls: its listeners hand keys, the pointer and the
// wheel in here, and it asks for the canvas's letterbox, for drive C:'s names
// of uploaded files, for pictures of the drawing (PNG's pixels, SVG
// documents) and for whether the drawing
// changed. Keys are named by the browser's KeyboardEvent.code (the key's
// place) and .key (what the layout makes of it), then mapped through the
// host key table as the window maps SDL's.
#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "formats/host_text.h"
#include "frontends/shared/key_table.h"
#include "frontends/shared/view_geometry.h"
#include "frontends/web/web_frontend.h"
#include "frontends/web/web_pictures.h"
#include "platform/document_status.h"
#include "platform/dosfile.h"
#include "platform/text_entry.h"
#include "platform/key_codes.h"
#include "platform/video.h"
#include "store/pages.h"
#include "store/redraw.h"
#include "store/schematic_file.h"
#include "store/sheet_overview.h"
#include "store/vector_store.h"

namespace {

struct CodeName {
    const char* code;
    HostKey key;
};
constexpr CodeName CodeNames[] = {
    {"Enter", HostKey::Enter},          {"NumpadEnter", HostKey::KeypadEnter},
    {"Escape", HostKey::Escape},        {"Backspace", HostKey::Backspace},
    {"Tab", HostKey::Tab},              {"Home", HostKey::Home},
    {"ArrowUp", HostKey::Up},           {"PageUp", HostKey::PgUp},
    {"ArrowLeft", HostKey::Left},       {"ArrowRight", HostKey::Right},
    {"End", HostKey::End},              {"ArrowDown", HostKey::Down},
    {"PageDown", HostKey::PgDn},        {"Insert", HostKey::Insert},
    {"Delete", HostKey::Delete},        {"Numpad7", HostKey::KeypadHome},
    {"Numpad8", HostKey::KeypadUp},     {"Numpad9", HostKey::KeypadPgUp},
    {"Numpad4", HostKey::KeypadLeft},   {"Numpad6", HostKey::KeypadRight},
    {"Numpad1", HostKey::KeypadEnd},    {"Numpad2", HostKey::KeypadDown},
    {"Numpad3", HostKey::KeypadPgDn},   {"Numpad0", HostKey::KeypadInsert},
    {"NumpadDecimal", HostKey::KeypadDelete}, {"NumpadDivide", HostKey::KeypadOperator},
    {"NumpadMultiply", HostKey::KeypadOperator}, {"NumpadSubtract", HostKey::KeypadOperator},
    {"NumpadAdd", HostKey::KeypadOperator}, {"Pause", HostKey::Pause},
    {"Cancel", HostKey::Cancel},        {"Minus", HostKey::Minus},
    {"Equal", HostKey::Equals},         {"BracketLeft", HostKey::LeftBracket},
    {"Backslash", HostKey::Backslash},  {"BracketRight", HostKey::RightBracket},
};

// One code point, when the key's text is exactly one.
bool SingleCodePoint(const char* text, uint32_t& cp) {
    if (text[0] == '\0') return false;
    size_t i = 0;
    cp = NextCodePoint(text, i);
    return text[i] == '\0';
}

// The key by the layout's letter or digit where it types one, else by its
// place: Alt-S is Alt-S on any layout that has an S.
HostKeyPress PressOf(const char* code, const char* key) {
    uint32_t cp = 0;
    const bool single = SingleCodePoint(key, cp);
    for (const CodeName& c : CodeNames) {
        if (std::strcmp(c.code, code) == 0) return {c.key, 0};
    }
    if (std::strncmp(code, "F", 1) == 0 && code[1] >= '1' && code[1] <= '9') {
        const int n = std::atoi(code + 1);
        if (n >= 1 && n <= 12) return {HostKey::Function, n};
    }
    if (single && cp < 128 && std::isalpha(static_cast<int>(cp))) return {HostKey::Letter, std::tolower(static_cast<int>(cp))};
    if (single && cp >= '0' && cp <= '9') return {HostKey::Digit, static_cast<int>(cp)};
    // With Alt or Ctrl held a layout may send some other symbol for the key:
    // its place names it then.
    if (std::strncmp(code, "Key", 3) == 0 && code[3] >= 'A' && code[3] <= 'Z' && code[4] == '\0')
        return {HostKey::Letter, code[3] - 'A' + 'a'};
    if (std::strncmp(code, "Digit", 5) == 0 && code[5] >= '0' && code[5] <= '9' && code[6] == '\0')
        return {HostKey::Digit, code[5]};
    if (single) return {HostKey::Character, 0};
    return {HostKey::Other, 0};
}

std::string Upper(std::string s) {
    for (char& c : s) c = DosUpper(c);
    return s;
}

// The longest file name the browser's storage is given (that of most hosts).
constexpr size_t HostNameMax = 255;

// The modifiers as the page's script packs them.
constexpr ModifierBit PageModifiers[] = {
    {1, &HostModifiers::shift}, {2, &HostModifiers::ctrl}, {4, &HostModifiers::alt},
    {8, &HostModifiers::altGr}, {16, &HostModifiers::numLock},
};

std::string LastName;
std::string LastMessage;
size_t LastDocumentSize = 0;
size_t LastCircuitSize = 0;

// The alias a host name gets beside every name drive C: shows.
std::string FreeAlias(const std::string& name) {
    std::vector<std::string> taken;
    for (const auto& entry : DosNamesOf(DriveRoot())) taken.push_back(entry.first);
    return ShortAlias(name, taken);
}

// Why an uploaded name is refused: a control character (a NUL would cut the
// name short, the others make it print as something else), a name DOS keeps
// for a device, or the printer's own file. Empty when it is taken.
std::string UploadRefusal(const std::string& name) {
    for (size_t i = 0; i < name.size(); ++i) {
        const auto b = static_cast<unsigned char>(name[i]);
        const bool c1 = b == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(name[i + 1]) <= 0x9F;
        if (b < 0x20 || b == 0x7F || c1) return "a file name may not hold a control character";
    }
    if (Upper(name) == "LPT1.PRN") return "LPT1.PRN is the printer's file";
    if (IsDosDeviceName(name)) return Upper(name.substr(0, name.find('.'))) + " is the name of a DOS device";
    return std::string();
}

}  // namespace

extern "C" {

// A key press. Returns 1 when the page is to keep it from the browser (the
// program took it, or it is a chord or function key the browser would act
// on), 2 for Alt-Enter (the page toggles full screen), 0 to let it through.
EMSCRIPTEN_KEEPALIVE int telmox_key_down(const char* code, const char* key, int mods) {
    const HostModifiers m = UnpackModifiers(static_cast<uint32_t>(mods), PageModifiers);
    const HostKeyPress press = PressOf(code, key);
    const MappedKey mapped = MapHostKey(press, m);
    switch (mapped.action) {
    case KeyTyped: QueueKey(mapped.ch, mapped.scan); break;
    case KeyCtrlBreak: QueueCtrlBreak(); break;
    case KeyToggleFullscreen: WakeProgram(); return 2;
    case KeyIgnored: {
        if (mapped.chord) return 1;
        // A key that types a character: the layout's text, as code page 437.
        uint32_t cp = 0;
        const bool chordHeld = (m.alt || m.ctrl) && !(m.alt && m.ctrl) && !m.altGr;
        if (chordHeld || !SingleCodePoint(key, cp)) return press.key == HostKey::Other ? 0 : 1;
        const uint8_t ch = Cp437FromUnicode(cp);
        if (ch == 0) return 0;
        QueueKey(ch, 0);
        break;
    }
    }
    WakeProgram();
    return 1;
}

EMSCRIPTEN_KEEPALIVE void telmox_pointer(double cssX, double cssY, int buttons) {
    QueuePointer(cssX, cssY, static_cast<uint16_t>(buttons & 7));
    WakeProgram();
}

// The wheel scrolls the sheet: each notch types Up or Down, with Shift Left
// or Right; a sideways wheel types Left or Right.
EMSCRIPTEN_KEEPALIVE void telmox_wheel(int notchesY, int notchesX, int shift) {
    constexpr int WheelKeysMax = 8;
    int dy = notchesY, dx = notchesX;
    if (shift != 0 && dx == 0) {
        dx = dy;
        dy = 0;
    }
    for (int i = 0; i < std::min(std::abs(dy), WheelKeysMax); ++i) QueueKey(0, dy < 0 ? ScanUp : ScanDown);
    for (int i = 0; i < std::min(std::abs(dx), WheelKeysMax); ++i) QueueKey(0, dx < 0 ? ScanLeft : ScanRight);
    WakeProgram();
}

// The canvas's box: CSS size and device pixel ratio in; out the letterbox
// (x, y, w, h in device pixels) and the whole-number picture inside it.
EMSCRIPTEN_KEEPALIVE const int* telmox_layout(int cssW, int cssH, double devicePixelRatio) {
    static int out[6];
    SetCanvasSize(cssW, cssH, devicePixelRatio);
    const int outW = std::max(1, static_cast<int>(cssW * devicePixelRatio));
    const int outH = std::max(1, static_cast<int>(cssH * devicePixelRatio));
    const ViewBox box = LetterboxIn(outW, outH);
    int w = 0, h = 0;
    WholeScaleSize(box, 0, 0, w, h);
    out[0] = box.x;
    out[1] = box.y;
    out[2] = box.w;
    out[3] = box.h;
    out[4] = w;
    out[5] = h;
    return out;
}

// Where screen pixel (x, y) is on the canvas, in CSS pixels: x in out[0],
// y in out[1] (for tests that point as a hand would).
EMSCRIPTEN_KEEPALIVE const int* telmox_screen_point(int x, int y) {
    static int out[2];
    ScreenPointOnCanvas(x, y, out[0], out[1]);
    return out;
}

// The host name an uploaded file takes in drive C:'s folder, or empty when
// drive C: refuses it (telmox_name_message says why); the name comes with
// its length in bytes, so a NUL in it is seen:
//  - a DOS name replaces the file the drive shows under it, in any case and
//    whatever its host name (a long-named file keeps its name); a new one
//    is written in capitals;
//  - a long name is kept as it is: the drive shows it under its alias;
//  - a name the folder cannot keep (hidden, or too long for the host) is
//    written under the alias it would have had.
EMSCRIPTEN_KEEPALIVE const char* telmox_drive_name(const char* hostName, int length) {
    LastName.clear();
    const std::string name(hostName, static_cast<size_t>(std::max(0, length)));
    LastMessage = UploadRefusal(name);
    if (!LastMessage.empty()) return LastName.c_str();
    const std::string& root = DriveRoot();
    if (IsDosFileName(name)) {
        // The file the drive shows under that name, whatever its host name.
        std::string entry;
        LastName = FindDosName(root, Upper(name), entry) ? entry : Upper(name);
        return LastName.c_str();
    }
    if (!name.empty() && name[0] != '.' && name.size() <= HostNameMax && name.find('/') == std::string::npos) {
        LastName = name;
        return LastName.c_str();
    }
    LastName = FreeAlias(name);
    return LastName.c_str();
}

// The next alias free on drive C: for a host name: an upload kept beside a
// file of its name goes there.
EMSCRIPTEN_KEEPALIVE const char* telmox_drive_free_alias(const char* hostName) {
    LastName = FreeAlias(hostName);
    return LastName.c_str();
}

// The name drive C: shows a file of its folder under (its alias for a long
// name); empty when it shows none.
EMSCRIPTEN_KEEPALIVE const char* telmox_drive_shown(const char* hostEntry) {
    LastName.clear();
    for (const auto& [dos, host] : DosNamesOf(DriveRoot()))
        if (host == hostEntry) LastName = dos;
    return LastName.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* telmox_name_message() { return LastMessage.c_str(); }

// Records in the drawing (for the tests and the benchmark to see a load end).
EMSCRIPTEN_KEEPALIVE int telmox_record_count() { return UsedCount; }

EMSCRIPTEN_KEEPALIVE int telmox_drawing_changed() { return DrawingChanged() ? 1 : 0; }

// An uploaded schematic opened by the name drive C: shows it under (NAME or
// NAME.SCH): the program loads it at its next pass that drags no figure,
// asking first when the drawing has changes not saved.
EMSCRIPTEN_KEEPALIVE void telmox_open(const char* dosName) {
    std::string name = dosName;
    if (name.size() > 4 && Upper(name.substr(name.size() - 4)) == ".SCH") name.resize(name.size() - 4);
    RequestLoad(name);
    WakeProgram();
}

// The drawing's file name as last loaded or saved ("AMP.SCH"), empty before.
EMSCRIPTEN_KEEPALIVE const char* telmox_drawing_name() { return Document.fileName.c_str(); }
// The same as the title shows it, UTF-8: the long name of a file drive C:
// shows under an alias ("my amplifier.sch" for MY62CF~1.SCH).
EMSCRIPTEN_KEEPALIVE const char* telmox_drawing_title() {
    static std::string title;
    title = DrawingNameAsUtf8(Document.fileName, Document.hostName);
    return title.c_str();
}

// 1 while a prompt of the program reads a line of text.
EMSCRIPTEN_KEEPALIVE int telmox_text_wanted() { return TextEntryOpen() ? 1 : 0; }

// A picture of the drawing, RGBA at the monitor's shape: 0 the drawing area
// as shown now, 1 the whole sheet; its size comes from the next two.
EMSCRIPTEN_KEEPALIVE const uint32_t* telmox_picture(int wholeSheet) {
    return wholeSheet != 0 ? TakeSheetPicture() : TakeViewPicture();
}
EMSCRIPTEN_KEEPALIVE int telmox_picture_width() { return PictureWidth(); }
EMSCRIPTEN_KEEPALIVE int telmox_picture_height() { return PictureHeight(); }

// The same picture as an SVG document, UTF-8; its length in bytes comes
// from the next.
EMSCRIPTEN_KEEPALIVE const char* telmox_svg(int wholeSheet) {
    const std::string& svg = wholeSheet != 0 ? TakeSheetSvg() : TakeViewSvg();
    LastDocumentSize = svg.size();
    return svg.data();
}
EMSCRIPTEN_KEEPALIVE int telmox_svg_size() { return static_cast<int>(LastDocumentSize); }

// The same picture as a PDF file; its length (0 when it could not be made)
// comes from telmox_svg_size too.
EMSCRIPTEN_KEEPALIVE const char* telmox_pdf(int wholeSheet) {
    const std::string& pdf = wholeSheet != 0 ? TakeSheetPdf() : TakeViewPdf();
    LastDocumentSize = pdf.size();
    return pdf.data();
}

// The drawing's circuit as the file of a format's name (net, cir, bom,
// erc), UTF-8; its length in bytes comes from the next.
EMSCRIPTEN_KEEPALIVE const char* telmox_circuit_file(const char* name) {
    const std::string& text = TakeCircuitFile(name);
    LastCircuitSize = text.size();
    return text.data();
}
EMSCRIPTEN_KEEPALIVE int telmox_circuit_file_size() { return static_cast<int>(LastCircuitSize); }

// The overview beside the picture (the program's own, Ctrl-O): the layout's
// first column and row, its columns and rows, the page shown, then a flag a
// page, row after row, 1 where the page holds records.
EMSCRIPTEN_KEEPALIVE const int* telmox_overview() {
    static int out[6 + LastPageCol * LastPageRow];
    SheetUse use;
    ReadSheetUse(use);
    const OverviewLayout l = LayOutOverview(use);
    out[0] = l.firstCol;
    out[1] = l.firstRow;
    out[2] = l.cols;
    out[3] = l.rows;
    out[4] = PageCol;
    out[5] = PageRow;
    int k = 6;
    for (int r = l.firstRow; r < l.firstRow + l.rows; ++r)
        for (int c = l.firstCol; c < l.firstCol + l.cols; ++c) out[k++] = use.used[c][r] ? 1 : 0;
    return out;
}

// A click on that overview: the program shows the page at its next pass
// that drags no figure.
EMSCRIPTEN_KEEPALIVE void telmox_show_page(int col, int row) {
    RequestPage(static_cast<int16_t>(col), static_cast<int16_t>(row));
    WakeProgram();
}

// The benchmark's figure: milliseconds per full repaint of the drawing the
// program holds, over rounds repaints (the page's twin of the native bench).
EMSCRIPTEN_KEEPALIVE double telmox_bench_repaint(int rounds) {
    const double start = emscripten_get_now();
    for (int i = 0; i < rounds; ++i) RedrawAll();
    return (emscripten_get_now() - start) / std::max(1, rounds);
}

// What the repaint drew (the native half's figure names the same).
EMSCRIPTEN_KEEPALIVE double telmox_bench_drawing_hash() { return DrawingAreaHash(); }

}  // extern "C"
