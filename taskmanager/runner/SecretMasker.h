// Keeps a task's secrets out of a run's output before it is shown or logged,
// and changes nothing else.
//
// eapol_test prints the secrets it read: in clear text, as the bytes of
// one-line hex dumps ("<title> - hexdump(len=N): 70 61 ..."), in hex-and-text
// dumps ("<title> - hexdump_ascii(len=N):" then lines of up to 16 bytes in hex
// and as characters), where a secret can run over two or more dump lines, and
// in the unspaced hex of RADIUS attributes, where a long EAP response is split
// over two or more EAP-Message attributes, each on its own "Value:" line, and
// escaped in RADIUS text attributes ("Value: 'M\xc3\xa9 \"\\'"). The
// masker is fed the output line by line and holds the lines of a hex-and-text
// dump, and the EAP-Message attributes of a RADIUS message, until they are
// complete, so that a secret split over lines is masked in all of them.
//
// Hex text is read as bytes from the start of each run of hex digits, so a
// secret is found in hex only on whole bytes. A secret of up to
// kShortSecretBytes bytes is masked only where the client prints a secret
// value, or an identity the user gave that is wholly the secret, and in a
// dump only on the bytes where it stands (see SecretMasker.cpp); a longer one
// everywhere. The client's verdict line
// ("SUCCESS", "FAILURE") is never changed.
//
// A foreign line within a dump sends the dump's lines so far out, masked as
// far as they go (bytes at their end that begin a secret included); its
// later lines are masked with the bytes shown before in view. Dump lines
// without a header are held up to a dump's last line and masked alike, bytes
// at their start that end a secret included.
//
// A run feeds it each complete line of the client's output it would show
// (after dropping the lines it never shows, so that a mask cannot hide
// "\eapol_test.exe" from that rule) and calls Finish at the end report; the
// program's own banners never pass through it.
#ifndef KESTROVANE_SECRETMASKER_H
#define KESTROVANE_SECRETMASKER_H

#include <cstddef>
#include <string>
#include <vector>

// What stands in place of a secret in clear text, whatever its length. In hex
// each byte of a secret becomes "**" and, in a dump, its character '*', so
// that the line keeps its columns.
extern const char kSecretMask[];

// The longest secret (in bytes) that is masked only where the client prints
// a secret value: texts this short are the client's own words and hex bytes
// all over a run's output (see SecretMasker.cpp).
extern const size_t kShortSecretBytes;

class SecretMasker {
public:
    // `secrets`: the byte strings to keep out, each in every form the client
    // may print it (taskfiles' TaskRunSecrets gives them); empty ones mask
    // nothing. Each is also found as hex text, on whole bytes.
    explicit SecretMasker(const std::vector<std::string> &secrets);

    // One complete output line. Returns the lines ready to show now, masked,
    // in output order: mostly the line itself; nothing while a dump or a
    // RADIUS message's EAP-Message attributes are still open, then all of
    // them at once.
    std::vector<std::string> Feed(const std::string &line);

    // The output has ended: the lines still held, masked.
    std::vector<std::string> Finish();

    struct Form {
        std::string bytes;
        bool isShort;   // masked only where the client prints a secret value
        bool isHexText; // a secret's hex digits, found in hex text on whole bytes
    };

private:
    // A held line and where it shows each of its bytes: the two hex digits
    // at hexAt[n], and the character at textAt + n when it has a text column.
    struct HeldLine {
        std::string text;
        std::vector<size_t> hexAt;
        size_t textAt;
    };

    void FeedDumpLine(const std::string &line, const std::string &bytes,
                      std::vector<std::string> &out);
    void Hold(HeldLine line, const std::string &bytes);
    void Release(std::vector<std::string> &out, bool mayGoOn);
    std::string MaskLine(const std::string &line, bool userNameValue = false) const;

    std::vector<Form> forms_;
    size_t longestForm_ = 0;
    std::vector<HeldLine> held_;
    std::string heldBytes_;
    bool holdingAttributes_ = false; // held_ are EAP-Message attributes, not a dump
    bool headerless_ = false;        // the held dump lines came without a header
    size_t dumpLeft_ = 0;            // bytes of the announced dump not yet seen
    std::string dumpTitle_;          // the announced dump's title
    bool dumpShowsSecret_ = false;   // its title is of a secret value
    bool afterUserName_ = false;     // the last line began a User-Name attribute
    // The last bytes the announced dump showed before a foreign line broke
    // in, which a secret may run on from.
    std::string shownBefore_;
};

#endif
