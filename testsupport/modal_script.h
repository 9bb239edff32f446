// Test helper over the modal seam: records every box, form and file dialog
// that the code under test opens and answers each from a queue.
//
//     winui::ModalScript script;          // installs the hook
//     script.answer(IDYES);               // answers the next one with Yes
//     script.answer([](winui::ModalRequest &r) { r.dialog->fileName = "C:\\a.txt"; return IDOK; });
//     ...run a handler...
//     EXPECT_EQ(script.seen().at(0).text, "Delete ...");
//
// With the queue empty a request gets its Escape answer (IDOK for a box with
// one button, IDNO for Yes/No, IDCANCEL for forms and dialogs), as if the
// user pressed Escape. The destructor removes the hook.
#ifndef TESTSUPPORT_MODAL_SCRIPT_H
#define TESTSUPPORT_MODAL_SCRIPT_H

#include "winui/modal.h"

#include <windows.h>

#include <deque>
#include <functional>
#include <vector>

namespace winui {

class ModalScript {
public:
    ModalScript() {
        SetModalHook([this](ModalRequest &req) { return take(req); });
    }
    ~ModalScript() { SetModalHook(nullptr); }
    ModalScript(const ModalScript &) = delete;
    ModalScript &operator=(const ModalScript &) = delete;

    void answer(int id) {
        answers_.push_back([id](ModalRequest &) { return id; });
    }
    void answer(std::function<int(ModalRequest &)> fn) { answers_.push_back(std::move(fn)); }

    // What was shown, in order (form and dialog pointers are only valid
    // while the request is being answered).
    const std::vector<ModalRequest> &seen() const { return seen_; }
    size_t unanswered() const { return answers_.size(); }
    void clear() {
        seen_.clear();
        answers_.clear();
    }

private:
    int take(ModalRequest &req) {
        int result;
        if (answers_.empty()) {
            result = req.kind == ModalKind::Box ? req.escapeAnswer : IDCANCEL;
        } else {
            std::function<int(ModalRequest &)> fn = std::move(answers_.front());
            answers_.pop_front();
            result = fn(req);
        }
        seen_.push_back(req);
        return result;
    }

    std::deque<std::function<int(ModalRequest &)>> answers_;
    std::vector<ModalRequest> seen_;
};

} // namespace winui

#endif
