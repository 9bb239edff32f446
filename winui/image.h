// Image: a picture control. Shows a JPEG (or another picture GDI+ reads)
// from a file or an RCDATA resource, or an icon resource, at its natural
// size from the top-left corner or stretched to the control.
#ifndef WINUI_IMAGE_H
#define WINUI_IMAGE_H

#include "winui/control.h"

#include <string>

namespace winui {

struct ImageSettings {
    Bounds bounds{};
    Align align = Align::None;
    bool stretch = false; // the picture fills the control
    bool visible = true;
};

class Image : public Control {
public:
    ~Image() override;
    void create(Window &parent, const ImageSettings &settings);

    // "Cannot open file <path>" or "Cannot read the picture <path>" on failure.
    void loadFromFile(const std::string &path);
    // An RCDATA resource of the program; "Cannot read the picture <name>".
    void loadFromResource(const char *name);
    // An icon resource, drawn at the control's size.
    void loadIcon(const char *name);

    // The picture's size (0 x 0 for none or an icon).
    int pictureWidth() const { return width_; }
    int pictureHeight() const { return height_; }

protected:
    LRESULT controlMessage(UINT msg, WPARAM wp, LPARAM lp, bool &handled) override;

private:
    void loadBytes(const std::string &bytes, const std::string &name);
    void clear();
    void paint(HDC dc);

    bool stretch_ = false;
    HBITMAP bitmap_ = nullptr;
    HICON icon_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

} // namespace winui

#endif
