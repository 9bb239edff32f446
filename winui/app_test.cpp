#include "app.h"
#include "modal_script.h"
#include "test_form.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>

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

} // namespace
