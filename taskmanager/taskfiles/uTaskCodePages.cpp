/*
 * Builds the task's text codec from two code pages. Each value is first decoded from the ANSI page
 * into UTF-16 with invalid bytes refused. It is then encoded into the command interpreter's page
 * or into UTF-8. A failed or lossy step raises TaskValueError naming the field. Because decoding
 * comes first, a bad byte is reported before a character the target page lacks.
 */
#include "taskmanager/taskfiles/uTaskCodePages.h"

#include "taskmanager/taskfiles/uTaskErrors.h"
#include "winui/textconv.h"

#include <string>

namespace {

std::string Refusal(const char *field, const std::string &why) {
    return std::string("The ") + field + " " + why;
}

std::wstring AnsiToWideChecked(UINT codePage, const std::string &ansi, const char *field) {
    std::wstring wide;
    if (!winui::CodePageToWide(ansi, codePage, MB_ERR_INVALID_CHARS, wide))
        throw TaskValueError(Refusal(
            field, "holds bytes that are not text in the code page " + std::to_string(codePage) +
                       " (error " + std::to_string(GetLastError()) + "). Type it again."));
    return wide;
}

// UTF-8 and UTF-7 take neither WC_NO_BEST_FIT_CHARS nor a default-character
// report (the call fails with them); every other code page gets both, so that
// a character missing from it is found, not replaced.
bool IsUnicodeCodePage(UINT codePage) {
    return codePage == CP_UTF8 || codePage == CP_UTF7;
}

std::string WideToCodePageChecked(UINT codePage, const std::wstring &wide, const char *field,
                                  const char *reader) {
    // The pseudo code pages are resolved first, so IsUnicodeCodePage sees the real one: a console
    // set to UTF-8 arrives as CP_OEMCP and must still get the UTF-8 flags.
    if (codePage == CP_OEMCP)
        codePage = GetOEMCP();
    else if (codePage == CP_ACP)
        codePage = GetACP();
    const bool unicode = IsUnicodeCodePage(codePage);
    // UTF-8 gets WC_ERR_INVALID_CHARS, so an unpaired surrogate fails the call instead of being
    // replaced. UTF-7 gets no flags. Every other page gets WC_NO_BEST_FIT_CHARS, so no look-alike
    // character is chosen.
    const DWORD flags =
        codePage == CP_UTF8 ? WC_ERR_INVALID_CHARS : (unicode ? 0 : WC_NO_BEST_FIT_CHARS);
    BOOL lost = FALSE;
    std::string out;
    if (!winui::WideToCodePage(wide, codePage, flags, out, unicode ? nullptr : &lost))
        throw TaskValueError(Refusal(
            field, "cannot be written in the code page " + std::to_string(codePage) + " that " +
                       reader + " reads (error " + std::to_string(GetLastError()) + ")."));
    // The conversion succeeded, but the system put its default character in for one it lacks, so
    // the written value would differ; that is refused as well, without showing the value.
    if (lost)
        throw TaskValueError(Refusal(field, std::string("holds a character that ") + reader +
                                                " cannot read (it is missing from its code "
                                                "page). Replace it."));
    return out;
}

} // namespace

std::function<bool(unsigned char byte)> LeadBytesOf(UINT codePage) {
    return [codePage](unsigned char byte) { return IsDBCSLeadByteEx(codePage, byte) != FALSE; };
}

TaskTextCodec CodePageCodec(UINT ansiCodePage, UINT commandCodePage) {
    TaskTextCodec codec;
    codec.IsLeadByte = LeadBytesOf(ansiCodePage);
    // IsDBCSLeadByteEx knows no lead bytes of UTF-8: the characters are
    // counted as the system decodes the text.
    codec.Length = [ansiCodePage](const std::string &ansi) {
        std::wstring wide;
        // Decoded with flag 0, so invalid bytes do not fail the count. In UTF-8 the euro sign's
        // three bytes count 1 and a character beyond the first 65,536 counts 2, as a surrogate
        // pair. Only a failed call falls back to the byte count.
        return winui::CodePageToWide(ansi, ansiCodePage, 0, wide) ? wide.size() : ansi.size();
    };
    codec.ToCommand = [ansiCodePage, commandCodePage](const std::string &ansi, const char *field) {
        return WideToCodePageChecked(commandCodePage, AnsiToWideChecked(ansiCodePage, ansi, field),
                                     field, "the command interpreter");
    };
    codec.ToUtf8 = [ansiCodePage](const std::string &ansi, const char *field) {
        return WideToCodePageChecked(CP_UTF8, AnsiToWideChecked(ansiCodePage, ansi, field), field,
                                     "eapol_test");
    };
    return codec;
}
