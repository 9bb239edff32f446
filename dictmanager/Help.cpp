/*
 * Builds the help window. An owner-centred form holds one read-only memo that fills it, does not
 * wrap lines and scrolls vertically. The memo shows HelpText with its entries joined by CR LF.
 */
#include "dictmanager/Help.h"

// The main window's Help handler sets this for as long as the window is shown modally, then resets
// it to null.
TfrmHelp *frmHelp;

// Each entry is one shown line, and an empty entry gives an empty line. Trailing blanks and tabs
// are part of the text, and the tests compare them character for character and expect 43 lines.
static const char *const HelpText[] = {
    "Vendor Dictionaries Help",
    "--------------------------------------------------------------------------------",
    "If you wish to use vendor specific attributes (VSA) in your RADIUS testing, you will have to "
    "upload each ",
    "vendor dictionary to the server.The dictionary that you upload must be a text file. ",
    "",
    "Dictionary File Format:",
    "",
    "#=======",
    "#Header",
    "#=======",
    "VENDOR\t\tVendorName\tVendorCode          ",
    "",
    "#=================================",
    "#Vendor Specific Attribute Section",
    "#=================================",
    "BEGIN-VENDOR VendorName",
    "ATTRIBUTE\tAttributeName\t  AttributeCode\tDataType                        ",
    "...",
    "",
    "#==================",
    "#Enum Value Section",
    "#==================",
    "VALUE\t\tAttributeName\t  ValueName\tValueCode",
    "...             ",
    "END-VENDOR VendorName",
    "",
    "Example:",
    "",
    "VENDOR\t\tMicrosoft\t311",
    "",
    "BEGIN-VENDOR Microsoft",
    "ATTRIBUTE\tMS-CHAP-Response\t            1\t   octets",
    "ATTRIBUTE\tMS-CHAP-Error\t\t            2\t   string",
    "ATTRIBUTE\tMS-CHAP-CPW-1\t\t            3\t   octets",
    "ATTRIBUTE\tMS-CHAP-CPW-2\t\t            4\t   integer",
    "ATTRIBUTE\tMS-CHAP-LM-Enc-PW\t            5\t   integer",
    "ATTRIBUTE\tMS-CHAP-NT-Enc-PW\t            6\t   octets",
    "",
    "VALUE\t\tMS-CHAP-Response\tNot-Allowed      0",
    "VALUE\t\tMS-CHAP-Error\t\tAllowed          1",
    "VALUE\t\tMS-CHAP-CPW-1\t\tRequired         2",
    "",
    "END-VENDOR Microsoft",
};

TfrmHelp::TfrmHelp(winui::Form *owner) {
    winui::FormSettings s;
    s.className = "TfrmHelp";
    s.caption = "Help";
    s.width = 552;
    s.height = 328;
    // Centred on the owner, which the constructor is given.
    s.position = winui::Position::OwnerFormCenter;
    s.owner = owner;
    create(s);

    winui::MemoSettings m;
    m.align = winui::Align::Client;
    m.readOnly = true;
    m.wordWrap = false;
    m.verticalScrollBar = true;
    // Blue text on the system's button-face colour.
    m.textColor = RGB(0, 0, 255);
    m.backgroundSysColor = COLOR_BTNFACE;
    memErrMsg.create(*this, m);

    std::string text;
    // The sizeof ratio is the entry count. A CR LF goes before every entry except the first, so
    // the last line has no line end.
    for (size_t i = 0; i < sizeof HelpText / sizeof HelpText[0]; ++i) {
        if (i > 0)
            text += "\r\n";
        text += HelpText[i];
    }
    memErrMsg.setText(text);
    // Called only once the memo holds its text.
    doCreate();
}
