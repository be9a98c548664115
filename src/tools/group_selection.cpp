// Group editing (see group_selection.h). A selection goes through phases:
// a frame awaited after Ctrl-E, the frame dragged, the group selected with
// its box shown, the box carried to a new place; pasting is a phase of its
// own, with the copy's box at the pointer. The records change only when a
// command acts (a drop, a paste, Del, Ctrl-X, a mirror), so ending any phase
// early changes nothing in the drawing.
#include "tools/group_selection.h"

#include <algorithm>
#include <vector>

#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/xor_draw.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "store/pages.h"
#include "store/redraw.h"
#include "store/vector_store.h"
#include "toolkit/mouse.h"
#include "tools/guides.h"
#include "tools/text_fill.h"

namespace {

enum class Phase : uint8_t { None, FrameAwaited, Framing, Selected, Carrying, Pasting };

// The drawing area's last column and row, drawing-area coordinates.
constexpr int32_t AreaRight = DrawingAreaRight - DrawingAreaLeft;
constexpr int32_t AreaBottom = DrawingAreaBottom - DrawingAreaTop;

Phase phase = Phase::None;
RecordPositions selection;
RecordBox box;                      // the selection's, world coordinates
int32_t offsetX = 0, offsetY = 0;   // the carried or pasted box's offset from its box, world pixels
int16_t grabX = 0, grabY = 0;       // the pointer where the box was picked up

// The copy: the records of the last Ctrl-C or Ctrl-X as they stood, and
// their box. Host memory, kept for the run.
std::vector<VectorRecord> clipboard;
RecordBox clipBox;

// The band as the 16-colour XOR drew it, drawing-area coordinates, so it
// comes off where it was drawn whatever has moved since.
struct Shown {
    int32_t left, top, right, bottom;
    bool on;
};
Shown shown{};

// A box of world coordinates moved by (dx, dy) and seen from the page shown.
RecordBox OnScreen(const RecordBox& b, int32_t dx, int32_t dy) {
    return RecordBox{b.left + dx - PageXOffset(), b.top + dy - PageYOffset(), b.right + dx - PageXOffset(),
                     b.bottom + dy - PageYOffset()};
}

// The band for the phase: the frame from the anchor to the pointer, or the
// selection's or the copy's box where it stands.
RecordBox BandBox() {
    switch (phase) {
    case Phase::Framing:
        return RecordBox{std::min<int32_t>(AnchorX, PointerX), std::min<int32_t>(AnchorY, PointerY),
                         std::max<int32_t>(AnchorX, PointerX), std::max<int32_t>(AnchorY, PointerY)};
    case Phase::Selected: return OnScreen(box, 0, 0);
    case Phase::Carrying: return OnScreen(box, offsetX, offsetY);
    case Phase::Pasting: return OnScreen(clipBox, offsetX, offsetY);
    default: return RecordBox{};
    }
}

// A box is drawn a pixel outside the extents it holds, so that its dots
// never lie on the figures (in two colours they would not show on a
// figure's outline, and XORed they would cut gaps into it), held to the
// drawing area. The frame is drawn where it is dragged.
RecordBox DrawnBand() {
    RecordBox b = BandBox();
    if (phase == Phase::Framing || b.Empty()) return b;
    return RecordBox{std::max<int32_t>(b.left - 1, 0), std::max<int32_t>(b.top - 1, 0), std::min(b.right + 1, AreaRight),
                     std::min(b.bottom + 1, AreaBottom)};
}

void DrawBand() {
    const RecordBox b = DrawnBand();
    if (b.Empty()) return;
    if (TwoColourMode) {
        SetLineStyle(DottedLn, 0, NormWidth);
        SetColor(1);
        Rectangle(b.left, b.top, b.right, b.bottom);
        ApplyDrawingAttributes();
        SetColor(1);
        return;
    }
    if (shown.on) return;   // still on the screen
    XorDottedRectangle(static_cast<int16_t>(b.left + DrawingAreaLeft), static_cast<int16_t>(b.top + DrawingAreaTop),
                       static_cast<int16_t>(b.right + DrawingAreaLeft), static_cast<int16_t>(b.bottom + DrawingAreaTop));
    shown = {b.left, b.top, b.right, b.bottom, true};
}

void TakeBandOff() {
    if (!TwoColourMode && shown.on) {
        XorDottedRectangle(static_cast<int16_t>(shown.left + DrawingAreaLeft),
                           static_cast<int16_t>(shown.top + DrawingAreaTop),
                           static_cast<int16_t>(shown.right + DrawingAreaLeft),
                           static_cast<int16_t>(shown.bottom + DrawingAreaTop));
    }
    shown.on = false;   // in two-colour mode the restore beneath took it
}

bool InsideArea(const RecordBox& b) { return b.left >= 0 && b.top >= 0 && b.right <= AreaRight && b.bottom <= AreaBottom; }

// The band begins outside the rubber-band cycle (Ctrl-A, Ctrl-V), as the
// cycle begins one: the guides off while the clean picture is saved, the
// band drawn, the guides back on.
void ShowBand() {
    HideCursor();
    HideGuides(true);
    RubberBandActive = true;
    if (TwoColourMode) SaveDrawingArea();
    shown.on = false;
    DrawBand();
    ShowGuides();
    SelectDrawingArea();
    ShowCursor();
}

// The selection over: nothing selected or carried, the tool chosen in the
// Draw menu back in hand.
void Finish() {
    phase = Phase::None;
    selection.clear();
    box = RecordBox{};
    offsetX = offsetY = 0;
    ToolMode = ReturnToolMode;
    ShowCursor();
}

// A capture frame still awaited would take the selection's frame for its
// own; the capture is given up, as Esc would.
void GiveUpCaptureFrame() {
    if (!CaptureFramePending) return;
    CaptureFramePending = false;
    CaptureStarted = false;
}

// Every visible record on show whose extent lies wholly inside the frame
// (drawing-area coordinates, held to the drawing area). Records the repaint
// leaves out, stamped too far from the page, are not on show and are not
// taken.
void SelectInside(RecordBox frame) {
    frame.left = std::max<int32_t>(frame.left, 0);
    frame.top = std::max<int32_t>(frame.top, 0);
    frame.right = std::min(frame.right, AreaRight);
    frame.bottom = std::min(frame.bottom, AreaBottom);
    selection.clear();
    if (frame.Empty()) return;
    const int32_t dx = PageXOffset(), dy = PageYOffset();
    for (uint16_t i = 1; i <= UsedCount; ++i) {
        const VectorRecord& r = *Drawing[i];
        if (!NearCurrentPage(r)) continue;
        const RecordBox e = ExtentOf(r);
        if (e.Empty()) continue;
        if (e.left >= frame.left + dx && e.right <= frame.right + dx && e.top >= frame.top + dy &&
            e.bottom <= frame.bottom + dy)
            selection.push_back(i);
    }
    box = GroupBoxAt(selection);
}

int32_t ToGridSteps(int32_t v, int32_t step) {
    const int32_t half = step / 2;
    return (v >= 0 ? (v + half) / step : -((-v + half) / step)) * step;
}

// An offset along one axis, in whole grid steps with the grid on.
int32_t Snapped(int32_t d, int32_t step) { return SnapGrid ? ToGridSteps(d, step) : d; }

// The offset d along one axis held so that low..high moved by it stays in
// 0..last of the view whose first world pixel is page (a box larger than
// the view keeps its low edge in it).
int32_t HeldInView(int32_t d, int32_t page, int32_t low, int32_t high, int32_t last) {
    return std::clamp(d, page - low, std::max(page - low, page + last - high));
}

// The carried or pasted box follows the pointer: (dx, dy) is where the
// pointer would put it, in whole grid steps with the grid on. Along each
// axis it moves only while it stays wholly inside the drawing area.
void FollowPointer(const RecordBox& of, int32_t dx, int32_t dy) {
    dx = Snapped(dx, GridStepX);
    dy = Snapped(dy, GridStepY);
    if (InsideArea(OnScreen(of, dx, offsetY))) offsetX = dx;
    if (InsideArea(OnScreen(of, offsetX, dy))) offsetY = dy;
}

// Where the pointer puts the copy: its box's top-left at the pointer.
int32_t PasteX(int16_t x) { return x + PageXOffset() - clipBox.left; }
int32_t PasteY(int16_t y) { return y + PageYOffset() - clipBox.top; }

void Drop() {
    if (offsetX != 0 || offsetY != 0) {
        MoveRecords(selection, offsetX, offsetY);
        box = GroupBoxAt(selection);
        RedrawAll();
    }
    offsetX = offsetY = 0;
    phase = Phase::Selected;
}

// One copy after the drawing where the box stands, drawn over the picture
// as the repaint would draw it last; false when the store refused it.
bool PlaceCopy() {
    std::vector<VectorRecord> copies = clipboard;
    std::vector<VectorRecord*> records;
    for (VectorRecord& r : copies) records.push_back(&r);
    TranslateGroup(records.data(), records.size(), offsetX, offsetY);
    const auto first = static_cast<uint16_t>(UsedCount + 1);
    if (!AppendRecords(copies)) return false;
    Redraw({.range = true, .first = first, .last = UsedCount});
    return true;
}

void CopySelection(const Band&) {
    clipboard = RecordsAt(selection);
    clipBox = box;
}

void DeleteSelection(const Band& band) {
    band.cancel();
    DeleteRecords(selection);
    Finish();
    RedrawAll();
}

void CutSelection(const Band& band) {
    CopySelection(band);
    DeleteSelection(band);
}

void MirrorSelection(const Band& band, MirrorAxis axis) {
    band.takeOff();
    MirrorRecords(selection, axis);
    box = GroupBoxAt(selection);
    RedrawAll();
    band.putBack();
}

// The copy being pasted mirrored in its box: this copy and the ones after.
void MirrorCopy(const Band& band, MirrorAxis axis) {
    band.takeOff();
    std::vector<VectorRecord*> records;
    for (VectorRecord& r : clipboard) records.push_back(&r);
    MirrorGroup(records.data(), records.size(), axis,
                axis == MirrorAxis::LeftRight ? clipBox.left + clipBox.right : clipBox.top + clipBox.bottom);
    clipBox = GroupBox(clipboard);
    band.putBack();
    if (HorizontalGuide || VerticalGuide) ShowGuides();
}

// Esc while the box is carried: back where it was, still selected.
void PutBack(const Band& band) {
    band.cancel();
    offsetX = offsetY = 0;
    phase = Phase::Selected;
    RubberBandActive = true;
    band.putBack();
}

// The selection's own keys while it is shown, beside the mirror keys.
// scan 0: with any scan code.
struct SelectionKeyBinding {
    uint8_t ch, scan;
    void (*command)(const Band& band);
};
constexpr SelectionKeyBinding SelectedKeys[] = {
    {0, ScanDel, DeleteSelection},
    {ControlCode('C'), 0, CopySelection},
    {ControlCode('X'), 0, CutSelection},
};

struct MirrorKeyBinding {
    uint8_t ch, scan;
    MirrorAxis axis;
};
constexpr MirrorKeyBinding MirrorKeys[] = {
    {ControlCode('M'), LetterKeyScan['M' - 'A'], MirrorAxis::LeftRight},
    {ControlCode('U'), 0, MirrorAxis::UpsideDown},
};

}  // namespace

bool MirrorKeyAxis(uint8_t ch, uint8_t scan, MirrorAxis& axis) {
    for (const MirrorKeyBinding& k : MirrorKeys) {
        if (k.ch == ch && (k.scan == 0 || k.scan == scan)) {
            axis = k.axis;
            return true;
        }
    }
    return false;
}

void BeginFrameSelection() {
    GiveUpCaptureFrame();
    ToolMode = ToolSelection;
    phase = Phase::FrameAwaited;
}

void SelectPageShown() {
    GiveUpCaptureFrame();
    SelectInside(RecordBox{0, 0, AreaRight, AreaBottom});
    if (selection.empty()) return;
    ToolMode = ToolSelection;
    phase = Phase::Selected;
    ShowBand();
}

void BeginPaste() {
    if (clipboard.empty()) return;
    GiveUpCaptureFrame();
    ToolMode = ToolSelection;
    phase = Phase::Pasting;
    // The box starts at the pointer's last place in the drawing area, held
    // inside the area.
    offsetX = HeldInView(Snapped(PasteX(LastAreaX), GridStepX), PageXOffset(), clipBox.left, clipBox.right, AreaRight);
    offsetY = HeldInView(Snapped(PasteY(LastAreaY), GridStepY), PageYOffset(), clipBox.top, clipBox.bottom, AreaBottom);
    ShowBand();
}

void SelectionStart() {
    phase = Phase::Framing;
    shown.on = false;
    DrawBand();
}

void SelectionTrack() {
    if (phase == Phase::Carrying) FollowPointer(box, PointerX - grabX, PointerY - grabY);
    if (phase == Phase::Pasting) FollowPointer(clipBox, PasteX(PointerX), PasteY(PointerY));
    DrawBand();
}

void SelectionErase(bool) { TakeBandOff(); }

bool SelectionCommit() {
    switch (phase) {
    case Phase::Framing:
        SelectInside(BandBox());
        if (selection.empty()) break;
        phase = Phase::Selected;
        return true;
    case Phase::Carrying: Drop(); return true;
    case Phase::Pasting:
        if (!PlaceCopy()) break;
        return true;
    default: return true;   // a right click on a selection shown changes nothing
    }
    Finish();
    return false;
}

void SelectionResume() {
    ShowCursor();
    DrawBand();
}

void SelectionRedraw() { DrawBand(); }

void SelectionPickUp() {
    if (phase != Phase::Selected) return;
    const RecordBox b = BandBox();
    if (PointerX < b.left || PointerX > b.right || PointerY < b.top || PointerY > b.bottom) return;
    phase = Phase::Carrying;
    grabX = PointerX;
    grabY = PointerY;
    offsetX = offsetY = 0;
}

void SelectionLeave(const Band& band) {
    if (RubberBandActive) band.cancel();
    Finish();
}

bool SelectionMiddleButton(const Band& band) {
    SelectionLeave(band);
    return FillWithButton(band);
}

void SelectionMiddleKey(const Band& band) {
    SelectionLeave(band);
    FillWithKey(band);
}

void SelectionCancel() {
    phase = Phase::None;
    selection.clear();
    offsetX = offsetY = 0;
}

bool SelectionKey(const Band& band, uint8_t ch, uint8_t scan) {
    if (phase == Phase::Carrying && ch == EscKey) {
        PutBack(band);
        return true;
    }
    MirrorAxis axis{};
    const bool mirror = MirrorKeyAxis(ch, scan, axis);
    if (phase == Phase::Pasting && mirror) {
        MirrorCopy(band, axis);
        return true;
    }
    if (phase != Phase::Selected) return false;
    if (mirror) {
        MirrorSelection(band, axis);
        return true;
    }
    for (const SelectionKeyBinding& k : SelectedKeys) {
        if (k.ch == ch && (k.scan == 0 || k.scan == scan)) {
            k.command(band);
            return true;
        }
    }
    return false;
}

const RecordPositions& SelectedRecords() { return selection; }
size_t ClipboardSize() { return clipboard.size(); }
bool SelectionCarried() { return phase == Phase::Carrying; }
bool SelectionPasting() { return phase == Phase::Pasting; }

void ForgetClipboard() {
    clipboard.clear();
    clipBox = RecordBox{};
}
