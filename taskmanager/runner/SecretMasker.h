// Keeps a task's secrets out of a run's output before it is shown or logged.
// eapol_test prints the password and the private key passwords it read: in
// clear text, as the bytes of one-line hex dumps ("<title> - hexdump(len=N): 70 61
// ...") and in hex-and-text dumps ("<title> - hexdump_ascii(len=N):" then
// lines of up to 16 bytes in hex and as characters), where a secret can run
// over two or more dump lines. The masker is fed the output line by line and
// holds the lines of a hex-and-text dump until the dump is complete, so that
// a secret split over its lines is masked in all of them.
//
// A foreign line within a dump sends the dump's lines so far out, masked as
// far as they go (bytes at their end that begin a secret included); its
// later lines are masked with the bytes shown before in view. Dump lines
// without a header are held up to a dump's last line and masked alike, bytes
// at their start that end a secret included. In every line a secret's
// unspaced hex form is masked too.
//
// A run feeds it each complete line it would show (after dropping the lines
// it never shows, so that a mask cannot hide "\eapol_test.exe" from that
// rule) and calls Finish at the end report, before its closing banner.
#ifndef KESTROVANE_SECRETMASKER_H
#define KESTROVANE_SECRETMASKER_H

#include <cstddef>
#include <string>
#include <vector>

// What stands in place of a secret in clear text, whatever its length. In a
// dump each byte of a secret becomes "**" and its character '*', so that the
// dump keeps its columns.
extern const char kSecretMask[];

class SecretMasker {
public:
    // `secrets`: the byte strings to keep out, each in every form the client
    // may print it (taskfiles' TaskRunSecrets gives them); empty ones mask
    // nothing. Each is also masked in its unspaced hex form.
    explicit SecretMasker(const std::vector<std::string> &secrets);

    // One complete output line. Returns the lines ready to show now, masked,
    // in output order: mostly the line itself; nothing while a dump is still
    // open, then the whole dump at its last line.
    std::vector<std::string> Feed(const std::string &line);

    // The output has ended: the lines still held, masked.
    std::vector<std::string> Finish();

private:
    void Hold(const std::string &line, size_t count, const std::string &bytes);
    void Release(std::vector<std::string> &out, bool mayGoOn);

    std::vector<std::string> forms_; // the byte strings that are masked
    size_t longestForm_ = 0;
    std::vector<std::string> held_;  // the open dump's lines not yet sent out
    std::vector<size_t> heldCounts_; // the number of bytes on each
    std::string heldBytes_;
    bool headerless_ = false; // the held lines came without a header
    size_t dumpLeft_ = 0;     // bytes of the announced dump not yet seen
    // The last bytes the announced dump showed before a foreign line broke
    // in, which a secret may run on from.
    std::string shownBefore_;
};

#endif
