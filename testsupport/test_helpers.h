// Helpers the window tests share: pictures drawn at test time, keys typed
// into a menu from inside its own loop, whether the shell holds a
// notification-area icon.
#ifndef TESTSUPPORT_TEST_HELPERS_H
#define TESTSUPPORT_TEST_HELPERS_H

#include "winui/imagelist.h"
#include "winui/timer.h"

#include <windows.h>

#include <shellapi.h>

#include <functional>
#include <initializer_list>
#include <vector>

// Square pictures: a coloured square on magenta, the transparent colour.
inline void AddPictures(winui::ImageList &list, std::initializer_list<COLORREF> colours) {
    int size = list.width();
    int n = static_cast<int>(colours.size());
    HDC screen = GetDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(screen, size * n, size);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT all{0, 0, size * n, size};
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    FillRect(dc, &all, magenta);
    DeleteObject(magenta);
    int i = 0;
    for (COLORREF c : colours) {
        RECT r{i * size + 3, 3, (i + 1) * size - 3, size - 3};
        HBRUSH b = CreateSolidBrush(c);
        FillRect(dc, &r, b);
        DeleteObject(b);
        ++i;
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    list.addBitmap(bmp, RGB(255, 0, 255));
    DeleteObject(bmp);
}

struct MenuTyping {
    bool menuWasOpen = false;  // a menu window was up when the keys came
    HWND foreground = nullptr; // the foreground window then
};

// Runs open, which shows a menu and waits for it, while a timer types keys
// into the menu from inside the menu's own loop, as the user would.
inline MenuTyping TypeIntoMenu(const std::vector<WPARAM> &keys, const std::function<void()> &open) {
    MenuTyping seen;
    winui::Timer timer;
    timer.setInterval(50);
    timer.onTimer = [&] {
        timer.setEnabled(false);
        HWND menu = FindWindowA("#32768", nullptr);
        seen.menuWasOpen = menu && IsWindowVisible(menu);
        seen.foreground = GetForegroundWindow();
        HWND target = GetFocus() ? GetFocus() : seen.foreground;
        for (WPARAM k : keys) {
            PostMessageA(target, WM_KEYDOWN, k, 1);
            PostMessageA(target, WM_KEYUP, k, 0xC0000001);
        }
    };
    timer.setEnabled(true);
    open();
    return seen;
}

// Whether the shell holds the icon: changing an icon it does not know fails.
inline bool IconShown(HWND hwnd, UINT id) {
    NOTIFYICONDATAA nid{};
    nid.cbSize = sizeof nid;
    nid.hWnd = hwnd;
    nid.uID = id;
    return Shell_NotifyIconA(NIM_MODIFY, &nid) != FALSE;
}

#endif
