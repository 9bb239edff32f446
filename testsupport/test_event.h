// A named event of the test process's own, which the stand-in child
// (run_child.cpp: wait:NAME, set:NAME) waits for or sets.
#ifndef TESTSUPPORT_TEST_EVENT_H
#define TESTSUPPORT_TEST_EVENT_H

#include "winui/handles.h"

#include <windows.h>

#include <string>

class TestEvent {
public:
    TestEvent() {
        static unsigned counter = 0;
        name_ = "KestrovaneTest-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(++counter);
        handle_ = winui::KernelHandle(CreateEventA(nullptr, TRUE, FALSE, name_.c_str()));
    }
    TestEvent(const TestEvent &) = delete;
    TestEvent &operator=(const TestEvent &) = delete;

    const std::string &Name() const { return name_; }
    void Set() { SetEvent(handle_.Get()); }
    // False when nothing set it within 30 s: the other side is held up.
    bool WaitSet() { return WaitForSingleObject(handle_.Get(), 30000) == WAIT_OBJECT_0; }
    bool IsSet() const { return WaitForSingleObject(handle_.Get(), 0) == WAIT_OBJECT_0; }

private:
    std::string name_;
    winui::KernelHandle handle_;
};

#endif
