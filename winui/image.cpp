/*
 * Shows a picture in a child control. Bytes from a file or an RT_RCDATA resource are decoded by
 * GDI+ into a bitmap, or an icon resource is loaded at the control's client size. Each load builds
 * the new picture first and calls clear only once it exists, so a failed load throws and keeps the
 * picture shown before. Painting draws the icon, else the bitmap, for WM_PAINT and for
 * WM_PRINTCLIENT alike, and the erase step fills the control with the parent's class brush.
 */
#include "winui/image.h"

#include "winui/error.h"
#include "winui/handles.h"
#include "winui/wholefile.h"
#include "winui/windowclass.h"

// With WIN32_LEAN_AND_MEAN GDI+ needs the COM declarations first.
// clang-format off
#include <objbase.h>
#include <gdiplus.h>
// clang-format on

#include <cstring>

namespace winui {

namespace gp = Gdiplus::DllExports;

// The name that RegisterWindowClass gives back is the class create passes to createWindow.
static const char *ImageClass() {
    WindowClassSettings c;
    c.name = "TImage";
    c.cursor = IDC_ARROW;
    return RegisterWindowClass(c);
}

// GDI+ runs from the first picture to the end of the program.
static void StartGdiplus() {
    // Starting happens once per program; the token is not kept, since GDI+ is never shut down
    // here.
    static bool started;
    if (started)
        return;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    // A failed start throws and leaves started false, so the next picture tries again.
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
        throw Error("Cannot start GDI+");
    started = true;
}

// Decodes a picture into a device-independent bitmap; nullptr when the
// bytes are no picture GDI+ knows.
static HBITMAP DecodePicture(const std::string &bytes, int &width, int &height) {
    StartGdiplus();
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!mem)
        return nullptr;
    if (void *p = GlobalLock(mem)) {
        memcpy(p, bytes.data(), bytes.size());
        GlobalUnlock(mem);
    }
    ComRef<IStream> stream;
    // The stream frees the memory when released.
    if (FAILED(CreateStreamOnHGlobal(mem, TRUE, stream.Put()))) {
        // The stream was not made, so it never took the memory and it is freed here.
        GlobalFree(mem);
        return nullptr;
    }
    Gdiplus::GpBitmap *picture = nullptr;
    HBITMAP bitmap = nullptr;
    // width and height are written only when the bitmap is made, so on failure the caller's values
    // stay as they were.
    if (gp::GdipCreateBitmapFromStream(stream.Get(), &picture) == Gdiplus::Ok) {
        UINT w = 0, h = 0;
        gp::GdipGetImageWidth(picture, &w);
        gp::GdipGetImageHeight(picture, &h);
        // The background is given as ARGB: opaque black, which see-through pixels are blended
        // onto.
        if (gp::GdipCreateHBITMAPFromBitmap(picture, &bitmap, 0xFF000000) == Gdiplus::Ok) {
            width = static_cast<int>(w);
            height = static_cast<int>(h);
        }
        // The GDI+ picture is dropped on every path; the HBITMAP made from it belongs to the
        // caller.
        gp::GdipDisposeImage(picture);
    }
    return bitmap;
}

Image::~Image() {
    clear();
}

void Image::create(Window &parent, const ImageSettings &s) {
    stretch_ = s.stretch;
    createWindow(parent, ImageClass(), 0, 0, s.bounds, s.align, s.visible);
}

void Image::clear() {
    if (bitmap_)
        DeleteObject(bitmap_);
    if (icon_)
        DestroyIcon(icon_);
    bitmap_ = nullptr;
    icon_ = nullptr;
    width_ = height_ = 0;
}

void Image::loadBytes(const std::string &bytes, const std::string &name) {
    int w = 0, h = 0;
    HBITMAP bitmap = DecodePicture(bytes, w, h);
    if (!bitmap)
        throw Error("Cannot read the picture " + name);
    // Decoding before clearing keeps the old picture when the bytes are no picture.
    clear();
    bitmap_ = bitmap;
    width_ = w;
    height_ = h;
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void Image::loadFromFile(const std::string &path) {
    // Both share flags let a file that another program holds open for writing still be read.
    loadBytes(ReadWholeFile(path, FILE_SHARE_READ | FILE_SHARE_WRITE, FileErrorWording::Plain),
              path);
}

void Image::loadFromResource(const char *name) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC res = FindResourceA(module, name, MAKEINTRESOURCEA(10)); // RT_RCDATA
    HGLOBAL data = res ? LoadResource(module, res) : nullptr;
    const char *bytes = data ? static_cast<const char *>(LockResource(data)) : nullptr;
    if (!bytes)
        throw Error(std::string("Cannot read the picture ") + name);
    // The resource data has no terminator, so its length comes from SizeofResource.
    loadBytes(std::string(bytes, SizeofResource(module, res)), name);
}

void Image::loadIcon(const char *name) {
    RECT r{};
    GetClientRect(hwnd(), &r);
    // The client rectangle starts at 0,0, so right and bottom are its width and height; a zero
    // size lets LoadImage use the icon's own size.
    HICON icon = static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_ICON, r.right, r.bottom, 0));
    if (!icon)
        throw Error(std::string("Cannot read the picture ") + name);
    clear();
    icon_ = icon;
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void Image::paint(HDC dc) {
    RECT r{};
    GetClientRect(hwnd(), &r);
    // Each load clears first, so an icon and a bitmap are never held together.
    if (icon_) {
        DrawIconEx(dc, 0, 0, icon_, r.right, r.bottom, 0, nullptr, DI_NORMAL);
        return;
    }
    if (!bitmap_)
        return;
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bitmap_);
    // Stretched, the whole bitmap fills the client area; otherwise it is drawn at its own size
    // from the top left and clipped by the window.
    if (stretch_) {
        SetStretchBltMode(dc, HALFTONE);
        StretchBlt(dc, 0, 0, r.right, r.bottom, mem, 0, 0, width_, height_, SRCCOPY);
    } else {
        BitBlt(dc, 0, 0, width_, height_, mem, 0, 0, SRCCOPY);
    }
    // The bitmap is put back out of the memory DC before that DC goes, so clear can still delete
    // it.
    SelectObject(mem, old);
    DeleteDC(mem);
}

LRESULT Image::controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) {
    switch (msg) {
    case WM_ERASEBKGND:
        // The parent's colour shows where the picture does not reach.
        if (HBRUSH brush =
                reinterpret_cast<HBRUSH>(GetClassLongPtrA(GetParent(hwnd()), GCLP_HBRBACKGROUND))) {
            RECT r{};
            GetClientRect(hwnd(), &r);
            FillRect(reinterpret_cast<HDC>(wp), &r, brush);
        }
        handled = true;
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd(), &ps);
        paint(dc);
        EndPaint(hwnd(), &ps);
        handled = true;
        return 0;
    }
    case WM_PRINTCLIENT:
        // A transparent label above the picture draws it beneath its text.
        paint(reinterpret_cast<HDC>(wp));
        handled = true;
        return 0;
    }
    return Control::controlMessage(msg, wp, lp, handled);
}

} // namespace winui
