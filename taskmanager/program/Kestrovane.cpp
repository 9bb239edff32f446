#include "taskmanager/program/Kestrovane.h"

#include "taskmanager/program/uGlobal.h"
#include "taskmanager/program/uMain.h"
#include "taskmanager/program/uSettings.h"
#include "taskmanager/program/uSplash.h"
#include "taskmanager/scheduler/jclTaskSche.h"
#include "winui/app.h"
#include "winui/folders.h"
#include "winui/msgbox.h"

#include <memory>

void HandOver(HWND running, const std::string &id) {
    // The text with its terminating zero byte.
    COPYDATASTRUCT data{};
    data.dwData = 0;
    data.cbData = static_cast<DWORD>(id.size() + 1);
    data.lpData = const_cast<char *>(id.c_str());
    SendMessageA(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

static void Startup(const std::string &commandLine, const StartupFolders &folders) {
    CmdParam = FirstParam(commandLine);
    HWND running = FindWindowA(MainWindowClass, MainWindowCaption);
    if (running) {
        if (!CmdParam.empty())
            HandOver(running, CmdParam);
        else
            winui::ShowInformation("The program is running?");
        return;
    }
    // A scheduled start with no copy running is dropped.
    if (!CmdParam.empty())
        return;

    FormWorkDir(folders.commonAppData.empty() ? winui::CommonAppDataFolder()
                                              : folders.commonAppData);
    OptionsFileName = WorkDir + "Options.ini";
    SplashOption = ReadOptionInteger(OptionsFileName, OptionSplash);
    if (SplashOption == 1)
        ShowSplash();

    winui::app().setShowMainForm(false); // FormCreate shows the window
    // The module before the window, which may use it from its first
    // handler on; the window goes first at the end.
    auto module = std::make_unique<TdmJclTaskSche>();
    dmJclTaskSche = module.get();
    // The window makes itself the application's main form.
    auto form = std::make_unique<TfrmMain>();
    frmMain = form.get();
    winui::app().run();
    winui::app().setMainForm(nullptr);
    frmMain = nullptr;
    form.reset();
    dmJclTaskSche = nullptr;
}

int KestrovaneMain(const std::string &commandLine, const StartupFolders &folders) {
    winui::app().guard([&] { Startup(commandLine, folders); });
    winui::app().setMainForm(nullptr);
    frmMain = nullptr;
    dmJclTaskSche = nullptr;
    return 0;
}
