// Keeps a task's secrets out of a run's output before it is shown or logged.
// eapol_test prints the password and the private key passwords it read: in
// clear text, as the bytes of one-line hex dumps ("<title> - hexdump(len=N): 70 61
// ...") and in hex-and-text dumps ("<title> - hexdump_ascii(len=N):" then
// lines of up to 16 bytes in hex and as characters), where a secret can run
// over two or more dump lines. The masker is fed the output line by line and
// holds the lines of a hex-and-text dump until the dump is complete, so that
// a secret split over its lines is masked in all of them.
//
// A run feeds it each complete line it would show (after dropping the lines
// it never shows, so that a mask cannot hide "\eapol_test.exe" from that
// rule) and calls Finish at the end report, before its closing banner.
#ifndef KESTROVANE_SECRETMASKER_H
#define KESTROVANE_SECRETMASKER_H

#include "uEapolFiles.h"
#include "uTaskRecord.h"

#include <string>
#include <vector>

// A task's secrets as the task record holds them (8-bit ANSI text); any may
// be empty, and an empty one masks nothing.
struct RunSecrets {
    std::string Password;          // edtPassword
    std::string SharedSecret;      // edtSecret
    std::string PrivateKeyPasswd;  // edtprivate_key_passwd
    std::string PrivateKey2Passwd; // edtprivate_key2_passwd
};

RunSecrets SecretsOf(const TaskRecord &r);

// What stands in place of a secret in clear text, whatever its length. In a
// dump each byte of a secret becomes "**" and its character '*', so that the
// dump keeps its columns.
extern const char kSecretMask[];

class SecretMasker {
public:
    // `toUtf8` is the conversion the configuration file's password goes
    // through, so that the masker looks for the bytes the client prints.
    SecretMasker(const RunSecrets &secrets, const AnsiToUtf8 &toUtf8);

    // One complete output line. Returns the lines ready to show now, masked,
    // in output order: mostly the line itself; nothing while a dump is still
    // open, then the whole dump at its last line.
    std::vector<std::string> Feed(const std::string &line);

    // The output has ended: the lines still held, masked.
    std::vector<std::string> Finish();

private:
    void HoldDumpLine(const std::string &line, size_t count, const std::string &bytes);
    void ReleaseDump(std::vector<std::string> &out);

    std::vector<std::string> forms_;     // the byte strings that are masked
    std::vector<std::string> dumpLines_; // the open dump's lines so far
    std::vector<size_t> dumpCounts_;     // the number of bytes on each
    std::string dumpBytes_;
    size_t dumpLeft_ = 0; // bytes of the open dump not yet seen
};

#endif
