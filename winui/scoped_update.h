// An update of a control (a list view, a rich edit) for as long as a scope
// lasts: the control is neither drawn nor reports changes until the scope
// ends, however it ends. An error raised in the middle therefore never
// leaves the control frozen. Updates nest.
#ifndef WINUI_SCOPED_UPDATE_H
#define WINUI_SCOPED_UPDATE_H

namespace winui {

template <class Updated> class ScopedUpdate {
public:
    explicit ScopedUpdate(Updated &control) : control_(control) { control_.beginUpdate(); }
    ~ScopedUpdate() { control_.endUpdate(); }
    ScopedUpdate(const ScopedUpdate &) = delete;
    ScopedUpdate &operator=(const ScopedUpdate &) = delete;

private:
    Updated &control_;
};

} // namespace winui

#endif
