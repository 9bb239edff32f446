// Task IDs: two numbers drawn at random and written one after the other, kept
// as text ("0123" and "123" are two different IDs).
#ifndef TASKMANAGER_TASKFILES_UTASKID_H
#define TASKMANAGER_TASKFILES_UTASKID_H

#include <functional>
#include <string>

// Draws a whole number from 0 to `maxValue` inclusive.
using TaskIdDraw = std::function<unsigned(unsigned maxValue)>;

// The upper bounds of the second number.
constexpr unsigned NewTaskSecondMax = 511;
constexpr unsigned DuplicateSecondMax = 255;

// Draws IDs until one is not `taken`: a first number 0..65534, then a second
// 0..`secondMax`, appended without a separator.
std::string DrawTaskId(const TaskIdDraw &draw, unsigned secondMax,
                       const std::function<bool(const std::string &id)> &taken);

// Whether `id` has the form of a task ID: one or more decimal digits. A task
// file's name is taken as an ID without this test; what builds a command
// line or path from an ID that came from outside checks it first.
bool IsTaskId(const std::string &id);

// The process's pseudo-random generator, seeded from the clock on first use.
unsigned ClockSeededDraw(unsigned maxValue);

#endif
