// The layer's windows and queue: the order in which messages come out of the
// queue (posted ones, then the quit message, then WM_PAINT of an invalid
// window), sent messages re-entering a procedure, keys becoming messages and
// characters, creation and destruction with their messages, stale handles
// refused, extra bytes, texts within the caller's buffer, relations and
// enumeration, the backing image, and the end of the desktop session.
#include "support/window_test_support.h"

#include <array>
#include <cstring>

using namespace wintest;

namespace {

// Fixture that drives the window layer through its public calls and judges it by return values and
// by the messages recorded for windows of the "Record" class. Log() holds those messages in order
// of arrival, and Answers() holds an optional handler through which a test replies in the
// procedure's place, with nullopt meaning that it has no reply of its own. Both outlive a single
// test, so SetUp and TearDown reset them. Most tests create windows with Make, pump away the first
// paint, clear the log, act, pump again and then inspect what was recorded.
class PlatformWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The classes come first because Make creates its windows by class name. The pump comes
        // before the clearing, so that leftovers delivered by it cannot stay in the log as if the
        // test had caused them.
        RegisterRecordClasses();
        PlatformPumpMessages();
        Log().clear();
        Answers() = nullptr;
    }
    void TearDown() override
    {
        // Tests install lambdas that capture their locals by reference, and those locals are gone
        // once the test body has returned. The handler must therefore be dropped before
        // DestroyWindow below sends its messages.
        Answers() = nullptr;
        // The list may hold dead handles: tests destroy windows themselves, and destroying an
        // owner takes its owned windows along. IsWindow skips those.
        for (HWND w : made)
            if (IsWindow(w)) DestroyWindow(w);
        PlatformPumpMessages();
    }
    // The size is the outer size, frame included. The position 10,10 and the title "test" are
    // relied on elsewhere: the size test expects the rectangle to start there, and the close
    // button test finds its widget by both. The result is not checked here, so a failed creation
    // puts a null handle into the list.
    HWND Make(int width = 200, int height = 100, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE)
    {
        HWND w = CreateWindow("Record", "test", style, 10, 10, width, height, nullptr, nullptr, nullptr,
                              nullptr);
        made.push_back(w);
        return w;
    }
    // Takes every waiting message without dispatching it (WM_PAINT aside,
    // which stays until painted): the order of the queue.
    std::vector<UINT> Drain(HWND hwnd)
    {
        std::vector<UINT> order;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            order.push_back(msg.message);
            // PM_REMOVE does not take a WM_PAINT out, so without this dispatch the loop would find
            // the same message again on each turn and not end.
            if (msg.message == WM_PAINT) {
                EXPECT_EQ(msg.hwnd, hwnd);
                DispatchMessage(&msg);
            }
        }
        return order;
    }
    // Top-level windows to destroy in TearDown. Child windows are not added, as they go with their
    // parent.
    std::vector<HWND> made;
};

TEST_F(PlatformWindows, PostedMessagesComeFirstThenQuitThenPaint)
{
    HWND w = Make();
    PlatformPumpMessages();  // the first paint
    // Invalidated before anything is posted, yet expected last: the order must come from the kind
    // of message, not from the order of the calls.
    InvalidateRect(w, nullptr, TRUE);
    PostMessage(w, WM_USER + 1, 11, 0);
    PostMessage(w, WM_USER + 2, 22, 0);
    // Asked for between the second and third post, so WM_USER + 3 shows that even a message posted
    // after the quit request is delivered before it.
    PostQuitMessage(7);
    PostMessage(w, WM_USER + 3, 33, 0);

    MSG msg;
    std::vector<UINT> got;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
        got.push_back(msg.message);
    }
    EXPECT_EQ(got, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_USER + 3}));
    // The quit message waits for the posted ones, and WM_PAINT for the quit message.
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    // GetMessage returns zero for the quit message but still fills in msg, which is how the exit
    // code 7 can be read from wParam.
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
    // The quit message is used up by being fetched once; the queue goes on working and now yields
    // the paint.
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, UINT(WM_PAINT));
    EXPECT_EQ(msg.hwnd, w);
    DispatchMessage(&msg);
    // Painted: nothing is left.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(PlatformWindows, PaintComesOnceWithTheUnionOfTheInvalidRectangles)
{
    HWND w = Make(300, 200);
    PlatformPumpMessages();
    std::vector<RECT> painted;
    // BeginPaint supplies the invalid rectangle in rcPaint and marks the area valid, so the update
    // has to be read from ps here. Returning 0 reports the message as handled.
    Answers() = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (hwnd != w || msg != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        painted.push_back(ps.rcPaint);
        EndPaint(hwnd, &ps);
        return 0;
    };
    // The expected result is the bounding rectangle of both: left min(10, 100) = 10, top min(20,
    // 5) = 5, right max(30, 120) = 120, bottom max(40, 25) = 40. It also covers ground that lies
    // in neither.
    RECT a{10, 20, 30, 40}, b{100, 5, 120, 25};
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, FALSE);
    PlatformPumpMessages();
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].left, 10);
    EXPECT_EQ(painted[0].top, 5);
    EXPECT_EQ(painted[0].right, 120);
    EXPECT_EQ(painted[0].bottom, 40);
    // A rectangle outside the client area invalidates nothing.
    RECT outside{400, 400, 500, 500};
    // The window is 300 by 200 outside, so a rectangle starting at 400, 400 cannot touch its
    // client area and the count of paints stays at one.
    InvalidateRect(w, &outside, TRUE);
    PlatformPumpMessages();
    EXPECT_EQ(painted.size(), 1u);
    // UpdateWindow paints at once, without the queue: the whole client area.
    InvalidateRect(w, nullptr, TRUE);
    UpdateWindow(w);
    // No pump lies between UpdateWindow and this check, so the second paint can only have come
    // from the call itself.
    EXPECT_EQ(painted.size(), 2u);
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(painted[1].right, client.right);
    EXPECT_EQ(painted[1].bottom, client.bottom);
}

TEST_F(PlatformWindows, HiddenAndUnpaintedWindowsDoNotRepeatPaint)
{
    HWND hidden = Make(100, 100, WS_OVERLAPPEDWINDOW);
    HWND shown = Make();
    PlatformPumpMessages();
    Log().clear();
    // A procedure that ignores WM_PAINT gets it once, not for ever.
    Answers() = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Answering 0 without BeginPaint leaves the area unvalidated. The pump below must still
        // come to an end, with a single WM_PAINT in the log.
        if (msg == WM_PAINT && hwnd == shown) return 0;
        return std::nullopt;
    };
    InvalidateRect(hidden, nullptr, TRUE);
    InvalidateRect(shown, nullptr, TRUE);
    PlatformPumpMessages();
    // The hidden window was invalidated as well, but it gets no paint until ShowWindow makes it
    // visible further down.
    EXPECT_EQ(Count(hidden, WM_PAINT), 0);
    EXPECT_EQ(Count(shown, WM_PAINT), 1);
    ShowWindow(hidden, SW_SHOWNORMAL);
    PlatformPumpMessages();
    EXPECT_EQ(Count(hidden, WM_PAINT), 1);
}

TEST_F(PlatformWindows, PeekMessageFiltersAndLeavesOrTakes)
{
    HWND a = Make(), b = Make();
    PlatformPumpMessages();
    PostMessage(a, WM_USER + 1, 0, 0);
    PostMessage(b, WM_USER + 2, 0, 0);
    PostMessage(a, WM_USER + 3, 0, 0);
    MSG msg;
    // The window filter passes over the older message for a. PM_NOREMOVE leaves the match in
    // place, which is why WM_USER + 2 turns up again in the final Drain.
    ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, UINT(WM_USER + 2));
    // Equal lower and upper bounds select exactly one message number, here the youngest in the
    // queue. Taking it from behind the others must not disturb their order.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_USER + 3, WM_USER + 3, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, a);
    EXPECT_EQ(Drain(a), (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
}

TEST_F(PlatformWindows, SentMessagesReenterTheProcedureAndReturnItsResult)
{
    HWND w = Make();
    std::vector<std::string> trace;
    // wParam serves as a countdown: each call adds its own value to the result of a nested send
    // with the next message number and one less, and zero ends the recursion. Messages below
    // WM_USER get no reply here, so painting and the like stay out of the trace.
    Answers() = [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (msg < WM_USER) return std::nullopt;
        trace.push_back("in " + std::to_string(msg - WM_USER));
        LRESULT r = wParam;
        if (wParam > 0) r += SendMessage(hwnd, msg + 1, wParam - 1, 0);
        trace.push_back("out " + std::to_string(msg - WM_USER));
        return r;
    };
    EXPECT_EQ(SendMessage(w, WM_USER, 2, 0), 3);  // 2 + 1 + 0
    // All the "in" entries come before the first "out", which shows that each send ran to its end
    // inside the procedure call that made it.
    EXPECT_EQ(trace, (std::vector<std::string>{"in 0", "in 1", "in 2", "out 2", "out 1", "out 0"}));
    // A message sent from a dispatched one runs before the dispatch returns.
    trace.clear();
    // Starting at 1 gives one nested send, so messages 10 and 11 appear, 11 wholly inside 10.
    PostMessage(w, WM_USER + 10, 1, 0);
    PlatformPumpMessages();
    EXPECT_EQ(trace, (std::vector<std::string>{"in 10", "in 11", "out 11", "out 10"}));
}

TEST_F(PlatformWindows, KeysBecomeKeyMessagesAndCharacters)
{
    HWND w = Make();
    PlatformPumpMessages();
    // One key press with the modifiers held, the key message it must produce and the character
    // that must follow.
    struct Case {
        UINT vk;
        UINT mods;
        UINT keyMessage;
        int character;  // 0 for none
    };
    // Control with a letter gives the control code, 'C' (67) less 64 = 3, and Shift does not
    // change it. Without Control, Shift decides between 'a' and 'A', although the virtual key is
    // 'A' both times. Function keys and Ctrl+Insert give no character.
    const Case cases[] = {
        {'A', 0, WM_KEYDOWN, 'a'},        {'A', FSHIFT, WM_KEYDOWN, 'A'},
        {'C', FCONTROL, WM_KEYDOWN, 3},   {'C', FCONTROL | FSHIFT, WM_KEYDOWN, 3},
        {VK_F12, FSHIFT, WM_KEYDOWN, 0},  {VK_F4, FALT, WM_SYSKEYDOWN, 0},
        {VK_RETURN, 0, WM_KEYDOWN, '\r'}, {VK_INSERT, FCONTROL, WM_KEYDOWN, 0},
    };
    for (const Case& c : cases) {
        Log().clear();
        ASSERT_TRUE(PlatformKeyPressForTests(w, c.vk, c.mods));
        PlatformPumpMessages();
        std::vector<Seen> keys = MessagesOf(w, c.keyMessage);
        ASSERT_EQ(keys.size(), 1u) << c.vk;
        EXPECT_EQ(keys[0].wParam, c.vk);
        // The modifiers travel in lParam: bit 25 for Shift, bit 26 for Control and bit 29 for Alt.
        // Each is compared with the case in both directions, so a bit set without its key fails
        // too.
        EXPECT_EQ((keys[0].lParam & (1L << 25)) != 0, (c.mods & FSHIFT) != 0);
        EXPECT_EQ((keys[0].lParam & (1L << 26)) != 0, (c.mods & FCONTROL) != 0);
        EXPECT_EQ((keys[0].lParam & (1L << 29)) != 0, (c.mods & FALT) != 0);
        // The character message must belong to the same family as the key message: WM_SYSCHAR
        // after WM_SYSKEYDOWN, otherwise WM_CHAR.
        UINT charMessage = c.keyMessage == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
        std::vector<Seen> chars = MessagesOf(w, charMessage);
        if (c.character) {
            ASSERT_EQ(chars.size(), 1u) << c.vk;
            EXPECT_EQ(chars[0].wParam, WPARAM(c.character));
        } else {
            EXPECT_TRUE(chars.empty()) << c.vk;
        }
    }
}

TEST_F(PlatformWindows, CharacterFollowsItsKeyAheadOfOtherMessages)
{
    HWND w = Make();
    PlatformPumpMessages();
    PlatformKeyPressForTests(w, 'B', 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    ASSERT_EQ(msg.message, UINT(WM_KEYDOWN));
    // Posted after the key was taken but before it is translated, so this message is already
    // waiting when TranslateMessage produces the WM_CHAR, and the character still has to overtake
    // it.
    PostMessage(w, WM_USER, 0, 0);
    EXPECT_TRUE(TranslateMessage(&msg));
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_CHAR));
    EXPECT_EQ(msg.wParam, WPARAM('b'));
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_USER));
}

TEST_F(PlatformWindows, CreationSendsCreateThenSizeWithTheCreationData)
{
    int data = 42;
    LPVOID seenParam = nullptr;
    Answers() = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        // lParam points to the creation data only while WM_CREATE is being handled, so the wanted
        // member is copied out now.
        if (msg == WM_CREATE) seenParam = reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams;
        return std::nullopt;
    };
    HWND w = CreateWindow("Record", "made", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, nullptr, nullptr,
                          nullptr, &data);
    made.push_back(w);
    ASSERT_TRUE(w);
    EXPECT_EQ(seenParam, &data);
    ASSERT_GE(Log().size(), 2u);
    EXPECT_EQ(Log()[0].msg, UINT(WM_CREATE));
    std::vector<Seen> sizes = MessagesOf(w, WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    RECT rc, wr;
    GetClientRect(w, &rc);
    GetWindowRect(w, &wr);
    EXPECT_EQ(wr.right - wr.left, 320);  // the size given is the window's
    EXPECT_EQ(wr.bottom - wr.top, 240);
    EXPECT_EQ(LOWORD(sizes[0].lParam), rc.right);
    EXPECT_EQ(HIWORD(sizes[0].lParam), rc.bottom);
    EXPECT_FALSE(IsWindowVisible(w));

    // A procedure that refuses its creation, or destroys its window in it.
    for (LRESULT answer : {LRESULT(-1), LRESULT(0)}) {
        // The answer -1 refuses the window, while 0 accepts it after the handler has already
        // destroyed it. CreateWindow returns null in both cases, so the handle noted by the
        // handler is the only means of checking that the window is gone.
        HWND created = nullptr;
        Answers() = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg != WM_CREATE) return std::nullopt;
            created = hwnd;
            if (answer == 0) DestroyWindow(hwnd);
            return answer;
        };
        EXPECT_EQ(CreateWindow("Record", "no", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr,
                               nullptr, nullptr),
                  nullptr);
        EXPECT_FALSE(IsWindow(created));
    }
    EXPECT_EQ(CreateWindow("NoSuchClass", "no", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
}

TEST_F(PlatformWindows, DestroyedWindowIsRefusedEverywhere)
{
    HWND parent = Make();
    HWND child = CreateWindow("Record", "child", WS_CHILD | WS_VISIBLE, 5, 5, 50, 50, parent, (HMENU)7,
                              nullptr, nullptr);
    ASSERT_TRUE(child);
    // Left waiting in the queue on purpose; the end of the test checks that it disappears with its
    // window.
    PostMessage(child, WM_USER, 0, 0);
    Log().clear();
    EXPECT_TRUE(DestroyWindow(parent));
    // The parent learns first, then its child; each gets WM_NCDESTROY last.
    std::vector<std::pair<HWND, UINT>> order;
    for (const Seen& s : Log()) order.push_back({s.hwnd, s.msg});
    EXPECT_EQ(
        order,
        (std::vector<std::pair<HWND, UINT>>{
            {parent, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}}));
    for (HWND w : {parent, child}) {
        EXPECT_FALSE(IsWindow(w));
        // Cleared for each handle so that the empty log at the end of the round proves that none
        // of these calls reached the procedure.
        Log().clear();
        EXPECT_EQ(SendMessage(w, WM_USER, 1, 2), 0);
        EXPECT_FALSE(PostMessage(w, WM_USER, 0, 0));
        EXPECT_FALSE(DestroyWindow(w));
        EXPECT_FALSE(ShowWindow(w, SW_SHOW));
        EXPECT_FALSE(IsWindowVisible(w));
        EXPECT_EQ(GetWindowWord(w, 0), 0);
        EXPECT_EQ(GetWindow(w, GW_CHILD), nullptr);
        SetWindowText(w, "x");
        // Filled beforehand, like the rectangle further down, so that the checks can tell a
        // cleared result from one that was left untouched.
        char text[8] = "unset";
        EXPECT_EQ(GetWindowText(w, text, sizeof text), 0);
        EXPECT_STREQ(text, "");
        RECT rc{1, 2, 3, 4};
        GetClientRect(w, &rc);
        EXPECT_EQ(rc.right, 0);
        EXPECT_TRUE(Log().empty());
    }
    // The message posted to the child before is dropped, and handles are not reused.
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE));
    HWND next = Make();
    EXPECT_NE(next, parent);
    EXPECT_NE(next, child);
}

TEST_F(PlatformWindows, ExtraBytesHoldWordsLongsAndHandlesWithinTheClassSize)
{
    HWND w = Make();  // 16 bytes of window extra
    // Each setter returns the value it replaces. The first call returns 0 because the extra bytes
    // start out as zero.
    EXPECT_EQ(SetWindowWord(w, 0, 0x1234), 0);
    EXPECT_EQ(SetWindowWord(w, 0, 0x5678), 0x1234);
    EXPECT_EQ(GetWindowWord(w, 0), 0x5678);
    EXPECT_EQ(SetWindowLong(w, 4, 0x7FFF0001), 0);
    EXPECT_EQ(GetWindowLong(w, 4), 0x7FFF0001);
    HANDLE h = reinterpret_cast<HANDLE>(uintptr_t(0xABCDEF));
    // With 8-byte handles this fills bytes 8 to 15, the end of the area exactly, and stays clear
    // of the word at 0 and the long at 4.
    EXPECT_EQ(SetWindowHandle(w, 8, h), nullptr);
    EXPECT_EQ(GetWindowHandle(w, 8), h);
    // Outside the 16 bytes nothing is written or read.
    EXPECT_EQ(SetWindowWord(w, 15, 1), 0);
    // The whole value has to fit, not just its first byte: a word at 15 would end at 17, a long at
    // 14 would end at 18 and an 8-byte handle at 12 would end at 20. Negative offsets are refused
    // as well.
    EXPECT_EQ(GetWindowWord(w, 15), 0);
    EXPECT_EQ(SetWindowLong(w, -4, 1), 0);
    EXPECT_EQ(GetWindowLong(w, 14), 0);
    EXPECT_EQ(GetWindowHandle(w, 12), nullptr);
    EXPECT_EQ(GetWindowWord(w, 0), 0x5678);
}

TEST_F(PlatformWindows, TextsAreUtf8AndNeverOverrunTheBuffer)
{
    HWND w = Make();
    SetWindowText(w, "Caf\xC3\xA9 run");  // "Café run", nine bytes
    EXPECT_EQ(GetWindowTextLength(w), 9);
    char text[16];
    std::memset(text, '#', sizeof text);
    // The size counts the terminator: 6 bytes hold the five of "Café" and a zero, and the return
    // value leaves the zero out. The '#' at index 6 shows that nothing was written past the limit.
    EXPECT_EQ(GetWindowText(w, text, 6), 5);
    EXPECT_STREQ(text, "Caf\xC3\xA9");
    EXPECT_EQ(text[6], '#');
    // Room for four bytes: é would be cut, so it is left out whole.
    EXPECT_EQ(GetWindowText(w, text, 5), 3);
    EXPECT_STREQ(text, "Caf");
    EXPECT_EQ(GetWindowText(w, text, sizeof text), 9);
    EXPECT_STREQ(text, "Caf\xC3\xA9 run");
    // One byte has room for the terminator alone, so the text is empty but still terminated.
    EXPECT_EQ(GetWindowText(w, text, 1), 0);
    EXPECT_STREQ(text, "");
}

TEST_F(PlatformWindows, RelationsAndEnumerationSurviveDestroyingCallbacks)
{
    HWND owner = Make();
    HWND popup =
        CreateWindow("Record", "owned", WS_POPUP, 0, 0, 10, 10, owner, nullptr, nullptr, nullptr);
    made.push_back(popup);
    HWND c1 = CreateWindow("Record", "1", WS_CHILD, 0, 0, 10, 10, owner, (HMENU)1, nullptr, nullptr);
    HWND c2 = CreateWindow("Record", "2", WS_CHILD, 0, 0, 10, 10, owner, (HMENU)2, nullptr, nullptr);
    HWND g = CreateWindow("Record", "g", WS_CHILD, 0, 0, 5, 5, c1, (HMENU)3, nullptr, nullptr);
    EXPECT_EQ(GetParent(c1), owner);
    // GetParent gives the owner for a popup and the parent for a child. GW_OWNER tells them apart,
    // being null for the child.
    EXPECT_EQ(GetParent(popup), owner);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);
    EXPECT_EQ(GetWindow(c1, GW_OWNER), nullptr);
    EXPECT_EQ(GetWindow(owner, GW_CHILD), c1);
    EXPECT_EQ(GetWindow(c1, GW_HWNDNEXT), c2);
    EXPECT_EQ(GetWindow(c2, GW_HWNDNEXT), nullptr);

    // Static because the callback is a plain function and cannot reach the test's automatic
    // variables. It is cleared explicitly since it would keep its contents if the test ran again
    // in the same process.
    static std::vector<HWND> visited;
    visited.clear();
    struct Enum {
        static BOOL DESTROYINGENUMPROC(HWND hwnd, LPARAM)
        {
            visited.push_back(hwnd);
            DestroyWindow(hwnd);  // c1 takes its child g with it
            return 1;
        }
    };
    EXPECT_TRUE(EnumChildWindows(owner, Enum::DESTROYINGENUMPROC, 0));
    // The grandchild g is missing because it died with c1 before its turn. The enumeration has to
    // skip it and still reach c2, although the window it had just visited no longer exists.
    EXPECT_EQ(visited, (std::vector<HWND>{c1, c2}));
    EXPECT_FALSE(IsWindow(g));
    EXPECT_EQ(GetWindow(owner, GW_CHILD), nullptr);
    // Destroying the owner destroys what it owns.
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(popup));
}

TEST_F(PlatformWindows, ResizingRemakesTheBackingImageAndReportsTheSize)
{
    HWND w = Make(200, 100);
    PlatformPumpMessages();
    RECT wr, cr;
    GetWindowRect(w, &wr);
    GetClientRect(w, &cr);
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
    ASSERT_TRUE(PlatformWindowPixels(w, &width, &height, &argb));
    EXPECT_EQ(width, cr.right);
    EXPECT_EQ(height, cr.bottom);
    Log().clear();
    // The outer size is the wanted client size plus the frame, which is the window rectangle less
    // the client area as measured above. The client area should thus come out at exactly 260 by
    // 150.
    ASSERT_TRUE(MoveWindow(w, 20, 30, 260 + (wr.right - wr.left - cr.right),
                           150 + (wr.bottom - wr.top - cr.bottom), FALSE));
    std::vector<Seen> sizes = MessagesOf(w, WM_SIZE);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wParam, WPARAM(SIZE_RESTORED));
    EXPECT_EQ(LOWORD(sizes[0].lParam), 260);
    EXPECT_EQ(HIWORD(sizes[0].lParam), 150);
    ASSERT_TRUE(PlatformWindowPixels(w, &width, &height, &argb));
    EXPECT_EQ(width, 260);
    EXPECT_EQ(height, 150);
    // The new image is white and waits for its paint.
    EXPECT_TRUE(std::all_of(argb.begin(), argb.end(), [](uint32_t p) { return p == 0xFFFFFFFFu; }));
    // The pixels are checked before this pump, since painting may change them. The paint arrives
    // although MoveWindow was given FALSE for its repaint argument.
    PlatformPumpMessages();
    EXPECT_EQ(Count(w, WM_PAINT), 1);
}

// left, top, right, bottom
std::array<int, 4> WindowRect(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    // Returned as an array so that a single EXPECT_EQ can compare all four edges.
    return {r.left, r.top, r.right, r.bottom};
}

// A top-level window's size is its outer size, the window rectangle, whether
// it is given at creation or by MoveWindow, shown at once or later; the client
// area is what the frame leaves.
TEST_F(PlatformWindows, TopLevelSizeIsTheWindowRectangleAtCreationAndAfterMoving)
{
    CREATESTRUCT created{};
    Answers() = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == WM_CREATE) created = *reinterpret_cast<const CREATESTRUCT*>(lParam);
        return std::nullopt;
    };
    // The first style shows the window at creation and the second leaves that to ShowWindow below.
    // Both must end up with the same rectangle.
    for (DWORD style : {DWORD(WS_OVERLAPPEDWINDOW | WS_VISIBLE), DWORD(WS_OVERLAPPEDWINDOW)}) {
        SCOPED_TRACE(style);
        Log().clear();
        HWND w = Make(200, 100, style);
        ASSERT_TRUE(w);
        EXPECT_EQ(created.x, 10);
        EXPECT_EQ(created.y, 10);
        EXPECT_EQ(created.cx, 200);
        EXPECT_EQ(created.cy, 100);
        ShowWindow(w, SW_SHOWNORMAL);
        PlatformPumpMessages();
        RECT cr;
        GetClientRect(w, &cr);
        EXPECT_EQ(WindowRect(w), (std::array<int, 4>{10, 10, 210, 110}));
        // What the frame takes in each direction, kept for the check after the move: the frame
        // must not change, so the client area has to grow by just as much as the window.
        int frameX = 200 - cr.right, frameY = 100 - cr.bottom;
        EXPECT_GE(frameX, 0);
        EXPECT_GE(frameY, 0);
        // The last size reported is the client area's.
        std::vector<Seen> sizes = MessagesOf(w, WM_SIZE);
        ASSERT_FALSE(sizes.empty());
        EXPECT_EQ(LOWORD(sizes.back().lParam), cr.right);
        EXPECT_EQ(HIWORD(sizes.back().lParam), cr.bottom);

        ASSERT_TRUE(MoveWindow(w, 30, 40, 260, 150, FALSE));
        GetClientRect(w, &cr);
        // Right and bottom are position plus size: 30 + 260 = 290 and 40 + 150 = 190.
        EXPECT_EQ(WindowRect(w), (std::array<int, 4>{30, 40, 290, 190}));
        EXPECT_EQ(cr.right, 260 - frameX);
        EXPECT_EQ(cr.bottom, 150 - frameY);
        DestroyWindow(w);
    }
}

TEST_F(PlatformWindows, EnableWindowReportsThePreviousStateAndFocusFollowsSetFocus)
{
    HWND w = Make();
    EXPECT_TRUE(IsWindowEnabled(w));
    // The return value tells whether the window was disabled before the call, hence FALSE for one
    // that was enabled.
    EXPECT_FALSE(EnableWindow(w, FALSE));  // was enabled
    EXPECT_FALSE(IsWindowEnabled(w));
    EXPECT_TRUE(EnableWindow(w, TRUE));  // was disabled
    ASSERT_EQ(MessagesOf(w, WM_ENABLE).size(), 2u);
    HWND other = Make();
    SetFocus(w);
    EXPECT_EQ(GetFocus(), w);
    EXPECT_EQ(SetFocus(other), w);
    EXPECT_EQ(GetFocus(), other);
    DestroyWindow(other);
    // Destroying the window that has the focus leaves no focus at all; it does not return to w.
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(PlatformWindows, EndOfSessionAsksEveryTopLevelWindowUntilOneRefuses)
{
    HWND a = Make(), b = Make();
    // Captured by reference, so changing it later changes the reply without installing a new
    // handler.
    LRESULT answerOfA = 0;
    Answers() = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_QUERYENDSESSION && hwnd == a) return answerOfA;
        return std::nullopt;
    };
    EXPECT_FALSE(PlatformQueryEndSessionForTests());
    EXPECT_EQ(Count(a, WM_QUERYENDSESSION), 1);
    // The first refusal stops the round before b is asked, and a is then told through
    // WM_ENDSESSION with FALSE that the session goes on.
    EXPECT_EQ(Count(b, WM_QUERYENDSESSION), 0);
    ASSERT_EQ(MessagesOf(a, WM_ENDSESSION).size(), 1u);
    EXPECT_EQ(MessagesOf(a, WM_ENDSESSION)[0].wParam, WPARAM(FALSE));
    Log().clear();
    answerOfA = 1;
    EXPECT_TRUE(PlatformQueryEndSessionForTests());
    // The handler gives no reply for b, so the TRUE result depends on the ordinary handling of the
    // query agreeing to the end.
    EXPECT_EQ(Count(b, WM_QUERYENDSESSION), 1);
    EXPECT_EQ(MessagesOf(b, WM_ENDSESSION)[0].wParam, WPARAM(TRUE));
    EXPECT_TRUE(IsWindow(a));
    EXPECT_TRUE(IsWindow(b));
}

TEST_F(PlatformWindows, CloseButtonBecomesSystemCloseAndWindowCloses)
{
    HWND w = Make();
    PlatformPumpMessages();
    Log().clear();
    RECT rc;
    // The rectangle serves to pick out the matching Qt widget: its frame must start at the same
    // point and its title must be the one Make gives.
    GetWindowRect(w, &rc);
    // What the title bar's close button does: the shell is asked to close.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->frameGeometry().topLeft() == QPoint(rc.left, rc.top) &&
            top->windowTitle() == "test")
            top->close();
    PlatformPumpMessages();
    // The close request arrives as a system command, which leads to WM_CLOSE and then to
    // destruction. No handler is installed, so the ordinary handling carries it through each step.
    ASSERT_EQ(MessagesOf(w, WM_SYSCOMMAND).size(), 1u);
    EXPECT_EQ(MessagesOf(w, WM_SYSCOMMAND)[0].wParam, WPARAM(SC_CLOSE));
    EXPECT_EQ(Count(w, WM_CLOSE), 1);
    EXPECT_FALSE(IsWindow(w));
}

}  // namespace
