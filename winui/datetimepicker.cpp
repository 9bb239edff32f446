/*
 * Creates a date and time picker that shows a short date, or, for the time kind, a time changed
 * with up-down arrows, unless its own format string replaces the display. The value goes in and
 * out as a SYSTEMTIME, and DTN_DATETIMECHANGE runs onChange.
 */
#include "winui/datetimepicker.h"

#include <commctrl.h>

namespace winui {

void DateTimePicker::create(Window &parent, const DateTimePickerSettings &s) {
    // The date classes are registered before a window of their class is created.
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_DATE_CLASSES};
    InitCommonControlsEx(&icc);
    DWORD style = WS_TABSTOP;
    style |= s.kind == DateTimeKind::Time ? (DTS_TIMEFORMAT | DTS_UPDOWN) : DTS_SHORTDATEFORMAT;
    createWindow(parent, DATETIMEPICK_CLASSA, style, 0, s.bounds, s.align, s.visible);
    if (!s.format.empty())
        SendMessageA(hwnd(), DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>(s.format.c_str()));
}

SYSTEMTIME DateTimePicker::value() const {
    SYSTEMTIME st{};
    SendMessageA(hwnd(), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    return st;
}

void DateTimePicker::setValue(const SYSTEMTIME &value) {
    // GDT_VALID sets the given time as a valid value every time.
    SendMessageA(hwnd(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&value));
}

LRESULT DateTimePicker::handleNotify(NMHDR *hdr) {
    if (hdr->code == static_cast<UINT>(DTN_DATETIMECHANGE) && onChange)
        onChange();
    return 0;
}

} // namespace winui
