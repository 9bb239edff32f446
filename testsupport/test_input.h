// The user's keyboard and mouse for the window layer's tests: each posts
// what the device would send and lets the message loop handle it (dialog
// keys included), as app().processMessages() does between two key strokes.
#ifndef TESTSUPPORT_TEST_INPUT_H
#define TESTSUPPORT_TEST_INPUT_H

#include "winui/app.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace winui_test {

// A key pressed and released on the focused control.
inline void PressKey(WPARAM vk) {
    HWND focus = GetFocus();
    if (!focus)
        return;
    PostMessageA(focus, WM_KEYDOWN, vk, 1);
    PostMessageA(focus, WM_KEYUP, vk, 0xC0000001);
    winui::app().processMessages();
}

// A key pressed with Ctrl and/or Shift held down (as GetKeyState sees them).
inline void PressKeyWith(bool ctrl, bool shift, WPARAM vk) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    BYTE held[256];
    memcpy(held, keys, sizeof held);
    held[VK_CONTROL] = held[VK_LCONTROL] = ctrl ? 0x80 : 0;
    held[VK_SHIFT] = held[VK_LSHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(held);
    PressKey(vk);
    SetKeyboardState(keys);
}

// Characters typed into the focused control, one at a time.
inline void TypeChars(const std::string &chars) {
    for (char c : chars) {
        if (HWND focus = GetFocus())
            PostMessageA(focus, WM_CHAR, static_cast<unsigned char>(c), 1);
        winui::app().processMessages();
    }
}

// Alt and a letter: the mnemonic of a label or button.
inline void PressAlt(char letter) {
    if (HWND focus = GetFocus())
        PostMessageA(focus, WM_SYSCHAR, static_cast<unsigned char>(letter), 1 | (1 << 29));
    winui::app().processMessages();
}

// A left click at a point of a window's client area.
inline void ClickAt(HWND hwnd, int x, int y) {
    PostMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    winui::app().processMessages();
}

// Shows the form in front, so that its controls can take the focus.
inline void ShowInFront(HWND form) {
    ShowWindow(form, SW_SHOW);
    SetForegroundWindow(form);
    winui::app().processMessages();
}

} // namespace winui_test

#endif
