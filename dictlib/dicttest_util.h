// Fixture helpers of the dictionary library's tests: a fresh folder per test
// with dictionary files written into it, and a library emptied around each
// test.
#ifndef DICTLIB_DICTTEST_UTIL_H
#define DICTLIB_DICTTEST_UTIL_H

#include "dictlib/dict.h"
#include "dictlib/dictalloc.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#ifdef _WIN32
#include <process.h>
#define dicttest_getpid _getpid
#else
#include <unistd.h>
#define dicttest_getpid getpid
#endif

namespace dicttest {

namespace fs = std::filesystem;

// A folder of its own for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() {
        static int serial = 0;
        long long now = (long long)std::chrono::steady_clock::now().time_since_epoch().count();
        std::string name = "dicttest-" + std::to_string((long long)dicttest_getpid()) + "-" +
                           std::to_string(++serial) + "-" + std::to_string(now % 1000000);
        root_ = fs::temp_directory_path() / name;
        fs::create_directories(root_);
        path_ = root_.string();
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    // The folder as dict_init gets it: no trailing separator.
    const std::string &path() const { return path_; }
    // The path the library forms for a file of this folder.
    std::string file(const std::string &name) const { return path_ + "/" + name; }

    // Writes the bytes as they are (no line-end translation).
    void write(const std::string &name, const std::string &content) const {
        std::ofstream out(fs::path(path_) / name, std::ios::binary | std::ios::trunc);
        out.write(content.data(), (std::streamsize)content.size());
        ASSERT_TRUE(out.good()) << name;
    }

    // Moves the file's modification time by the given number of seconds.
    void touch(const std::string &name, int seconds) const {
        fs::path p = fs::path(path_) / name;
        fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(seconds));
    }

private:
    fs::path root_;
    std::string path_;
};

// Replaces every "%P" in a message pattern by the path.
inline std::string with_path(const std::string &pattern, const std::string &path) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); i++) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'P') {
            out += path;
            i++;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// Every test starts and ends with an empty library and a heap that never fails.
class DictTest : public ::testing::Test {
protected:
    void SetUp() override {
        dict_alloc_fail_after(-1);
        dict_clear();
    }
    void TearDown() override {
        dict_alloc_fail_after(-1);
        dict_clear();
    }

    // Writes `top.dict` with the text and loads it from the folder.
    int load(const std::string &text) {
        dir.write("top.dict", text);
        return dict_init(dir.path().c_str(), "top.dict");
    }
    std::string top() const { return dir.file("top.dict"); }

    TempDir dir;
};

} // namespace dicttest

#endif
