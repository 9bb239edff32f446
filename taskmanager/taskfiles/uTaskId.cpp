/*
 * Draws task IDs by joining two random numbers as text until one is free, checks that a string is
 * all digits, and gives a clock-seeded source of draws.
 */
#include "taskmanager/taskfiles/uTaskId.h"

#include <chrono>
#include <random>

std::string DrawTaskId(const TaskIdDraw &draw, unsigned secondMax,
                       const std::function<bool(const std::string &id)> &taken) {
    for (;;) {
        unsigned first = draw(65534);
        unsigned second = draw(secondMax);
        // The check is on the text: 1 then 23 and 12 then 3 both give "123".
        std::string id = std::to_string(first) + std::to_string(second);
        if (!taken(id))
            return id;
    }
}

bool IsTaskId(const std::string &id) {
    if (id.empty())
        return false;
    for (char c : id)
        if (c < '0' || c > '9')
            return false;
    return true;
}

unsigned ClockSeededDraw(unsigned maxValue) {
    // The engine is seeded only on the first call and then shared by later calls. For maxValue 3,
    // a value from 0 to 3 is returned.
    static std::mt19937 engine(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<unsigned> dist(0, maxValue);
    return dist(engine);
}
