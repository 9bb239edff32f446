#include "taskmanager/program/uLogViewLoad.h"

#include "taskmanager/program/uRunBanner.h"
#include "winui/textfile.h"

#include <windows.h>

#include <algorithm>

const char BannerDashes[] = "--------------------------------";

namespace {

// Work per timer tick: pieces until the slice is over (at least one); the
// timer comes back after input and painting have been served.
const DWORD SliceMs = 50;
const UINT TickMs = 1;

// Where a piece of a line too long for one piece ends: on a character's
// end, so that no double-byte character is split between two pieces.
size_t CharacterCut(const std::string &text, size_t from, size_t maxPiece) {
    const char *start = text.c_str() + from;
    const char *p = start;
    while (static_cast<size_t>(p - start) < maxPiece) {
        const char *next = CharNextExA(CP_ACP, p, 0);
        if (next == p || static_cast<size_t>(next - start) > maxPiece)
            break;
        p = next;
    }
    return p == start ? from + 1 : from + static_cast<size_t>(p - start);
}

} // namespace

std::vector<LogPiece> CutLogPieces(const std::string &text, size_t maxPiece) {
    std::vector<LogPiece> pieces;
    size_t gathered = 0; // start of the plain lines not yet in a piece
    auto flush = [&](size_t upTo) {
        while (gathered < upTo) {
            size_t end =
                upTo - gathered <= maxPiece ? upTo : CharacterCut(text, gathered, maxPiece);
            pieces.push_back({gathered, end - gathered, false});
            gathered = end;
        }
    };
    size_t line = 0;
    while (line < text.size()) {
        size_t brk = text.find("\r\n", line);
        size_t next = brk == std::string::npos ? text.size() : brk + 2;
        const size_t lineEnd = brk == std::string::npos ? text.size() : brk;
        if (std::search(text.begin() + static_cast<std::ptrdiff_t>(line),
                        text.begin() + static_cast<std::ptrdiff_t>(lineEnd), BannerDashes,
                        BannerDashes + sizeof BannerDashes - 1) !=
            text.begin() + static_cast<std::ptrdiff_t>(lineEnd)) {
            flush(line);
            pieces.push_back({line, next - line, true});
            gathered = next;
        } else if (next - gathered > maxPiece && line > gathered) {
            // The line would make the gathered piece too long: the piece
            // ends before it.
            flush(line);
        }
        line = next;
    }
    flush(text.size());
    return pieces;
}

TLogViewLoad::TLogViewLoad(winui::RichEdit &pane) : pane_(pane) {
    timer_.setInterval(TickMs);
    timer_.onTimer = [this] { putPieces(SliceMs); };
}

void TLogViewLoad::start(const std::string &text) {
    abandon();
    pane_.clear();
    text_ = winui::AdjustLineBreaks(text);
    pieces_ = CutLogPieces(text_, PieceBytes);
    next_ = 0;
    update_.emplace(pane_);
    putPieces(SliceMs);
    if (busy())
        timer_.setEnabled(true);
}

void TLogViewLoad::abandon() {
    if (!busy())
        return;
    pane_.clear();
    end();
}

void TLogViewLoad::finish() {
    if (busy())
        putPieces(INFINITE);
}

void TLogViewLoad::putPieces(DWORD sliceMs) {
    const ULONGLONG began = GetTickCount64();
    while (next_ < pieces_.size()) {
        const LogPiece &piece = pieces_[next_];
        pane_.appendText(text_.substr(piece.offset, piece.length),
                         piece.banner ? BannerColor : winui::RichEdit::PaneColor);
        ++next_;
        if (sliceMs != INFINITE && GetTickCount64() - began >= sliceMs)
            break;
    }
    if (next_ < pieces_.size())
        return;
    pane_.scrollToEnd();
    end();
}

void TLogViewLoad::end() {
    timer_.setEnabled(false);
    text_ = std::string();
    pieces_ = std::vector<LogPiece>();
    next_ = 0;
    // Drawn now, once.
    update_.reset();
}
