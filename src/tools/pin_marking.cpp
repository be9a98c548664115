// Pin marking. Pins are marked with the pointer held inside the capture
// frame; each asks for the side its lead leaves by. The pins go into the
// component's header (store/library.h), which is saved when marking ends.
#include "tools/pin_marking.h"

#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "store/library.h"
#include "store/pages.h"
#include "toolkit/direction_prompt.h"
#include "toolkit/line_input.h"
#include "toolkit/mouse.h"
#include "toolkit/popup.h"
#include "tools/capture.h"
#include "tools/text_fill.h"

namespace {

constexpr int PinCursor = 4;

// Reads keys until U, D, L or R (either case); an extended key is read whole
// and passed over.
char AskPinDirection() {
    HideCursor();
    OpenDirectionPrompt();
    uint8_t c = 0;
    do {
        c = UpperCaseKey(ReadPlainKey());
    } while (!IsDirectionKey(c));
    ClosePopup();
    ShowCursor();
    return static_cast<char>(c);
}

// Pin marking is over: the pointer may go anywhere again and the library
// is saved.
void FinishPins() {
    ComponentHeader.pinCount = PinCount;
    PinCount = 0;
    HideCursor();
    ResetPointerArea();
    ShowCursor();
    SaveLibrary();
}

}  // namespace

void FrameWith(Tool& tool) {
    tool.commit = FinishCaptureRect;
    tool.resume = nullptr;
    // The arc keeps F5 for its angle phase.
    if (tool.middleKey == FillWithKey) tool.middleKey = EndPinMarkingKey;
    tool.ownsPointer = true;
}

bool FinishCaptureRect() {
    CaptureFramePending = false;
    SetCaptureFrame();
    HideCursor();
    SetPointerLimits(static_cast<int16_t>(AnchorX + DrawingAreaLeft), static_cast<int16_t>(AnchorY + DrawingAreaTop),
                     static_cast<int16_t>(PointerX + DrawingAreaLeft), static_cast<int16_t>(PointerY + DrawingAreaTop));
    SetCursorShape(PinCursor);
    ShowCursor();
    PinCount = 0;
    ToolMode = ToolPinMarking;
    RubberBandActive = false;
    return false;
}

void MarkPin() {
    ShowCursor();
    RubberBandActive = false;
    if (PinCount >= MaxPins) return;
    const int i = PinCount;
    ++PinCount;
    ComponentHeader.pinX[i] = static_cast<int16_t>(PointerX + PageXOffset());
    ComponentHeader.pinY[i] = static_cast<int16_t>(PointerY + PageYOffset());
    ComponentHeader.pinDirection[i] = AskPinDirection();
    if (PinCount == MaxPins) {
        FinishPins();
        ToolMode = ReturnToolMode;
    }
}

void EndPinMarking(const Band& band, bool waitButtons) {
    if (waitButtons) WaitButtonsUp();
    // F5 may come while the frame is still being dragged: its band goes
    // first, so that nothing of it stays on the screen.
    band.cancel();
    ToolMode = ReturnToolMode;
    RubberBandActive = false;
    FinishPins();
}

bool EndPinMarkingButton(const Band& band) {
    EndPinMarking(band, true);
    return true;
}

void EndPinMarkingKey(const Band& band) { EndPinMarking(band, false); }

void PinMarkingCancel() {
    HideCursor();
    ResetPointerArea();
}
