#include "dictmanager/Lomvardi.h"

#include "dictmanager/Dictmain.h"
#include "dictmanager/Uglobal.h"
#include "winui/app.h"
#include "winui/folders.h"
#include "winui/handles.h"
#include "winui/msgbox.h"
#include "winui/system.h"

#include <windows.h>

#include <shellapi.h>

#include <memory>
#include <vector>

static const char MutexName[] = "Lomvardi.exe";

// One shell move of one path, as a list holding that path.
static void ShellMoveOne(const std::string &source, const std::string &target) {
    std::string from = source;
    from.append(2, '\0');
    std::string to = target;
    to.append(2, '\0');
    SHFILEOPSTRUCTA op{};
    op.hwnd = nullptr;
    op.wFunc = FO_MOVE;
    op.pFrom = from.c_str();
    op.pTo = to.c_str();
    op.fFlags = 0;
    SHFileOperationA(&op);
}

void ShellMoveFiles(const std::string &source, const std::string &target) {
    size_t cut = source.find_last_of('\\');
    std::string last = cut == std::string::npos ? source : source.substr(cut + 1);
    // Moved on its own, a match takes the target's name when the target is
    // no folder, and the next match replaces it: only the shell itself may
    // handle a pattern aimed at a missing folder or at a file.
    if (source.empty() || last.find_first_of("*?") == std::string::npos ||
        !winui::FolderExists(target)) {
        ShellMoveOne(source, target);
        return;
    }
    // Wine's shell fails a pattern that matches two or more files, so the
    // pattern is expanded here and each match moved on its own. The shell
    // still asks before replacing a file and reports its own errors.
    std::string folder = source.substr(0, cut + 1);
    std::vector<std::string> names;
    { // the search ends before the first move
        WIN32_FIND_DATAA found;
        winui::FindHandle find(FindFirstFileA(source.c_str(), &found));
        if (!find)
            return;
        do {
            std::string name = found.cFileName;
            if (name != "." && name != "..")
                names.push_back(name);
        } while (FindNextFileA(find.Get(), &found));
    }
    for (const std::string &name : names)
        ShellMoveOne(folder + name, target);
}

static void Startup(const StartupFolders &folders, winui::KernelHandle &mutex) {
    if (winui::KernelHandle(OpenMutexA(0, FALSE, MutexName))) {
        winui::ShowMessage("Application Already Running");
        return;
    }
    mutex = winui::KernelHandle(CreateMutexA(nullptr, TRUE, MutexName));

    std::string commonAppData =
        folders.commonAppData.empty() ? winui::CommonAppDataFolder() : folders.commonAppData;
    WorkDir = winui::FormWorkFolder(commonAppData + "\\Quintarel", "Create directory");
    winui::CreateMissingFolderOrSay(WorkDir + "dictionary", "Create dictionary directory");

    std::string program =
        folders.programFolder.empty() ? winui::ProgramFolder() : folders.programFolder;
    std::string oldFolder = program + "dictionary";
    if (winui::FolderExists(oldFolder)) {
        ShellMoveFiles(oldFolder + "\\*.*", WorkDir + "dictionary");
        RemoveDirectoryA(oldFolder.c_str());
    }

    winui::app().setTitle("Dictionary Manager");
    auto form = std::make_unique<TfrmDictMain>();
    frmDictMain = form.get();
    winui::app().setMainForm(form.get());
    winui::app().run();
}

int LomvardiMain(const StartupFolders &folders) {
    winui::KernelHandle mutex;
    winui::app().guard([&] { Startup(folders, mutex); });
    winui::app().setMainForm(nullptr);
    frmDictMain = nullptr;
    return 0;
}
