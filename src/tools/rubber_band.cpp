// The rubber-band cycle. Around each of the tool's handlers it keeps the
// shared steps: the guides come off before the band changes and go back
// after, the two-colour screen is restored beneath the band, and the kernel
// settings of the drawing are put back when a figure is done.
#include "tools/rubber_band.h"

#include "platform/graphics.h"
#include "state/drawing_area.h"
#include "state/editor_state.h"
#include "store/erase.h"
#include "store/overlays.h"
#include "store/pages.h"
#include "toolkit/mouse.h"
#include "tools/guides.h"
#include "tools/tool_table.h"

namespace {

bool GuideOn() { return HorizontalGuide || VerticalGuide; }

void TakeBandOff() { EraseRubberBand(true); }

constexpr Band CycleBand = {TakeBandOff, RedrawRubberBand, CancelShape, StartShape};

// The guide lines follow the pointer while no figure is dragged; over the
// menu bar strip they stay hidden.
void FollowWithGuides() {
    if (!GuideOn()) return;
    HideCursor();
    if (!GuidesErased) HideGuides(true);
    if (PointerY >= 0) ShowGuides();
    ShowCursor();
}

void EndFigure() {
    RubberBandActive = false;
    if (GuideOn()) {
        SaveDrawingArea();
        ShowGuides();
    }
    ShowCursor();
}

}  // namespace

void StartFigure() {
    WaitButtonsUp();
    HideCursor();
    HideGuides(true);
    RubberBandActive = true;
    AnchorX = PointerX;
    AnchorY = PointerY;
    SetColor(1);
    if (TwoColourMode) SaveDrawingArea();
    StartShape();
    ShowGuides();
}

void StartShape() {
    if (!RubberBandActive) return;
    CurrentTool().start();
}

void TrackShape() {
    if (!RubberBandActive) {
        FollowWithGuides();
        return;
    }
    if (PointerY < 0) PointerY = 0;  // the figure stays at row 0 over the menu bar
    SetColor(1);
    EraseRubberBand(false);
    CurrentTool().track();
    if (GuideOn() && PointerY >= 0) ShowGuides();
}

void EraseRubberBand(bool final) {
    if (!RubberBandActive) return;
    if (GuideOn() && PointerY >= 0) HideGuides(false);
    RestoreDrawingArea();
    CurrentTool().erase(final);
}

void CommitShape() {
    if (!RubberBandActive) return;
    const Tool tool = CurrentTool();
    ApplyDrawingAttributes();
    EraseRubberBand(true);
    SetColor(CurrentColour);
    const bool stored = tool.commit();
    // A refused record ends even a figure that would go on.
    if (stored && tool.resume != nullptr) {
        SetColor(1);
        AnchorX = PointerX;
        AnchorY = PointerY;
        tool.resume();
        if (GuideOn()) ShowGuides();
    } else {
        EndFigure();
    }
    SelectDrawingArea();
    ApplyDrawingAttributes();
    WaitButtonsUp();
}

void RedrawRubberBand() {
    if (!RubberBandActive) return;
    SetColor(1);
    CurrentTool().redraw();
}

void CancelShape() {
    if (!RubberBandActive) return;
    EraseRubberBand(true);
    if (GuideOn()) ShowGuides();
    RubberBandActive = false;
}

bool SwapHandle() {
    const Tool tool = CurrentTool();
    if (tool.swapHandle == nullptr) return false;
    tool.swapHandle();
    return true;
}

bool MiddleButtonCommand() { return CurrentTool().middleButton(CycleBand); }

void MiddleKeyCommand() { CurrentTool().middleKey(CycleBand); }

void RightPress() {
    if (RubberBandActive) {
        CommitShape();
    } else if (CurrentTool().keepsRightPress) {
        TrackShape();
    } else {
        PickErase(static_cast<int16_t>(PointerX + PageXOffset()), static_cast<int16_t>(PointerY + PageYOffset()));
    }
}

void CancelTool() {
    const Tool tool = CurrentTool();
    if (RubberBandActive) {
        CancelShape();
    } else {
        CaptureFramePending = false;
        CaptureStarted = false;
    }
    if (tool.cancel != nullptr) tool.cancel();
    ShowCursor();
    ToolMode = ReturnToolMode;
}

bool ToolKey(uint8_t ch, uint8_t scan) {
    const Tool tool = CurrentTool();
    return tool.key != nullptr && tool.key(CycleBand, ch, scan);
}

bool GiveWayToCommand() {
    const Tool tool = CurrentTool();
    if (tool.leave == nullptr) return false;
    tool.leave(CycleBand);
    return true;
}

namespace {

void TakeGuidesOff() { HideGuides(true); }

void PutGuidesBack() {
    if (GuideOn()) ShowGuides();
}

void FollowScroll(int16_t dx, int16_t dy) {
    const Tool tool = CurrentTool();
    if (tool.scrolled != nullptr) tool.scrolled();
    MoveMeasureReference(dx, dy);
}

}  // namespace

void InstallToolOverlays() { Overlays = {TakeGuidesOff, PutGuidesBack, FollowScroll, CloseOverlays}; }
