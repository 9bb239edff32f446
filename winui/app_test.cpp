#include "app.h"
#include "modal_script.h"
#include "test_form.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(Application, TitleFromExePath) {
    const struct {
        const char *path;
        const char *title;
    } cases[] = {
        {"C:\\Program Files\\Q\\LOMVARDI.EXE", "Lomvardi"},
        {"C:\\x\\kestrovane.exe", "kestrovane"},
        {"D:\\a.b\\My.Tool.exe", "My"},
        {"plain", "plain"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(winui::TitleFromExePath(c.path), c.title) << c.path;
}

TEST(Application, DefaultErrorBoxShowsTheTextAndTheProgramGoesOn) {
    winui::app().setTitle("Error Test");
    winui::ModalScript script;
    bool after = false;
    winui::app().guard([] { throw std::runtime_error("Cannot open file C:\\x.txt"); });
    winui::app().guard([] { throw 42; });
    winui::app().guard([&] { after = true; });
    EXPECT_TRUE(after);
    ASSERT_EQ(script.seen().size(), 2u);
    EXPECT_EQ(script.seen()[0].caption, "Error Test");
    EXPECT_EQ(script.seen()[0].text, "Cannot open file C:\\x.txt");
    EXPECT_EQ(script.seen()[0].icon, winui::BoxIcon::Error);
    EXPECT_EQ(script.seen()[0].buttons, winui::BoxButtons::Ok);
    EXPECT_EQ(script.seen()[1].text, "");
}

TEST(Application, ErrorInAHandlerDuringDispatchGoesToTheErrorBox) {
    winui::app().setTitle("Dispatch Test");
    winui::ModalScript script;
    TestForm form("Test Form");
    EXPECT_TRUE(form.created);
    int clicks = 0;
    form.first.onClick = [&] {
        ++clicks;
        throw std::runtime_error("handler failed");
    };
    form.first.click();
    form.first.click();
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(script.seen().size(), 2u);
    EXPECT_EQ(script.seen()[1].caption, "Dispatch Test");
    EXPECT_EQ(script.seen()[1].text, "handler failed");
}

TEST(Application, ModalFormThroughTheSeamIsFilledAndAnswered) {
    winui::ModalScript script;
    TestForm form("Test Form");
    script.answer([](winui::ModalRequest &r) {
        auto *f = static_cast<TestForm *>(r.form);
        f->memo.setText("typed");
        return IDOK;
    });
    EXPECT_EQ(form.showModal(), IDOK);
    EXPECT_EQ(form.memo.text(), "typed");
    ASSERT_EQ(script.seen().size(), 1u);
    EXPECT_EQ(script.seen()[0].kind, winui::ModalKind::Form);
    EXPECT_EQ(script.seen()[0].caption, "Test Form");
}

TestForm *closingForm;
void CALLBACK CloseModalForm(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    closingForm->close();
}

TEST(Application, RealModalLoopEndsWhenTheFormIsClosed) {
    ASSERT_FALSE(winui::HasModalHook());
    TestForm form("Test Form");
    closingForm = &form;
    SetTimer(nullptr, 0, 50, CloseModalForm);
    EXPECT_EQ(form.showModal(), IDCANCEL);
    EXPECT_FALSE(IsWindowVisible(form.hwnd()));
    EXPECT_NE(form.hwnd(), nullptr); // a modal close hides, it does not destroy
}

// A modal form opened while another is modal runs a loop of its own inside
// the outer one; its owner stays disabled until it closes, and the outer
// loop then goes on until its own form closes.
struct Nesting {
    TestForm *outer = nullptr;
    TestForm *inner = nullptr;
    std::vector<std::string> events;
} nesting;

std::string OuterState() {
    return IsWindowEnabled(nesting.outer->hwnd()) ? "outer enabled" : "outer disabled";
}

void CALLBACK CloseOuter(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    nesting.events.push_back("close outer");
    nesting.outer->close();
}

void CALLBACK CloseInner(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    nesting.events.push_back("close inner, " + OuterState());
    nesting.inner->close();
}

void CALLBACK OpenInner(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    SetTimer(nullptr, 0, 30, CloseInner);
    int result = nesting.inner->showModal();
    nesting.events.push_back("inner ended " + std::to_string(result) + ", " + OuterState());
    SetTimer(nullptr, 0, 30, CloseOuter);
}

TEST(Application, RealModalLoopsNest) {
    ASSERT_FALSE(winui::HasModalHook());
    TestForm outer("Outer");
    TestForm inner("Inner", &outer);
    nesting = {&outer, &inner, {}};
    SetTimer(nullptr, 0, 30, OpenInner);
    EXPECT_EQ(outer.showModal(), IDCANCEL);
    EXPECT_EQ(nesting.events,
              (std::vector<std::string>{
                  "close inner, outer disabled",
                  "inner ended " + std::to_string(IDCANCEL) + ", outer enabled", "close outer"}));
}

} // namespace
