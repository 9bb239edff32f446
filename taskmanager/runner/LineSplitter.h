// Splits a child's output stream, read piece by piece, into the lines a run
// reports. Lines end at LF, CR or CR LF (also when the CR ends one read and
// the LF starts the next); line ends do not belong to the lines and zero
// bytes are dropped.
#ifndef KESTROVANE_LINESPLITTER_H
#define KESTROVANE_LINESPLITTER_H

#include <cstddef>
#include <functional>
#include <string>

// otEntireLine: a complete line. otBeginningOfLine: the beginning of a line
// that has not ended yet; the whole line follows later as otEntireLine.
enum TOutputType { otEntireLine, otBeginningOfLine };

using LineReport = std::function<void(const std::string &line, TOutputType outputType)>;

class LineSplitter {
public:
    // One read's bytes: reports each line ended in them, then the beginning
    // of a line still open at the end of the read when the read added to it.
    void Feed(const char *data, size_t size, const LineReport &report);

    // The stream has ended: reports an unfinished last line, whole.
    void Finish(const LineReport &report);

private:
    std::string line_;     // the open line's bytes so far
    bool afterCR_ = false; // the last byte taken was a CR: an LF next belongs to it
};

#endif
