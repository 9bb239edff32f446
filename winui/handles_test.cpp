/*
 * Checks that the handle owners of handles.h close a handle once, after moves, and that both of
 * the API's "none" values count as none.
 */
#include "winui/handles.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <utility>

namespace {

// GetHandleInformation fails on a handle that is no longer open, so its answer tells whether the
// event is still alive.
bool IsOpen(HANDLE h) {
    DWORD flags = 0;
    return GetHandleInformation(h, &flags) != FALSE;
}

TEST(Handles, AKernelHandleClosesOnceWhereverItWasMovedTo) {
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(IsOpen(event));
    {
        winui::KernelHandle first(event);
        winui::KernelHandle second(std::move(first));
        EXPECT_FALSE(first);
        EXPECT_EQ(second.Get(), event);
        winui::KernelHandle third;
        third = std::move(second);
        EXPECT_FALSE(second);
        EXPECT_TRUE(IsOpen(event));
    }
    // Only third held the event when the scope ended; first and second had been emptied by the
    // moves, so the event was closed once.
    EXPECT_FALSE(IsOpen(event));

    // Both of the API's "none" values are none, and closing them is no error.
    EXPECT_FALSE(winui::KernelHandle(nullptr));
    EXPECT_FALSE(winui::KernelHandle(INVALID_HANDLE_VALUE));

    // Put closes what is held before the slot is lent.
    winui::KernelHandle slot(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    HANDLE before = slot.Get();
    *slot.Put() = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    EXPECT_FALSE(IsOpen(before));
    EXPECT_TRUE(IsOpen(slot.Get()));
    slot.Reset();
    EXPECT_FALSE(slot);
}

TEST(Handles, AFindHandleOwnsASearchAndNothingWhenNothingMatched) {
    WIN32_FIND_DATAA found;
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, MAX_PATH);
    // FindFirstFile answers INVALID_HANDLE_VALUE when nothing matches, which FindHandle counts as
    // none.
    winui::FindHandle none(FindFirstFileA((std::string(windows) + "\\no such*.x").c_str(), &found));
    EXPECT_FALSE(none);
    winui::FindHandle search(FindFirstFileA((std::string(windows) + "\\*").c_str(), &found));
    ASSERT_TRUE(search);
    // The search stays open and usable through Get while the owner holds it.
    EXPECT_TRUE(FindNextFileA(search.Get(), &found));
}

} // namespace
