// The error the window layer and the programs raise; a form's handler lets it
// escape to the application's default error box, which shows its text.
#ifndef WINUI_ERROR_H
#define WINUI_ERROR_H

#include <stdexcept>
#include <string>

namespace winui {

// An error of the window layer; its text is shown as it stands.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string &text) : std::runtime_error(text) {}
};

// A file that cannot be opened, read, created or written (wholefile.h words
// the texts of the common cases).
class FileError : public Error {
public:
    using Error::Error;
};

} // namespace winui

#endif
