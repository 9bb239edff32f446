// Screenshot helper: clicks the running Lomvardi window's tool bar at the
// given x position (in tool bar pixels), as a mouse click would.
#include <windows.h>

#include <cstdlib>
#include <cstring>

static BOOL CALLBACK FindToolBar(HWND child, LPARAM found) {
    char cls[64] = {};
    GetClassNameA(child, cls, sizeof cls);
    if (std::strstr(cls, "ToolbarWindow32")) {
        *reinterpret_cast<HWND *>(found) = child;
        return FALSE;
    }
    return TRUE;
}

int main(int argc, char **argv) {
    int x = argc > 1 ? std::atoi(argv[1]) : 10;
    HWND form = nullptr;
    for (int i = 0; i < 100 && !form; ++i, Sleep(100))
        form = FindWindowA("TfrmDictMain", "Dictionary Manager");
    HWND bar = nullptr;
    if (form)
        EnumChildWindows(form, FindToolBar, reinterpret_cast<LPARAM>(&bar));
    if (!bar)
        return 1;
    LPARAM at = MAKELPARAM(x, 16);
    PostMessageA(bar, WM_MOUSEMOVE, 0, at);
    PostMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(bar, WM_LBUTTONUP, 0, at);
    return 0;
}
