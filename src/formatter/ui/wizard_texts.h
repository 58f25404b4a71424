#pragma once

#include <array>
#include <string_view>

// Captions, messages and hints of the formatter wizard's two windows.
namespace kelmora::formatter::text {

// Both windows.
inline constexpr std::string_view kProductCaption = "Vantrel";
// The bracket opened here is closed by kCaptionClose, so the two belong around the same text.
inline constexpr std::string_view kCaptionOpen = "Vantrel [";
inline constexpr std::string_view kCaptionClose = "]";

// Module selection window.
inline constexpr std::string_view kNoModuleSelected = " No Code Module Selected";
inline constexpr std::string_view kSaveFirstTitle = "Save Module first..";
inline constexpr std::string_view kSaveFirstHead = "Before running this Add-In it is advicable that ";
inline constexpr std::string_view kSaveFirstModule = "you save the Module:'";
inline constexpr std::string_view kSaveFirstTail =
    "This will avoid you from code loss in case of a failure formatting.";
inline constexpr std::string_view kActivateModule = "Activate a code module before activating this form.";
inline constexpr std::string_view kRepeatTitle = "Repeate formatting ..?";
inline constexpr std::string_view kRepeatHead = "Please confirm that you wish to format ";
inline constexpr std::string_view kRepeatModule = "Module:";
inline constexpr std::string_view kRepeatTail = " which was just formatted";
inline constexpr std::string_view kRepeatUnsaved = "Also you have not saved the module after  formatting. ";
inline constexpr std::string_view kRepeatCircumstances = "It is not a good idea to proceed at these circumstances.";
// The compiler joins adjacent literals without adding anything, so each piece has to end in its
// own space where a word follows, as after "Program".
inline constexpr std::string_view kAboutWarning =
    " Warning: Author can not be held responsible for any code loss. Keep backups ready. Program "
    "under beta testing.";
inline constexpr std::string_view kGeneric =
    "     This wizard will help you in compacting and beautifying your code module. You need to be "
    "carefull while using this  wizard. You must save a backup copy of the  code with the help of "
    "this wizard first so that you never suffer any code loss. This program is not 100% "
    "guaranteed. You may cancel this wizard now.";

// Formatter window.
inline constexpr std::string_view kStatusPrefix = " Status: ";
inline constexpr std::string_view kProgressPrefix = " ";
inline constexpr std::string_view kResultsPrefix = "      ";
inline constexpr std::string_view kWaiting = "Waiting for action";
// Has its leading spaces built in, unlike kWaiting, so putting kResultsPrefix before it would
// indent it twice.
inline constexpr std::string_view kNoResults = "       No Results..";
inline constexpr std::string_view kUnknownModule = "Unknown [Error]";
inline constexpr std::string_view kParentNull = "Calling parent form is null exiting..";
inline constexpr std::string_view kParentNullTitle = "error..";
inline constexpr std::string_view kAddCodeTitle = "Add code ..?";
// Ends without a space or a line break; a separator has to go between it and kAddCodeTail.
inline constexpr std::string_view kAddCodeHead = "You have not added the formatted code to the code module..!";
inline constexpr std::string_view kAddCodeTail = "Sure you wish to exit ?";

// Backup and write-back.
inline constexpr std::string_view kBackupFilter =
    "All Files(*.*)|*.*|VB_Forms(*.frm)|*.frm|Vb_Modules(*.bas)|*.bas|VB_Class(*.cls)|*.cls|"
    "VB_Controls(*.ctl)|*.ctl";
inline constexpr std::string_view kNotSaving = "Not Saving exiting..";
inline constexpr std::string_view kSavingFile = "Saving file -->";
inline constexpr std::string_view kSaveErrorHead = "Error while saving file: ";
inline constexpr std::string_view kSaveErrorTail = " please verify..";
inline constexpr std::string_view kSavedHead = "File--> ";
inline constexpr std::string_view kSavedTail = " was saved successfully..";
inline constexpr std::string_view kBackupMismatch = "The backup file does not hold the module's text";
inline constexpr std::string_view kModuleChanged = "The module was changed after it was formatted; format it again";
inline constexpr std::string_view kWriting = "Please Wait writing to code module..";
inline constexpr std::string_view kWriteError = "Error while writing to the code module..";
inline constexpr std::string_view kWriteErrorBox = "errors occured while adding code to module..";
inline constexpr std::string_view kWritten = "Formatted code written to the code module..";
// Holds no dot, as the extensions from backupExtension bring their own: Module1, this suffix and
// .bas make Module1_bak.bas.
inline constexpr std::string_view kBackupSuffix = "_bak";
// Head and tail enclose the file's path. The case they describe is the one isFileOfProject
// detects, which includes a form's .frx file.
inline constexpr std::string_view kBackupIsProjectFileHead = "The file ";
inline constexpr std::string_view kBackupIsProjectFileTail =
    " is a file of the project. A backup written there would replace it; please choose another file..";
inline constexpr std::string_view kFormatFailedStatus = "Formatting failed: ";

// Help file.
inline constexpr std::string_view kHelpApp = "Vantrel";
// kHelpApp, this section and kHelpKey together address one stored value. Changing any of them
// makes loadHelpFile miss a path saved earlier and fall back to kHelpDefault.
inline constexpr std::string_view kHelpSection = "Configurations";
inline constexpr std::string_view kHelpKey = "Help File";
// A bare name on purpose of resolveHelpFile's rule: without a folder part, it is looked for beside
// the library. The same name is spelled out in kHelpMissingHead and kHelpSearchTitle, so a rename
// has to touch all three.
inline constexpr std::string_view kHelpDefault = "VerodezadOrid.chm";
inline constexpr std::string_view kHelpMissingTitle = "Help file missing..";
inline constexpr std::string_view kHelpMissingHead = "The help file VerodezadOrid.chm could not be found.";
inline constexpr std::string_view kHelpMissingTail = "Would you like to search the file..?";
inline constexpr std::string_view kHelpSearchTitle = "Search VerodezadOrid.chm";
// Description and pattern alternate, separated by a bar, as file dialogs expect; kBackupFilter has
// the same form.
inline constexpr std::string_view kHelpFilter = "Html help file(*.chm)|*.chm";
inline constexpr std::string_view kHelpDefaultExt = "*.chm";

// Hint line of the formatter window: element name, hint. Row 0 is the
// window's background (and the hint line itself).
struct Hint {
  // The name of a control, spelled as in the window; empty for the background row.
  std::string_view element;
  std::string_view text;
};
// The size must follow the number of rows. One row too many does not compile, but one too few
// leaves a blank entry at the end whose empty element looks like row 0.
inline constexpr std::array<Hint, 13> kHints = {{
    {"", "Move the mouse pointer over a control to learn what the control means.."},
    {"CmdFile",
     "Let you select a file to which you must save a backup copy first.. It is good idea to create "
     "a backup directory under project directory to store backups."},
    {"CmdFmt",
     "This command formats the code module and stores in a internal butffer. Code module is not "
     "updated any way at this stage.."},
    {"CmdAdd", "This command removes any existing code and  adds the formatted code to the module .. "},
    {"CmdBack", "Go back to previous window to select another module.."},
    {"CmdClose", "Close this Add In Program.."},
    {"CmdHelp", "Displays a help file to assist you.."},
    {"Slider1", "It is highly recommended that you set the 'TAB WIDTH' equal to the value set in VB IDE.."},
    {"ChkNoEmpty", "If this option is selected then all empty lines will be discarded..."},
    {"ChkNoCmnt", "If this option is selected then all commented lines will be discarded..."},
    {"ChkNoAll",
     "If this option is selected then all trailing comments in code lines will be removed. It is a "
     "risky option be carefull..."},
    {"frmeResult", "These are passive controls meant for displaying informatons.."},
    {"Image2", "This diagram depicts how you have to proceed in using this Add-In.."},
}};

}  // namespace kelmora::formatter::text
