#pragma once

#include "ide/vbe.h"

namespace kelmora::addin {

// Where the library picks the forms backend of its own windows when the IDE
// itself loaded it (no host handed it a forms session through IHostedAddIn):
// the native windows, installed once, on the first connection, for the life
// of the library. Each connection makes the connecting IDE's main window
// (VBE.MainWindow.hWnd) the owner of the windows; none when it cannot say.
void useLibraryFormsBackend(ide::VBE& vbe);

}  // namespace kelmora::addin
