// The Log View's load of a log: the text goes into the pane by pieces at
// its end, a few at a time from a timer, so that the window answers between
// them however long the log; the run banners get their colour as they go
// in, found in the text read rather than read back from the pane.
#ifndef KESTROVANE_ULOGVIEWLOAD_H
#define KESTROVANE_ULOGVIEWLOAD_H

#include "winui/rich_edit.h"
#include "winui/timer.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What marks a run banner (and any output line like it).
extern const char BannerDashes[]; // 32 dashes

struct LogPiece {
    size_t offset;
    size_t length;
    bool banner; // a whole banner line, with its line break
};

// The text, its line breaks CR LF, cut into pieces at line ends: each
// banner line a piece of its own, the other lines gathered into pieces of
// at most maxPiece bytes. A longer line is cut between characters.
std::vector<LogPiece> CutLogPieces(const std::string &text, size_t maxPiece);

class TLogViewLoad {
public:
    // The bytes of one piece: under Wine's rich edit on a busy machine a
    // 64 KB piece took up to half a second, whatever the pane held before.
    static const size_t PieceBytes = 16 * 1024;

    explicit TLogViewLoad(winui::RichEdit &pane);
    TLogViewLoad(const TLogViewLoad &) = delete;
    TLogViewLoad &operator=(const TLogViewLoad &) = delete;

    // Empties the pane (a load under way ends) and puts the text in, line
    // breaks adjusted, in the pane's colour with the banners in theirs:
    // what a short while takes now, the rest from the timer. The pane is
    // drawn once, when the whole text is in, with its end in view.
    void start(const std::string &text);
    // Ends a load under way and empties the pane, which would otherwise
    // show part of a log; without a load it does nothing.
    void abandon();
    // Puts what is left of a load under way in at once.
    void finish();
    bool busy() const { return update_.has_value(); }

private:
    // Pieces until the slice is over (at least one).
    void putPieces(DWORD sliceMs);
    void end();

    winui::RichEdit &pane_;
    std::string text_;
    std::vector<LogPiece> pieces_;
    size_t next_ = 0;
    std::optional<winui::ScopedUpdate<winui::RichEdit>> update_;
    winui::Timer timer_;
};

#endif
