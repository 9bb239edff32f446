/*
 * Keeps the open line and a CR flag across Feed calls; Finish must end the stream to report a last
 * unterminated line.
 */
#include "taskmanager/runner/LineSplitter.h"

void LineSplitter::Feed(const char *data, size_t size, const LineReport &report) {
    bool grew = false;
    for (size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '\0')
            continue;
        // An LF right after a CR completes a CR LF, even across reads, so it ends no second line.
        if (c == '\n' && afterCR_) {
            afterCR_ = false;
            continue;
        }
        afterCR_ = c == '\r';
        if (c == '\r' || c == '\n') {
            report(line_, otEntireLine);
            line_.clear();
            grew = false;
        } else {
            line_ += c;
            grew = true;
        }
    }
    if (grew)
        report(line_, otBeginningOfLine);
}

void LineSplitter::Finish(const LineReport &report) {
    if (!line_.empty())
        report(line_, otEntireLine);
    line_.clear();
    afterCR_ = false;
}
