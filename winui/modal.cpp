#include "winui/modal.h"

namespace winui {

static ModalHook modalHook;
// Only the UI thread opens modal windows.
static int openModalWindows = 0;

void SetModalHook(ModalHook hook) {
    modalHook = std::move(hook);
}

bool HasModalHook() {
    return static_cast<bool>(modalHook);
}

int CallModalHook(ModalRequest &req) {
    // A copy, so that a hook which replaces itself stays alive while it runs.
    ModalHook hook = modalHook;
    return hook(req);
}

int OpenModalWindows() {
    return openModalWindows;
}

ModalWindowOpen::ModalWindowOpen() {
    ++openModalWindows;
}

ModalWindowOpen::~ModalWindowOpen() {
    --openModalWindows;
}

} // namespace winui
