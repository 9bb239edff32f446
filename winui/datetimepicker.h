// Date and time picker: a date (short date format, with a drop-down month
// calendar) or a time of day (with arrows), as the system's picker shows it.
#ifndef WINUI_DATETIMEPICKER_H
#define WINUI_DATETIMEPICKER_H

#include "winui/control.h"

#include <functional>
#include <string>

namespace winui {

enum class DateTimeKind { Date, Time };

struct DateTimePickerSettings {
    Bounds bounds{};
    Align align = Align::None;
    bool visible = true;
    DateTimeKind kind = DateTimeKind::Date;
    // A picture as the picker takes it ("h:mm tt"); empty: the system's.
    std::string format{};
};

class DateTimePicker : public Control {
public:
    void create(Window &parent, const DateTimePickerSettings &settings);

    // The date and time the picker shows.
    SYSTEMTIME value() const;
    // Does not run onChange, as only the user's change does.
    void setValue(const SYSTEMTIME &value);

    // The user changed the date or time (DTN_DATETIMECHANGE).
    std::function<void()> onChange;

    LRESULT handleNotify(NMHDR *hdr) override;
};

} // namespace winui

#endif
