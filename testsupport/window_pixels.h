// What a window shows, as pixels: its client area painted into a bitmap
// (WM_PRINTCLIENT) or read from the screen, and the width of the text's ink
// in it, to tell a text shown whole from one cut or shortened with "...".
#ifndef TESTSUPPORT_WINDOW_PIXELS_H
#define TESTSUPPORT_WINDOW_PIXELS_H

#include "winui/app.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace winui_test {

struct Pixels {
    int width = 0, height = 0;
    std::vector<DWORD> bits; // 0x00RRGGBB, top row first
    DWORD at(int x, int y) const { return bits[static_cast<size_t>(y) * width + x]; }
};

// A bitmap of the button face's colour, then whatever draw paints on it.
inline Pixels PaintPixels(int width, int height, const std::function<void(HDC)> &draw) {
    Pixels p{width, height, std::vector<DWORD>(static_cast<size_t>(width) * height)};
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void *bits = nullptr;
    HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    draw(dc);
    GdiFlush();
    memcpy(p.bits.data(), bits, p.bits.size() * sizeof(DWORD));
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return p;
}

// The window's client area as it paints itself, in a bitmap at least as
// large as given.
inline Pixels PaintWindow(HWND hwnd, int width, int height) {
    return PaintPixels(width, height, [hwnd](HDC dc) {
        SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    });
}

// The window as it shows on the screen now, once the waiting messages
// (its painting among them) are handled: its pixels row by row.
inline std::vector<COLORREF> OnScreen(HWND hwnd) {
    winui::app().processMessages();
    RECT r{};
    GetWindowRect(hwnd, &r);
    HDC screen = GetDC(nullptr);
    std::vector<COLORREF> pixels;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            pixels.push_back(GetPixel(screen, x, y));
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The text in the font, drawn whole (never cut) from the left edge at the
// given width, wrapped at words as a box's text is.
inline Pixels PaintText(const std::string &text, HFONT font, int width) {
    return PaintPixels(width + 100, 60, [&](HDC dc) {
        SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        RECT r{0, 0, width, 60};
        DrawTextA(dc, text.c_str(), -1, &r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_NOCLIP);
    });
}

// Columns from the first to the last holding a dark pixel inside r.
inline int InkWidth(const Pixels &p, const RECT &r) {
    int first = -1, last = -1;
    for (int x = std::max(0, static_cast<int>(r.left));
         x < std::min(p.width, static_cast<int>(r.right)); ++x)
        for (int y = std::max(0, static_cast<int>(r.top));
             y < std::min(p.height, static_cast<int>(r.bottom)); ++y) {
            DWORD c = p.at(x, y);
            int luma = (GetRValue(c) * 3 + GetGValue(c) * 6 + GetBValue(c)) / 10;
            if (luma < 100) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    return first < 0 ? 0 : last - first + 1;
}

inline int InkWidth(const Pixels &p) {
    return InkWidth(p, {0, 0, p.width, p.height});
}

} // namespace winui_test

#endif
