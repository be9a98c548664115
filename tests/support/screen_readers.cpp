// The shared screen readers; see screen_readers.h.
#include "support/screen_readers.h"

#include "frontends/headless/input_feed.h"
#include "platform/graphics.h"
#include "platform/video.h"

// Reads the emulated screen for the tests' checks; drawing-area points are shifted to screen
// positions first, while text is looked up at screen positions directly.
int AreaPixel(int x, int y) { return ScreenPixel(ScreenXOf(x), ScreenYOf(y)); }

// The index steps by ScreenWidth, so shot must be a whole-screen Snapshot, not an AreaSnapshot.
int AreaPixelOf(const std::vector<uint8_t>& shot, int x, int y) {
    return shot[static_cast<size_t>(ScreenYOf(y)) * ScreenWidth + static_cast<size_t>(ScreenXOf(x))];
}

std::vector<uint8_t> Snapshot() {
    return std::vector<uint8_t>(&Screen.pixels[0][0], &Screen.pixels[0][0] + ScreenWidth * ScreenHeight);
}

std::vector<uint8_t> AreaSnapshot() {
    std::vector<uint8_t> p;
    // Both bounds are inclusive: a row holds Right - Left + 1 pixels.
    for (int y = 0; y <= DrawingAreaBottom - DrawingAreaTop; ++y)
        for (int x = 0; x <= DrawingAreaRight - DrawingAreaLeft; ++x) p.push_back(static_cast<uint8_t>(AreaPixel(x, y)));
    return p;
}

// Empty text counts as shown.
bool TextShown(int x, int y, const std::string& text, int fg, int bg) {
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t* glyph = DefaultFontGlyph(static_cast<uint8_t>(text[i]));
        // Bit 7 is the leftmost dot, so column 0 shifts by 7.
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if (ScreenPixel(x + 8 * static_cast<int>(i) + c, y + r) != (((glyph[r] >> (7 - c)) & 1) ? fg : bg))
                    return false;
    }
    return true;
}

int Beeps() {
    int n = 0;
    // An alarm sounds 800, 600, then 0 Hz, so it counts once.
    for (const ToneChange& t : ToneHistory()) n += t.hz == 800 ? 1 : 0;
    return n;
}
