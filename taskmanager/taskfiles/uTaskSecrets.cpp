/*
 * Turns a secret into its stored form and back with the Windows data-protection API. ProtectSecret
 * encrypts the secret for the whole machine and returns SecretMark followed by the base64 of the
 * encrypted blob. OpenSecret checks for the mark, decodes the base64 and decrypts the blob. Text
 * without the mark passes through OpenSecret unchanged.
 */
#include "taskmanager/taskfiles/uTaskSecrets.h"

#include "taskmanager/taskfiles/uTaskErrors.h"
#include "taskmanager/taskfiles/uTaskFormat.h"

#include <windows.h>

#include <wincrypt.h>

std::string ProtectSecret(const std::string &clear) {
    // An empty secret makes no blob and stays empty; OpenSecret then reads it back as an empty
    // clear value.
    if (clear.empty())
        return std::string();
    DATA_BLOB in;
    in.pbData = reinterpret_cast<BYTE *>(const_cast<char *>(clear.data()));
    // The length comes from size(), not from a terminator, so zero bytes inside the secret are
    // protected too.
    in.cbData = static_cast<DWORD>(clear.size());
    DATA_BLOB out = {};
    // LOCAL_MACHINE lets any user of the machine open the result. UI_FORBIDDEN makes the call fail
    // instead of showing a prompt, and the system error number then goes into the message.
    if (!CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr,
                          CRYPTPROTECT_LOCAL_MACHINE | CRYPTPROTECT_UI_FORBIDDEN, &out))
        throw TaskFileError("Unable to protect a secret of the task (error " +
                            std::to_string(GetLastError()) + ")");
    std::string blob(reinterpret_cast<const char *>(out.pbData), out.cbData);
    // The system-allocated output is copied into `blob` before it is wiped and handed back with
    // LocalFree.
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return SecretMark + Base64Encode(blob);
}

bool OpenSecret(const std::string &stored, std::string &clear) {
    // Clearing first means every false return leaves `clear` empty.
    clear.clear();
    if (!IsProtectedText(stored)) {
        clear = stored;
        return true;
    }
    std::string blob;
    // A value that does not decode, or has nothing after the mark, fails before the API is called.
    if (!Base64Decode(stored.substr(std::char_traits<char>::length(SecretMark)), blob) ||
        blob.empty())
        return false;
    DATA_BLOB in;
    in.pbData = reinterpret_cast<BYTE *>(&blob[0]);
    in.cbData = static_cast<DWORD>(blob.size());
    DATA_BLOB out = {};
    // This fails for a blob made on another machine or altered since, and `clear` is still empty
    // then.
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                            &out))
        return false;
    clear.assign(reinterpret_cast<const char *>(out.pbData), out.cbData);
    SecureZeroMemory(out.pbData, out.cbData);
    LocalFree(out.pbData);
    return true;
}
