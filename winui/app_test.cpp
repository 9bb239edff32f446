/*
 * Tests of the application object: the title taken from the program path, errors escaping guarded
 * calls going to the default error box, a modal form answered through the test seam, and real
 * modal loops driven by thread timers. SetTimer with no window calls its callback from whichever
 * loop is running, so each callback acts inside the modal loop opened before it fired. Because
 * those callbacks get no context of their own, the globals closingForm, nesting and sessionEnd
 * carry the forms and record what happened. Each callback kills its own timer first, since a
 * thread timer repeats until killed.
 */
#include "testsupport/modal_script.h"
#include "winui/app.h"
#include "winui/msgbox.h"
#include "winui/test_form.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Only the part after the last backslash, slash or colon counts, so the dot in "a.b" is passed
// over and "My.Tool.exe" is cut at its first dot to "My". "LOMVARDI.EXE" becomes "LOMVARDI", then
// everything after the first letter is lowered, giving "Lomvardi".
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
    // The std::exception's text becomes the box text; the int thrown next is caught by the
    // catch-all and gives an empty text, checked at the end of this test.
    winui::app().guard([] { throw std::runtime_error("Cannot open file C:\\x.txt"); });
    winui::app().guard([] { throw 42; });
    winui::app().guard([&] { after = true; });
    EXPECT_TRUE(after);
    // Two boxes, not three: the third call throws nothing, runs to its end and opens no box.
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
    // Both clicks reach the handler and each throw becomes one recorded box, so the handler's
    // error stops neither the click nor the form.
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
    // The answer stands in for the user: r.form is the form being shown, so the callback can fill
    // its memo, and the IDOK it returns is what showModal gives back.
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
    // The id received is the one the system assigned to this thread timer; killing it keeps the
    // close to a single call.
    KillTimer(nullptr, id);
    closingForm->close();
}

TEST(Application, RealModalLoopEndsWhenTheFormIsClosed) {
    ASSERT_FALSE(winui::HasModalHook());
    TestForm form("Test Form");
    closingForm = &form;
    // The timer fires 50 ms later inside showModal's own loop, and closing with no modal result
    // set makes showModal return IDCANCEL.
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
    // The close timer must be armed before showModal, which blocks; it then fires inside the inner
    // loop. CloseOuter is armed only after the inner loop returns, so the outer form closes last.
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
    // While the inner form is open its owner is disabled; once it ends with IDCANCEL the owner is
    // enabled again before the outer loop goes on.
    EXPECT_EQ(nesting.events,
              (std::vector<std::string>{
                  "close inner, outer disabled",
                  "inner ended " + std::to_string(IDCANCEL) + ", outer enabled", "close outer"}));
}

// The end of the session, as Windows tells it to every top-level window
// once all of them agreed to the log-off query.
enum class Waiting { Nothing, Box, ModalForm };
struct SessionEnd {
    TestForm *main = nullptr;
    TestForm *dialog = nullptr;
    Waiting waiting = Waiting::Nothing; // what waits for the user meanwhile
    // Passed as WM_ENDSESSION's wParam: TRUE ends the session, FALSE calls it off after the query.
    WPARAM ending = TRUE;
    LRESULT queryAnswer = 0;
    bool endingBegun = false; // the program began to end at WM_ENDSESSION
    int waitAnswer = -1;      // what the box or form the user saw answered
} sessionEnd;

void CALLBACK EndTheSession(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    HWND main = sessionEnd.main->hwnd();
    // Both messages are sent to the main window directly and in the system's order, the query
    // first; the answer to the query is kept for the check after run().
    sessionEnd.queryAnswer = SendMessageA(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
    SendMessageA(main, WM_ENDSESSION, sessionEnd.ending, ENDSESSION_LOGOFF);
    sessionEnd.endingBegun = winui::app().terminating();
    if (sessionEnd.endingBegun)
        return;
    // Still going: the user answers, then the window closes.
    if (sessionEnd.waiting == Waiting::Box)
        PostMessageA(FindWindowA("#32770", "Session Test Box"), WM_COMMAND, IDNO, 0);
    else if (sessionEnd.waiting == Waiting::ModalForm)
        sessionEnd.dialog->close();
    else
        sessionEnd.main->close();
}

// Opens what waits for the user, and the session ends meanwhile.
void CALLBACK WaitForTheUser(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    // Armed before the box or form opens, because both block; the end of the session then comes
    // from inside their loops.
    SetTimer(nullptr, 0, 50, EndTheSession);
    if (sessionEnd.waiting == Waiting::Nothing)
        return;
    if (sessionEnd.waiting == Waiting::Box) {
        winui::ModalRequest box;
        box.caption = "Session Test Box";
        box.text = "Go on?";
        box.buttons = winui::BoxButtons::YesNo;
        sessionEnd.waitAnswer = winui::ShowBox(box);
    } else {
        sessionEnd.waitAnswer = sessionEnd.dialog->showModal();
    }
    // When the session ended the program, run()'s loop ends by itself, so the main form is closed
    // only when it did not.
    if (!winui::app().terminating())
        sessionEnd.main->close(); // the program goes on until its window closes
}

TEST(Application, EndOfTheSessionEndsTheProgramWithoutWaitingForTheUser) {
    ASSERT_FALSE(winui::HasModalHook());
    const struct {
        const char *name;
        Waiting waiting;
        WPARAM ending; // FALSE: the log-off was called off after the query
        bool ends;
    } cases[] = {
        {"idle", Waiting::Nothing, TRUE, true},
        {"a question open", Waiting::Box, TRUE, true},
        {"a modal form open", Waiting::ModalForm, TRUE, true},
        {"log-off called off", Waiting::Box, FALSE, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestForm main("Session Test");
        TestForm dialog("Session Test Dialog", &main);
        sessionEnd = {&main, &dialog, c.waiting, c.ending, 0, false, -1};
        winui::app().setMainForm(&main);
        SetTimer(nullptr, 0, 1, WaitForTheUser);
        // The result is 0 both ways: after the quit message terminate() posts, and after the main
        // form is closed.
        EXPECT_EQ(winui::app().run(), 0);
        // main is destroyed at the end of each pass, so it must not stay the main form for the
        // next case.
        winui::app().setMainForm(nullptr);

        EXPECT_EQ(sessionEnd.queryAnswer, TRUE);
        EXPECT_EQ(sessionEnd.endingBegun, c.ends);
        if (c.waiting == Waiting::Box) {
            EXPECT_EQ(sessionEnd.waitAnswer, IDNO); // as if the user had said no
        }
        if (c.waiting == Waiting::ModalForm) {
            // The form's loop was left because the program began to end, so showModal returns 0,
            // not a button's answer.
            EXPECT_EQ(sessionEnd.waitAnswer, 0); // no answer given
        }
    }
}

} // namespace
