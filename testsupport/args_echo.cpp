// Test stand-in for eapol_test.exe that prints each argument it received, as
// the ANSI bytes a Windows program sees, in hex, one per line.
#include <cstdio>
#include <cstdlib>

int main() {
    for (int i = 1; i < __argc; ++i) {
        for (const unsigned char *p = reinterpret_cast<const unsigned char *>(__argv[i]); *p; ++p)
            std::printf("%02x", *p);
        std::printf("\n");
    }
    return 0;
}
