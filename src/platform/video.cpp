// The display hardware of the emulated PC: the 640x200 framebuffer, the EGA
// graphics controller and the two video buffers the program writes directly.
// The planar A000h memory and the interleaved B800h buffer are not stored on
// their own: each access is turned into the framebuffer pixels the real
// adapter would show for that byte, so both views always agree.
#include "platform/video.h"

#include <algorithm>
#include <cstring>

Display Screen;
GraphicsController Gc;

namespace {

constexpr int BytesPerRow = ScreenWidth / 8;                 // 80
constexpr uint16_t EgaVisibleBytes = BytesPerRow * ScreenHeight;  // 16000
constexpr uint16_t CgaBankSize = 0x2000;
constexpr uint16_t CgaBankVisible = BytesPerRow * (ScreenHeight / 2);  // 8000

// Bytes of the B800h window that no screen row shows (the tail of each bank
// and everything past the second bank). They keep what was written, as video
// memory does.
uint8_t cgaHidden[0x10000];

// The register the last OUT to 3CEh selected, for a following byte OUT to 3CFh.
uint8_t gcIndex = 0;

void WriteGcRegister(uint8_t index, uint8_t value) {
    switch (index) {
        case GcSetReset: Gc.setReset = value & 0x0F; break;
        case GcEnableSetReset: Gc.enableSetReset = value & 0x0F; break;
        case GcFunctionSelect: Gc.functionSelect = value; break;
        case GcBitMask: Gc.bitMask = value; break;
        default: break;  // rotate, read map, mode and colour compare are never programmed
    }
}

// Where a B800h offset lands on the screen; false for the bytes no row shows.
bool CgaPosition(uint16_t offset, int& x, int& y) {
    const int bank = offset / CgaBankSize;
    const int within = offset % CgaBankSize;
    if (bank > 1 || within >= CgaBankVisible) return false;
    y = 2 * (within / BytesPerRow) + bank;
    x = (within % BytesPerRow) * 8;
    return true;
}

// The 8 framebuffer pixels of a B800h byte, leftmost first.
struct CgaExpansion {
    uint8_t pixels[256][8];
};
constexpr CgaExpansion CgaPixels = [] {
    CgaExpansion t{};
    for (int value = 0; value < 256; ++value)
        for (int i = 0; i < 8; ++i) t.pixels[value][i] = (value & (0x80 >> i)) ? 1 : 0;
    return t;
}();

uint8_t PackCgaByte(const uint8_t* p) {
    uint8_t value = 0;
    for (int i = 0; i < 8; ++i) value = static_cast<uint8_t>(value | ((p[i] != 0) << (7 - i)));
    return value;
}

// How many bytes from a visible offset at x lie on the same screen row.
uint32_t BytesLeftInRow(int x) { return static_cast<uint32_t>((ScreenWidth - x) / 8); }

}  // namespace

void ResetDisplay() {
    std::memset(&Screen, 0, sizeof Screen);
    Gc = GraphicsController{};
    gcIndex = 0;
    std::memset(cgaHidden, 0, sizeof cgaHidden);
}

uint8_t ScreenPixel(int x, int y) {
    if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) return 0;
    return Screen.pixels[y][x];
}

void SetScreenPixel(int x, int y, uint8_t colour) {
    if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) return;
    Screen.pixels[y][x] = colour;
    TouchScreen();
}

uint32_t ScreenAreaHash(int x1, int y1, int x2, int y2) {
    uint32_t h = 2166136261u;
    for (int y = std::max(y1, 0); y <= std::min(y2, ScreenHeight - 1); ++y)
        for (int x = std::max(x1, 0); x <= std::min(x2, ScreenWidth - 1); ++x) h = (h ^ Screen.pixels[y][x]) * 16777619u;
    return h;
}

void OutPortWord(uint16_t port, uint16_t value) {
    if (port == 0x3CE) {
        gcIndex = static_cast<uint8_t>(value & 0xFF);
        WriteGcRegister(gcIndex, static_cast<uint8_t>(value >> 8));
    } else if (port == 0x3CF) {
        WriteGcRegister(gcIndex, static_cast<uint8_t>(value & 0xFF));
    }
}

void EgaReadModifyWrite(uint16_t address) {
    if (address >= EgaVisibleBytes) return;
    // Write mode 0: planes with Set/Reset enabled take the Set/Reset bit; the
    // others would take the processor's data byte, which XorLine leaves at 0.
    const uint8_t source = Gc.setReset & Gc.enableSetReset & 0x0F;
    const uint8_t op = Gc.functionSelect & 0x18;
    uint8_t* row = Screen.pixels[address / BytesPerRow] + (address % BytesPerRow) * 8;
    for (int i = 0; i < 8; ++i) {
        if ((Gc.bitMask & (0x80 >> i)) == 0) continue;
        const uint8_t latch = row[i];
        uint8_t value = source;
        if (op == 0x08) value = latch & source;
        else if (op == 0x10) value = latch | source;
        else if (op == 0x18) value = latch ^ source;
        row[i] = value & 0x0F;
    }
    TouchScreen();
}

uint8_t CgaReadByte(uint16_t offset) {
    int x, y;
    if (!CgaPosition(offset, x, y)) return cgaHidden[offset];
    return PackCgaByte(Screen.pixels[y] + x);
}

void CgaWriteByte(uint16_t offset, uint8_t value) {
    int x, y;
    if (!CgaPosition(offset, x, y)) {
        cgaHidden[offset] = value;
        return;
    }
    std::memcpy(Screen.pixels[y] + x, CgaPixels.pixels[value], 8);
    TouchScreen();
}

void CgaReadBlock(uint16_t offset, uint8_t* out, uint32_t count) {
    while (count > 0) {
        int x, y;
        if (!CgaPosition(offset, x, y)) {
            *out++ = cgaHidden[offset++];
            --count;
            continue;
        }
        const uint32_t n = std::min(count, BytesLeftInRow(x));
        const uint8_t* p = Screen.pixels[y] + x;
        for (uint32_t i = 0; i < n; ++i, p += 8) out[i] = PackCgaByte(p);
        out += n;
        offset = static_cast<uint16_t>(offset + n);
        count -= n;
    }
}

void CgaWriteBlock(uint16_t offset, const uint8_t* in, uint32_t count) {
    bool shown = false;
    while (count > 0) {
        int x, y;
        if (!CgaPosition(offset, x, y)) {
            cgaHidden[offset++] = *in++;
            --count;
            continue;
        }
        const uint32_t n = std::min(count, BytesLeftInRow(x));
        uint8_t* p = Screen.pixels[y] + x;
        for (uint32_t i = 0; i < n; ++i, p += 8) std::memcpy(p, CgaPixels.pixels[in[i]], 8);
        in += n;
        offset = static_cast<uint16_t>(offset + n);
        count -= n;
        shown = true;
    }
    if (shown) TouchScreen();
}

void PutCgaPixel(int16_t x, int16_t y, uint8_t value) {
    const int offset = (y & 1) * CgaBankSize + (y >> 1) * BytesPerRow + (x >> 2);
    const int shift = 2 * (3 - (x & 3));
    const auto address = static_cast<uint16_t>(offset);
    uint8_t b = CgaReadByte(address);
    b = static_cast<uint8_t>((b & ~(3 << shift)) | ((value & 3) << shift));
    CgaWriteByte(address, b);
}
