// Text forms of task values in the task file that the ini format cannot hold
// as they stand: comments with line breaks, protected secrets, and the
// integer reading of the phase-1 list indexes.
#ifndef TASKMANAGER_TASKFILES_UTASKFORMAT_H
#define TASKMANAGER_TASKFILES_UTASKFORMAT_H

#include <string>

// A comment holding a line break (pasted into the memo) is stored as one ini
// value: the mark CommentMark, then the text with backslash, CR, LF and other
// control characters escaped. Any other comment is stored as it stands.
extern const char CommentMark[];
std::string EncodeComment(const std::string &comment);
std::string DecodeComment(const std::string &stored);

// A protected secret is stored as SecretMark followed by the protected bytes
// in base64; a value without the mark is a clear value from an older file.
extern const char SecretMark[];
bool IsProtectedText(const std::string &stored);
std::string Base64Encode(const std::string &bytes);
bool Base64Decode(const std::string &text, std::string &bytes);

// The value of a hex digit of either case, -1 for any other character.
int HexDigitValue(char c);

// Bytes as unspaced hex, two digits a byte, in lower or upper case.
std::string HexText(const std::string &bytes, bool upperCase);

// Reads a decimal integer (winui::ParseDecimalInt, blanks refused), throwing
// TaskValueError "'%s' is not a valid integer value".
int StrToInt(const std::string &text);

#endif
