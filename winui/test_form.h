// The form the window layer's tests build on: a tool bar with two buttons
// and a divider, a bevel, a list box filling the rest and a hidden memo.
#ifndef WINUI_TEST_FORM_H
#define WINUI_TEST_FORM_H

#include "winui/bevel.h"
#include "winui/form.h"
#include "winui/listbox.h"
#include "winui/memo.h"
#include "winui/toolbar.h"

class TestForm : public winui::Form {
public:
    explicit TestForm(const char *caption = "Controls", winui::Form *owner = nullptr) {
        winui::FormSettings s;
        s.className = "TfrmWinuiTest";
        s.caption = caption;
        s.width = 400;
        s.height = 300;
        s.owner = owner;
        create(s);
        winui::ToolBarSettings ts;
        ts.height = 39;
        ts.buttonHeight = 33;
        bar.create(*this, ts);
        first.create(bar, {.caption = "Delete  Dict", .width = 100});
        divider.create(bar, {.divider = true});
        second.create(bar, {.caption = "Help Content ", .width = 100});
        bevel.create(*this, {});
        winui::ListBoxSettings ls;
        ls.align = winui::Align::Client;
        list.create(*this, ls);
        winui::MemoSettings ms;
        ms.visible = false;
        memo.create(*this, ms);
        onCreate = [this] { created = true; };
        doCreate();
    }
    winui::ToolBar bar;
    winui::ToolButton first, divider, second;
    winui::Bevel bevel;
    winui::ListBox list;
    winui::Memo memo;
    bool created = false;
};

#endif
