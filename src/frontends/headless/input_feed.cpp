// The headless input feed and virtual clock (see input_feed.h).
#include "frontends/headless/input_feed.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "platform/clock.h"
#include "platform/key_codes.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/process.h"

namespace {

struct FeedState {
    std::deque<FeedStep> queue;
    uint64_t now = 0;
    bool lastSeen = true;
    bool lastWasKey = false;
    bool lastWasMouse = false;
    uint32_t unseenPolls = 0;
    uint32_t emptyPolls = 0;
    uint64_t idleUntil = 0;
    uint64_t idleExactUntil = 0;   // an idle step's polls cost PollCostMs up to here
    uint32_t exhaustLimit = 20000;
    uint32_t exhaustedPolls = 0;
    bool exhausted = false;
    bool keyStuck = false;     // a key was given up on and still waits in the buffer
    uint16_t buttons = 0;
    std::vector<ToneChange> tones;
};
FeedState feed;

// A step the program never takes (a key while only the mouse is polled)
// counts as seen after this many polls.
constexpr uint32_t UnseenLimit = 4000;
// Polls that must find no key waiting before the next step is applied.
constexpr uint32_t QuietPolls = 3;
// An idle step is polled through as the program's time goes for its first
// seconds, so a short one (a blink, a screen that settles) is exactly what
// it was; beyond them, while the program can only poll and no input can
// come, each poll charges up to a second, so a day of idle costs about
// 100000 polls in place of 86 million.
constexpr uint64_t IdleExactMs = 10000;
constexpr uint64_t IdleStrideMs = 1000;

void Apply(FeedStep& step, PollKind kind) {
    feed.lastWasKey = false;
    feed.lastWasMouse = false;
    feed.lastSeen = true;
    switch (step.kind) {
    case FeedStep::Key:
        PushKey(step.ch, step.scan);
        feed.lastWasKey = true;
        feed.lastSeen = false;
        break;
    case FeedStep::Move:
        MouseHostMove(step.x, step.y);
        feed.lastWasMouse = true;
        feed.lastSeen = kind == PollMouse;
        break;
    case FeedStep::Down:
        feed.buttons = static_cast<uint16_t>(feed.buttons | step.buttons);
        MouseHostButtons(feed.buttons);
        feed.lastWasMouse = true;
        feed.lastSeen = kind == PollMouse;
        break;
    case FeedStep::Up:
        feed.buttons = static_cast<uint16_t>(feed.buttons & ~step.buttons);
        MouseHostButtons(feed.buttons);
        feed.lastWasMouse = true;
        feed.lastSeen = kind == PollMouse;
        break;
    case FeedStep::Idle:
        feed.idleUntil = feed.now + step.ms;
        feed.idleExactUntil = feed.now + std::min<uint64_t>(step.ms, IdleExactMs);
        break;
    case FeedStep::Call:
        if (step.call) step.call();
        break;
    }
    feed.unseenPolls = 0;
    feed.emptyPolls = 0;
}

void Poll(PollKind kind) {
    feed.now += PollCostMs;
    if (kind == PollClock) return;
    if (KeysWaiting() == 0) feed.keyStuck = false;
    if (!feed.lastSeen) {
        if (feed.lastWasKey && KeysWaiting() == 0) {
            feed.lastSeen = true;
        } else if (feed.lastWasMouse && kind == PollMouse) {
            feed.lastSeen = true;
            return;  // this poll reads the change
        } else if (++feed.unseenPolls >= UnseenLimit) {
            // Given up on: a key the program does not read stays in the
            // buffer, and the steps after it go on without waiting for it.
            feed.lastSeen = true;
            feed.keyStuck = KeysWaiting() != 0;
        } else {
            return;
        }
    }
    if (KeysWaiting() != 0 && !feed.keyStuck) return;
    if (feed.now < feed.idleUntil) {
        if (feed.now >= feed.idleExactUntil) feed.now = std::min(feed.idleUntil, feed.now + IdleStrideMs - PollCostMs);
        return;
    }
    if (feed.queue.empty()) {
        if (feed.exhaustLimit != 0 && ++feed.exhaustedPolls >= feed.exhaustLimit) {
            feed.exhausted = true;
            AbortMachine(3);
        }
        return;
    }
    // Three polls must find nothing before the step arrives, so it reaches
    // the loop that waits for it and not the flush in front of that loop.
    if (++feed.emptyPolls <= QuietPolls) return;
    FeedStep step = std::move(feed.queue.front());
    feed.queue.pop_front();
    feed.exhaustedPolls = 0;
    Apply(step, kind);
}

std::function<CloseAnswer(const std::string&)> closeAnswerer;

CloseAnswer AskToClose(const std::string& drawing) { return closeAnswerer ? closeAnswerer(drawing) : CloseGoOn; }

uint64_t NowMs() { return feed.now; }
void DelayMs(uint32_t ms) { feed.now += ms; }
void Tone(uint32_t hz) { feed.tones.push_back({feed.now, hz}); }

}  // namespace

void StartHeadlessMachine(const MachineSetup& setup) {
    feed = FeedState{};
    Frontend fe{};
    fe.poll = Poll;
    fe.nowMs = NowMs;
    fe.delay = DelayMs;
    fe.tone = Tone;
    fe.askToClose = AskToClose;
    closeAnswerer = nullptr;
    SetFrontend(fe);
    ResetMachine(setup);
}

void FeedStepRaw(const FeedStep& step) { feed.queue.push_back(step); }

void SetCloseAnswerer(std::function<CloseAnswer(const std::string& drawing)> answer) {
    closeAnswerer = std::move(answer);
}

void FeedKey(uint8_t ch, uint8_t scan) {
    FeedStep s{FeedStep::Key};
    s.ch = ch;
    s.scan = scan;
    FeedStepRaw(s);
}

void FeedText(const std::string& text) {
    for (char c : text) {
        const uint8_t ch = static_cast<uint8_t>(c);
        FeedKey(ch, ch == TabKey ? ScanTab : 0);
    }
}

void FeedLine(const std::string& text) {
    FeedText(text);
    FeedKey(EnterKey);
}

void FeedMove(int x, int y) {
    FeedStep s{FeedStep::Move};
    s.x = x;
    s.y = y;
    FeedStepRaw(s);
}

void FeedDown(uint16_t buttons) {
    FeedStep s{FeedStep::Down};
    s.buttons = buttons;
    FeedStepRaw(s);
}

void FeedUp(uint16_t buttons) {
    FeedStep s{FeedStep::Up};
    s.buttons = buttons;
    FeedStepRaw(s);
}

void FeedClick(uint16_t buttons) {
    FeedDown(buttons);
    FeedUp(buttons);
}

void FeedClickAt(uint16_t buttons, int x, int y) {
    FeedMove(x, y);
    FeedClick(buttons);
}

void FeedIdle(uint32_t ms) {
    FeedStep s{FeedStep::Idle};
    s.ms = ms;
    FeedStepRaw(s);
}

void FeedCall(std::function<void()> call) {
    FeedStep s{FeedStep::Call};
    s.call = std::move(call);
    FeedStepRaw(s);
}

size_t FeedPending() { return feed.queue.size(); }
void SetFeedExhaustLimit(uint32_t polls) { feed.exhaustLimit = polls; }
bool FeedExhausted() { return feed.exhausted; }
uint64_t VirtualNowMs() { return feed.now; }
const std::vector<ToneChange>& ToneHistory() { return feed.tones; }

int RunFed(const std::function<void()>& fn) {
    feed.exhausted = false;
    feed.exhaustedPolls = 0;
    try {
        fn();
    } catch (const MachineStop& stop) {
        return stop.code;
    }
    return -1;
}
