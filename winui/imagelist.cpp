/*
 * Wraps a comctl32 image list of fixed-size pictures: create() makes a 32-bit list with a mask
 * that starts with room for 4 pictures and grows by 4, and the add methods load bitmaps or icons
 * from the program's resources, copy them into the list and free their own handles. Only count()
 * and the destructor check for a list that was never created.
 */
#include "winui/imagelist.h"

namespace winui {

ImageList::~ImageList() {
    if (list_)
        ImageList_Destroy(list_);
}

void ImageList::create(int width, int height) {
    width_ = width;
    height_ = height;
    list_ = ImageList_Create(width, height, ILC_COLOR32 | ILC_MASK, 4, 4);
}

int ImageList::count() const {
    return list_ ? ImageList_GetImageCount(list_) : 0;
}

int ImageList::addBitmap(HBITMAP bitmap, COLORREF maskColor) {
    return ImageList_AddMasked(list_, bitmap, maskColor);
}

int ImageList::addBitmap(const char *resource, COLORREF maskColor) {
    HBITMAP bmp = static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), resource, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bmp)
        return -1;
    int first = addBitmap(bmp, maskColor);
    // The list holds its own copy of the pictures, so the loaded bitmap is freed at once.
    DeleteObject(bmp);
    return first;
}

int ImageList::addIcon(const char *resource) {
    HICON icon = static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), resource, IMAGE_ICON, width_, height_, 0));
    if (!icon)
        return -1;
    int index = ImageList_AddIcon(list_, icon);
    // The icon is likewise copied by ImageList_AddIcon and can be destroyed here.
    DestroyIcon(icon);
    return index;
}

HICON ImageList::icon(int index) const {
    return ImageList_GetIcon(list_, index, ILD_TRANSPARENT);
}

} // namespace winui
