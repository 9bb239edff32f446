#include "winui/modal.h"

namespace winui {

static ModalHook modalHook;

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

} // namespace winui
