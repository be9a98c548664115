// The graphics kernel: the drawing interface the program was written against
// (drivers for CGA, EGA/VGA and ATT linked in, the 8x8 default font and a
// stroked font), working on the emulated framebuffer. Every operation except
// PutPixel draws in replace mode whatever the graphics controller holds;
// PutPixel goes through the controller, so with Function Select at XOR it
// XORs (the arc and circle rubber bands rely on that).
// All coordinates are relative to the current viewport; clipping follows the
// viewport's clip flag.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Results of GraphResult and registration.
constexpr int grOk = 0;
constexpr int grNotDetected = -2;
constexpr int grInvalidDriver = -4;
constexpr int grError = -11;
constexpr int grInvalidFont = -13;

// Driver ids the program registers from its own image.
constexpr int DriverCga = 1;
constexpr int DriverEgaVga = 3;
constexpr int DriverAtt = 8;
// Graphics modes used: CGA/ATT mode 4 (640x200 two colours), EGA/VGA mode 0 (640x200 16 colours).
constexpr int ModeCgaHi = 4;
constexpr int ModeAtt400Med = 4;
constexpr int ModeEgaLo = 0;
constexpr int ModeVgaLo = 0;

// Fonts and text directions.
constexpr int DefaultFont = 0;
constexpr int TriplexFont = 1;
constexpr int HorizDir = 0;
constexpr int UserCharSize = 0;

// Line styles and thicknesses.
constexpr int SolidLn = 0;
constexpr int DottedLn = 1;
constexpr int CenterLn = 2;
constexpr int DashedLn = 3;
constexpr int UserBitLn = 4;
constexpr int NormWidth = 1;
constexpr int ThickWidth = 3;

// Fill patterns 0..11 (EmptyFill .. CloseDotFill).
constexpr int EmptyFill = 0;
constexpr int SolidFill = 1;
constexpr int HatchFill = 7;

// PutImage operation the program uses.
constexpr int CopyPut = 0;

struct ViewPortType {
    int x1, y1, x2, y2;
    bool clip;
};

struct LineSettingsType {
    int lineStyle;
    uint16_t pattern;
    int thickness;
};

// --- Start and stop --------------------------------------------------------
// Called once by the start-up, in this order.
int RegisterBGIdriver(int driverId);              // driver number, or negative on failure
int RegisterBGIfont(int fontId);                  // font number, or negative on failure
void DetectGraph(int& driver, int& mode);         // the adapter found; driver grNotDetected when none
void InitGraph(int& driver, int& mode, const std::string& path);
int GraphResult();                                // last result; reading it resets it to grOk
int GetGraphMode();
void CloseGraph();                                // back to the text screen
bool GraphicsActive();

// The kernel draws on the screen's framebuffer. The export tool lends it a
// larger picture of colour numbers for a while (the whole sheet at once):
// width x height bytes, row after row, the width a multiple of 8 (the kernel
// writes whole groups of 8 pixels). GetMaxX and GetMaxY then give its size
// and the viewport is all of it. nullptr hands the screen back.
void SetDrawSurface(uint8_t* pixels, int width, int height);
// The kernel's whole state (viewport, colours, styles, position, text
// settings, the surface drawn on) kept aside and put back, around a picture
// that a front-end draws for itself while the program waits in a poll (the
// page's picture of the whole sheet): the program finds the kernel as it
// left it. One state is kept at a time.
void SaveGraphicsKernel();
void RestoreGraphicsKernel();

// --- Screen and viewport ---------------------------------------------------
int GetMaxX();
int GetMaxY();
int GetMaxColor();
void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void GetViewSettings(ViewPortType& vp);
void ClearViewPort();                             // viewport to colour 0, position (0,0)
void ClearDevice();                               // whole screen to colour 0, position (0,0)

// --- Drawing state ---------------------------------------------------------
void SetColor(int colour);
int GetColor();
void SetLineStyle(int style, uint16_t pattern, int thickness);
void GetLineSettings(LineSettingsType& ls);
void SetFillStyle(int pattern, int colour);
// The 8 rows of fill pattern 0..11, bit 7 leftmost; a row's dots line up
// with the surface's groups of 8 pixels, row y of the surface using row y & 7.
const uint8_t* FillPatternRows(int pattern);
void MoveTo(int x, int y);
int GetX();
int GetY();

// --- Drawing ---------------------------------------------------------------
void PutPixel(int x, int y, int colour);
int GetPixel(int x, int y);
void Line(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
void Circle(int x, int y, int radius);                        // vertical radius corrected by the aspect
// The vertical radius Circle draws for radius r: r times the aspect of the
// 640x200 modes, rounded.
int AspectRadius(int r);
// Circles, arcs and ellipses are drawn with each radius held to this, so the
// ellipse arithmetic stays inside 64 bits; a larger figure would reach far
// past the 640x200 screen in every direction.
constexpr int MaxFigureRadius = 16383;
void Arc(int x, int y, int startAngle, int endAngle, int radius);
// The disc that Circle(x, y, k) for k = radius down to 0 covers, in the
// current colour and thickness, drawn as one span a row between the ends
// the two outermost rings give that row; the pinholes the concentric rings
// leave between them are filled. Costs one walk of the outline and the
// visible rows, whatever the radius. Not a kernel call of its own: the
// filled circle of the drawing uses it.
void SolidDisc(int x, int y, int radius);
void Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius);
void FloodFill(int x, int y, int border);
// The rows a flood fill writes, in surface coordinates: left..right on row
// y, every pixel of it given its place in the fill pattern. The export tool
// has the kernel report them while it turns a drawing into vectors, to fill
// the same region with a pattern tile; nullptr (the usual state) reports none.
struct FillSpan {
    int y, left, right;
    uint8_t pattern, colour;   // the fill style the row was written in
};
void SetFillSpanSink(std::vector<FillSpan>* sink);

// --- Images ----------------------------------------------------------------
uint32_t ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, std::vector<uint8_t>& image);
void PutImage(int x, int y, const std::vector<uint8_t>& image, int op);

// --- Text --------------------------------------------------------------------
void SetTextStyle(int font, int direction, int charSize);
void SetUserCharSize(int multX, int divX, int multY, int divY);
void OutText(const std::string& text);             // at the current position, which advances
void OutTextXY(int x, int y, const std::string& text);
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);

// --- For the machine ---------------------------------------------------------
// Power-on state of the kernel (nothing registered, text mode). Called by ResetMachine.
void ResetGraphicsKernel();
// The 8x8 default font glyph of a code page 437 character: 8 rows, bit 7 leftmost.
const uint8_t* DefaultFontGlyph(uint8_t ch);

// The stroked font (the Triplex face), our own design: each glyph is a few
// polylines in a box StrokedCellHeight units high, capitals from unit 4 down
// to the baseline at unit 20, descenders to 24. Points are two letters, x then
// y, 'a' standing for unit 0; polylines are separated by spaces. Codes outside
// 32..126 give an empty glyph.
struct StrokedGlyph {
    uint8_t advance;        // units to the next character
    const char* strokes;
};
constexpr int StrokedCellHeight = 24;
const StrokedGlyph& StrokedFontGlyph(uint8_t ch);
