/*
 * Reads the key=value lines that describe the test peers from a Linux folder, through the Z:
 * drive.
 */
#include "testsupport/peers.h"

#include <fstream>

std::map<std::string, std::string> ReadPeers(const std::string &unixFolder) {
    std::string path = "Z:" + unixFolder + "/peers.txt";
    for (char &c : path)
        if (c == '/')
            c = '\\';
    std::map<std::string, std::string> values;
    // A missing file gives an empty map. Lines are split at the first '=', lines without one are
    // skipped, and a repeated key keeps its last value.
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        size_t eq = line.find('=');
        if (eq != std::string::npos)
            values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}
