// Image list: pictures of one size, shared by tool bars, menus, list views
// and actions by index.
#ifndef WINUI_IMAGELIST_H
#define WINUI_IMAGELIST_H

#include <windows.h>

#include <commctrl.h>

namespace winui {

class ImageList {
public:
    ImageList() = default;
    ~ImageList();
    ImageList(const ImageList &) = delete;
    ImageList &operator=(const ImageList &) = delete;

    void create(int width, int height);

    HIMAGELIST handle() const { return list_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int count() const;
    // Adds a bitmap resource (pixels of maskColor are transparent), cut
    // into as many pictures as it is wide; returns the index of the first,
    // or -1 when the resource is missing.
    int addBitmap(const char *resource, COLORREF maskColor = RGB(255, 0, 255));
    // Adds an icon resource at the list's size; -1 when it is missing.
    int addIcon(const char *resource);
    // Adds a picture drawn by the caller; the list takes a copy.
    int addBitmap(HBITMAP bitmap, COLORREF maskColor);
    // A copy of picture index as an icon (the caller destroys it).
    HICON icon(int index) const;

private:
    HIMAGELIST list_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

} // namespace winui

#endif
