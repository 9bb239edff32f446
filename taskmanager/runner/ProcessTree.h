// Ends a run's processes where no job holds them: the child and what it
// started, and what those started, found by their parent process IDs. A
// process counts as started by another only when it began after it, so that
// an ID the system gave again does not pull in a stranger (the IDs of the
// processes found stay taken while their handles are held). A process whose
// parent ended before it was found cannot be told from a stranger and is
// missed.
#ifndef KESTROVANE_PROCESSTREE_H
#define KESTROVANE_PROCESSTREE_H

#include <windows.h>

#include <string>
#include <vector>

// Ends `root` (when it still runs) and every process found started by it,
// with exit code 0, and waits for them to end. Returns the processes that
// did not end, as "<program> (process <ID>)".
std::vector<std::string> EndProcessTree(HANDLE root);

#endif
